#pragma once
// Writing a whole file so that it is either replaced completely or left as it was: the bytes
// go to a new file in the same folder, which takes the name with one rename only when it is
// complete, on the disk, and carries what the old file carried; then the folder is flushed, so
// the new name outlives a power cut.

#include "platform/fs/FileSystem.h"

#include <functional>
#include <sys/types.h>

namespace ld {

// The real calls of a whole-file write's steps, each giving 0 or the errno value of the
// failure: fsetxattr, fchown, fchmod, rename(2), and the flush of a folder's entries (""
// is the current folder; syncFolder in NoReplace.h).
int setFileAttribute(int fd, const QByteArray& name, const QByteArray& value);
int changeFileOwner(int fd, uid_t owner, gid_t group);
int changeFileMode(int fd, mode_t mode);
int replaceFileName(const QByteArray& from, const QByteArray& to);
int flushFolder(const QString& folder);

// The steps of a whole-file write that a test may stand in for: a file system that refuses an
// attribute, an owner or a mode, another program at work just before the naming, a folder that
// cannot be flushed. Each is the real call unless one is put in its place.
struct WriteSteps {
    std::function<int(int fd, const QByteArray& name, const QByteArray& value)> setAttribute =
        setFileAttribute;
    std::function<int(int fd, uid_t owner, gid_t group)> changeOwner = changeFileOwner;
    std::function<int(int fd, mode_t mode)> changeMode = changeFileMode;
    // Just before the last look at the name and the naming.
    std::function<void(const QString& target)> beforeNaming = [](const QString&) {};
    std::function<int(const QByteArray& from, const QByteArray& to)> replaceName = replaceFileName;
    std::function<int(const QString& folder)> syncFolder = flushFolder;
};

// Replaces (or creates) path with bytes through a temporary file in the same folder; this is
// FileSystem::replaceWholeFile, whose comment says what it keeps, refuses and reports. On any
// failure the old file is untouched and the result says why (DiskFull when space ran out).
FsResult saveWholeFile(const QString& path, const QByteArray& bytes,
                       const WholeFileOptions& options = {}, const WriteSteps& steps = {});

} // namespace ld
