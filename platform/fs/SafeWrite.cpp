#include "platform/fs/SafeWrite.h"

#include "platform/fs/FileStamps.h"
#include "platform/fs/NoReplace.h"
#include "platform/fs/Removal.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ld {

namespace {

const QByteArray kAccessList = QByteArrayLiteral("system.posix_acl_access");
const QByteArray kUserPrefix = QByteArrayLiteral("user.");
constexpr int kMostLinks = 40; // as many as the kernel follows in one path

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString nameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// The attributes that go with a photo's contents. security.* is the system's label for the
// new file, and trusted.* belongs to programs running as root: both are left to the system.
bool kept(const QByteArray& name) {
    return name.startsWith(kUserPrefix) || name == kAccessList;
}

// A file system without extended attributes has none to keep.
bool noAttributes(int e) {
    return e == ENOTSUP || e == ENOSYS;
}

using Attributes = std::vector<std::pair<QByteArray, QByteArray>>;

// The names of path's (or, with fd >= 0, the open file's) extended attributes; errno on
// failure.
int attributeNames(const QString& path, int fd, std::vector<QByteArray>& names) {
    names.clear();
    const QByteArray where = native(path);
    for (;;) {
        const ssize_t size =
            fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::llistxattr(where.constData(), nullptr, 0);
        if (size < 0)
            return noAttributes(errno) ? 0 : errno;
        QByteArray list(size, '\0');
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, list.data(), size_t(size))
                                    : ::llistxattr(where.constData(), list.data(), size_t(size));
        if (got < 0 && errno == ERANGE)
            continue; // grown meanwhile
        if (got < 0)
            return errno;
        list.truncate(got);
        for (const QByteArray& name : list.split('\0')) {
            if (!name.isEmpty())
                names.push_back(name);
        }
        return 0;
    }
}

// The attributes of path to keep, with their values; errno on failure.
int keptAttributes(const QString& path, Attributes& attributes) {
    std::vector<QByteArray> names;
    if (const int e = attributeNames(path, -1, names))
        return e;
    const QByteArray where = native(path);
    for (const QByteArray& name : names) {
        if (!kept(name))
            continue;
        for (;;) {
            const ssize_t size = ::lgetxattr(where.constData(), name.constData(), nullptr, 0);
            if (size < 0 && errno == ENODATA)
                break; // removed meanwhile
            if (size < 0)
                return errno;
            QByteArray value(size, '\0');
            const ssize_t got =
                ::lgetxattr(where.constData(), name.constData(), value.data(), size_t(size));
            if (got < 0 && errno == ERANGE)
                continue;
            if (got < 0)
                return errno == ENODATA ? 0 : errno;
            value.truncate(got);
            attributes.emplace_back(name, value);
            break;
        }
    }
    return 0;
}

FsResult cannotKeep(const QString& path, const QString& what, int e) {
    FsResult why = FsResult::fromErrno(e);
    why.text = QStringLiteral("the new file could not keep %1 of \"%2\" (%3)")
                   .arg(what, nameOf(path), qt_error_string(e));
    return why;
}

QString attributeWords(const QByteArray& name) {
    if (name == kAccessList)
        return QStringLiteral("the access list (ACL)");
    return QStringLiteral("the extended attribute \"%1\" (where desktop tags and comments are "
                          "kept)")
        .arg(QString::fromUtf8(name));
}

// Refuses what a new file must not take the place of.
FsResult checkReplaced(const QString& path, const struct stat& old) {
    if (!S_ISREG(old.st_mode))
        return FsResult::failure(FsError::InvalidName,
                                 QStringLiteral("\"%1\" is not a file").arg(nameOf(path)));
    if (old.st_nlink > 1)
        return FsResult::failure(
            FsError::Protected,
            QStringLiteral("\"%1\" has %2 names on the disk (hard links), and a new file would "
                           "leave the other names on the old contents")
                .arg(nameOf(path))
                .arg(qint64(old.st_nlink)));
    return FsResult::success();
}

// The new file takes the old one's owner, group, attributes, access list and permissions
// before it takes its place (a new file has the writer's owner, and the folder's default
// access list if it has one). The user's attributes go first, while the new file is still
// writable by its writer; the access list before the mode, since each rewrites the other's
// group bits, and the mode last, since a change of owner clears the set-id bits. What the new
// file already has is not set again: a file system that gives every file the same owner and
// mode (FAT through FUSE, a phone, some network shares) may refuse to change them.
FsResult keepAttributes(int fd, const QString& path, const struct stat& old,
                        const WriteSteps& steps) {
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return FsResult::fromErrno(errno);
    const auto ownerNotKept = [&](int e) {
        return cannotKeep(path, QStringLiteral("the owner, group and permissions"), e);
    };
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        const uid_t owner = now.st_uid != old.st_uid ? old.st_uid : uid_t(-1);
        const gid_t group = now.st_gid != old.st_gid ? old.st_gid : gid_t(-1);
        if (const int e = steps.changeOwner(fd, owner, group))
            return ownerNotKept(e);
    }

    Attributes attributes;
    if (const int e = keptAttributes(path, attributes))
        return cannotKeep(path, QStringLiteral("the extended attributes"), e);
    std::vector<QByteArray> inherited;
    if (const int e = attributeNames(QString(), fd, inherited))
        return cannotKeep(path, QStringLiteral("the extended attributes"), e);
    for (const QByteArray& name : inherited) {
        const bool itsOwn = std::any_of(attributes.begin(), attributes.end(),
                                        [&](const auto& a) { return a.first == name; });
        if (kept(name) && !itsOwn && ::fremovexattr(fd, name.constData()) != 0)
            return cannotKeep(path, attributeWords(name), errno);
    }
    std::stable_partition(attributes.begin(), attributes.end(),
                          [](const auto& a) { return a.first != kAccessList; });
    for (const auto& [name, value] : attributes) {
        if (const int e = steps.setAttribute(fd, name, value))
            return cannotKeep(path, attributeWords(name), e);
    }

    if (::fstat(fd, &now) != 0)
        return FsResult::fromErrno(errno);
    if ((now.st_mode & 07777) != (old.st_mode & 07777)) {
        if (const int e = steps.changeMode(fd, old.st_mode & 07777))
            return ownerNotKept(e);
        if (::fstat(fd, &now) != 0)
            return FsResult::fromErrno(errno);
    }
    if ((now.st_mode & 07777) != (old.st_mode & 07777) || now.st_uid != old.st_uid ||
        now.st_gid != old.st_gid)
        return ownerNotKept(EPERM);
    return FsResult::success();
}

// The name a write through path reaches: every link followed; a link that leads nowhere gives
// the name it names.
FsResult followLinks(QString& path) {
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat st;
        if (::lstat(native(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return FsResult::success();
        const QString named = linkedPath(path);
        if (named.isEmpty())
            return FsResult::fromErrno(errno);
        path = named;
    }
    return FsResult::fromErrno(ELOOP);
}

// The permission bits of a new file: the model's read and write bits, else all of them; the
// umask (or the folder's default access list) takes its part when the file is made.
mode_t newFileMode(const QString& model) {
    struct stat st;
    if (!model.isEmpty() && ::stat(native(model).constData(), &st) == 0)
        return st.st_mode & 0666;
    return 0666;
}

// A temporary file beside the one it will replace; removed unless it took the name.
class TemporaryFile {
public:
    ~TemporaryFile() { discard(); }

    int open(const QString& folder, mode_t mode) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name =
                QStringLiteral(".lumodexel-%1")
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
            const QByteArray path = native(folder + QLatin1Char('/') + name);
            fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0) {
                path_ = path;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }
    int fd() const { return fd_; }

    int write(const QByteArray& bytes) {
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return errno;
            if (put == 0)
                return ENOSPC;
            done += put;
        }
        return ::fsync(fd_) == 0 ? 0 : errno;
    }

    int close() {
        const int closed = ::close(fd_);
        fd_ = -1;
        return closed == 0 ? 0 : errno;
    }

    // Gives the closed file the name target, in place of what had it.
    int takeName(const QString& target, const WriteSteps& steps) {
        if (const int e = steps.replaceName(path_, native(target)))
            return e;
        path_.clear();
        return 0;
    }

    // Closes and removes the file unless it took its name: 0, or the errno value of a removal
    // the folder refused.
    int discard() {
        if (fd_ >= 0)
            close();
        if (path_.isEmpty() || ::unlink(path_.constData()) == 0 || errno == ENOENT) {
            path_.clear();
            return 0;
        }
        return errno;
    }

    // A failure, told with the temporary file it left where the folder would not let it go.
    FsResult abandon(FsResult why) {
        const QString left = QFile::decodeName(path_);
        if (const int e = discard()) {
            QString said = why.text.trimmed();
            if (!said.isEmpty() && !said.endsWith(QLatin1Char('.')))
                said += QLatin1Char('.');
            why.text =
                QStringLiteral("%1 The unfinished copy \"%2\" could not be removed (%3): it "
                               "is still in the folder \"%4\".")
                    .arg(said, nameOf(left), qt_error_string(e), QFileInfo(left).absolutePath())
                    .trimmed();
            path_.clear();
        }
        return why;
    }

private:
    int fd_ = -1;
    QByteArray path_;
};

// The name replaced or made must be one its folder lets go of (the temporary file's, and the
// old file's in its place): an append-only or immutable folder or file would keep the
// temporary file as well as the old one, so nothing is made.
FsResult checkFolderLetsGo(const QString& target, const struct stat* found) {
    RemovalFacts facts;
    if (!readRemovalFacts(target, found, facts))
        return FsResult::success(); // making the temporary file says what is wrong
    return removalVerdict(facts);
}

} // namespace

int setFileAttribute(int fd, const QByteArray& name, const QByteArray& value) {
    return ::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) == 0
               ? 0
               : errno;
}

int changeFileOwner(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group) == 0 ? 0 : errno;
}

int changeFileMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

int replaceFileName(const QByteArray& from, const QByteArray& to) {
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

int flushFolder(const QString& folder) {
    return syncFolder(native(folder.isEmpty() ? QStringLiteral(".") : folder));
}

FsResult saveWholeFile(const QString& path, const QByteArray& bytes,
                       const WholeFileOptions& options, const WriteSteps& steps) {
    QString target = path;
    if (options.throughLinks) {
        if (FsResult followed = followLinks(target); !followed)
            return followed;
    }
    struct stat old;
    bool found = false;
    bool replacing = false;
    if (::lstat(native(target).constData(), &old) == 0) {
        found = true;
        // A link here was not to be followed: it goes, and what it led to stays as it was.
        replacing = !S_ISLNK(old.st_mode);
        if (replacing) {
            if (FsResult refused = checkReplaced(target, old); !refused)
                return refused;
        }
    } else if (errno != ENOENT) {
        return FsResult::fromErrno(errno);
    }
    if (FsResult refused = checkFolderLetsGo(target, found ? &old : nullptr); !refused)
        return refused;

    const QString folder = QFileInfo(target).absolutePath();
    TemporaryFile file;
    if (const int e = file.open(folder, replacing ? 0600 : newFileMode(options.model)))
        return FsResult::fromErrno(e);
    if (const int e = file.write(bytes))
        return file.abandon(FsResult::fromErrno(e));
    if (replacing) {
        if (FsResult kept = keepAttributes(file.fd(), target, old, steps); !kept)
            return file.abandon(kept);
    }
    if (const int e = file.close())
        return file.abandon(FsResult::fromErrno(e));
    // The bytes took long to make, and longer to write: another program may have changed the
    // file meanwhile.
    steps.beforeNaming(target);
    const ChangeCheck& check = options.changeCheck;
    if (check.goOn) {
        const FileStamp now = readFileStamp(target);
        if (!now.sameAs(check.expected) && !check.goOn(now))
            return file.abandon(FsResult::failure(
                FsError::Declined,
                QStringLiteral("\"%1\" was changed by another program; nothing was written")
                    .arg(nameOf(target))));
    }
    if (const int e = file.takeName(target, steps))
        return file.abandon(FsResult::fromErrno(e));
    struct stat written;
    if (::lstat(native(target).constData(), &written) != 0 || written.st_size != bytes.size())
        return FsResult::failure(FsError::Other,
                                 QStringLiteral("\"%1\" was not written completely").arg(target));
    // Until the folder is on the disk, a power cut may bring back the old file's name.
    if (const int e = steps.syncFolder(folder))
        return FsResult::successWith(
            QStringLiteral("the folder \"%1\" could not be flushed to the disk (%2)")
                .arg(QFileInfo(folder).fileName(), qt_error_string(e)),
            e);
    return FsResult::success();
}

} // namespace ld
