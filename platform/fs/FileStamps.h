#pragma once
// What a name on the disk is now: its stamp, and where a link under it leads. Read the same way
// by the file-system service and by the whole-file write's last look before it replaces a file.

#include "platform/fs/FileSystem.h"

namespace ld {

// The path a symbolic link names, read against the link's folder and left for the system to
// resolve (a ".." after a link is the link's); empty, with errno set, when it cannot be read.
QString linkedPath(const QString& link);

// The path with every link and "." or ".." resolved; empty when it leads nowhere.
QString canonicalPath(const QString& path);

// The stamp of path now (FileSystem::fileStamp).
FileStamp readFileStamp(const QString& path);

} // namespace ld
