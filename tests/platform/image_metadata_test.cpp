// The camera data kept for an edited JPEG: none to keep for other pictures, the Photoshop
// segment carried as found but for its thumbnails, one colour profile in the file written and
// only on its own colour space, the metadata beside an EXIF block exiv2 cannot read carried as
// found, and a JFIF density that agrees with the EXIF resolution.
// (Real camera photos through the editor: tests/viewers/editor_metadata_test.cpp.)

#include "image_fixtures.h"
#include "jpeg_fixtures.h"

#include "platform/image/JpegSegments.h"
#include "platform/image/Metadata.h"

#include <QColorSpace>

#include <gtest/gtest.h>

using namespace ld;
using namespace ld::imagetest;

namespace {

using jpegtest::photoshopResource;

QByteArray withApp13(const QByteArray& jpeg, const QByteArray& resources) {
    return jpegtest::withSegments(jpeg, jpegtest::photoshopSegment(resources));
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
    const QByteArray source =
        withApp13(ImageCodecs::encode(picture, PictureFormat::Jpeg),
                  photoshopResource(0x0404, iptc) + photoshopResource(0x040C, thumbnail));
    const PhotoMetadata kept = PhotoMetadata::fromJpeg(source);
    ASSERT_FALSE(kept.isEmpty());

    QByteArray segments;
    ASSERT_TRUE(kept.segmentsFor(picture.size(), segments));
    EXPECT_TRUE(segments.contains(photoshopResource(0x0404, iptc)));
    EXPECT_FALSE(segments.contains(thumbnail));
    QByteArray edited;
    ASSERT_TRUE(ImageCodecs::encodeForPath(picture, "edited.jpg", segments, edited));
    EXPECT_TRUE(edited.contains(photoshopResource(0x0404, iptc)));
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

// Beside an EXIF block exiv2 cannot read (it refuses it, or passes over all of it), the other
// metadata segments go across as found: XMP (with the new picture's orientation), IPTC, the
// colour profile and the comment; what describes other pictures (a multi-picture index) not.
TEST(PhotoMetadata, BesideAnExifBlockExiv2CannotReadTheRestGoesAsFound) {
    const QImage picture = gradient(32, 24);
    const QByteArray xmp = jpegtest::xmpSegment();
    const QByteArray photoshop = jpegtest::iptcSegment();
    const QByteArray icc = jpegtest::iccSegment(jpegtest::iccProfile("RGB ", "Test RGB"));
    const QByteArray comment = jpegtest::segment(0xFE, "taken at dusk");
    const QByteArray multiPicture = jpegtest::segment(0xE2, QByteArray("MPF\0", 4) + "II*");
    for (const char* damaged : {"gen_bad_bad-magic_II.jpg", "gen_bad_count-huge_II.jpg"}) {
        SCOPED_TRACE(damaged);
        const QByteArray exif = PictureBytes::jpegExifSegment(
            fileBytes(QStringLiteral(LD_TEST_DATA_DIR "/exif/gen/") + damaged));
        ASSERT_FALSE(exif.isEmpty());
        const QByteArray source =
            jpegtest::withSegments(ImageCodecs::encode(picture, PictureFormat::Jpeg),
                                   exif + xmp + photoshop + icc + comment + multiPicture);
        const PhotoMetadata kept = PhotoMetadata::fromJpeg(source);
        ASSERT_FALSE(kept.isEmpty());

        QByteArray segments;
        ASSERT_TRUE(kept.segmentsFor(QSize(24, 32), segments));
        EXPECT_TRUE(segments.startsWith(PictureBytes::exifSegmentWithOrientation(exif, 1)));
        EXPECT_TRUE(segments.contains(photoshop));
        EXPECT_TRUE(segments.contains(icc));
        EXPECT_TRUE(segments.contains(comment));
        EXPECT_FALSE(segments.contains("MPF"));
        EXPECT_TRUE(segments.contains("Harbour at dusk"));
        EXPECT_TRUE(segments.contains("tiff:Orientation=\"1\""));
        EXPECT_FALSE(segments.contains("tiff:Orientation=\"6\""));
    }
}

// A colour profile stays only where its colour space is the picture's: the writer's own and
// the one carried alike.
TEST(JpegToWrite, AColourProfileStaysOnlyOnItsOwnColourSpace) {
    const QImage picture = gradient(32, 24);
    const QByteArray colour = jpegtest::jpegOf(picture, 90);
    const QByteArray grey =
        jpegtest::jpegOf(picture.convertToFormat(QImage::Format_Grayscale8), 90);
    const QByteArray cmyk = jpegtest::magickJpeg(picture, "CMYK", 90);
    ASSERT_EQ(jpegtest::components(colour), 3);
    ASSERT_EQ(jpegtest::components(grey), 1);
    ASSERT_EQ(jpegtest::components(cmyk), 4);
    struct Case {
        const char* what;
        const QByteArray& jpeg;
        QByteArray profileSpace;
        bool kept;
    };
    const Case cases[] = {
        {"colour, RGB profile", colour, "RGB ", true},
        {"colour, grey profile", colour, "GRAY", false},
        {"colour, CMYK profile", colour, "CMYK", false},
        {"grey, grey profile", grey, "GRAY", true},
        {"grey, RGB profile", grey, "RGB ", false},
        {"CMYK, CMYK profile", cmyk, "CMYK", true},
        {"CMYK, RGB profile", cmyk, "RGB ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray icc = jpegtest::iccSegment(jpegtest::iccProfile(c.profileSpace, c.what));
        // Carried among the segments, and as the encoder wrote it.
        for (const QByteArray& written :
             {jpegToWrite(c.jpeg, icc, {}),
              jpegToWrite(jpegtest::withSegments(c.jpeg, icc), {}, {})}) {
            EXPECT_EQ(jpegtest::profileColourSpace(written),
                      c.kept ? c.profileSpace : QByteArray());
            EXPECT_EQ(jpegtest::scanData(written), jpegtest::scanData(c.jpeg));
        }
    }
}

// The JFIF density states what the EXIF block records; without one, what the caller gives.
TEST(JpegToWrite, TheJfifDensityIsTheExifResolution) {
    const QByteArray encoded = jpegtest::jpegOf(gradient(32, 24), 90);
    ASSERT_FALSE(jpegtest::jfifDensity(encoded).isEmpty());
    const JfifDensity own{1, 100, 200};
    struct Case {
        const char* what;
        QByteArray segments;
        QString density;
    };
    const Case cases[] = {
        {"300 dpi", jpegtest::resolutionExif(300, 1, 300, 1, 2), "1 300 300"},
        {"no unit: inches", jpegtest::resolutionExif(600, 2, 150, 1, 0), "1 300 150"},
        {"per centimetre", jpegtest::resolutionExif(11811, 100, 11811, 100, 3), "2 118 118"},
        {"no unit at all: the aspect", jpegtest::resolutionExif(1, 1, 2, 1, 1), "0 1 2"},
        {"too fine for JFIF: none stated", jpegtest::resolutionExif(1, 4, 1, 4, 2), "0 1 1"},
        {"a zero denominator: not recorded", jpegtest::resolutionExif(72, 0, 72, 1, 2),
         "1 100 200"},
        {"no EXIF", {}, "1 100 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray written = jpegToWrite(encoded, c.segments, own);
        EXPECT_EQ(jpegtest::jfifDensity(written), c.density);
        EXPECT_EQ(jpegtest::scanData(written), jpegtest::scanData(encoded));
    }
}

} // namespace
