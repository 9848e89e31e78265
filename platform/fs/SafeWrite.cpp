#include "platform/fs/SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

FsResult saveWholeFile(const QString& path, const QByteArray& bytes) {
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
    if (!file.commit())
        return failed(file);
    if (QFileInfo(path).size() != bytes.size())
        return FsResult::failure(FsError::Other,
                                 QStringLiteral("\"%1\" was not written completely").arg(path));
    return FsResult::success();
}

} // namespace ld
