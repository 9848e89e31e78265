// A progressive JPEG shown at an eighth of its size or less is made from its first scans: the
// same size, rotation and nearly the same pixels as the ordinary decode, in a fraction of its
// time. Everything else is left to the ordinary decode.

#include "platform/image/JpegScans.h"
#include "tests/platform/image_fixtures.h"
#include "tests/platform/progressive_jpeg.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

using imagetest::progressiveJpeg;

TEST(JpegScansTest, ASmallPictureOfAProgressiveJpegComesFromItsFirstScans) {
    struct Case {
        const char* what;
        QByteArray jpeg;
        ImageCodecs::ReadRequest request;
    };
    const QImage colour = imagetest::gradient(1600, 1200);
    const Case cases[] = {
        {"stretched to a thumbnail", progressiveJpeg(colour), {QSize(160, 100), true}},
        {"shrunk into a box", progressiveJpeg(colour), {QSize(200, 200)}},
        {"an eighth exactly", progressiveJpeg(colour), {QSize(200, 150)}},
        {"grey", progressiveJpeg(colour.convertToFormat(QImage::Format_Grayscale8)),
         {QSize(128, 128)}},
        {"a phone's portrait (Orientation 6)",
         progressiveJpeg(imagetest::gradient(1200, 1600), imagetest::orientationSegment(6, true)),
         {QSize(128, 128)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ImageCodecs::Decoded> quick =
            readProgressiveFromFirstScans(c.jpeg, c.request);
        const std::optional<ImageCodecs::Decoded> ordinary =
            ImageCodecs::readData(c.jpeg, c.request);
        ASSERT_TRUE(quick);
        ASSERT_TRUE(ordinary);
        EXPECT_EQ(quick->image.size(), ordinary->image.size());
        EXPECT_EQ(quick->image.format(), QImage::Format_RGB32);
        EXPECT_EQ(quick->fullSize, ordinary->fullSize);
        EXPECT_EQ(quick->orientation, ordinary->orientation);
        EXPECT_EQ(quick->exifSegment, ordinary->exifSegment);
        EXPECT_EQ(quick->format, PictureFormat::Jpeg);
        EXPECT_LT(imagetest::averageChannelDifference(quick->image, ordinary->image), 1.5);
        EXPECT_LE(imagetest::largestChannelDifference(quick->image, ordinary->image), 12);
    }
}

TEST(JpegScansTest, OtherPicturesAreLeftToTheOrdinaryDecode) {
    const QImage picture = imagetest::gradient(1600, 1200);
    const QByteArray progressive = progressiveJpeg(picture);
    struct Case {
        const char* what;
        QByteArray data;
        ImageCodecs::ReadRequest request;
    };
    const Case cases[] = {
        {"baseline", ImageCodecs::encode(picture, PictureFormat::Jpeg, 90), {QSize(160, 120)}},
        {"shown larger than an eighth", progressive, {QSize(400, 300)}},
        {"one side above an eighth", progressive, {QSize(160, 160), true}},
        {"at its own size", progressive, {}},
        {"cut short", progressive.left(progressive.size() * 2 / 3), {QSize(160, 120)}},
        {"not a JPEG", ImageCodecs::encode(picture, PictureFormat::Bmp), {QSize(160, 120)}},
        {"no header", QByteArray("\xFF\xD8\xFF\xD9", 4), {QSize(160, 120)}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(readProgressiveFromFirstScans(c.data, c.request)) << c.what;
}

} // namespace
} // namespace ld
