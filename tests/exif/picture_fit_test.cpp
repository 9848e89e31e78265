// The picture-size probe: headers by the chosen type, the fit into a box, and its failures.

#include "ExifBuilder.h"
#include "Fixtures.h"
#include "common/SharedState.h"
#include "common/exif/PictureFitSize.h"
#include "common/exif/ReadExif.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace ld::exif;
using namespace ld::exif::test;

namespace {

// Probes bytes in memory, so header cases need no file on disk. The type chooses the header that
// is expected, whatever the bytes hold: the tests use 0 for JPEG, 1 for BMP, 2 for GIF and 3 for
// PNG.
PictureSize probeBytes(const Bytes& bytes, int type) {
    ByteSource source{ByteView(bytes.data(), bytes.size())};
    return ProbePicture(source, type);
}

// Puts the extra segments straight after the start marker, so the probe must walk past them and
// the 65-byte table before it meets the frame. HeadersThatAreRefused computes its cut positions
// from this order, so a change here moves them.
Bytes baselineJpeg(int width, int height, std::uint8_t frame = 0xC0, const Bytes& before = {}) {
    return concat({{0xFF, 0xD8},
                   before,
                   segment(0xDB, Bytes(65, 1)),
                   frameHeader(frame, width, height),
                   segment(0xDA, {1, 1, 0, 0, 0x3F, 0}),
                   {0x12, 0x34, 0xFF, 0xD9}});
}

// Low byte first, the order BMP and GIF use. The casts keep only the lowest bits of each shifted
// value.
Bytes le16(int v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}
// Takes 64 bits so that signed and large unsigned values both fit. A negative value comes out in
// two's complement: -7 becomes F9 FF FF FF.
Bytes le32(std::int64_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// Builds a bitmap whose fields agree with each other unless sizeAdjust is set, which makes the
// stated file size differ from the real one. A header size of 12 stores width and height in 16
// bits, the others in 32.
Bytes bmp(int headerSize, std::int64_t width, std::int64_t height, int sizeAdjust = 0) {
    Bytes dib = le32(headerSize);
    if (headerSize == 12) {
        dib = concat({dib, le16(static_cast<int>(width)), le16(static_cast<int>(height)), le16(1),
                      le16(24)});
    } else {
        dib = concat({dib, le32(width), le32(height), le16(1), le16(24)});
        // The fields written so far take 16 bytes. Zeros fill the rest up to the stated header
        // size, and the lower limit of 16 keeps a smaller size from cutting fields off.
        dib.resize(static_cast<std::size_t>(std::max(headerSize, 16)), 0);
    }
    const Bytes pixels(16, 0x80);
    // The file header takes 14 bytes: 2 for "BM" and three 4-byte fields. With a 40-byte header
    // and 16 pixel bytes the total is 70, and a sizeAdjust of 1 writes 71.
    const std::int64_t total = 14 + static_cast<std::int64_t>(dib.size() + pixels.size());
    return concat({bytesOf("BM"), le32(total + sizeAdjust), le32(0),
                   le32(14 + static_cast<std::int64_t>(dib.size())), dib, pixels});
}

// The version is a parameter so that a test can also write one the probe must refuse, such as 88a.
Bytes gif(const char* version, int width, int height) {
    return concat({bytesOf("GIF"),
                   bytesOf(version),
                   le16(width),
                   le16(height),
                   {0x70, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 1, 0, 0x3B}});
}

} // namespace

// A picture wider than high is first fitted to the box width, and the others to the box height. If
// the other side then exceeds the box, that side sets the scale instead. For 190 high by 200 wide
// in a box of 500 by 1000, the width 1000 would need a height of 950, so the height becomes 500
// and the width 500 * 200 / 190, rounded to 526. A very thin strip can round to a width of 0 and
// still succeed.
TEST(PictureFit, FitsTheSizeIntoTheBoxInOneDirection) {
    const struct {
        const char* what;
        // Height comes before width in each pair, as in the call below, while the labels with
        // numbers such as 4000 x 3000 give the width first.
        qint64 height, width;
        int boxHeight, boxWidth;
        int fitHeight, fitWidth;
    } cases[] = {
        {"landscape 4000 x 3000", 3000, 4000, 4500, 6000, 4500, 6000},
        {"upright 3000 x 4000", 4000, 3000, 4500, 6000, 4500, 3375},
        {"small picture enlarged, 637.5 to even", 50, 100, 1000, 1275, 638, 1275},
        {"square by its height", 100, 100, 1000, 1275, 1000, 1000},
        {"landscape still too high", 190, 200, 500, 1000, 500, 526},
        {"portrait still too wide", 200, 190, 1000, 500, 526, 500},
        {"tall strip", 65535, 1, 4500, 6000, 4500, 0},
        {"box of 0", 10, 20, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The start values of -1 are not a possible result here, so a call that left its outputs
        // unset would show.
        int h = -1;
        int w = -1;
        int error = 0;
        ASSERT_TRUE(FitPictureSize(c.height, c.width, c.boxHeight, c.boxWidth, h, w, error))
            << c.what;
        EXPECT_EQ(h, c.fitHeight) << c.what;
        EXPECT_EQ(w, c.fitWidth) << c.what;
    }
    // A picture of size 0 has no proportions to keep. The call reports EDOM and leaves both
    // outputs alone, which the 7s prove.
    int h = 7;
    int w = 7;
    int error = 0;
    EXPECT_FALSE(FitPictureSize(0, 0, 100, 100, h, w, error));
    EXPECT_EQ(error, EDOM);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(w, 7);
}

// The list leaves out C4, C8 and CC, which lie in the same range but do not start a frame. The
// second half puts those three ahead of a real frame. Taking the zero-filled C4 segment for a
// frame would give a size of 0 instead of 33 by 22.
TEST(PictureFit, JpegFrameHeadersOfEveryKind) {
    // Baseline, extended, progressive and lossless, Huffman or arithmetic coded.
    for (const std::uint8_t frame :
         {0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF}) {
        const PictureSize size = probeBytes(baselineJpeg(640, 480, frame), 0);
        EXPECT_EQ(size.status, ProbeStatus::Ok) << std::hex << int(frame);
        EXPECT_EQ(size.width, 640);
        EXPECT_EQ(size.height, 480);
    }
    // Huffman tables and arithmetic-coding markers in that range are stepped over.
    const Bytes tables =
        concat({segment(0xC4, Bytes(30, 0)), segment(0xCC, {1, 2}), segment(0xC8, {0})});
    const PictureSize size = probeBytes(baselineJpeg(33, 22, 0xC2, tables), 0);
    EXPECT_EQ(size.status, ProbeStatus::Ok);
    EXPECT_EQ(size.width, 33);
    EXPECT_EQ(size.height, 22);
}

TEST(PictureFit, JpegWalkPastLongSegmentsAndEmbeddedThumbnails) {
    // An EXIF block longer than 32767 bytes, whose data holds a thumbnail ending in FF D9.
    Bytes payload = bytesOf(std::string("Exif\0\0", 6));
    // With its two length bytes the segment states 40002, which is negative when read as a signed
    // 16-bit number. The length must be taken as unsigned to step over the block.
    payload.resize(40000, 0x20);
    const Bytes thumbnail = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 8, 0, 1, 0, 1, 0xFF, 0xD9};
    // The 13 thumbnail bytes start 20 before the end, so 7 filler bytes follow them. They contain
    // a frame header of 1 by 1, so a probe that searched for markers instead of jumping by segment
    // length would report that size or stop at the inner end marker.
    std::copy(thumbnail.begin(), thumbnail.end(), payload.end() - 20);
    const Bytes jpeg = baselineJpeg(4000, 3000, 0xC0, segment(0xE1, payload));
    const PictureSize size = probeBytes(jpeg, 0);
    EXPECT_EQ(size.status, ProbeStatus::Ok);
    EXPECT_EQ(size.width, 4000);
    EXPECT_EQ(size.height, 3000);
}

// The statuses differ in what they mean for the user. Refused is a header that was judged
// unusable, Failure is data running out in the middle of something being read, and Message carries
// a text to show. A JPEG that ends cleanly before its frame, or straight after the frame marker,
// is Refused, while one that ends inside a marker or inside the frame header is a Failure.
TEST(PictureFit, HeadersThatAreRefused) {
    const Bytes jpeg = baselineJpeg(64, 48);
    // Offset of the frame marker: 2 bytes for the start marker, 4 for the table's marker and
    // length and 65 for its content, 71 in all. Cutting 7 bytes later keeps the frame's height but
    // loses its width.
    const std::size_t sof = 2 + 4 + 65;
    const struct {
        const char* what;
        Bytes bytes;
        int type;
        ProbeStatus status;
    } cases[] = {
        {"JPEG width 0", baselineJpeg(0, 48), 0, ProbeStatus::Refused},
        {"JPEG height 0", baselineJpeg(64, 0), 0, ProbeStatus::Refused},
        {"JPEG cut before its frame", Bytes(jpeg.begin(), jpeg.begin() + sof), 0,
         ProbeStatus::Refused},
        {"JPEG cut inside its frame", Bytes(jpeg.begin(), jpeg.begin() + sof + 7), 0,
         ProbeStatus::Failure},
        {"JPEG ending in a marker's first byte", {0xFF, 0xD8, 0xFF}, 0, ProbeStatus::Failure},
        {"JPEG frame marker last", {0xFF, 0xD8, 0xFF, 0xC0}, 0, ProbeStatus::Refused},
        {"not a JPEG", gif("89a", 5, 5), 0, ProbeStatus::Refused},
        {"one byte", {0xFF}, 0, ProbeStatus::Failure},
        {"GIF under the JPEG type", gif("89a", 5, 5), 0, ProbeStatus::Refused},
        {"JPEG under the GIF type", jpeg, 2, ProbeStatus::Refused},
        {"GIF88a", gif("88a", 5, 5), 2, ProbeStatus::Refused},
        {"gif89a in lower case", concat({bytesOf("gif89a"), Bytes(8, 1)}), 2, ProbeStatus::Refused},
        {"GIF width 0", gif("89a", 0, 5), 2, ProbeStatus::Refused},
        {"GIF cut short", bytesOf("GIF89a\x05"), 2, ProbeStatus::Failure},
        {"BMP size differs", bmp(40, 5, 5, 1), 1, ProbeStatus::Refused},
        {"BMP header 16", bmp(16, 5, 5), 1, ProbeStatus::Message},
        {"BMP width 0", bmp(40, 0, 5), 1, ProbeStatus::Refused},
        {"BMP negative width", bmp(40, -5, 5), 1, ProbeStatus::Refused},
        {"BMP height 0", bmp(124, 5, 0), 1, ProbeStatus::Refused},
        {"BMP core header width 0", bmp(12, 0, 5), 1, ProbeStatus::Refused},
        {"BMP cut short", bytesOf("BM"), 1, ProbeStatus::Failure},
        {"PNG type", jpeg, 3, ProbeStatus::Message},
        {"type 4", jpeg, 4, ProbeStatus::Refused},
    };
    for (const auto& c : cases) {
        const PictureSize size = probeBytes(c.bytes, c.type);
        EXPECT_EQ(size.status, c.status) << c.what;
        // The error number is checked only for Failure. Data that ends too early is reported as
        // ENODATA, as if a read had failed.
        if (c.status == ProbeStatus::Failure) {
            EXPECT_EQ(size.errorNumber, ENODATA) << c.what;
        }
    }
    EXPECT_EQ(probeBytes(bmp(16, 5, 5), 1).message,
              QStringLiteral("Inconsisent Bitmap Header Size"));
    // The bytes are a JPEG, yet the answer is the PNG text, because type 3 is answered by the type
    // and not by the content.
    EXPECT_EQ(probeBytes(jpeg, 3).message, QStringLiteral("PNG"));
}

// A negative height marks a bitmap stored from the top row down, and the probe returns its
// absolute value, so -7 gives 7. The last row is the reason for the 64-bit result: the lowest
// 32-bit value, -2147483648, has no positive counterpart in 32 bits. In the 12-byte header the
// sizes are unsigned, so 65535 must not turn into -1.
TEST(PictureFit, BitmapHeadersOfEverySize) {
    const struct {
        int headerSize;
        std::int64_t width, height;
        qint64 expectedHeight;
    } cases[] = {
        {12, 31, 7, 7},
        {40, 31, 7, 7},
        {40, 31, -7, 7},
        {64, 31, 7, 7},
        {108, 31, 7, 7},
        {124, 31, -7, 7},
        {12, 65535, 65535, 65535},
        {40, 2147483647, -2147483647 - 1LL, 2147483648LL},
    };
    for (const auto& c : cases) {
        const PictureSize size = probeBytes(bmp(c.headerSize, c.width, c.height), 1);
        EXPECT_EQ(size.status, ProbeStatus::Ok) << c.headerSize << " " << c.height;
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.expectedHeight);
    }
}

// Both versions are accepted. The image inside the built file is 1 by 1, so 37 by 21 can only come
// from the screen size in the header.
TEST(PictureFit, GifScreenSize) {
    for (const char* version : {"87a", "89a"}) {
        const PictureSize size = probeBytes(gif(version, 37, 21), 2);
        EXPECT_EQ(size.status, ProbeStatus::Ok);
        EXPECT_EQ(size.width, 37);
        EXPECT_EQ(size.height, 21);
    }
}

TEST(PictureFit, FilesEmptyMissingOrUnreadable) {
    PhotoFolder folder;
    const QString empty = folder.write(QStringLiteral("empty.jpg"), {});
    // An empty file fails without a message for each of these types, even for 3, which would
    // otherwise answer with the PNG text.
    for (int type = 0; type <= 3; ++type) {
        const PictureFit fit = PictureFitSize(empty, type, 4500, 6000);
        EXPECT_FALSE(fit.ok);
        EXPECT_TRUE(fit.messages.isEmpty()) << "type " << type;
    }
    // A file that can't be opened does give a message, and the 2 in it is the system's number for
    // "no such file".
    const PictureFit missing =
        PictureFitSize(folder.path(QStringLiteral("gone.jpg")), 0, 4500, 6000);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.messages,
              QStringList{QStringLiteral("Lumo Dexel Error:  LD010:  2 - Please Notify Support "
                                         "Staff Through Email or Phone")});
    // The file ends after the first of the two length bytes of its table segment, so the read runs
    // out of data and the ENODATA message is shown.
    const QString cut =
        folder.write(QStringLiteral("cut.jpg"), Bytes{0xFF, 0xD8, 0xFF, 0xDB, 0x00});
    EXPECT_EQ(PictureFitSize(cut, 0, 10, 10).messages, QStringList{probeFailureMessage(ENODATA)});
}

// The expected sizes follow from the box. A picture of 31 by 7 gets the full width of 6000 and a
// height of 6000 * 7 / 31, rounded to 1355, while a square one is limited by the height and
// becomes 4500 by 4500. A null message means that the call must stay silent, which holds for many
// of the failures too.
TEST(PictureFit, FixturesOfEachType) {
    const struct {
        const char* file;
        int type;
        bool ok;
        int fitHeight, fitWidth; // in a box 4500 high, 6000 wide
        const char* message;
    } cases[] = {
        {"gen/gen_noexif_64x48.jpg", 0, true, 4500, 6000, nullptr},
        {"gen/gen_progressive_40x30.jpg", 0, true, 4500, 6000, nullptr},
        {"gen/gen_cmyk_40x30.jpg", 0, true, 4500, 6000, nullptr},
        {"gen/gen_sof1_extended_64x48.jpg", 0, true, 4500, 6000, nullptr},
        {"gen/gen_sof3_lossless_64x48.jpg", 0, true, 4500, 6000, nullptr},
        {"gen/gen_exif_long_block_MM.jpg", 0, true, 4500, 6000, nullptr},
        {"real/nikon_d2h_II_gps.jpg", 0, true, 4500, 6000, nullptr},
        {"real/canon_20d_MM_iptc_icc.jpg", 0, true, 3998, 6000, nullptr},
        {"real/truncated_scan_256.jpg", 0, true, 4500, 4500, nullptr},
        {"real/kodak_z710_MM_truncated_nosof.jpg", 0, false, 0, 0, nullptr},
        {"gen/gen_trunc_before_sof.jpg", 0, false, 0, 0, nullptr},
        {"gen/gen_trunc_in_sof.jpg", 0, false, 0, 0,
         "Lumo Dexel Error:  LD010:  61 - Please Notify Support Staff Through Email or Phone"},
        {"gen/gen_soi_only.jpg", 0, false, 0, 0, nullptr},
        {"gen/gen_gif_named_as.jpg", 0, false, 0, 0, nullptr},
        {"real/empty_0_bytes.jpg", 0, false, 0, 0, nullptr},
        {"gen/bmp_core12_31x7.bmp", 1, true, 1355, 6000, nullptr},
        {"gen/bmp_info40_topdown_31x7.bmp", 1, true, 1355, 6000, nullptr},
        {"gen/bmp_v5_124_topdown_31x7.bmp", 1, true, 1355, 6000, nullptr},
        {"real/bmp_v5_16x12.bmp", 1, true, 4500, 6000, nullptr},
        {"real/corrupt_bmp_height_intmin.bmp", 1, false, 0, 0, nullptr},
        {"gen/gen_bmp_header16.bmp", 1, false, 0, 0, "Inconsisent Bitmap Header Size"},
        {"gen/gen_bmp_trunc_header.bmp", 1, false, 0, 0, nullptr},
        {"gen/gen_gif87a_37x21.gif", 2, true, 3405, 6000, nullptr},
        {"real/gif89a_screen32_frames16.gif", 2, true, 4500, 4500, nullptr},
        {"real/gif_max_65535.gif", 2, true, 4500, 4500, nullptr},
        {"gen/gen_gif_version88a.gif", 2, false, 0, 0, nullptr},
        {"gen/gen_gif_width0.gif", 2, false, 0, 0, nullptr},
        {"gen/gen_gif_trunc_header.gif", 2, false, 0, 0,
         "Lumo Dexel Error:  LD010:  61 - Please Notify Support Staff Through Email or Phone"},
        {"gen/gen_png_8x8.png", 3, false, 0, 0, "PNG"},
    };
    PhotoHashes hashes;
    for (const auto& c : cases) {
        const QString path = fixturePath(QString::fromLatin1(c.file));
        // The hash must be taken before the probe runs, because the check after the loop compares
        // the files with it to show that probing does not change them.
        hashes.add(path);
        ld::SharedState state;
        // The picture type reaches the probe through the shared state and not as an argument, so
        // it has to be set before the call.
        state.FileTypeIndex = c.type;
        int h = -1;
        int w = -1;
        QStringList messages;
        const bool ok = ld::GetPictureFitSize(state, path, 4500, 6000, h, w,
                                              [&](const QString& m) { messages << m; });
        EXPECT_EQ(ok, c.ok) << c.file;
        // On failure the outputs must keep their start value of -1.
        EXPECT_EQ(h, c.ok ? c.fitHeight : -1) << c.file;
        EXPECT_EQ(w, c.ok ? c.fitWidth : -1) << c.file;
        // The whole list is compared, so a second message or an unexpected one fails as well.
        EXPECT_EQ(messages, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList())
            << c.file;
    }
    hashes.expectUnchanged();
}

// While BatchRunning is set, the call returns false at once for the caller: the sizes stay as they
// were and no message is shown.
TEST(PictureFit, SkippedDuringABulkRun) {
    ld::SharedState state;
    state.BatchRunning = true;
    int h = 11;
    int w = 12;
    int shown = 0;
    EXPECT_FALSE(ld::GetPictureFitSize(state, fixturePath(QStringLiteral("gen/gen_png_8x8.png")),
                                       4500, 6000, h, w, [&](const QString&) { ++shown; }));
    // With type 3 the same file gives the PNG message outside a bulk run, so the silence here
    // comes from the flag and not from the picture.
    state.FileTypeIndex = 3;
    EXPECT_FALSE(ld::GetPictureFitSize(state, fixturePath(QStringLiteral("gen/gen_png_8x8.png")),
                                       4500, 6000, h, w, [&](const QString&) { ++shown; }));
    EXPECT_EQ(h, 11);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(shown, 0);
}
