#include "platform/fs/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace ld {

namespace {

FsResult failed(const QSaveFile& file) {
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return FsResult::failure(FsError::DiskFull, file.errorString());
    case QFileDevice::PermissionsError:
        return FsResult::failure(FsError::ReadOnly, file.errorString());
    default:
        return FsResult::failure(FsError::Other, file.errorString());
    }
}

// The file that is replaced, as QSaveFile will find it (through links).
bool statTarget(const QString& path, struct stat& st) {
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// Refuses what a new file must not take the place of.
FsResult checkReplaced(const QString& path, const struct stat& old) {
    if (!S_ISREG(old.st_mode))
        return FsResult::failure(
            FsError::InvalidName,
            QStringLiteral("\"%1\" is not a file").arg(QFileInfo(path).fileName()));
    if (old.st_nlink > 1)
        return FsResult::failure(
            FsError::Protected,
            QStringLiteral("\"%1\" has %2 names on the disk (hard links), and a new file would "
                           "leave the other names on the old contents")
                .arg(QFileInfo(path).fileName())
                .arg(qint64(old.st_nlink)));
    return FsResult::success();
}

// The new file takes the old one's owner, group and permissions before it takes its place
// (QSaveFile alone gives it the writer's owner, and adds the owner's write bit for root).
FsResult keepAttributes(int fd, const QString& path, const struct stat& old) {
    struct stat now;
    if (fd < 0 || ::fstat(fd, &now) != 0)
        return FsResult::fromErrno(fd < 0 ? EBADF : errno);
    const auto cannotKeep = [&](int e) {
        return FsResult::failure(
            FsError::ReadOnly,
            QStringLiteral("the new file could not keep the owner, group and permissions of "
                           "\"%1\" (%2)")
                .arg(QFileInfo(path).fileName(), qt_error_string(e)),
            e);
    };
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        const uid_t owner = now.st_uid != old.st_uid ? old.st_uid : uid_t(-1);
        const gid_t group = now.st_gid != old.st_gid ? old.st_gid : gid_t(-1);
        if (::fchown(fd, owner, group) != 0)
            return cannotKeep(errno);
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return cannotKeep(errno);
    return FsResult::success();
}

} // namespace

FsResult saveWholeFile(const QString& path, const QByteArray& bytes) {
    struct stat old;
    const bool replacing = statTarget(path, old);
    if (replacing) {
        if (FsResult refused = checkReplaced(path, old); !refused)
            return refused;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (!QFileInfo(path).absoluteDir().exists())
            return FsResult::failure(FsError::NotFound, file.errorString());
        return failed(file);
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 put = file.write(bytes.constData() + done, bytes.size() - done);
        if (put <= 0) {
            const FsResult why = failed(file);
            file.cancelWriting();
            return why.ok() ? FsResult::failure(FsError::DiskFull, QStringLiteral("No space left"))
                            : why;
        }
        done += put;
    }
    if (replacing) {
        if (FsResult kept = keepAttributes(file.handle(), path, old); !kept) {
            file.cancelWriting();
            return kept;
        }
    }
    if (!file.commit())
        return failed(file);
    if (QFileInfo(path).size() != bytes.size())
        return FsResult::failure(FsError::Other,
                                 QStringLiteral("\"%1\" was not written completely").arg(path));
    return FsResult::success();
}

} // namespace ld
