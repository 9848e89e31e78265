// A whole-file save replaces the file completely or leaves it as it was.

#include "fs_tmpfs.h"
#include "tests/support/FileOwners.h"
#include "tests/support/TempFolder.h"

#include "platform/fs/RealFileSystem.h"
#include "platform/fs/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
    if (!test::runningAsRoot())
        GTEST_SKIP() << "giving a file another user's owner needs root";
    for (const test::Ownership& c : test::ownershipsToKeep()) {
        SCOPED_TRACE(QString::number(c.mode, 8).toStdString());
        test::TempFolder folder;
        const QString file = folder.writeFile("photo.jpg", "old bytes");
        ASSERT_TRUE(test::giveOwnership(file, c));
        ASSERT_TRUE(saveWholeFile(file, "new bytes"));
        const FileStamp now = RealFileSystem().fileStamp(file);
        EXPECT_EQ(now.owner, c.owner);
        EXPECT_EQ(now.group, c.group);
        EXPECT_EQ(now.mode, c.mode);
        EXPECT_EQ(now.size, 9);
        EXPECT_EQ(folder.hashes().size(), 1u) << "no temporary file is left";
    }
    // Root's own photo that nobody may write stays so (QSaveFile alone gives it 644).
    test::TempFolder folder;
    const QString file = folder.writeFile("photo.jpg", "old bytes");
    ASSERT_TRUE(test::giveOwnership(file, {0, 0, 0444}));
    ASSERT_TRUE(saveWholeFile(file, "new bytes"));
    EXPECT_EQ(RealFileSystem().fileStamp(file).mode, 0444u);
}

// A user who may write a file but not give a new one its owner (here nobody, writing root's
// 666 file in a folder open to all) gets a refusal that says why; the file is as it was and
// no temporary file is left.
TEST(SaveWholeFile, AnOwnerThatCannotBeKeptWritesNothing) {
    if (!test::runningAsRoot())
        GTEST_SKIP() << "switching to another user needs root";
    test::TempFolder folder;
    const QString file = folder.writeFile("photo.jpg", "old bytes");
    ASSERT_TRUE(test::giveOwnership(folder.path(), {0, 0, 0777}));
    ASSERT_TRUE(test::giveOwnership(file, {0, 0, 0666}));
    const test::Ownership other = test::ownershipsToKeep().front();
    const auto before = folder.hashes();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only switches user and saves; its exit code is the verdict.
        if (::setgid(other.group) != 0 || ::setuid(other.owner) != 0)
            ::_exit(2);
        const FsResult result = saveWholeFile(file, "new bytes");
        ::_exit(result.error == FsError::ReadOnly && result.text.contains("owner") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
    EXPECT_EQ(RealFileSystem().fileStamp(file).owner, 0u);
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
