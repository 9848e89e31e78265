/*
 * Reads what a path names at this moment without changing it. readFileStamp looks at the name
 * itself first and, when that is a link, records where it leads through canonicalPath, or through
 * linkedPath when it leads nowhere. It then looks again through the link, so the remaining fields
 * describe the target.
 */
#include "platform/fs/FileStamps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ld {

QString linkedPath(const QString& link) {
    std::vector<char> buffer(PATH_MAX);
    const ssize_t size =
        ::readlink(QFile::encodeName(link).constData(), buffer.data(), buffer.size());
    if (size <= 0)
        return QString();
    // readlink writes no closing zero, so the length it returned bounds the text.
    const QString named = QFile::decodeName(QByteArray(buffer.data(), size));
    // A relative target is joined to the link's folder without cleaning: /a/b/link naming "../c"
    // gives /a/b/../c.
    return named.startsWith(QLatin1Char('/'))
               ? named
               : QFileInfo(link).absolutePath() + QLatin1Char('/') + named;
}

QString canonicalPath(const QString& path) {
    // Given a null buffer, realpath allocates the result itself, which is why it is freed below
    // once copied.
    char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved)
        return QString();
    const QString result = QFile::decodeName(resolved);
    ::free(resolved);
    return result;
}

FileStamp readFileStamp(const QString& path) {
    FileStamp stamp;
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    // lstat does not follow a link, so a dangling one still counts as existing.
    if (path.isEmpty() || ::lstat(native.constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    if (S_ISLNK(st.st_mode)) {
        stamp.isLink = true;
        stamp.linkTarget = canonicalPath(path);
        if (stamp.linkTarget.isEmpty())
            stamp.linkTarget = QDir::cleanPath(linkedPath(path));
        // A dangling link is there, but names no file.
        if (::stat(native.constData(), &st) != 0)
            return stamp;
    }
    // For a link, st now holds what the second look found, the target's data.
    stamp.isFile = S_ISREG(st.st_mode);
    stamp.isFolder = S_ISDIR(st.st_mode);
    stamp.size = static_cast<qint64>(st.st_size);
    // The seconds are widened to 64 bits before the multiplication, which could overflow a
    // narrower type.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = static_cast<quint64>(st.st_ino);
    stamp.device = static_cast<quint64>(st.st_dev);
    stamp.mode = st.st_mode & 07777;
    stamp.owner = st.st_uid;
    stamp.group = st.st_gid;
    stamp.links = static_cast<qint64>(st.st_nlink);
    return stamp;
}

} // namespace ld
