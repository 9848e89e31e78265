/*
 * Takes paths apart and puts them together as text alone, without looking at the disk. The helpers
 * that cut a path test for the root first, because trimming "/./" like another path would leave
 * "/.".
 */
#include "platform/fs/Paths.h"

#include <QStringList>

namespace ld::Paths {

bool isRoot(const QString& path) {
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/')))
        return false;
    // Every component empty or ".", read in place: this runs for nearly every path built.
    qsizetype start = 0;
    // The turn at i == size() closes the last component. "/a" gives lengths 0 and 1, and the "a"
    // makes it false; "/./" gives 0, 1 and 0 and is true.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path.at(i) != QLatin1Char('/'))
            continue;
        const qsizetype length = i - start;
        if (length > 1 || (length == 1 && path.at(start) != QLatin1Char('.')))
            return false;
        start = i + 1;
    }
    return true;
}

QString withoutTrailingSeparator(const QString& path) {
    if (isRoot(path))
        return separator();
    QString result = path;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

QString withTrailingSeparator(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString parentFolder(const QString& path) {
    if (isRoot(path))
        return separator();
    const QString trimmed = withoutTrailingSeparator(path);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    return trimmed.left(slash + 1);
}

QString lastComponent(const QString& path) {
    if (isRoot(path))
        return QString();
    const QString trimmed = withoutTrailingSeparator(path);
    // Without a "/" lastIndexOf() gives -1, so mid(0) returns the whole name.
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

QString join(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    QString tail = name;
    // "/a" and "//b" give "/a/b".
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    return withTrailingSeparator(folder) + tail;
}

bool isPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // The last range holds the control characters U+0080 to U+009F, which lie beyond ASCII.
        if (u == u'/' || u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            return false;
    }
    return true;
}

} // namespace ld::Paths
