#pragma once
// A small tmpfs mounted on a temporary folder, so a test can move files to another
// filesystem and fill a disk for real. Mounting needs root and a container that allows it;
// tests skip when it is refused.

#include "tests/support/TempFolder.h"

#include <QFile>
#include <cerrno>
#include <sys/mount.h>

namespace ld::test {

class SmallTmpfs {
public:
    explicit SmallTmpfs(const char* size) {
        const QByteArray options = QByteArray("size=") + size;
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                           options.constData()) == 0;
        error_ = mounted_ ? 0 : errno;
    }
    ~SmallTmpfs() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    int error() const { return error_; }
    const TempFolder& folder() const { return folder_; }

private:
    TempFolder folder_;
    bool mounted_ = false;
    int error_ = 0;
};

} // namespace ld::test

#define LD_REQUIRE_TMPFS(fs)                                                                       \
    if (!(fs).mounted())                                                                           \
    GTEST_SKIP() << "cannot mount a tmpfs here (errno " << (fs).error() << ")"
