/*
 * Gives an entry a new name, with the kernel refusing a taken one where it can, and flushes
 * folders so that a new name lasts. renameNoReplace() tries the strongest way first and steps down
 * only on errors that mean a way is unsupported. Both functions return errno values, with 0 for
 * success.
 */
#include "platform/fs/NoReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace ld {

namespace {

int renameat2NoReplace(const char* from, const char* to) {
#ifdef SYS_renameat2
    if (::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
#else
    (void)from;
    (void)to;
    return ENOSYS;
#endif
}

} // namespace

int renameNoReplace(const QByteArray& from, const QByteArray& to) {
    const int e = renameat2NoReplace(from.constData(), to.constData());
    // Any other value, 0 included, is final: EEXIST, for example, must not reach the weaker ways.
    if (e != EINVAL && e != ENOSYS && e != ENOTSUP)
        return e;

    struct stat st;
    if (::lstat(from.constData(), &st) != 0)
        return errno;
    if (S_ISREG(st.st_mode)) {
        // link() fails with EEXIST on a taken name, so check and naming are one step.
        if (::link(from.constData(), to.constData()) == 0) {
            if (::unlink(from.constData()) != 0) {
                // Saved first, since the unlink() that takes the new name back may change errno.
                const int unlinkError = errno;
                ::unlink(to.constData());
                return unlinkError;
            }
            return 0;
        }
        if (errno != EPERM && errno != ENOTSUP && errno != EMLINK)
            return errno;
    }
    // Neither flag nor hard links (some removable media): the narrowest check we can make.
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    if (::rename(from.constData(), to.constData()) != 0)
        return errno;
    return 0;
}

int syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int e = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (e == EINVAL || e == EROFS || e == ENOTSUP || e == ENOSYS)
        e = 0;
    return e;
}

} // namespace ld
