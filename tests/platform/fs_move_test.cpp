// A move to another filesystem copies, flushes, names without replacing, checks, and only
// then removes the source; a full disk leaves the source and no partial target.

#include "fs_tmpfs.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace ld {
namespace {

using test::TempFolder;

// The album is a filesystem of its own, mounted for this test. rename(2) does not work across
// mounts, so the file has to be copied and the source removed to get there.
TEST(CrossFilesystemMove, MovesTheFileWithItsBytesAndTime) {
    test::SmallTmpfs album("4m");
    LD_REQUIRE_TMPFS(album);
    TempFolder source;
    const QString photo = source.makePhoto("IMG_1.JPG", 300, 200, 3);
    // The time and the hash are taken before the move, since the source path is gone afterwards.
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(photo).constData(), &before), 0);
    const QByteArray hash = test::hashFile(photo);

    RealFileSystem fs;
    const QString target = album.folder().filePath("Beach.JPG");
    ASSERT_TRUE(fs.rename(photo, target));
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_EQ(test::hashFile(target), hash);
    struct stat after;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &after), 0);
    // Only whole seconds are compared; the nanoseconds are left unchecked.
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    // Comparing the whole listing also proves that no temporary file stayed beside the target.
    EXPECT_EQ(album.folder().hashes(), (test::TreeHashes{{"Beach.JPG", hash}}));
}

// The two names differ in bytes, so a case-sensitive filesystem would hold both; the refusal must
// come from a comparison that ignores case and also looks at hidden names.
TEST(CrossFilesystemMove, RefusesAnExistingTargetInAnyCase) {
    test::SmallTmpfs album("1m");
    LD_REQUIRE_TMPFS(album);
    TempFolder source;
    const QString photo = source.makePhoto("a.jpg", 40, 30, 1);
    album.folder().makePhoto(".BEACH.jpg", 40, 30, 2);
    const auto sourceBefore = source.hashes();
    const auto albumBefore = album.folder().hashes();
    RealFileSystem fs;
    EXPECT_EQ(fs.rename(photo, album.folder().filePath(".beach.JPG")).error, FsError::Exists);
    EXPECT_EQ(source.hashes(), sourceBefore);
    EXPECT_EQ(album.folder().hashes(), albumBefore);
}

// The file is four times the size of the filesystem (256 KiB against 64 KiB), so the copy has to
// run out of space.
TEST(CrossFilesystemMove, FullDiskLeavesTheSourceAndNoPartialTarget) {
    test::SmallTmpfs album("64k");
    LD_REQUIRE_TMPFS(album);
    TempFolder source;
    // Noise does not compress, so the file is as big as its bytes.
    QByteArray big(256 * 1024, '\0');
    // A fixed formula gives the same bytes in each run: i = 8 gives 63352 ^ 1 = 63353, whose low
    // byte is 121. The product stays within int up to i = 271181, so a much bigger array would
    // need a wider type.
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((i * 7919) ^ (i >> 3));
    const QString photo = source.writeFile("big.jpg", big);
    const auto sourceBefore = source.hashes();
    const auto albumBefore = album.folder().hashes();

    RealFileSystem fs;
    // The rename goes first and must leave the source whole, or the copy in the second pass would
    // have nothing to read. A leftover of either pass shows against the same album snapshot.
    for (bool copying : {false, true}) {
        const QString target = album.folder().filePath("big.jpg");
        const FsResult result = copying ? fs.copy(photo, target) : fs.rename(photo, target);
        EXPECT_EQ(result.error, FsError::DiskFull) << result.text.toStdString();
        EXPECT_EQ(source.hashes(), sourceBefore);
        EXPECT_EQ(test::treeChanges(albumBefore, album.folder().hashes()), QStringList());
    }
}

// The same full disk through the write seam, so it runs where no tmpfs can be mounted: a
// copy that stops half-way leaves no partial target and no temporary file.
TEST(CopyOnFullDisk, StopsHalfWayAndCleansUp) {
    TempFolder folder;
    const QString photo = folder.makePhoto("src/a.jpg", 400, 300, 5);
    folder.makeFolder("album");
    const auto before = folder.hashes();
    test::DiskFaultFileSystem fs;
    // The limit follows the photo's real size, so it falls inside the copy however well the
    // picture was compressed: 10000 bytes would allow 5000.
    fs.failWritesAfter(QFileInfo(photo).size() / 2);
    const FsResult result = fs.copy(photo, folder.filePath("album/a.jpg"));
    EXPECT_EQ(result.error, FsError::DiskFull);
    EXPECT_FALSE(result.text.isEmpty());
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
}

// Reading from a read-only mount works, so the copy itself can succeed and just the removal of the
// source cannot.
TEST(CrossFilesystemMove, SourceThatCannotBeRemovedUndoesTheCopy) {
    test::SmallTmpfs album("1m");
    LD_REQUIRE_TMPFS(album);
    // The source gets a mount of its own so that the remount touches nothing else; the photo must
    // be written before it.
    test::SmallTmpfs source("1m");
    LD_REQUIRE_TMPFS(source);
    const QString photo = source.folder().makePhoto("a.jpg", 40, 30, 1);
    const auto sourceBefore = source.folder().hashes();
    // A read-only source filesystem: even root cannot remove the file from it.
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(source.folder().path()).constData(), nullptr,
                      MS_REMOUNT | MS_RDONLY, nullptr),
              0);
    RealFileSystem fs;
    const FsResult result = fs.rename(photo, album.folder().filePath("a.jpg"));
    EXPECT_EQ(result.error, FsError::ReadOnly);
    EXPECT_EQ(source.folder().hashes(), sourceBefore);
    // If the copy stayed after the failed removal, the photo would exist twice.
    EXPECT_TRUE(album.folder().hashes().empty());
}

TEST(CrossFilesystemMove, AFolderIsNotMovedAcross) {
    test::SmallTmpfs album("1m");
    LD_REQUIRE_TMPFS(album);
    TempFolder source;
    source.makePhoto("2006/a.jpg");
    const auto before = source.hashes();
    RealFileSystem fs;
    EXPECT_EQ(fs.rename(source.filePath("2006"), album.folder().filePath("2006")).error,
              FsError::Other);
    EXPECT_EQ(source.hashes(), before);
    // Folders have entries of their own in these listings, so an empty one also rules out a bare
    // "2006/" left behind.
    EXPECT_TRUE(album.folder().hashes().empty());
}

} // namespace
} // namespace ld
