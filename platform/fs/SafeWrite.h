#pragma once
// Writing a whole file so that it is either replaced completely or left as it was: the bytes
// go to a new file in the same folder, which takes the name with one rename only when it is
// complete, on the disk, and carries what the old file carried.

#include "platform/fs/FileSystem.h"

#include <functional>

namespace ld {

// The path a symbolic link names, read against the link's folder and left for the system to
// resolve (a ".." after a link is the link's); empty, with errno set, when it cannot be read.
QString linkedPath(const QString& link);

// Sets one extended attribute on an open file: 0, or the errno value of the failure.
using AttributeSetter = std::function<int(int fd, const QByteArray& name, const QByteArray& value)>;

// Sets it with fsetxattr.
int setFileAttribute(int fd, const QByteArray& name, const QByteArray& value);

// Replaces (or creates) path with bytes through a temporary file in the same folder. On any
// failure the old file is untouched and the result says why (DiskFull when space ran out).
// A replaced file keeps its owner, group, permissions, access list (ACL) and the extended
// attributes of the user's namespace ("user.*"); when one of them cannot be kept nothing is
// written. A file with more than one name on the disk is refused (Protected), and so is
// anything but a file or a link. options say where a new file's permission bits come from
// and whether a link under the name is followed. setAttribute (setFileAttribute when empty)
// puts each kept attribute on the new file.
FsResult saveWholeFile(const QString& path, const QByteArray& bytes,
                       const WholeFileOptions& options = {},
                       const AttributeSetter& setAttribute = {});

} // namespace ld
