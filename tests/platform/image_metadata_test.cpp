// The camera data kept for an edited JPEG: none to keep for other pictures, the Photoshop
// segment carried as found but for its thumbnails, and one colour profile in the file written.
// (Real camera photos through the editor: tests/viewers/editor_metadata_test.cpp.)

#include "image_fixtures.h"

#include "platform/image/JpegSegments.h"
#include "platform/image/Metadata.h"

#include <QColorSpace>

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
    EXPECT_TRUE(
        PhotoMetadata::fromJpeg(ImageCodecs::encode(picture, PictureFormat::Jpeg)).isEmpty());
    QByteArray segments("left over");
    EXPECT_TRUE(PhotoMetadata().segmentsFor(picture.size(), segments));
    EXPECT_TRUE(segments.isEmpty());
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

    QByteArray segments;
    ASSERT_TRUE(kept.segmentsFor(picture.size(), segments));
    EXPECT_TRUE(segments.contains(resource(0x0404, iptc)));
    EXPECT_FALSE(segments.contains(thumbnail));
    QByteArray edited;
    ASSERT_TRUE(ImageCodecs::encodeForPath(picture, "edited.jpg", segments, edited));
    EXPECT_TRUE(edited.contains(resource(0x0404, iptc)));
    EXPECT_EQ(ImageCodecs::readData(edited)->image.size(), picture.size());
}

int iccSegments(const QByteArray& jpeg) {
    int count = 0;
    for (const JpegSegment& segment : jpegHeaderSegments(jpeg))
        count += segment.marker == 0xE2 && jpeg.mid(segment.start + 4, 11) == "ICC_PROFILE";
    return count;
}

TEST(PhotoMetadata, TheFileWrittenHoldsOneColourProfile) {
    QImage picture = gradient(32, 24);
    picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const QByteArray source = ImageCodecs::encode(picture, PictureFormat::Jpeg);
    ASSERT_EQ(iccSegments(source), 1);
    const PhotoMetadata kept = PhotoMetadata::fromJpeg(source);
    QByteArray segments;
    ASSERT_TRUE(kept.segmentsFor(picture.size(), segments));

    // The picture decoded from the photo has its profile too: the encoder writes it again.
    const QImage decoded = ImageCodecs::readData(source)->image;
    ASSERT_TRUE(decoded.colorSpace().isValid());
    QByteArray edited;
    ASSERT_TRUE(ImageCodecs::encodeForPath(decoded, "edited.jpg", segments, edited));
    EXPECT_EQ(iccSegments(edited), 1);
    const QImage again = ImageCodecs::readData(edited)->image;
    EXPECT_EQ(again.size(), picture.size());
    EXPECT_EQ(again.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    // Without a profile among the segments, the encoder's stays.
    QByteArray plain;
    ASSERT_TRUE(ImageCodecs::encodeForPath(decoded, "plain.jpg",
                                           QByteArray("\xFF\xFE\x00\x04hi", 6), plain));
    EXPECT_EQ(iccSegments(plain), 1);
    EXPECT_TRUE(plain.mid(2).startsWith(QByteArray("\xFF\xFE\x00\x04hi", 6)));
}

} // namespace
