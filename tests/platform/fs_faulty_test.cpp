// The fault-injecting double: what window tests rely on.

#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ld {
namespace {

using test::FsOp;
using test::TempFolder;

TEST(FaultyFileSystem, FailsTheNthCallOnlyAndPassesTheRestOn) {
    TempFolder folder;
    const QString a = folder.makePhoto("a.jpg", 40, 30, 1);
    const QString b = folder.makePhoto("b.jpg", 40, 30, 2);
    RealFileSystem disk;
    test::FaultyFileSystem fs(disk);
    // Counting starts at 1, so of the three renames below the first reaches the disk, the second
    // fails and the third passes again.
    fs.failNth(FsOp::Rename, 2, FsError::DiskFull, "disk full");
    const auto hashB = test::hashFile(b);

    EXPECT_TRUE(fs.rename(a, folder.filePath("one.jpg")));
    const FsResult second = fs.rename(b, folder.filePath("two.jpg"));
    EXPECT_EQ(second.error, FsError::DiskFull);
    EXPECT_EQ(second.text, "disk full");
    // The failed call must not have touched the disk: b keeps its bytes and two.jpg was not made,
    // which is why the same rename can succeed next.
    EXPECT_EQ(test::hashFile(b), hashB);
    EXPECT_FALSE(QFile::exists(folder.filePath("two.jpg")));
    EXPECT_TRUE(fs.rename(b, folder.filePath("two.jpg")));
    // The failed call is counted and recorded too; calls() starts at 0, so index 1 is the second
    // rename.
    EXPECT_EQ(fs.count(FsOp::Rename), 3);
    ASSERT_EQ(fs.calls().size(), 3u);
    EXPECT_EQ(fs.calls()[1].path, b);
    EXPECT_EQ(fs.calls()[1].path2, folder.filePath("two.jpg"));
}

TEST(FaultyFileSystem, FailsByPathEitherSide) {
    TempFolder folder;
    const QString a = folder.makePhoto("a.jpg");
    const auto before = folder.hashes();
    RealFileSystem disk;
    test::FaultyFileSystem fs(disk);
    // The fault is set on another spelling of x.jpg, and there is no album folder, so the paths
    // must be matched as cleaned text. It hits the copy through its destination.
    fs.failPath(FsOp::Copy, folder.filePath("album/../x.jpg"), FsError::ReadOnly);
    fs.failPath(FsOp::RemoveFile, a, FsError::ReadOnly);
    EXPECT_EQ(fs.copy(a, folder.filePath("x.jpg")).error, FsError::ReadOnly);
    EXPECT_EQ(fs.removeFile(a).error, FsError::ReadOnly);
    EXPECT_EQ(folder.hashes(), before);
    fs.clearFaults();
    EXPECT_TRUE(fs.copy(a, folder.filePath("x.jpg")));
}

TEST(FaultyFileSystem, QueriesAnswerNoWhenFailed) {
    TempFolder folder;
    const QString a = folder.makePhoto("a.jpg");
    RealFileSystem disk;
    test::FaultyFileSystem fs(disk);
    EXPECT_TRUE(fs.fileStamp(a).isFile);
    fs.failAll(FsOp::FileSize);
    fs.failAll(FsOp::FileStamp);
    fs.failAll(FsOp::List, FsError::NotFound);
    // The mark is set with a trailing slash and asked without one. It covers the folder itself and
    // not the file in it, as the answer for a shows.
    fs.setReadOnly(folder.path() + "/");
    EXPECT_EQ(fs.fileSize(a), -1);
    EXPECT_FALSE(fs.fileStamp(a).exists);
    std::vector<DirEntry> entries;
    EXPECT_EQ(fs.list(folder.path(), entries).error, FsError::NotFound);
    EXPECT_FALSE(fs.isWritable(folder.path()));
    EXPECT_TRUE(fs.isWritable(a));
    fs.setReadOnly(folder.path(), false);
    EXPECT_TRUE(fs.isWritable(folder.path()));
}

TEST(FaultyFileSystem, RunsAnActionOnceBeforeTheNextCall) {
    TempFolder folder;
    RealFileSystem disk;
    test::FaultyFileSystem fs(disk);
    int runs = 0;
    fs.beforeNext(FsOp::CreateFolder, [&](const test::FsCall& call) {
        ++runs;
        EXPECT_EQ(call.path, folder.filePath("Album"));
        // Made just before the real call. Album still succeeds beside ALBUM, since the temporary
        // folder tells case apart, and creating Other does not run the action again.
        folder.makeFolder("ALBUM");
    });
    EXPECT_TRUE(fs.createFolder(folder.filePath("Album")));
    EXPECT_TRUE(fs.createFolder(folder.filePath("Other")));
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace ld
