// The drive list's entries from the kernel's mount table: the root, the home folder and the
// volumes a person would pick; no pseudo-filesystems or mounts of the system's own.
#include "ui_fixture.h"

#include "platform/ui/DriveList.h"

#include <QDir>

namespace ld::test {
namespace {

using ui::DriveList;

// A fixed home folder makes the expected lists independent of the account that runs the tests.
const QString Home = QStringLiteral("/home/alice");

// A listed path is given as it should read in the drive list, with the table's escapes decoded.
struct MountCase {
    const char* line;   // one line of /proc/self/mountinfo
    const char* listed; // the entry it adds, or "" for none
};

class MountLine : public ::testing::TestWithParam<MountCase> {};

// Root and home are expected in each case, even when the line parsed is neither of them or is no
// mount line at all, so the case decides just whether a third entry follows.
TEST_P(MountLine, ListsOnlyWhatAPersonWouldPick) {
    const MountCase mc = GetParam();
    QStringList expected = {"/", Home};
    if (*mc.listed)
        expected << QString::fromUtf8(mc.listed);
    EXPECT_EQ(DriveList::volumesOf(DriveList::parseMountInfo(mc.line), Home), expected);
}

// Fields such as "shared:90" are optional and may be absent, so the file system type has to be
// found after the lone "-", not at a fixed position. The kernel writes a blank in a path as \040,
// which is why "CAMERA\040CARD" is listed with a space.
INSTANTIATE_TEST_SUITE_P(
    Mounts, MountLine,
    ::testing::Values(
        MountCase{"22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw", ""},
        MountCase{"40 24 8:17 / /run/media/alice/CAMERA\\040CARD rw,nosuid shared:90 - vfat "
                  "/dev/sdb1 rw,uid=1000",
                  "/run/media/alice/CAMERA CARD"},
        MountCase{"41 22 8:33 / /media/usb rw - fuseblk /dev/sdc1 rw", "/media/usb"},
        MountCase{"42 22 0:50 / /mnt/nas rw - nfs4 nas:/photos rw", "/mnt/nas"},
        MountCase{"44 22 8:3 / /home rw,relatime shared:30 - ext4 /dev/sda3 rw", "/home"},
        MountCase{"45 22 8:49 / /data rw - xfs /dev/sdd1 rw", "/data"},
        MountCase{"46 44 0:60 / /home/alice/remote rw - fuse.sshfs alice@host: rw",
                  "/home/alice/remote"},
        MountCase{"47 22 8:3 /alice /home/alice rw - ext4 /dev/sda3 rw", ""}, // home already
        MountCase{"23 22 0:21 / /proc rw,nosuid shared:5 - proc proc rw", ""},
        MountCase{"24 22 0:22 / /run rw shared:2 - tmpfs tmpfs rw,mode=755", ""},
        MountCase{"25 22 0:23 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu", ""},
        MountCase{"26 22 0:24 / /dev/shm rw - tmpfs tmpfs rw", ""},
        MountCase{"43 22 8:2 / /boot/efi rw - vfat /dev/sda2 rw", ""},
        MountCase{"48 22 7:3 / /snap/core/123 ro - squashfs /dev/loop3 ro", ""},
        MountCase{"49 22 0:70 / /var/lib/docker/overlay2/ab/merged rw - overlay overlay rw", ""},
        MountCase{"50 24 0:71 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw", ""},
        MountCase{"51 22 0:72 / /mnt/scratch rw - tmpfs scratch rw,size=4k", ""},
        MountCase{"52 22 8:1 /etc/hosts /etc/hosts rw - ext4 /dev/sda1 rw", ""},
        MountCase{"53 44 0:73 / /home/alice/.cache/doc rw - fuse.portal portal rw", ""},
        MountCase{"not a mount line", ""}));

// The table is out of order and has /media/usb twice, once mounted over the other; the result has
// to hold it once, with /data ahead of it although its line comes last.
TEST(DriveListMounts, RootAndHomeFirstThenVolumesSortedOnce) {
    const QString table = QStringLiteral("22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                         "41 22 8:33 / /media/usb rw - vfat /dev/sdc1 rw\n"
                                         "42 22 0:50 / /mnt/nas rw - nfs nas:/photos rw\n"
                                         "43 41 8:34 / /media/usb rw - vfat /dev/sdc2 rw\n"
                                         "44 22 8:49 / /data rw - ext4 /dev/sdd1 rw\n");
    EXPECT_EQ(DriveList::volumesOf(DriveList::parseMountInfo(table), Home),
              QStringList({"/", Home, "/data", "/media/usb", "/mnt/nas"}));
    // With "/" as home the two fixed entries are the same path, which must appear once.
    EXPECT_EQ(DriveList::volumesOf(DriveList::parseMountInfo(table), "/"),
              QStringList({"/", "/data", "/media/usb", "/mnt/nas"}))
        << "a home at the root is the root's entry";
}

using DriveListControl = UiTest;

TEST_F(DriveListControl, ListsTheHomeFolderAndChoosesItForAFolderInIt) {
    // Cleaned so that a trailing or doubled slash in the environment's home path does not make the
    // comparisons fail.
    const QString home = QDir::cleanPath(QDir::homePath());
    // A home at "/" would share the root's entry, and the checks on entry 1 below would then not
    // apply.
    ASSERT_NE(home, "/") << "the tests run with a home folder";
    ProbeForm f(forms, {ui::spec(ui::Kind::DriveList, "Drives").at(120, 120, 1935, 315)});
    auto* drives = f.ctl<DriveList>("Drives");
    // Guards the two reads that follow. The count is a lower bound because the machine's own
    // volumes may come after them.
    ASSERT_GE(drives->listCount(), 2);
    EXPECT_EQ(drives->list(0), "/");
    EXPECT_EQ(drives->list(1), home);
    // Both "/" and the home folder contain this path, and the deeper entry has to win. The test
    // does not create the folder.
    EXPECT_TRUE(drives->setDrive(home + "/Pictures/2024"));
    EXPECT_EQ(drives->drive(), home);
    // Outside the home folder the choice falls back to the root, which also shows that the earlier
    // selection does not stick.
    EXPECT_TRUE(drives->setDrive("/usr/share"));
    EXPECT_EQ(drives->drive(), "/");
}

} // namespace
} // namespace ld::test
