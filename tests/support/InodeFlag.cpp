/*
 * Turns one inode flag on or off by reading a file's flags with an ioctl, changing a single bit
 * and writing them back. set() and the destructor both go through change(), which reports failure
 * by its return value, error_ and errno.
 */
#include "tests/support/InodeFlag.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ld::test {

namespace {

// EPERM: a container without the capability to mark files; the file-system double still
// covers the decision there.
bool unsupported(int error) {
    return error == EPERM || error == ENOTTY || error == EOPNOTSUPP || error == ENOTSUP ||
           error == ENOSYS || error == EINVAL;
}

} // namespace

InodeFlag::InodeFlag(const QString& path, Kind kind) : path_(path), kind_(kind) {}

InodeFlag::~InodeFlag() {
    // Only a flag that set() managed to put on is cleared.
    if (set_)
        change(false);
}

InodeFlag::Outcome InodeFlag::set() {
    if (change(true)) {
        set_ = true;
        return Set;
    }
    // Reads the errno that change() left, so nothing that may alter it can come between the two.
    return unsupported(errno) ? Unsupported : Failed;
}

bool InodeFlag::change(bool on) {
    // Read-only access is enough for these ioctls and also works for a folder; O_NONBLOCK keeps
    // the open from waiting on a FIFO.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error_ = QStringLiteral("cannot open %1: %2").arg(path_, qt_error_string(errno));
        return false;
    }
    const int bit = kind_ == Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | bit) : (flags & ~bit);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // Saved because close() may overwrite it.
    const int error = errno;
    ::close(fd);
    if (!done) {
        error_ =
            QStringLiteral("cannot change the flags of %1: %2").arg(path_, qt_error_string(error));
        errno = error;
    }
    return done;
}

} // namespace ld::test
