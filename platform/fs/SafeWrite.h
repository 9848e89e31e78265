#pragma once
// Writing a whole file so that it is either replaced completely or left as it was.
// QSaveFile alone is not enough on Qt 6.4: opened buffered, a write that fails for want of
// space is only found at commit(), which then still replaces the file with an empty one; and
// an unbuffered write may write part of the bytes and report no error.

#include "platform/fs/FileSystem.h"

namespace ld {

// Replaces (or creates) path with bytes through a temporary file in the same folder. On any
// failure the old file is untouched and the result says why (DiskFull when space ran out).
// A replaced file keeps its owner, group and permissions (ReadOnly when they cannot be kept);
// a file with more than one name on the disk is refused (Protected), and so is anything but
// a file.
FsResult saveWholeFile(const QString& path, const QByteArray& bytes);

} // namespace ld
