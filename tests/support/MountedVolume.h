#pragma once
// File systems mounted on a temporary folder for one test: a small tmpfs (a second file
// system, a disk that fills for real) and a real exFAT volume (the file system of camera cards
// and USB sticks, blind to letter case). Each is unmounted, and its loop device detached, when
// the object goes, whatever the test did. Mounting needs root and a machine that allows it; a
// test skips only where it cannot (LD_REQUIRE_MOUNTED); a tool that is missing or fails is a
// test failure.
//
//     test::ExfatVolume card;                 // or card(folder) to mount on that folder
//     LD_REQUIRE_MOUNTED(card);
//     card.folder().makePhoto("DCIM/img_001.jpg");

#include "tests/support/TempFolder.h"

#include <QString>
#include <optional>

namespace ld::test {

class MountedVolume {
public:
    virtual ~MountedVolume();
    MountedVolume(const MountedVolume&) = delete;
    MountedVolume& operator=(const MountedVolume&) = delete;

    bool mounted() const { return mounted_; }
    // Why the volume is not mounted (empty when it is).
    const QString& unavailable() const { return unavailable_; }
    // The volume's root: the mount point, no trailing "/".
    const QString& path() const { return root_; }
    // The mount point as a temporary folder, when the volume was mounted on one of its own.
    const TempFolder& folder() const { return *own_; }

protected:
    // Mounts on mountPoint (an existing empty folder), or on a temporary folder of its own.
    explicit MountedVolume(const QString& mountPoint);
    // Unmounts (stepping the process out of the volume first, so it is not busy).
    void unmount();

    std::optional<TempFolder> own_;
    QString root_;
    bool mounted_ = false;
    QString unavailable_;
};

class SmallTmpfs : public MountedVolume {
public:
    explicit SmallTmpfs(const char* size);
    int error() const { return error_; } // errno of a refused mount
private:
    int error_ = 0;
};

// Which driver mounts an exFAT volume.
enum class ExfatDriver {
    Any,  // the kernel's where it has one, else exfat-fuse
    Fuse, // exfat-fuse (a FUSE file system, as phones and some shares are mounted)
};

class ExfatVolume : public MountedVolume {
public:
    // An image of that many megabytes made with mkfs.exfat, attached to a free loop device and
    // mounted with the driver asked for.
    explicit ExfatVolume(const QString& mountPoint = QString(), int megabytes = 16,
                         ExfatDriver driver = ExfatDriver::Any);
    ~ExfatVolume() override;

    // "exfat" (the kernel's driver) or "exfat-fuse"; empty when not mounted.
    const QString& driver() const { return driver_; }
    const QString& device() const { return device_; }

private:
    TempFolder image_;
    QString device_;
    QString driver_;
};

} // namespace ld::test

#define LD_REQUIRE_MOUNTED(volume)                                                                 \
    if (!(volume).mounted())                                                                       \
    GTEST_SKIP() << (volume).unavailable().toStdString()
