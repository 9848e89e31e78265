// Saving an edited picture over a photo on a full disk leaves the photo as it was, and the
// image control's save says why it failed.

#include "fs_tmpfs.h"
#include "image_fixtures.h"
#include "tests/support/TempFolder.h"

#include "platform/image/ImageCodecs.h"
#include "platform/image/ImagePicture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ld {
namespace {

// Fills the little disk to the last block.
bool fill(const test::SmallTmpfs& disk) {
    QFile filler(disk.folder().filePath("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    return true;
}

TEST(ImageSaveOnFullDisk, KeepsThePhoto) {
    test::SmallTmpfs disk("256k");
    LD_REQUIRE_TMPFS(disk);
    QImage noisy(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 7919 + y * 104729) & 255, (x * y) & 255, (x ^ y) & 255));
    const QString photo = disk.folder().filePath("photo.jpg");
    ASSERT_TRUE(imagetest::savePicture(noisy.scaled(40, 40), photo));
    ASSERT_TRUE(fill(disk));
    const auto before = disk.folder().hashes();
    for (const char* name : {"photo.jpg", "photo.bmp", "photo.gif"}) {
        const QString target = disk.folder().filePath(name);
        EXPECT_FALSE(imagetest::savePicture(noisy, target)) << name;
    }
    EXPECT_EQ(test::treeChanges(before, disk.folder().hashes()), QStringList());
}

// The editor's Save: on a full disk the photo stays whole, no temporary file is left, and the
// result names the reason; other failures say theirs.
TEST(ImageSaveOnFullDisk, SaveToFileSaysWhyAndLeavesThePhotoWhole) {
    test::SmallTmpfs disk("256k");
    LD_REQUIRE_TMPFS(disk);
    const QString photo = disk.folder().makePhoto("photo.jpg", 400, 300, 3);
    struct Picture : ImagePicture {
        QSize pixelSize() const override { return QSize(400, 300); }
    } picture;
    ASSERT_TRUE(picture.LoadFromFile(photo));
    ASSERT_TRUE(picture.Flip(0));
    ASSERT_TRUE(fill(disk));
    const auto before = disk.folder().hashes();

    const FsResult full = picture.SaveToFile(photo);
    EXPECT_EQ(full.error, FsError::DiskFull);
    EXPECT_FALSE(full.text.isEmpty());
    EXPECT_EQ(test::treeChanges(before, disk.folder().hashes()), QStringList());

    struct Case {
        QString path;
        FsError error;
    };
    const Case cases[] = {
        {disk.folder().filePath("gone/photo.jpg"), FsError::NotFound},
        {disk.folder().filePath("photo.png"), FsError::InvalidName},
    };
    for (const Case& c : cases) {
        const FsResult result = picture.SaveToFile(c.path);
        EXPECT_EQ(result.error, c.error) << c.path.toStdString();
        EXPECT_FALSE(result.text.isEmpty());
    }
    picture.Clear();
    EXPECT_FALSE(picture.SaveToFile(photo).text.isEmpty()) << "nothing to save";
    EXPECT_EQ(test::treeChanges(before, disk.folder().hashes()), QStringList());
}

} // namespace
} // namespace ld
