/*
 * Predicts whether the disk would refuse to remove an entry, without trying the removal. It works
 * in two steps: readRemovalFacts fills a RemovalFacts from the disk, and removalVerdict turns that
 * into success or a refusal without touching the disk. The caller must run them in that order and
 * check the first result, since a failed read leaves the facts unset. The answer holds only for
 * the moment of reading, so the real operation can still fail.
 */
#include "platform/fs/Removal.h"

#include "platform/fs/Paths.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ld {

namespace {

FsResult refused(int error, const QString& text) {
    return FsResult::failure(FsError::ReadOnly, text, error);
}

// The immutable and append-only flags of a file or folder; none when they cannot be read (a
// filesystem without them, an entry the program cannot open). Only files and folders are
// opened: opening a device or a pipe may do something.
struct InodeFlags {
    bool immutable = false;
    bool appendOnly = false;
};

InodeFlags inodeFlags(const QString& path, const struct stat& st) {
    InodeFlags result;
    // A symbolic link also returns here with no marks, since st describes the link itself when it
    // comes from lstat.
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return result;
    // The entry may have changed since st was read: O_NOFOLLOW fails on a link now in its place,
    // and O_NONBLOCK keeps a pipe from blocking the open.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC |
                                                        (S_ISDIR(st.st_mode) ? O_DIRECTORY : 0));
    if (fd < 0)
        return result;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        result.immutable = (flags & FS_IMMUTABLE_FL) != 0;
        result.appendOnly = (flags & FS_APPEND_FL) != 0;
    }
    ::close(fd);
    return result;
}

} // namespace

FsResult removalVerdict(const RemovalFacts& f) {
    // The marks come before ownership and apply to root too; privileged lifts only the sticky rule
    // below.
    if (f.immutable)
        return refused(EPERM,
                       QStringLiteral("\"%1\" is marked unchangeable (immutable)").arg(f.name));
    if (f.appendOnly)
        return refused(EPERM, QStringLiteral("\"%1\" is marked append-only").arg(f.name));
    if (f.folderImmutable)
        return refused(EPERM, QStringLiteral("the folder \"%1\" is marked unchangeable (immutable)")
                                  .arg(f.folderName));
    if (f.folderAppendOnly)
        return refused(EPERM,
                       QStringLiteral("the folder \"%1\" is marked append-only").arg(f.folderName));
    if (f.folderWriteError != 0)
        return refused(f.folderWriteError,
                       QStringLiteral("the folder \"%1\" cannot be written to (%2)")
                           .arg(f.folderName, qt_error_string(f.folderWriteError)));
    // With folder owner 0 and entry owner 1001, user 1000 is refused, while 1001 and root pass.
    if (f.folderSticky && !f.privileged && f.user != f.owner && f.user != f.folderOwner)
        return refused(EPERM, QStringLiteral("the folder \"%1\" lets only an entry's owner remove "
                                             "it, and \"%2\" belongs to another user")
                                  .arg(f.folderName, f.name));
    return FsResult::success();
}

FsResult readRemovalFacts(const QString& entry, const struct stat* found, RemovalFacts& facts) {
    QString folder = Paths::parentFolder(entry);
    if (folder.isEmpty())
        folder = QStringLiteral(".");
    struct stat up;
    if (::stat(QFile::encodeName(folder).constData(), &up) != 0)
        return FsResult::fromErrno(errno);
    // Clears whatever an earlier use left in facts.
    facts = RemovalFacts();
    facts.name = Paths::lastComponent(entry);
    facts.folderName = Paths::isRoot(folder) ? folder : Paths::lastComponent(folder);
    facts.user = ::geteuid();
    facts.privileged = facts.user == 0;
    // With nothing found, the owner stays the user, so the sticky rule cannot refuse a file yet to
    // be made.
    facts.owner = facts.user;
    if (found) {
        const InodeFlags own = inodeFlags(entry, *found);
        facts.immutable = own.immutable;
        facts.appendOnly = own.appendOnly;
        facts.owner = found->st_uid;
    }
    const InodeFlags folderFlags = inodeFlags(folder, up);
    facts.folderImmutable = folderFlags.immutable;
    facts.folderAppendOnly = folderFlags.appendOnly;
    // AT_EACCESS tests the effective user, the same one geteuid gave above; removing a name needs
    // search permission as well as write.
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        facts.folderWriteError = errno;
    facts.folderSticky = (up.st_mode & S_ISVTX) != 0;
    facts.folderOwner = up.st_uid;
    return FsResult::success();
}

} // namespace ld
