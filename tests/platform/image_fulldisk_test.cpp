// Saving an edited picture over a photo on a full disk leaves the photo as it was.

#include "fs_tmpfs.h"
#include "tests/support/TempFolder.h"

#include "platform/image/ImageCodecs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ld {
namespace {

TEST(ImageSaveOnFullDisk, KeepsThePhoto) {
    test::SmallTmpfs disk("256k");
    LD_REQUIRE_TMPFS(disk);
    QImage noisy(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 7919 + y * 104729) & 255, (x * y) & 255, (x ^ y) & 255));
    const QString photo = disk.folder().filePath("photo.jpg");
    ASSERT_TRUE(ImageCodecs::save(noisy.scaled(40, 40), photo));
    QFile filler(disk.folder().filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    const auto before = disk.folder().hashes();
    for (const char* name : {"photo.jpg", "photo.bmp", "photo.gif"}) {
        const QString target = disk.folder().filePath(name);
        EXPECT_FALSE(ImageCodecs::save(noisy, target)) << name;
    }
    EXPECT_EQ(test::treeChanges(before, disk.folder().hashes()), QStringList());
}

} // namespace
} // namespace ld
