// A progressive JPEG shown at an eighth of its size or less is made from its first scans: the
// same size, rotation and nearly the same pixels as the ordinary decode, in a fraction of its
// time. Everything else is left to the ordinary decode.

#include "platform/image/JpegScans.h"
#include "tests/platform/image_fixtures.h"
#include "tests/platform/progressive_jpeg.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace ld {
namespace {

using imagetest::progressiveJpeg;

// Qt's own decode of a JPEG at `stored` size (before turning), turned upright.
QImage qtDecode(const QByteArray& jpeg, QSize stored, int orientation) {
    QByteArray bytes(jpeg);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    reader.setScaledSize(stored);
    return ImageOps::upright(reader.read().convertToFormat(QImage::Format_RGB32), orientation);
}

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
        {"grey",
         progressiveJpeg(colour.convertToFormat(QImage::Format_Grayscale8)),
         {QSize(128, 128)}},
        {"a phone's portrait (Orientation 6)",
         progressiveJpeg(imagetest::gradient(1200, 1600), imagetest::orientationSegment(6, true)),
         {QSize(128, 128)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ImageCodecs::Decoded> quick =
            readProgressiveFromFirstScans(c.jpeg, c.request);
        ASSERT_TRUE(quick);
        const std::optional<ImageCodecs::Decoded> read = ImageCodecs::readData(c.jpeg, c.request);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->image, quick->image) << "every decode of a small picture takes this way";
        EXPECT_TRUE(quick->scaledByDecoder);
        EXPECT_EQ(quick->format, PictureFormat::Jpeg);
        EXPECT_EQ(quick->image.format(), QImage::Format_RGB32);
        EXPECT_EQ(quick->exifSegment, PictureBytes::jpegExifSegment(c.jpeg));
        EXPECT_EQ(quick->orientation, PictureBytes::exifOrientation(quick->exifSegment));
        EXPECT_TRUE(quick->jpegHeader.progressive);
        EXPECT_EQ(quick->fullSize, QSize(1600, 1200)) << "upright";
        const bool turned = PictureBytes::swapsSides(quick->orientation);
        const QSize want = c.request.stretch
                               ? c.request.box
                               : ImageCodecs::shrunkToFit(quick->fullSize, c.request.box);
        EXPECT_EQ(quick->image.size(), want);
        const QImage ordinary =
            qtDecode(c.jpeg, turned ? want.transposed() : want, quick->orientation);
        EXPECT_LT(imagetest::averageChannelDifference(quick->image, ordinary), 1.5);
        EXPECT_LE(imagetest::largestChannelDifference(quick->image, ordinary), 12);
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
        {"not a JPEG", ImageCodecs::encode(picture, PictureFormat::Bmp), {QSize(160, 120)}},
        {"no header", QByteArray("\xFF\xD8\xFF\xD9", 4), {QSize(160, 120)}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(readProgressiveFromFirstScans(c.data, c.request)) << c.what;
    // Cut short, it is no picture, as any JPEG cut short.
    EXPECT_FALSE(ImageCodecs::readData(progressive.left(progressive.size() * 2 / 3),
                                       ImageCodecs::ReadRequest{QSize(160, 120)}));
}

} // namespace
} // namespace ld
