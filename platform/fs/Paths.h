#pragma once
// Path helpers. Paths are native: "/" separates, and a folder held as "a folder path" ends in
// "/". The filesystem root "/" stands where a drive root stood.

#include <QString>

namespace ld::Paths {

inline QString separator() {
    return QStringLiteral("/");
}

// True for the filesystem root ("/", also written "//" or "/./").
bool isRoot(const QString& path);

// The folder that holds path, ending in "/": "/a/b/c.jpg" and "/a/b/c/" give "/a/b/";
// "/a" gives "/"; the root gives the root; a path without "/" gives "".
QString parentFolder(const QString& path);

// The last component without separators: "/a/b/c.jpg" gives "c.jpg", "/a/b/" gives "b";
// the root gives "".
QString lastComponent(const QString& path);

// "/a/b" gives "/a/b/"; a path already ending in "/" (the root too) is returned unchanged;
// "" stays "".
QString withTrailingSeparator(const QString& path);

// "/a/b/" gives "/a/b"; the root stays "/"; every trailing "/" but the root's goes.
QString withoutTrailingSeparator(const QString& path);

// folder + name with exactly one "/" between them; an empty folder gives name alone.
QString join(const QString& folder, const QString& name);

// A typed name (file, album, folder or prefix) that is fine as one component of a path: not
// empty, not "." or "..", and holding no "/", no NUL and no control character. Wildcard
// characters are ordinary here.
bool isPlainFileName(const QString& name);

} // namespace ld::Paths
