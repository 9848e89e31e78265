// A progressive JPEG shown at an eighth of its size or less is made from its first scans: the
// same size, rotation and nearly the same pixels as the ordinary decode, in a fraction of its
// time. Everything else is left to the ordinary decode. What the decoder holds while it
// decodes is told from the header PictureBytes reads, as libjpeg lays it out.

#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageOps.h"
#include "platform/image/JpegScans.h"
#include "tests/platform/image_fixtures.h"
#include "tests/platform/progressive_jpeg.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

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

// How a JPEG is laid out when libjpeg writes it here.
struct Layout {
    int width = 0;
    int height = 0;
    std::vector<JpegSampling> sampling; // one a component: 1 grey, 3 YCbCr, 4 CMYK
    enum Scans { Interleaved, ComponentsApart, Progressive } scans = Interleaved;
};

// A JPEG of flat grey pixels in that layout, written by libjpeg.
QByteArray libjpegWrite(const Layout& layout) {
    const int components = int(layout.sampling.size());
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(layout.width);
    info.image_height = JDIMENSION(layout.height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    for (int c = 0; c < components; ++c) {
        info.comp_info[c].h_samp_factor = layout.sampling[c].across;
        info.comp_info[c].v_samp_factor = layout.sampling[c].down;
    }
    std::vector<jpeg_scan_info> apart(components);
    if (layout.scans == Layout::Progressive) {
        jpeg_simple_progression(&info);
    } else if (layout.scans == Layout::ComponentsApart) {
        for (int c = 0; c < components; ++c)
            apart[c] = jpeg_scan_info{1, {c}, 0, 63, 0, 0};
        info.scan_info = apart.data();
        info.num_scans = components;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(layout.width) * components, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray jpeg(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return jpeg;
}

// What libjpeg itself reads of a JPEG's frame and first scan.
struct LibjpegReading {
    bool read = false;
    std::vector<JpegSampling> sampling;
    int firstScanComponents = 0;
    qint64 heldCoefficientBytes = 0; // of a decoder that keeps every coefficient, else 0
};

LibjpegReading libjpegRead(const QByteArray& jpeg) {
    LibjpegReading reading;
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    reading.read = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    const bool keepsAll = info.progressive_mode || info.comps_in_scan < info.num_components;
    const auto roundUp = [](qint64 value, qint64 step) { return (value + step - 1) / step * step; };
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& comp = info.comp_info[c];
        reading.sampling.push_back(JpegSampling{comp.h_samp_factor, comp.v_samp_factor});
        if (keepsAll)
            reading.heldCoefficientBytes += roundUp(comp.width_in_blocks, comp.h_samp_factor) *
                                            roundUp(comp.height_in_blocks, comp.v_samp_factor) *
                                            DCTSIZE2 * qint64(sizeof(JCOEF));
    }
    reading.firstScanComponents = info.comps_in_scan;
    jpeg_destroy_decompress(&info);
    return reading;
}

TEST(JpegScansTest, ASmallPictureOfAProgressiveJpegComesFromItsFirstScans) {
    struct Case {
        const char* what;
        QByteArray jpeg;
        ImageCodecs::ReadRequest request;
        int orientation;
    };
    const QImage colour = imagetest::gradient(1600, 1200);
    const Case cases[] = {
        {"stretched to a thumbnail", progressiveJpeg(colour), {QSize(160, 100), true}, 1},
        {"shrunk into a box", progressiveJpeg(colour), {QSize(200, 200)}, 1},
        {"an eighth exactly", progressiveJpeg(colour), {QSize(200, 150)}, 1},
        {"grey",
         progressiveJpeg(colour.convertToFormat(QImage::Format_Grayscale8)),
         {QSize(128, 128)},
         1},
        {"a phone's portrait (Orientation 6)",
         progressiveJpeg(imagetest::gradient(1200, 1600), imagetest::orientationSegment(6, true)),
         {QSize(128, 128)},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ImageCodecs::Decoded> read = ImageCodecs::readData(c.jpeg, c.request);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->orientation, c.orientation);
        EXPECT_EQ(read->fullSize, QSize(1600, 1200)) << "upright";
        const QSize want = c.request.stretch
                               ? c.request.box
                               : ImageCodecs::shrunkToFit(read->fullSize, c.request.box);
        EXPECT_EQ(read->image.size(), want);
        EXPECT_EQ(read->image.format(), QImage::Format_RGB32);
        EXPECT_TRUE(read->scaledByDecoder);

        const QSize stored = PictureBytes::swapsSides(c.orientation) ? want.transposed() : want;
        const JpegHeader header = PictureBytes::jpegHeader(c.jpeg);
        EXPECT_TRUE(JpegScans::servesFromFirstScans(header, stored));
        const QImage quick = JpegScans::decodeFromFirstScans(c.jpeg, header, stored);
        ASSERT_EQ(quick.size(), stored);
        EXPECT_EQ(read->image, ImageOps::upright(quick, c.orientation))
            << "every decode of a small picture takes this way";
        const QImage ordinary = qtDecode(c.jpeg, stored, c.orientation);
        EXPECT_LT(imagetest::averageChannelDifference(read->image, ordinary), 1.5);
        EXPECT_LE(imagetest::largestChannelDifference(read->image, ordinary), 12);
    }
}

TEST(JpegScansTest, OtherPicturesAreLeftToTheOrdinaryDecode) {
    const QImage picture = imagetest::gradient(1600, 1200);
    const QByteArray progressive = progressiveJpeg(picture);
    struct Case {
        const char* what;
        QByteArray data;
        QSize stored; // the size asked, as stored
    };
    const Case cases[] = {
        {"baseline", ImageCodecs::encode(picture, PictureFormat::Jpeg, 90), QSize(160, 120)},
        {"shown larger than an eighth", progressive, QSize(400, 300)},
        {"one side above an eighth", progressive, QSize(160, 160)},
        {"at its own size", progressive, QSize(1600, 1200)},
        {"CMYK", libjpegWrite({1600, 1200, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, Layout::Progressive}),
         QSize(160, 120)},
        {"not a JPEG", ImageCodecs::encode(picture, PictureFormat::Bmp), QSize(160, 120)},
        {"no header", QByteArray("\xFF\xD8\xFF\xD9", 4), QSize(160, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(JpegScans::servesFromFirstScans(PictureBytes::jpegHeader(c.data), c.stored));
        // The ordinary decode has every picture among them.
        const std::optional<ImageCodecs::Decoded> read =
            ImageCodecs::readData(c.data, ImageCodecs::ReadRequest{c.stored, true});
        EXPECT_EQ(read.has_value(), c.data.size() > 4);
    }
    // Cut short, it is no picture, as any JPEG cut short.
    EXPECT_FALSE(ImageCodecs::readData(progressive.left(progressive.size() * 2 / 3),
                                       ImageCodecs::ReadRequest{QSize(160, 120)}));
}

// The decode is handed the header PictureBytes read; where libjpeg finds another frame in the
// bytes it gives nothing rather than decode what it was not meant for (a sequential JPEG
// decoded as a progressive one would read scan state libjpeg keeps for progressive ones only).
TEST(JpegScansTest, TheDecodeRefusesBytesWhoseFrameIsNotTheHeaders) {
    const QByteArray progressive = progressiveJpeg(imagetest::gradient(1600, 1200));
    const JpegHeader header = PictureBytes::jpegHeader(progressive);
    ASSERT_TRUE(JpegScans::servesFromFirstScans(header, QSize(160, 120)));
    const QByteArray baseline =
        ImageCodecs::encode(imagetest::gradient(1600, 1200), PictureFormat::Jpeg, 90);
    const QByteArray otherSize = progressiveJpeg(imagetest::gradient(1608, 1200));
    EXPECT_TRUE(JpegScans::decodeFromFirstScans(baseline, header, QSize(160, 120)).isNull());
    EXPECT_TRUE(JpegScans::decodeFromFirstScans(otherSize, header, QSize(160, 120)).isNull());
    EXPECT_FALSE(JpegScans::decodeFromFirstScans(progressive, header, QSize(160, 120)).isNull());

    // A baseline JPEG with a progressive frame header in front of its own: the header says
    // progressive, libjpeg refuses the second frame; no picture, and nothing worse.
    const std::vector<JpegSegment> segments = PictureBytes::jpegHeaderSegments(progressive);
    QByteArray twoFrames = baseline;
    for (const JpegSegment& segment : segments)
        if (segment.marker == 0xC2)
            twoFrames.insert(2, PictureBytes::bytesOf(progressive, segment).toByteArray());
    ASSERT_TRUE(PictureBytes::jpegHeader(twoFrames).progressive);
    EXPECT_FALSE(ImageCodecs::readData(twoFrames, ImageCodecs::ReadRequest{QSize(160, 120)}));
}

// The coefficients the decoder holds, told from the header PictureBytes reads, are those
// libjpeg lays out for the same file: every sampling, sizes that fill no whole block, one
// scan for all components or a scan each.
TEST(JpegScansTest, TheHeldCoefficientsAreWhatLibjpegLaysOut) {
    const std::vector<JpegSampling> s444 = {{1, 1}, {1, 1}, {1, 1}};
    const std::vector<JpegSampling> s420 = {{2, 2}, {1, 1}, {1, 1}};
    const std::vector<JpegSampling> s422 = {{2, 1}, {1, 1}, {1, 1}};
    const std::vector<JpegSampling> s411 = {{4, 1}, {1, 1}, {1, 1}};
    const std::vector<JpegSampling> odd = {{1, 2}, {2, 1}, {1, 1}};
    const Layout layouts[] = {
        {1001, 777, s420, Layout::Progressive},
        {1001, 777, s420, Layout::Interleaved},
        {1001, 777, s420, Layout::ComponentsApart},
        {640, 480, s444, Layout::Progressive},
        {333, 257, s422, Layout::Progressive},
        {333, 257, s411, Layout::ComponentsApart},
        {333, 257, odd, Layout::Progressive},
        {95, 61, {{1, 1}}, Layout::Progressive},
        {95, 61, {{1, 1}}, Layout::Interleaved},
        {200, 100, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, Layout::Progressive},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(testing::Message()
                     << layout.width << " x " << layout.height << ", " << layout.sampling.size()
                     << " components, scans " << int(layout.scans));
        const QByteArray jpeg = libjpegWrite(layout);
        const LibjpegReading theirs = libjpegRead(jpeg);
        ASSERT_TRUE(theirs.read);
        const JpegHeader header = PictureBytes::jpegHeader(jpeg);
        EXPECT_EQ(header.size, QSize(layout.width, layout.height));
        EXPECT_EQ(header.progressive, layout.scans == Layout::Progressive);
        ASSERT_EQ(header.sampling.size(), theirs.sampling.size());
        for (size_t c = 0; c < header.sampling.size(); ++c) {
            EXPECT_EQ(header.sampling[c].across, theirs.sampling[c].across);
            EXPECT_EQ(header.sampling[c].down, theirs.sampling[c].down);
        }
        EXPECT_EQ(header.firstScanComponents, theirs.firstScanComponents);
        EXPECT_EQ(JpegScans::heldCoefficientBytes(header), theirs.heldCoefficientBytes);
        EXPECT_EQ(theirs.heldCoefficientBytes == 0, layout.scans == Layout::Interleaved);
    }

    // Headers libjpeg does not decode, or that stop before the picture data, tell nothing.
    const QByteArray jpeg = libjpegWrite({640, 480, s420, Layout::Progressive});
    const JpegHeader whole = PictureBytes::jpegHeader(jpeg);
    qsizetype scanStart = 0;
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(jpeg))
        if (segment.marker == 0xDA)
            scanStart = segment.start;
    JpegHeader noScan = PictureBytes::jpegHeader(jpeg.left(scanStart + 3));
    JpegHeader zeroSampling = whole;
    zeroSampling.sampling[1].down = 0;
    JpegHeader fiveAcross = whole;
    fiveAcross.sampling[0].across = 5;
    JpegHeader cutSampling = whole;
    cutSampling.sampling.pop_back();
    for (const JpegHeader& header : {noScan, zeroSampling, fiveAcross, cutSampling, JpegHeader()})
        EXPECT_FALSE(JpegScans::heldCoefficientBytes(header));
    EXPECT_EQ(noScan.size, QSize(640, 480)) << "the frame header was read, the scan not";
}

} // namespace
} // namespace ld
