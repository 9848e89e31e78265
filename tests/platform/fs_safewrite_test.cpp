// A whole-file save replaces the file completely or leaves it as it was.

#include "fs_tmpfs.h"
#include "tests/support/TempFolder.h"

#include "platform/fs/RealFileSystem.h"
#include "platform/fs/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ld {
namespace {

void fillDisk(const test::TempFolder& folder) {
    QFile filler(folder.filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
}

TEST(SaveWholeFile, ReplacesAndCreates) {
    test::TempFolder folder;
    const QString file = folder.writeFile("photo.jpg", "old bytes");
    ASSERT_TRUE(saveWholeFile(file, "new bytes, longer than before"));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), "new bytes, longer than before");
    ASSERT_TRUE(saveWholeFile(folder.filePath("new.jpg"), QByteArray()));
    EXPECT_EQ(QFileInfo(folder.filePath("new.jpg")).size(), 0);
    EXPECT_EQ(saveWholeFile(folder.filePath("gone/x.jpg"), "x").error, FsError::NotFound);
    EXPECT_EQ(folder.hashes().size(), 2u) << "no temporary file is left";
}

// Sizes below, at and above what QFile buffers, on a disk with less room than that.
TEST(SaveWholeFile, OnAFullDiskLeavesTheOldFile) {
    test::SmallTmpfs disk("64k");
    LD_REQUIRE_TMPFS(disk);
    const QString file = disk.folder().writeFile("photo.jpg", QByteArray(8000, 'P'));
    fillDisk(disk.folder());
    const auto before = disk.folder().hashes();
    for (int size : {4097, 9000, 16384, 100000}) {
        const FsResult result = saveWholeFile(file, QByteArray(size, 'N'));
        EXPECT_EQ(result.error, FsError::DiskFull) << size;
        EXPECT_FALSE(result.text.isEmpty());
        EXPECT_EQ(test::treeChanges(before, disk.folder().hashes()), QStringList()) << size;
    }
}

// Who owns a photo and who may write it stays as it was: the file that replaces it is given
// the old owner, group and mode before it takes its place. Root may give any owner, so the
// cases run as root (as the test command runs them).
TEST(SaveWholeFile, KeepsOwnerGroupAndMode) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file another user's owner needs root";
    const passwd* nobody = ::getpwnam("nobody");
    const uint other = nobody ? nobody->pw_uid : 65534;
    const uint otherGroup = nobody ? nobody->pw_gid : 65534;
    struct Case {
        uint owner, group, mode;
    };
    for (const Case& c : {Case{0, 0, 0444}, Case{other, otherGroup, 0640}, Case{other, 0, 0604},
                          Case{0, otherGroup, 0664}}) {
        SCOPED_TRACE(QString::number(c.mode, 8).toStdString());
        test::TempFolder folder;
        const QString file = folder.writeFile("photo.jpg", "old bytes");
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
        ASSERT_TRUE(saveWholeFile(file, "new bytes"));
        const FileStamp now = RealFileSystem().fileStamp(file);
        EXPECT_EQ(now.owner, c.owner);
        EXPECT_EQ(now.group, c.group);
        EXPECT_EQ(now.mode, c.mode);
        EXPECT_EQ(now.size, 9);
        EXPECT_EQ(folder.hashes().size(), 1u) << "no temporary file is left";
    }
}

// A file with two names would be split: one name on the new bytes, one on the old. Refused;
// both names keep the one file as it was. A folder is no file to replace.
TEST(SaveWholeFile, RefusesAFileWithOtherNamesAndAFolder) {
    test::TempFolder folder;
    const QString file = folder.writeFile("photo.jpg", "old bytes");
    const QString other = folder.filePath("other.jpg");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()),
              0);
    folder.makeFolder("folder.jpg");
    const auto before = folder.hashes();
    const FsResult linked = saveWholeFile(file, "new bytes");
    EXPECT_EQ(linked.error, FsError::Protected);
    EXPECT_TRUE(linked.text.contains("hard links")) << linked.text.toStdString();
    EXPECT_EQ(saveWholeFile(folder.filePath("folder.jpg"), "x").error, FsError::InvalidName);
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
    const RealFileSystem files;
    EXPECT_EQ(files.fileStamp(file).inode, files.fileStamp(other).inode);
    EXPECT_EQ(files.fileStamp(file).links, 2);
}

// The stamp tells a file rewritten or replaced from the one seen before, and a file gone.
TEST(FileStamp, TellsAChangedReplacedOrRemovedFile) {
    test::TempFolder folder;
    const RealFileSystem files;
    const QString file = folder.writeFile("photo.jpg", "first");
    const FileStamp first = files.fileStamp(file);
    EXPECT_TRUE(first.exists);
    EXPECT_TRUE(first.isFile);
    EXPECT_EQ(first.size, 5);
    EXPECT_EQ(first.links, 1);
    EXPECT_FALSE(first.writeProtected());
    EXPECT_TRUE(first.sameAs(files.fileStamp(file)));

    // Same size, a new modification time to the nanosecond.
    struct timespec times[2] = {{0, UTIME_OMIT}, {first.modifiedNs / 1000000000, 1}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    EXPECT_FALSE(first.sameAs(files.fileStamp(file)));

    // Replaced by another file of the same size: another inode.
    const FileStamp touched = files.fileStamp(file);
    const QString stranger = folder.writeFile("new.jpg", "other");
    ASSERT_EQ(::rename(QFile::encodeName(stranger).constData(),
                       QFile::encodeName(file).constData()),
              0);
    EXPECT_FALSE(touched.sameAs(files.fileStamp(file)));

    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    EXPECT_TRUE(files.fileStamp(file).writeProtected());

    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(files.fileStamp(file).exists);
    EXPECT_FALSE(first.sameAs(files.fileStamp(file)));
    EXPECT_TRUE(files.fileStamp(folder.path()).exists);
    EXPECT_FALSE(files.fileStamp(folder.path()).isFile);
}

} // namespace
} // namespace ld
