/*
 * Carries out file and folder operations through POSIX calls and turns their errno values into
 * FsResult. A new name for a file passes clashCheck(), which asks the name index without regard to
 * case, and then nameWithoutReplacing(), which refuses a taken name at the moment of naming.
 * rename() turns to copy() and unlink() when source and target lie on different file systems.
 * After a change on disk names_ is patched, or told to forget the folder where reading it again is
 * simpler. The longer operations reach single steps such as writeBlock() and nameEntry() through
 * members of their own.
 */
#include "platform/fs/RealFileSystem.h"

#include "platform/fs/FileStamps.h"
#include "platform/fs/NoReplace.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Removal.h"
#include "platform/fs/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ld {

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Looks at the entry itself, so a link is found even when its target is gone; statPath() follows
// the link instead.
bool lstatPath(const QString& path, struct stat& st) {
    return !path.isEmpty() && ::lstat(native(path).constData(), &st) == 0;
}

bool statPath(const QString& path, struct stat& st) {
    return !path.isEmpty() && ::stat(native(path).constData(), &st) == 0;
}

// Inode numbers are unique only within one file system, so the device has to match as well.
bool sameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Works on the text: ".." is folded away and links stay in the path, so equal results mean equal
// spelling, while different ones can still lead to the same entry.
QString absoluteClean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

FsResult checkTargetName(const QString& to) {
    // lastComponent() drops a trailing "/", so "/a/b/" would pass as "b" without the second test.
    if (!Paths::isPlainFileName(Paths::lastComponent(to)) || to.endsWith(QLatin1Char('/')))
        return FsResult::failure(
            FsError::InvalidName,
            QStringLiteral("\"%1\" is not a valid file name").arg(Paths::lastComponent(to)));
    return FsResult::success();
}

} // namespace

// The errno value travels along in the result. rename() needs it: EXDEV has no case here and
// becomes Other, and only systemError still tells it apart.
FsResult FsResult::fromErrno(int e, const QString& context) {
    FsError error = FsError::Other;
    switch (e) {
    case 0:
        return success();
    case EEXIST:
        error = FsError::Exists;
        break;
    case ENOENT:
    case ENOTDIR:
        error = FsError::NotFound;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        error = FsError::ReadOnly;
        break;
    case ENOSPC:
    case EDQUOT:
        error = FsError::DiskFull;
        break;
    case ENOTEMPTY:
        error = FsError::NotEmpty;
        break;
    case ENAMETOOLONG:
    case EILSEQ:
        error = FsError::InvalidName;
        break;
    default:
        break;
    }
    const QString system = qt_error_string(e);
    return failure(error, context.isEmpty() ? system : context + QStringLiteral(": ") + system, e);
}

bool RealFileSystem::exists(const QString& path) const {
    struct stat st;
    return lstatPath(path, st);
}

bool RealFileSystem::isFile(const QString& path) const {
    struct stat st;
    return statPath(path, st) && S_ISREG(st.st_mode);
}

bool RealFileSystem::isFolder(const QString& path) const {
    struct stat st;
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

bool RealFileSystem::existsIgnoringCase(const QString& folder, const QString& name,
                                        QString* realName) const {
    QStringList found;
    // An unreadable folder also gives false, so false alone does not prove that the name is free.
    if (!names_.find(folder, name, found) || found.isEmpty())
        return false;
    if (realName)
        *realName = found.first();
    return true;
}

namespace {

// Reads a folder once, handing each entry but "." and ".." with the folder's descriptor to
// take(entry, fd).
template <typename Take> FsResult readFolder(const QString& folder, Take take) {
    DIR* dir = ::opendir(native(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return FsResult::fromErrno(errno);
    // The descriptor belongs to dir and ends with closedir(); take may use it for the *at() calls
    // but must not close it.
    const int fd = ::dirfd(dir);
    // readdir() returns null both at the end and on an error, and only errno tells which. It is
    // cleared before each call because take may have left a value of its own there.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* raw = entry->d_name;
        if (!(raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0'))))
            take(*entry, fd);
        errno = 0;
    }
    const int readError = errno;
    ::closedir(dir);
    // Entries read before the error have already been handed over, so the caller's list can be
    // partly filled when this fails.
    if (readError != 0)
        return FsResult::fromErrno(readError);
    return FsResult::success();
}

} // namespace

FsResult RealFileSystem::list(const QString& folder, std::vector<DirEntry>& entries) const {
    entries.clear();
    return readFolder(folder, [&entries](const dirent& entry, int fd) {
        const char* raw = entry.d_name;
        DirEntry item;
        item.name = QFile::decodeName(raw);
        item.isHidden = raw[0] == '.';
        struct stat st;
        bool haveStat = false;
        // d_type often spares a call, but some file systems leave it DT_UNKNOWN; then the entry
        // itself has to be examined to learn whether it is a link.
        if (entry.d_type == DT_LNK) {
            item.isLink = true;
        } else if (entry.d_type == DT_UNKNOWN) {
            if (::fstatat(fd, raw, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                item.isLink = S_ISLNK(st.st_mode);
                // For anything but a link this result equals what following would give, so the
                // second call is saved. For a link it describes the link and not the target, so it
                // must not be used for size and kind.
                haveStat = !item.isLink;
            }
        }
        // Follows links: a link to a folder ends with both isLink and isFolder set. When the
        // target is gone the call fails, and the entry is still listed, without a size or kind
        // from the disk.
        if (!haveStat)
            haveStat = ::fstatat(fd, raw, &st, 0) == 0;
        if (haveStat) {
            item.isFolder = S_ISDIR(st.st_mode);
            item.size = item.isFolder ? 0 : static_cast<qint64>(st.st_size);
        }
        entries.push_back(std::move(item));
    });
}

FsResult RealFileSystem::listNames(const QString& folder, QStringList& names) const {
    names.clear();
    return readFolder(folder, [&names](const dirent& entry, int) {
        names.push_back(QFile::decodeName(entry.d_name));
    });
}

qint64 RealFileSystem::fileSize(const QString& path) const {
    struct stat st;
    // -1 stands for anything that is not a readable regular file, since 0 is the size of an empty
    // one.
    if (!statPath(path, st) || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<qint64>(st.st_size);
}

FileStamp RealFileSystem::fileStamp(const QString& path) const {
    return readFileStamp(path);
}

bool RealFileSystem::isWritable(const QString& path) const {
    return QFileInfo(path).isWritable() && !readFileStamp(path).writeProtected();
}

// Refuses a target whose name is already in its folder in any letter case. copy() passes an empty
// from, so that no entry found counts as the source.
FsResult RealFileSystem::clashCheck(const QString& from, const QString& to) const {
    const QString folder = Paths::parentFolder(to);
    const QString name = Paths::lastComponent(to);
    auto taken = [&](const QString& real) {
        return FsResult::failure(FsError::Exists, QStringLiteral("\"%1\" already exists").arg(real),
                                 EEXIST);
    };
    // The exact name needs no look of its own: the index holds it, and should another
    // program create it meanwhile, the kernel's no-replace naming refuses it.
    QStringList found;
    if (!names_.find(folder, name, found))
        return FsResult::success(); // the naming step reports a missing folder
    struct stat source;
    const bool haveSource = !from.isEmpty() && lstatPath(from, source);
    for (const QString& real : found) {
        // A change of letter case only: the entry found is the source itself.
        struct stat entry;
        // The name alone is not enough. Moving "/x/a.jpg" to "/y/A.jpg" finds "/y/a.jpg", which
        // has the source's name, but its inode differs and it is a clash. Renaming "/x/a.jpg" to
        // "/x/A.jpg" finds the source itself, which is passed over.
        if (haveSource && real == Paths::lastComponent(from) &&
            lstatPath(Paths::join(folder, real), entry) && sameEntry(source, entry))
            continue;
        return taken(real);
    }
    return FsResult::success();
}

// Called with the target just before a name is made, when the checks are done; here it does
// nothing.
void RealFileSystem::beforeNaming(const QString&) {}

// May write fewer bytes than asked, as write() does; copyToTemporary() calls it again for the
// rest.
ssize_t RealFileSystem::writeBlock(int fd, const char* data, size_t size) {
    return ::write(fd, data, size);
}

int RealFileSystem::nameEntry(const QByteArray& from, const QByteArray& to) {
    return renameNoReplace(from, to);
}

int RealFileSystem::setAttribute(int fd, const QByteArray& name, const QByteArray& value) {
    return setFileAttribute(fd, name, value);
}

int RealFileSystem::changeOwner(int fd, uid_t owner, gid_t group) {
    return changeFileOwner(fd, owner, group);
}

int RealFileSystem::changeMode(int fd, mode_t mode) {
    return changeFileMode(fd, mode);
}

int RealFileSystem::replaceEntry(const QByteArray& from, const QByteArray& to) {
    return replaceFileName(from, to);
}

int RealFileSystem::syncFolderEntries(const QString& folder) {
    return flushFolder(folder);
}

bool RealFileSystem::lookUpEntry(const QString& path, struct stat& st) const {
    return lstatPath(path, st);
}

// The naming step shared by rename() and copy(). On success it leaves names_ alone, so the callers
// record the change themselves.
FsResult RealFileSystem::nameWithoutReplacing(const QString& from, const QString& to) {
    beforeNaming(to);
    const int e = nameEntry(native(from), native(to));
    if (e == EEXIST && foundItselfUnder(from, to))
        return renameThroughUnusedName(from, to);
    return e == 0 ? FsResult::success() : FsResult::fromErrno(e);
}

// A change of letter case only, on a file system blind to case (exFAT and FAT: camera cards,
// USB sticks): the new name finds the entry itself, so the no-replace naming refuses it.
bool RealFileSystem::foundItselfUnder(const QString& from, const QString& to) const {
    const QString folder = Paths::parentFolder(absoluteClean(from));
    const QString name = Paths::lastComponent(to);
    const QString own = Paths::lastComponent(from);
    // Only "IMG.JPG" to "img.jpg" within one folder gets past this. With the same spelling, or in
    // another folder, EEXIST means that the name is really taken.
    if (Paths::parentFolder(absoluteClean(to)) != folder || name == own ||
        name.compare(own, Qt::CaseInsensitive) != 0)
        return false;
    struct stat source;
    struct stat found;
    if (!lookUpEntry(from, source) || !lookUpEntry(to, found) || source.st_dev != found.st_dev)
        return false;
    // Hard links "a" and "A" on a file system that tells case apart get here too. The second step
    // of renameThroughUnusedName() then finds "A" taken and gives the entry its old name back.
    if (source.st_ino == found.st_ino)
        return true;
    // A FUSE mount may number an entry after the name it was looked up by: then only a folder
    // without an entry of exactly the new name shows that the look-up folded it onto ours.
    QStringList names;
    return listNames(folder, names).ok() && names.contains(own) && !names.contains(name);
}

// The two steps of a case-only rename, each without replacing: the entry takes an unused name
// in its folder and then the new one. The second step refuses anything that took the new name
// in between (or that it found all along); the entry then goes back to its own name. The folder
// is flushed after each step, so a card pulled out holds the entry under the unused name for
// as short a time as can be.
FsResult RealFileSystem::renameThroughUnusedName(const QString& from, const QString& to) {
    const QString folder = Paths::parentFolder(from);
    QString aside;
    int e = EEXIST;
    // Another random name is tried only while the last one was taken, at most 16 times; other
    // errors end the loop at once. The number is written as eight hex digits, so 255 gives
    // ".lumodexel-000000ff".
    for (int attempt = 0; attempt < 16 && e == EEXIST; ++attempt) {
        aside = Paths::join(
            folder, QStringLiteral(".lumodexel-%1")
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        e = nameEntry(native(from), native(aside));
    }
    // Nothing has moved yet, so the entry still has its own name and there is nothing to undo.
    if (e != 0)
        return FsResult::fromErrno(e);
    syncFolderEntries(folder);
    beforeNaming(to);
    e = nameEntry(native(aside), native(to));
    if (e == 0) {
        syncFolderEntries(folder);
        return FsResult::success();
    }
    // The way back does not replace either: if something has taken the old name meanwhile, the
    // entry stays under the unused one. When it succeeds, the caller gets the error of the second
    // step, which is the reason the rename failed.
    if (nameEntry(native(aside), native(from)) == 0) {
        syncFolderEntries(folder);
        return FsResult::fromErrno(e);
    }
    // The listing may still hold the old name and does not know the unused one, so it is dropped.
    // The message carries the unused name because the entry can be found only under it.
    names_.forget(folder);
    return FsResult::failure(FsError::Other,
                             QStringLiteral("\"%1\" could not be named \"%2\" (%3), nor given its "
                                            "own name back: it is now \"%4\"")
                                 .arg(Paths::lastComponent(from), Paths::lastComponent(to),
                                      qt_error_string(e), Paths::lastComponent(aside)),
                             e);
}

FsResult RealFileSystem::rename(const QString& fromPath, const QString& toPath) {
    struct stat source;
    // lstat() is used so that renaming a link concerns the link and not its target.
    if (!lstatPath(fromPath, source))
        return FsResult::fromErrno(errno);
    // Folders are often held with their trailing "/".
    const bool folder = S_ISDIR(source.st_mode);
    // Folders lose the "/" on both sides: "/a/b/" to "/a/c/" becomes "/a/b" to "/a/c". For a file
    // the "/" stays, and checkTargetName() refuses such a target.
    const QString from = folder ? Paths::withoutTrailingSeparator(fromPath) : fromPath;
    const QString to = folder ? Paths::withoutTrailingSeparator(toPath) : toPath;
    if (FsResult bad = checkTargetName(to); !bad)
        return bad;
    // The same path in another spelling, such as "/a/./b" for "/a/b", is already done. Further on,
    // the no-replace naming would find the entry itself and report that it exists.
    if (absoluteClean(from) == absoluteClean(to))
        return FsResult::success();
    if (FsResult clash = clashCheck(from, to); !clash)
        return clash;
    FsResult named = nameWithoutReplacing(from, to);
    if (named) {
        // Patched only after the disk has changed. In a case-only rename both calls work on the
        // same folded key, which ends with the new spelling alone.
        names_.removed(Paths::parentFolder(from), Paths::lastComponent(from));
        names_.added(Paths::parentFolder(to), Paths::lastComponent(to));
    }
    // The kernel cannot move a name between file systems, so a regular file is copied and then
    // deleted. Folders, links and other kinds are refused because the copy carries over the bytes
    // of one file only.
    if (named.systemError == EXDEV) {
        if (!S_ISREG(source.st_mode))
            return FsResult::failure(
                FsError::Other, QStringLiteral("Only files can be moved to another drive"), EXDEV);
        return moveAcrossFilesystems(from, to);
    }
    return named;
}

// Fills a new file in the target folder, so that naming it later stays within that folder and
// needs no second copy. On failure the file is deleted again and temporaryPath is empty; on
// success the caller has to name or delete it.
FsResult RealFileSystem::copyToTemporary(const QString& from, const QString& targetFolder,
                                         QString& temporaryPath, qint64& copiedSize) {
    temporaryPath.clear();
    copiedSize = 0;
    // open() follows a link, so copying a link copies the file it leads to.
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FsResult::fromErrno(errno);
    struct stat st;
    if (::fstat(in, &st) != 0) {
        const int e = errno;
        ::close(in);
        return FsResult::fromErrno(e);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(in);
        return FsResult::failure(FsError::Other, QStringLiteral("\"%1\" is not a file").arg(from),
                                 EISDIR);
    }
    // Not const, because mkostemp() writes the chosen name over the X's in this very buffer; from
    // then on pattern is the temporary file's path.
    QByteArray pattern =
        native(Paths::join(targetFolder.isEmpty() ? QStringLiteral(".") : targetFolder,
                           QStringLiteral(".lumodexel-XXXXXX")));
    const int out = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return FsResult::fromErrno(e);
    }
    temporaryPath = QFile::decodeName(pattern);

    // errno is handed over by value before the clean-up calls can change it. This may run only
    // while both descriptors are open.
    auto fail = [&](int e) {
        ::close(in);
        ::close(out);
        ::unlink(pattern.constData());
        temporaryPath.clear();
        return FsResult::fromErrno(e);
    };

    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            // A signal broke off the call before any byte was read, so it is simply repeated.
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (got == 0)
            break;
        ssize_t done = 0;
        // A write may take only part of the block. If 4096 of 1048576 bytes go out, the next call
        // starts 4096 bytes further on and asks for the remaining 1044480.
        while (done < got) {
            const ssize_t put = writeBlock(out, buffer.data() + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return fail(errno);
            }
            // Without progress the loop would never end, so a write of nothing is treated as a
            // full disk.
            if (put == 0)
                return fail(ENOSPC);
            done += put;
        }
        copiedSize += got;
    }
    ::fchmod(out, st.st_mode & 07777);
    // futimens() expects the access time first and the modification time second. They are set
    // after the last write, which would otherwise move the modification time to now.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
    // The bytes go to disk before the file gets its final name, so that a power cut does not leave
    // that name on a half-written file.
    if (::fsync(out) != 0)
        return fail(errno);
    // The size was taken before reading. A source that grew or shrank meanwhile gives another
    // count, and the copy is dropped.
    if (copiedSize != static_cast<qint64>(st.st_size))
        return fail(EIO);
    ::close(in);
    // Some file systems report a failed write only at close(). Both descriptors are finished by
    // now, so fail(), which would close them again, cannot be used.
    if (::close(out) != 0) {
        const int e = errno;
        ::unlink(pattern.constData());
        temporaryPath.clear();
        return FsResult::fromErrno(e);
    }
    return FsResult::success();
}

FsResult RealFileSystem::moveAcrossFilesystems(const QString& from, const QString& to) {
    // The source is deleted only after copy() has named the new file and compared its size, so a
    // failure before that leaves the source in place.
    if (FsResult copied = copy(from, to); !copied)
        return copied;
    if (::unlink(native(from).constData()) == 0) {
        names_.removed(Paths::parentFolder(from), Paths::lastComponent(from));
        return FsResult::success();
    }
    // The source stays, so take the copy back: the move is undone as a whole.
    const int e = errno;
    ::unlink(native(to).constData());
    // copy() has already recorded the new name, so the listing is dropped and read again when next
    // needed.
    names_.forget(Paths::parentFolder(to));
    return FsResult::fromErrno(e);
}

FsResult RealFileSystem::copy(const QString& from, const QString& to) {
    if (FsResult bad = checkTargetName(to); !bad)
        return bad;
    if (!exists(from))
        return FsResult::failure(FsError::NotFound,
                                 QStringLiteral("\"%1\" does not exist").arg(from), ENOENT);
    // With an empty source no entry is passed over: copying "a.jpg" to "A.jpg" in the same folder
    // is a clash, while rename() allows that change.
    if (FsResult clash = clashCheck(QString(), to); !clash)
        return clash;
    const QString folder = Paths::parentFolder(to);
    QString temporary;
    qint64 copied = 0;
    if (FsResult made = copyToTemporary(from, folder, temporary, copied); !made)
        return made;
    if (FsResult named = nameWithoutReplacing(temporary, to); !named) {
        ::unlink(native(temporary).constData());
        return named;
    }
    struct stat st;
    // Looks again under the final name and compares with the bytes counted while copying; a
    // difference removes the new file.
    if (!lstatPath(to, st) || static_cast<qint64>(st.st_size) != copied) {
        ::unlink(native(to).constData());
        return FsResult::failure(FsError::Other, QStringLiteral("The copy is incomplete"), EIO);
    }
    // The bytes were flushed in copyToTemporary(); this flushes the folder entry that names them.
    syncFolderEntries(folder);
    names_.added(folder, Paths::lastComponent(to));
    return FsResult::success();
}

FsResult RealFileSystem::removeFile(const QString& path) {
    struct stat st;
    // A link is examined and removed as itself; its target is not touched.
    if (!lstatPath(path, st))
        return FsResult::fromErrno(errno);
    // unlink() reports a folder with different errno values on different systems, so folders are
    // told apart beforehand.
    if (S_ISDIR(st.st_mode))
        return FsResult::failure(FsError::Other, QStringLiteral("\"%1\" is a folder").arg(path),
                                 EISDIR);
    if (::unlink(native(path).constData()) != 0)
        return FsResult::fromErrno(errno);
    names_.removed(Paths::parentFolder(path), Paths::lastComponent(path));
    return FsResult::success();
}

FsResult RealFileSystem::createFolder(const QString& path) {
    if (!Paths::isPlainFileName(Paths::lastComponent(path)))
        return FsResult::failure(
            FsError::InvalidName,
            QStringLiteral("\"%1\" is not a valid folder name").arg(Paths::lastComponent(path)));
    // The process's umask takes its bits away from 0777. An entry that already has this name makes
    // mkdir() fail with EEXIST, which becomes Exists.
    if (::mkdir(native(Paths::withoutTrailingSeparator(path)).constData(), 0777) != 0)
        return FsResult::fromErrno(errno);
    names_.added(Paths::parentFolder(path), Paths::lastComponent(path));
    return FsResult::success();
}

FsResult RealFileSystem::removeFolder(const QString& path) {
    if (::rmdir(native(Paths::withoutTrailingSeparator(path)).constData()) != 0) {
        // POSIX lets rmdir() report a folder that is not empty with either value; without this,
        // EEXIST would come out as Exists instead of NotEmpty.
        const int e = errno == EEXIST ? ENOTEMPTY : errno;
        return FsResult::fromErrno(e);
    }
    // Two listings are concerned: the removed folder's own, and that of its parent, which loses
    // one name.
    names_.forget(path);
    names_.removed(Paths::parentFolder(path), Paths::lastComponent(path));
    return FsResult::success();
}

FsResult RealFileSystem::checkRemovable(const QString& path) const {
    // With a "/" at the end lstat() would follow a link to a folder; without it the link itself is
    // examined.
    const QString entry = Paths::withoutTrailingSeparator(path);
    struct stat st;
    if (!lstatPath(entry, st))
        return FsResult::fromErrno(errno);
    RemovalFacts facts;
    if (FsResult read = readRemovalFacts(entry, &st, facts); !read)
        return read;
    return removalVerdict(facts);
}

// Only judges and deletes nothing. A folder passes when it is reached without links, neither is
// nor holds protectedPath, and contains nothing but visible regular files; an empty one passes
// too. The first obstacle met decides the error.
FsResult RealFileSystem::checkAlbumFolder(const QString& folder,
                                          const QString& protectedPath) const {
    if (folder.isEmpty())
        return FsResult::failure(FsError::NotFound, QStringLiteral("No folder given"), ENOENT);
    const QString path = absoluteClean(folder);
    struct stat st;
    if (!lstatPath(path, st))
        return FsResult::fromErrno(errno);
    if (Paths::isRoot(path))
        return FsResult::failure(FsError::Protected,
                                 QStringLiteral("The root folder cannot be deleted"));
    // The first test sees a link in the last component, the comparison one further up the path.
    if (S_ISLNK(st.st_mode) || canonicalPath(path) != path)
        return FsResult::failure(FsError::ThroughLink,
                                 QStringLiteral("\"%1\" is reached through a link").arg(path));
    if (!S_ISDIR(st.st_mode))
        return FsResult::failure(FsError::Other, QStringLiteral("\"%1\" is not a folder").arg(path),
                                 ENOTDIR);

    if (!protectedPath.isEmpty()) {
        QString guarded = canonicalPath(protectedPath);
        // Without a canonical form the cleaned spelling is compared instead, so the guard still
        // applies.
        if (guarded.isEmpty())
            guarded = absoluteClean(protectedPath);
        // The closing "/" keeps "/a/bc" from counting as inside "/a/b".
        const QString inside = Paths::withTrailingSeparator(path);
        bool holds = guarded == path || guarded.startsWith(inside);
        // Also by identity, so a bind mount or another spelling cannot hide it.
        for (QString up = guarded; !holds && !up.isEmpty();) {
            struct stat other;
            if (statPath(up, other) && sameEntry(other, st))
                holds = true;
            // The parent of the root is the root, so the climb would never end without this.
            if (Paths::isRoot(up))
                break;
            up = Paths::withoutTrailingSeparator(Paths::parentFolder(up));
        }
        if (holds)
            return FsResult::failure(
                FsError::Protected,
                QStringLiteral("\"%1\" is the source folder or holds it").arg(path));
    }

    DIR* dir = ::opendir(native(path).constData());
    if (!dir)
        return FsResult::fromErrno(errno);
    const int fd = ::dirfd(dir);
    FsResult verdict = FsResult::success();
    while (const dirent* entry = ::readdir(dir)) {
        const char* raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        struct stat item;
        // Links are not followed, so a link to a photo counts as a link and is refused below as
        // not a plain file. An entry that cannot be examined fails the whole check.
        if (::fstatat(fd, raw, &item, AT_SYMLINK_NOFOLLOW) != 0) {
            verdict = FsResult::fromErrno(errno);
            break;
        }
        // Tested before the leading ".", so a hidden folder is reported as a folder.
        if (S_ISDIR(item.st_mode)) {
            verdict = FsResult::failure(
                FsError::NotEmpty,
                QStringLiteral("It holds a folder (\"%1\")").arg(QFile::decodeName(raw)));
            break;
        }
        if (raw[0] == '.') {
            verdict = FsResult::failure(
                FsError::NotEmpty,
                QStringLiteral("It holds a hidden file (\"%1\")").arg(QFile::decodeName(raw)));
            break;
        }
        if (!S_ISREG(item.st_mode)) {
            verdict = FsResult::failure(FsError::NotEmpty,
                                        QStringLiteral("It holds \"%1\", which is not a plain file")
                                            .arg(QFile::decodeName(raw)));
            break;
        }
    }
    ::closedir(dir);
    return verdict;
}

FsResult RealFileSystem::replaceWholeFile(const QString& path, const QByteArray& bytes,
                                          const WholeFileOptions& options) {
    // Each step leads back to a member of this object, so saving uses the same beforeNaming() and
    // syncFolderEntries() as naming does.
    WriteSteps steps;
    steps.setAttribute = [this](int fd, const QByteArray& name, const QByteArray& value) {
        return setAttribute(fd, name, value);
    };
    steps.changeOwner = [this](int fd, uid_t owner, gid_t group) {
        return changeOwner(fd, owner, group);
    };
    steps.changeMode = [this](int fd, mode_t mode) { return changeMode(fd, mode); };
    steps.beforeNaming = [this](const QString& target) { beforeNaming(target); };
    steps.replaceName = [this](const QByteArray& from, const QByteArray& to) {
        return replaceEntry(from, to);
    };
    steps.syncFolder = [this](const QString& folder) { return syncFolderEntries(folder); };
    // The result is kept until the listing has been dropped, which happens after a failed save as
    // well.
    const FsResult result = saveWholeFile(path, bytes, options, steps);
    // The temporary file came and went in the folder: read it again when next asked.
    names_.forget(Paths::parentFolder(path));
    return result;
}

FsResult RealFileSystem::readHead(const QString& path, qint64 maxBytes, QByteArray& bytes) const {
    bytes.clear();
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FsResult::fromErrno(errno);
    // A limit of 0 or less gives an empty result, and success if the file can be opened.
    bytes.resize(maxBytes > 0 ? maxBytes : 0);
    qint64 done = 0;
    // read() may return less than asked, so it goes on until the limit or the end. With a limit of
    // 64 and a file of 10 bytes, the first call gives 10, the second 0, and bytes is cut to 10.
    while (done < maxBytes) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(maxBytes - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            ::close(fd);
            // Bytes read before the error are dropped, so a failure does not look like a short
            // file.
            bytes.clear();
            return FsResult::fromErrno(e);
        }
        if (got == 0)
            break;
        done += got;
    }
    ::close(fd);
    bytes.resize(done);
    return FsResult::success();
}

QString RealFileSystem::currentFolder() const {
    return QDir::currentPath();
}

FsResult RealFileSystem::setCurrentFolder(const QString& path) {
    // Changes the folder for the whole process, and with it the meaning of relative paths.
    // Listings in names_ stay right because they are kept under absolute paths.
    if (::chdir(native(path).constData()) != 0)
        return FsResult::fromErrno(errno);
    return FsResult::success();
}

} // namespace ld
