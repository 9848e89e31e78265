// The camera data kept for an edited JPEG: none to keep for other pictures, the Photoshop
// segment carried as found but for its thumbnails, and a failure that leaves the bytes alone.
// (Real camera photos through the editor: tests/viewers/editor_metadata_test.cpp.)

#include "image_fixtures.h"

#include "platform/image/Metadata.h"

#include <gtest/gtest.h>

using namespace ld;
using namespace ld::imagetest;

namespace {

QByteArray bigEndian(quint32 value, int bytes) {
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// A Photoshop resource: "8BIM", its id, an empty name, its size and its data (padded even).
QByteArray resource(int id, const QByteArray& data) {
    QByteArray out = "8BIM" + bigEndian(quint32(id), 2) + QByteArray(2, '\0') +
                     bigEndian(quint32(data.size()), 4) + data;
    if (data.size() % 2)
        out += '\0';
    return out;
}

QByteArray withApp13(const QByteArray& jpeg, const QByteArray& resources) {
    const QByteArray payload = QByteArray("Photoshop 3.0\0", 14) + resources;
    const QByteArray segment = "\xFF\xED" + bigEndian(quint32(payload.size() + 2), 2) + payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

TEST(PhotoMetadata, NothingToKeepFromOtherPicturesOrBareJpegs) {
    const QImage picture = gradient(32, 24);
    EXPECT_TRUE(
        PhotoMetadata::fromJpeg(ImageCodecs::encode(picture, PictureFormat::Bmp)).isEmpty());
    EXPECT_TRUE(PhotoMetadata::fromJpeg(QByteArray("\xFF\xD8 not really")).isEmpty());
    QByteArray bare = ImageCodecs::encode(picture, PictureFormat::Jpeg);
    EXPECT_TRUE(PhotoMetadata::fromJpeg(bare).isEmpty());
    const QByteArray before = bare;
    EXPECT_TRUE(PhotoMetadata().applyTo(bare, picture.size()));
    EXPECT_EQ(bare, before);
}

TEST(PhotoMetadata, ThePhotoshopSegmentGoesAcrossWithoutItsThumbnail) {
    const QImage picture = gradient(32, 24);
    const QByteArray iptc = "\x1C\x02\x37\x00\x08"
                            "20050728"; // IPTC DateCreated
    const QByteArray thumbnail(40, 'T');
    const QByteArray source = withApp13(ImageCodecs::encode(picture, PictureFormat::Jpeg),
                                        resource(0x0404, iptc) + resource(0x040C, thumbnail));
    const PhotoMetadata kept = PhotoMetadata::fromJpeg(source);
    ASSERT_FALSE(kept.isEmpty());

    QByteArray edited = ImageCodecs::encode(ImageOps::flipped(picture, ImageOps::Flip::LeftRight),
                                            PictureFormat::Jpeg);
    ASSERT_TRUE(kept.applyTo(edited, picture.size()));
    EXPECT_TRUE(edited.contains(resource(0x0404, iptc)));
    EXPECT_FALSE(edited.contains(thumbnail));
    EXPECT_EQ(ImageCodecs::readData(edited)->image.size(), picture.size());
}

TEST(PhotoMetadata, AFailureLeavesTheBytesAsTheyWere) {
    const QByteArray source = fileBytes(fixturePath("apple_iphone4s_MM_gps.jpg"));
    const PhotoMetadata kept = PhotoMetadata::fromJpeg(source);
    ASSERT_FALSE(kept.isEmpty());
    QByteArray notAJpeg("this is no picture at all");
    const QByteArray before = notAJpeg;
    const FsResult result = kept.applyTo(notAJpeg, QSize(10, 10));
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.text.isEmpty());
    EXPECT_EQ(notAJpeg, before);
}

} // namespace
