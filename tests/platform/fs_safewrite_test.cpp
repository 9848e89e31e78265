// A whole-file save replaces the file completely or leaves it as it was.

#include "fs_tmpfs.h"
#include "tests/support/TempFolder.h"

#include "platform/fs/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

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

} // namespace
} // namespace ld
