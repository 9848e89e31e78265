#pragma once
// Writing a whole file so that it is either replaced completely or left as it was: the bytes
// go to a new file in the same folder, which takes the name with one rename only when it is
// complete, on the disk, and carries what the old file carried; then the folder is flushed, so
// the new name outlives a power cut.

#include "platform/fs/FileSystem.h"

#include <functional>
#include <sys/types.h>

namespace ld {

// The steps of a whole-file write that a test may stand in for: a file system that refuses an
// attribute, an owner or a mode, another program at work just before the naming, a folder that
// cannot be flushed. Each gives 0 or an errno value; an empty one makes the real call.
struct WriteSteps {
    std::function<int(int fd, const QByteArray& name, const QByteArray& value)> setAttribute;
    std::function<int(int fd, uid_t owner, gid_t group)> changeOwner; // fchown
    std::function<int(int fd, mode_t mode)> changeMode;               // fchmod
    // Just before the last look at the name and the naming.
    std::function<void(const QString& target)> beforeNaming;
    std::function<int(const QByteArray& from, const QByteArray& to)> replaceName; // rename(2)
    std::function<int(const QString& folder)> syncFolder; // syncFolder (NoReplace.h)
};

// Sets one extended attribute on an open file with fsetxattr: 0, or the errno value.
int setFileAttribute(int fd, const QByteArray& name, const QByteArray& value);

// Replaces (or creates) path with bytes through a temporary file in the same folder; this is
// FileSystem::replaceWholeFile, whose comment says what it keeps, refuses and reports. On any
// failure the old file is untouched and the result says why (DiskFull when space ran out).
FsResult saveWholeFile(const QString& path, const QByteArray& bytes,
                       const WholeFileOptions& options = {}, const WriteSteps& steps = {});

} // namespace ld
