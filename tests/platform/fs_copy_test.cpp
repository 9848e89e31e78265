/*
 * Copies files inside a temporary folder through RealFileSystem. The tests of a full copy and of
 * refused ones compare the whole tree of paths and hashes, so a changed source or a stray leftover
 * shows up as well as a wrong copy. The empty file is checked by its size.
 */
#include "tests/support/TempFolder.h"

#include "platform/fs/RealFileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace ld {
namespace {

using test::TempFolder;

TEST(Copy, MakesAnEqualFileAndKeepsTheSource) {
    TempFolder folder;
    const QString photo = folder.makePhoto("src/IMG_1.jpg", 120, 90, 4);
    folder.makeFolder("album");
    const QByteArray hash = test::hashFile(photo);
    RealFileSystem fs;
    ASSERT_TRUE(fs.copy(photo, folder.filePath("album/Beach.jpg")));
    EXPECT_EQ(
        folder.hashes(),
        (test::TreeHashes{
            {"src/", {}}, {"src/IMG_1.jpg", hash}, {"album/", {}}, {"album/Beach.jpg", hash}}));
    // The hashes cover bytes alone, so the modification time, which the copy must carry over, is
    // compared separately.
    EXPECT_EQ(QFileInfo(photo).lastModified(),
              QFileInfo(folder.filePath("album/Beach.jpg")).lastModified());
}

TEST(Copy, OfAnEmptyFile) {
    TempFolder folder;
    const QString empty = folder.writeFile("empty.jpg", QByteArray());
    RealFileSystem fs;
    ASSERT_TRUE(fs.copy(empty, folder.filePath("copy.jpg")));
    EXPECT_EQ(QFileInfo(folder.filePath("copy.jpg")).size(), 0);
}

TEST(Copy, NeverReplacesAndNeverCopiesAFolder) {
    TempFolder folder;
    const QString photo = folder.makePhoto("a.jpg", 40, 30, 1);
    folder.makePhoto("b.jpg", 40, 30, 2);
    folder.makeFolder("sub");
    const auto before = folder.hashes();
    RealFileSystem fs;
    EXPECT_EQ(fs.copy(photo, folder.filePath("b.jpg")).error, FsError::Exists);
    EXPECT_EQ(fs.copy(photo, folder.filePath("a.jpg")).error, FsError::Exists);
    // No entry has this exact name, but a.jpg differs from it in case only, and that is enough to
    // refuse.
    EXPECT_EQ(fs.copy(photo, folder.filePath("A.JPG")).error, FsError::Exists);
    EXPECT_FALSE(fs.copy(folder.filePath("sub"), folder.filePath("sub2")));
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
}

} // namespace
} // namespace ld
