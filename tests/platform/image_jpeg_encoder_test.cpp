// The JPEG encoder of the pictures the program writes: the sampling a photo's header asks for,
// and JPEGs of each sampling, progressive or baseline, at a given quality, that ImageMagick,
// djpeg and Qt read as written.

#include "image_fixtures.h"
#include "jpeg_fixtures.h"

#include "platform/image/ImageCodecs.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/PictureBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ld;
using namespace ld::jpegtest;
using namespace ld::imagetest;
using JpegEncoder::Sampling;

namespace {

TEST(JpegEncoder, TheSamplingOfAPhotosHeader) {
    struct Case {
        int components;
        std::vector<JpegSampling> sampling;
        Sampling expected;
    };
    const Case cases[] = {
        {3, {{1, 1}, {1, 1}, {1, 1}}, Sampling::Full},
        {3, {{2, 1}, {1, 1}, {1, 1}}, Sampling::HalfAcross},
        {3, {{2, 2}, {1, 1}, {1, 1}}, Sampling::HalfEachWay},
        {3, {{1, 2}, {1, 1}, {1, 1}}, Sampling::HalfDown},
        {3, {{4, 1}, {1, 1}, {1, 1}}, Sampling::QuarterAcross},
        {3, {{2, 2}, {2, 2}, {2, 2}}, Sampling::Full},         // all alike: nothing halved
        {3, {{4, 2}, {2, 1}, {2, 1}}, Sampling::HalfEachWay},  // scaled up, the same ratio
        {3, {{2, 2}, {1, 1}, {2, 1}}, Sampling::Full},         // colour parts unlike: keep all
        {3, {{3, 1}, {2, 1}, {2, 1}}, Sampling::Full},         // no whole ratio
        {3, {{4, 4}, {1, 1}, {1, 1}}, Sampling::Full},         // a ratio no encoder writes
        {4, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, Sampling::Full}, // CMYK
        {4, {{2, 2}, {1, 1}, {1, 1}, {2, 2}}, Sampling::HalfEachWay}, // YCCK
        {1, {{1, 1}}, Sampling::Grey},
        {3, {}, Sampling::HalfEachWay}, // a header cut short
    };
    for (const Case& c : cases) {
        JpegHeader header;
        header.components = c.components;
        header.sampling = c.sampling;
        EXPECT_EQ(JpegEncoder::samplingOf(header), c.expected) << &c - cases;
    }
}

TEST(JpegEncoder, WritesTheSamplingFormAndQualityAsked) {
    const QImage picture = grainyPicture(72, 40);
    QTemporaryDir folder;
    struct Case {
        Sampling sampling;
        bool progressive;
        int quality;
        QString identified; // by ImageMagick
    };
    const Case cases[] = {
        {Sampling::Full, false, 93, "1x1,1x1,1x1 None 93"},
        {Sampling::HalfAcross, true, 80, "2x1,1x1,1x1 JPEG 80"},
        {Sampling::HalfEachWay, false, 90, "2x2,1x1,1x1 None 90"},
        {Sampling::HalfDown, false, 75, "1x2,1x1,1x1 None 75"},
        {Sampling::QuarterAcross, true, 95, "4x1,1x1,1x1 JPEG 95"},
        {Sampling::Grey, false, 85, "1x1 None 85"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identified.toStdString());
        const QByteArray jpeg =
            JpegEncoder::encode(picture, {c.quality, c.sampling, c.progressive});
        const QString file = folder.filePath("out.jpg");
        ASSERT_TRUE(writeBytes(file, jpeg));
        EXPECT_EQ(identifyJpeg(file), c.identified);
        const JpegHeader header = PictureBytes::jpegHeader(jpeg);
        EXPECT_EQ(header.progressive, c.progressive);
        EXPECT_EQ(JpegEncoder::samplingOf(header), c.sampling);
        EXPECT_EQ(ImageCodecs::estimatedQuality(header), c.quality);
        // The encoder's JFIF segment, and no other application segment.
        const auto segments = headerSegments(jpeg);
        ASSERT_FALSE(segments.empty());
        EXPECT_EQ(segments[0].first, 0xE0);
        for (size_t i = 1; i < segments.size(); ++i)
            EXPECT_FALSE(segments[i].first >= 0xE0 && segments[i].first <= 0xEF);
        // djpeg reads what Qt reads.
        const QImage ours = storedPicture(jpeg);
        ASSERT_EQ(ours.size(), picture.size());
        test::runTool("djpeg", {"-bmp", "-outfile", folder.filePath("out.bmp"), file});
        const QImage theirs =
            QImage(folder.filePath("out.bmp")).convertToFormat(QImage::Format_RGB32);
        EXPECT_LE(largestChannelDifference(ours, theirs), 2);
        if (c.sampling == Sampling::Grey) {
            EXPECT_TRUE(ours.allGray());
        } else {
            EXPECT_LE(largestChannelDifference(ours, picture), 48);
        }
    }
    // A grey-scale picture gives a grey JPEG whatever the sampling asked.
    const QByteArray grey =
        JpegEncoder::encode(picture.convertToFormat(QImage::Format_Grayscale8), {90});
    EXPECT_EQ(components(grey), 1);
    // Transparency is drawn on white.
    QImage clear(16, 16, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_EQ(storedPicture(JpegEncoder::encode(clear, {90})).pixel(8, 8), qRgb(255, 255, 255));
    EXPECT_TRUE(JpegEncoder::encode(QImage(), {90}).isEmpty());
}

} // namespace
