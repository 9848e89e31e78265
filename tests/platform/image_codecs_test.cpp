// Reading, writing and checking picture files: scaled decoding, damaged files, the GIF
// encoder, the EXIF block of re-encoded JPEGs, EXIF orientation and writes that fail.

#include "image_fixtures.h"

#include "platform/image/GifWriter.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/Metadata.h"
#include "platform/image/PictureBytes.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTransform>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace ld;
using namespace ld::imagetest;

namespace {

// These tests write pictures into a temporary folder, or take stored fixture files, pass them
// through the reading, checking and writing code, and compare sizes, pixels and header bytes with
// values worked out by hand or obtained from Qt. Where a source file must stay untouched, its hash
// is taken before the call and compared after it. Saved files are judged by reading them back. The
// fixture class gives each test its own folder, deleted with the fixture, so file names can recur
// from test to test.
class ImageCodecsTest : public ::testing::Test {
protected:
    // Only joins the name to the folder and creates nothing, so path("missing.jpg") can stand for
    // a file that does not exist.
    QString path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

// Pure arithmetic, no files: the tighter of the two side ratios sets the scale, and it is capped
// at 1. For 3000 x 4000 in 400 x 300 the ratios are 0.133 and 0.075, so the height decides and the
// width becomes 225.
TEST(ShrunkToFit, KeepsProportionsAndNeverEnlarges) {
    struct Case {
        QSize picture, box, expected;
    };
    // In the sliver row the scale is 8 per cent, which leaves 0.8 of a row; the result must still
    // be one row high, since a picture of height 0 could not be held.
    const Case cases[] = {
        {{4000, 3000}, {400, 300}, {400, 300}}, // same shape
        {{3000, 4000}, {400, 300}, {225, 300}}, // portrait in a landscape box
        {{1000, 333}, {400, 300}, {400, 133}},  // 40 per cent: 133.2 rounds down
        {{1000, 335}, {400, 300}, {400, 134}},  // 134.0
        {{401, 300}, {400, 300}, {400, 299}},   // 99.75 per cent: 299.25
        {{300, 200}, {400, 300}, {300, 200}},   // fits: unchanged
        {{400, 300}, {400, 300}, {400, 300}},   // exactly the box
        {{5000, 10}, {400, 300}, {400, 1}},     // a sliver keeps one row
        {{800, 600}, {0, 0}, {800, 600}},       // no box: unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageCodecs::shrunkToFit(c.picture, c.box), c.expected)
            << c.picture.width() << "x" << c.picture.height();
    }
}

// Each source has the 4:3 shape of the box, so each must fill it exactly: the JPEG at a tenth of
// its size, the BMP and GIF at a quarter.
TEST_F(ImageCodecsTest, ReadsEachTypeAtTheFittedSize) {
    struct Case {
        const char* name;
        PictureFormat format;
        QSize size;
    };
    const Case cases[] = {
        {"photo.jpg", PictureFormat::Jpeg, {4000, 3000}},
        {"photo.bmp", PictureFormat::Bmp, {1600, 1200}},
        {"photo.gif", PictureFormat::Gif, {1600, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage original = gradient(c.size.width(), c.size.height());
        ASSERT_TRUE(writePicture(path(c.name), original));
        const QByteArray hashBefore = fileHash(path(c.name));

        const auto decoded = ImageCodecs::read(path(c.name), QSize(400, 300));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->format, c.format);
        // The full size stays that of the file even though the pixels held are fewer, so a caller
        // can still tell how large the picture really is.
        EXPECT_EQ(decoded->fullSize, c.size);
        // Only the fitted picture is held: 400 x 300 pixels of 4 bytes.
        EXPECT_EQ(decoded->image.size(), QSize(400, 300));
        // That is 480,000 bytes, against 48,000,000 for the whole 4000 x 3000 photo. The cast
        // gives both sides of the comparison the same type.
        EXPECT_EQ(decoded->image.sizeInBytes(), qsizetype(400) * 300 * 4);
        EXPECT_EQ(decoded->image.format(), QImage::Format_RGB32);
        // Ignoring the aspect ratio distorts nothing here, because source and target are both 4:3.
        // The comparison below allows a margin, since JPEG loss, the GIF palette and a different
        // scaling method each move the channels a little.
        const QImage expected =
            original.scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(averageChannelDifference(decoded->image, expected), 6.0);
        EXPECT_EQ(fileHash(path(c.name)), hashBefore);
    }
}

// 500 x 375 is exactly an eighth of 4000 x 3000, a reduction a JPEG decoder can make by itself
// while decoding, without first building the full picture.
TEST_F(ImageCodecsTest, JpegIsDecodedSmallByTheDecoderItself) {
    ASSERT_TRUE(writePicture(path("big.jpg"), gradient(4000, 3000)));
    const auto small = ImageCodecs::read(path("big.jpg"), QSize(500, 375));
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->scaledByDecoder);
    EXPECT_EQ(small->image.size(), QSize(500, 375));

    // With no box nothing is scaled, so the flag must be false and the full size returned.
    const auto whole = ImageCodecs::read(path("big.jpg"));
    ASSERT_TRUE(whole);
    EXPECT_FALSE(whole->scaledByDecoder);
    EXPECT_EQ(whole->image.size(), QSize(4000, 3000));
}

// A picture of 320 x 200 lies inside the box on both sides, so the fitted size equals its own and
// the decoder has no scaling to do.
TEST_F(ImageCodecsTest, PictureThatFitsIsReadAtItsOwnSize) {
    ASSERT_TRUE(writePicture(path("small.jpg"), gradient(320, 200)));
    const auto decoded = ImageCodecs::read(path("small.jpg"), QSize(400, 300));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image.size(), QSize(320, 200));
    EXPECT_FALSE(decoded->scaledByDecoder);
}

TEST_F(ImageCodecsTest, FormatComesFromTheContentNotTheName) {
    ASSERT_TRUE(writePicture(path("really.bmp"), gradient(64, 48)));
    // The copy keeps the bytes, so a file named .jpg now holds BMP data; a reader that trusted the
    // extension would pick the wrong decoder.
    ASSERT_TRUE(QFile::copy(path("really.bmp"), path("named.jpg")));
    const auto decoded = ImageCodecs::read(path("named.jpg"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->format, PictureFormat::Bmp);
    EXPECT_EQ(decoded->image.size(), QSize(64, 48));
}

TEST_F(ImageCodecsTest, ReadSizeTakesTheHeaderOnly) {
    ASSERT_TRUE(writePicture(path("p.jpg"), gradient(640, 480)));
    ASSERT_TRUE(writePicture(path("p.bmp"), gradient(33, 17)));
    ASSERT_TRUE(writePicture(path("p.gif"), gradient(20, 30)));
    struct Case {
        QString file;
        QSize size;
    };
    // The sizes are those stored in the header, before any turning: the phone photo counts as 205
    // x 102 although it is shown as 102 x 205. The missing file gives a default QSize, which is -1
    // x -1 and invalid, not 0 x 0.
    const Case cases[] = {
        {path("p.jpg"), {640, 480}},
        {path("p.bmp"), {33, 17}},
        {path("p.gif"), {20, 30}},
        {fixturePath("bmp_info40_topdown_16x12.bmp"), {16, 12}},
        {fixturePath("gif89a_screen32_frames16.gif"), {32, 32}},
        {fixturePath("apple_iphone4s_MM_gps.jpg"), {205, 102}},
        {path("missing.jpg"), {}},
    };
    for (const Case& c : cases) {
        const QByteArray hashBefore = fileHash(c.file);
        EXPECT_EQ(ImageCodecs::readSize(c.file), c.size) << c.file.toStdString();
        EXPECT_EQ(fileHash(c.file), hashBefore);
    }
}

// A top-down BMP states its height as a negative number. The size must still come out positive, 16
// x 12, and the fitted one is halved to 8 x 6 by the width of the box.
TEST_F(ImageCodecsTest, TopDownBmpReadsTheRightWayUp) {
    const auto decoded = ImageCodecs::read(fixturePath("bmp_info40_topdown_16x12.bmp"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image.size(), QSize(16, 12));
    const auto fitted = ImageCodecs::read(fixturePath("bmp_info40_topdown_16x12.bmp"), QSize(8, 8));
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->image.size(), QSize(8, 6));
}

// Damaged, cut-off, empty and foreign files load nothing, and are left as they were.
TEST_F(ImageCodecsTest, DamagedFilesFailCleanly) {
    // The damaged files are cut from these whole ones, so when the whole ones load at the end, the
    // cut alone accounts for the refusals.
    ASSERT_TRUE(writePicture(path("whole.jpg"), gradient(300, 200)));
    ASSERT_TRUE(writePicture(path("whole.bmp"), gradient(300, 200)));
    ASSERT_TRUE(writePicture(path("whole.gif"), gradient(300, 200)));
    const QByteArray jpeg = fileBytes(path("whole.jpg"));
    const QByteArray bmp = fileBytes(path("whole.bmp"));
    const QByteArray gif = fileBytes(path("whole.gif"));
    // Makes sure that the last two bytes are the end marker, so that the case without it, two
    // bytes shorter, loses that marker and no picture data.
    ASSERT_TRUE(jpeg.endsWith("\xFF\xD9"));

    QByteArray png;
    {
        // The buffer writes straight into the byte array; the inner block ends its life before the
        // array is used.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        gradient(30, 20).save(&buffer, "png");
    }
    struct Case {
        QString name;
        QByteArray bytes;
    };
    // One BMP row is 300 pixels of 3 bytes, 900 bytes, a multiple of four and so without padding:
    // exactly the last row stored is missing. The first 40 bytes stop inside the 14-byte file
    // header and 40-byte info header. The PNG is whole, but this kind of read does not accept PNG.
    const Case made[] = {
        {"empty.jpg", QByteArray()},
        {"text.jpg", QByteArray("not a picture at all, just some words")},
        {"jpeg_half.jpg", jpeg.left(jpeg.size() / 2)},
        {"jpeg_no_eoi.jpg", jpeg.left(jpeg.size() - 2)},
        {"jpeg_header_only.jpg", jpeg.left(300)},
        {"bmp_half.bmp", bmp.left(bmp.size() / 2)},
        {"bmp_one_row_short.bmp", bmp.left(bmp.size() - 300 * 3)},
        {"bmp_header_only.bmp", bmp.left(40)},
        {"gif_half.gif", gif.left(gif.size() / 2)},
        {"gif_no_data.gif", gif.left(800)},
        {"picture.png", png},
    };
    QStringList files;
    for (const Case& c : made) {
        ASSERT_TRUE(writeBytes(path(c.name), c.bytes));
        files << path(c.name);
    }
    for (const char* name : {"truncated_scan_256.jpg", "corrupt_sof_64250.jpg", "gif_max_65535.gif",
                             "corrupt_bmp_height_intmin.bmp"})
        files << fixturePath(name);
    files << path("missing.jpg");

    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray hashBefore = fileHash(file);
        // Both ways of reading must refuse, since a scaled read and a full read may take different
        // paths through the decoder. The file must be unchanged after both.
        EXPECT_FALSE(ImageCodecs::read(file, QSize(100, 100)));
        EXPECT_FALSE(ImageCodecs::read(file));
        EXPECT_EQ(fileHash(file), hashBefore);
    }
    // The same files whole do load.
    for (const char* name : {"whole.jpg", "whole.bmp", "whole.gif"})
        EXPECT_TRUE(ImageCodecs::read(path(name))) << name;
}

TEST(PictureBytes, CompletenessFollowsTheFormat) {
    const QByteArray jpeg = ImageCodecs::encode(gradient(64, 64), PictureFormat::Jpeg);
    ASSERT_FALSE(jpeg.isEmpty());
    // Fill bytes and a restart marker inside the data, then EOI.
    EXPECT_TRUE(PictureBytes::isComplete(jpeg, PictureFormat::Jpeg));
    // The format passed in decides which rules apply, so complete JPEG bytes are not a complete
    // GIF.
    EXPECT_FALSE(PictureBytes::isComplete(jpeg, PictureFormat::Gif));
    QByteArray padded = jpeg;
    padded.append(QByteArray(16, '\0')); // trailing padding after EOI is common
    EXPECT_TRUE(PictureBytes::isComplete(padded, PictureFormat::Jpeg));
    // Three bytes leave the start marker and one more byte, 100 end among the header segments, and
    // one byte short of the whole leaves an end marker with only its first half.
    for (qsizetype cut : {qsizetype(3), qsizetype(100), jpeg.size() - 1})
        EXPECT_FALSE(PictureBytes::isComplete(jpeg.left(cut), PictureFormat::Jpeg)) << cut;
}

// One walk over a JPEG's segments serves every reader, and it reads a damaged file as the
// decoder does: fill bytes, other bytes, a stuffed zero and a lone restart marker between two
// segments are passed over by the completeness check, the EXIF block and its orientation,
// the header and the camera data alike; a segment that runs past the data ends the walk.
TEST(PictureBytes, EveryReaderWalksADamagedJpegAsTheDecoderDoes) {
    const QByteArray plain = ImageCodecs::encode(gradient(48, 32), PictureFormat::Jpeg);
    // 0xFE is the JPEG comment marker, so this is a harmless segment that readers have to step
    // over.
    const QByteArray comment = PictureBytes::jpegSegment(0xFE, "taken at dusk");
    const QByteArray exif = orientationSegment(6, true);
    struct Case {
        const char* what;
        QByteArray between; // the comment and the EXIF block
    };
    // The lengths are given because these strings hold zero bytes; without a length, the one
    // starting with a zero would come out empty.
    const Case cases[] = {
        {"nothing", {}},
        {"fill bytes", QByteArray(3, char(0xFF))},
        {"other bytes", QByteArray("\x00\x12\x34", 3)},
        {"a stuffed zero", QByteArray("\xFF\x00", 2)},
        {"a lone restart marker", QByteArray("\xFF\xD0", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two bytes are the start marker, so the order is start, comment, stray bytes,
        // EXIF, then the rest of the photo. A reader that stops at the stray bytes never reaches
        // the EXIF block, and loses the orientation.
        const QByteArray jpeg = plain.left(2) + comment + c.between + exif + plain.mid(2);
        EXPECT_TRUE(PictureBytes::isComplete(jpeg, PictureFormat::Jpeg));
        EXPECT_EQ(PictureBytes::jpegExifSegment(jpeg), exif);
        EXPECT_EQ(PictureBytes::jpegHeader(jpeg).size, QSize(48, 32));
        const auto decoded = ImageCodecs::readData(jpeg);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->orientation, 6);
        // Orientation 6 is a quarter turn, so the stored 48 x 32 is returned as 32 x 48.
        EXPECT_EQ(decoded->image.size(), QSize(32, 48));
        QByteArray carried;
        // The metadata is asked for at the upright size, and the block then written must say
        // orientation 1; a 6 kept there would turn the already upright pixels a second time.
        ASSERT_TRUE(PhotoMetadata::fromJpeg(jpeg).segmentsFor(QSize(32, 48), carried));
        const QByteArray written = PictureBytes::jpegToWrite(plain, carried, {});
        EXPECT_FALSE(PictureBytes::jpegExifSegment(written).isEmpty());
        EXPECT_EQ(PictureBytes::exifOrientation(PictureBytes::jpegExifSegment(written)), 1);
    }
    // A comment segment whose length field says 0xFFF0, or 65,520 bytes, far more than this small
    // photo has left. Nothing after it can be trusted as a segment, so no header segments are
    // returned and the read fails.
    const QByteArray runsPast = plain.left(2) + QByteArray("\xFF\xFE\xFF\xF0", 4) + plain.mid(2);
    EXPECT_FALSE(PictureBytes::isComplete(runsPast, PictureFormat::Jpeg));
    EXPECT_TRUE(PictureBytes::jpegHeaderSegments(runsPast).empty());
    EXPECT_FALSE(ImageCodecs::readData(runsPast));
}

TEST_F(ImageCodecsTest, GifRoundTripKeepsSizeAndColours) {
    const QImage photo = gradient(320, 240);
    const QByteArray bytes = GifWriter::encode(photo);
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(bytes.startsWith("GIF8"));
    ASSERT_TRUE(writeBytes(path("photo.gif"), bytes));

    // Qt's own GIF reader decodes the result, so the encoder is not judged by code of the same
    // project.
    QImageReader reader(path("photo.gif"));
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(back.size(), photo.size());
    // 256 colours for a picture of many more: close, not exact.
    EXPECT_LT(averageChannelDifference(back, photo), 8.0);
    // The average alone could hide a few pixels of a quite wrong colour; this bounds the worst
    // one.
    EXPECT_LT(largestChannelDifference(back, photo), 64);
}

TEST_F(ImageCodecsTest, GifOfFewColoursKeepsThemExactly) {
    struct Case {
        int colours;
    };
    // GIF colour tables hold a power of two entries, so 3 and 17 colours leave part of a table
    // unused, while 256 fill the largest one. A single colour is the smallest case.
    for (const Case c : {Case{1}, Case{2}, Case{3}, Case{17}, Case{256}}) {
        SCOPED_TRACE(c.colours);
        QImage picture(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // Runs through the colours in turn over 1,200 pixels, so even with 256 of them
                // each is used at least four times. The red channel equals n, which keeps them all
                // distinct.
                const int n = (y * picture.width() + x) % c.colours;
                picture.setPixel(x, y, qRgb(n, 255 - n, (n * 7) % 256));
            }
        const QByteArray bytes = GifWriter::encode(picture);
        ASSERT_FALSE(bytes.isEmpty());
        QImage back;
        ASSERT_TRUE(back.loadFromData(bytes, "gif"));
        EXPECT_EQ(largestChannelDifference(back, picture), 0);
    }
}

// GIF stores each side in 16 bits, at most 65,535, so a width of 65,536 is one too many. Refusal
// shows as an empty array, as it does for a null picture.
TEST(GifWriter, RefusesWhatGifCannotHold) {
    EXPECT_TRUE(GifWriter::encode(QImage()).isEmpty());
    EXPECT_TRUE(GifWriter::encode(QImage(65536, 1, QImage::Format_RGB32)).isEmpty());
}

TEST_F(ImageCodecsTest, SavedJpegKeepsTheExifBlockOfItsSource) {
    const QString source = path("camera.jpg");
    ASSERT_TRUE(QFile::copy(fixturePath("apple_iphone4s_MM_gps.jpg"), source));
    const QByteArray originalExif = PictureBytes::jpegExifSegment(fileBytes(source));
    ASSERT_GT(originalExif.size(), 100);
    // FF E1 is the APP1 marker that opens an EXIF segment, so the returned block includes its own
    // marker.
    ASSERT_TRUE(originalExif.startsWith("\xFF\xE1"));

    const auto decoded = ImageCodecs::read(source);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->exifSegment, originalExif);
    EXPECT_EQ(decoded->orientation, 6);
    EXPECT_EQ(decoded->image.size(), QSize(102, 205)) << "stored 205 x 102, shown upright";

    // A new name, and the file itself: the same block, but for the Orientation, which says 1
    // since the pixels are written upright; read back, the photo stands as it did.
    const QByteArray uprightExif = PictureBytes::exifSegmentWithOrientation(originalExif, 1);
    // The orientation is changed in place: a block of another length would upset the offsets EXIF
    // uses to find its other values.
    ASSERT_EQ(uprightExif.size(), originalExif.size());
    EXPECT_EQ(PictureBytes::exifOrientation(uprightExif), 1);
    StandalonePicture picture;
    ASSERT_TRUE(picture.LoadFromFile(source));
    // The copy is saved first and the source last, so the second round overwrites the very file
    // the picture was loaded from.
    for (const QString& target : {path("copy.jpg"), source}) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(picture.SaveToFile(target));
        const QByteArray written = fileBytes(target);
        // Right after the SOI and the photo's JFIF segment (18 bytes).
        EXPECT_EQ(written.mid(2, 4), QByteArray("\xFF\xE0\x00\x10", 4));
        // The JFIF segment is 2 marker bytes plus a stated length of 16, so 18; with the 2 bytes
        // of the start marker, the EXIF block begins at byte 20.
        EXPECT_EQ(written.mid(2 + 18, originalExif.size()), uprightExif);
        EXPECT_EQ(PictureBytes::jpegExifSegment(written), uprightExif);
        const auto back = ImageCodecs::read(target);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->image.size(), QSize(102, 205));
        EXPECT_LT(averageChannelDifference(back->image, decoded->image), 4.0);
    }
}

TEST_F(ImageCodecsTest, SavesEachTypeByItsExtension) {
    const QImage picture = gradient(120, 90);
    struct Case {
        const char* name;
        PictureFormat format;
        double averageDifference; // BMP is lossless, JPEG close, GIF down to 256 colours
    };
    // The mixed-case names check that the extension is matched whatever its case.
    const Case cases[] = {
        {"a.jpg", PictureFormat::Jpeg, 3.0},
        {"b.JPEG", PictureFormat::Jpeg, 3.0},
        {"c.bmp", PictureFormat::Bmp, 0.0},
        {"d.Gif", PictureFormat::Gif, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(savePicture(picture, path(c.name)));
        EXPECT_EQ(PictureBytes::formatOfData(fileBytes(path(c.name))), c.format);
        const auto back = ImageCodecs::read(path(c.name));
        ASSERT_TRUE(back);
        // At most, not less than: the BMP limit is 0.0 and its difference is exactly 0.
        EXPECT_LE(averageChannelDifference(back->image, picture), c.averageDifference);
    }
}

// Makes writes beyond `bytes` fail with EFBIG for as long as it lives.
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which ends the process by default, so the signal is
    // ignored before the limit is lowered; writes then return an error instead. Only the soft
    // limit changes, which lets the process raise it again. Both settings hold for the whole
    // process, so keep the object's scope short.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit is lifted before the old signal handling returns, so
    // no write can meet the low limit with the default, fatal action in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(ImageCodecsTest, FailedSaveLeavesTheOldFileIntact) {
    const QString photo = path("photo.jpg");
    ASSERT_TRUE(writePicture(photo, gradient(200, 150)));
    const QByteArray hashBefore = fileHash(photo);
    // Larger than the limit once encoded, and different from the old photo, so even a partial
    // overwrite would show in the hash.
    const QImage replacement = gradient(900, 700).mirrored(true, true);

    {
        // The disk refuses the write half way.
        FileSizeLimit limit(2048);
        // One save goes over an existing file, the other to a new name. The first must leave the
        // old bytes, the second must leave no file at all.
        EXPECT_FALSE(savePicture(replacement, photo));
        EXPECT_FALSE(savePicture(replacement, path("photo.bmp")));
    }
    EXPECT_EQ(fileHash(photo), hashBefore);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"photo.jpg"}); // no leftovers

    // A folder that does not exist, a folder in the way, a type that cannot be written.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.jpg"));
    EXPECT_FALSE(savePicture(replacement, path("no such folder/photo.jpg")));
    EXPECT_FALSE(savePicture(replacement, path("taken.jpg")));
    EXPECT_FALSE(savePicture(replacement, path("photo.png")));
    EXPECT_FALSE(savePicture(replacement, path("photo")));
    EXPECT_FALSE(savePicture(QImage(), photo));
    EXPECT_EQ(fileHash(photo), hashBefore);
    EXPECT_EQ(folderEntries(folder.path()), (QStringList{"photo.jpg", "taken.jpg"}));
    // The folder standing in the way must not have received the picture or a temporary file
    // either.
    EXPECT_TRUE(QDir(path("taken.jpg")).isEmpty());
}

// Photos stored as a camera stores them under each orientation are read upright, as Qt's own
// EXIF rotation shows them, and at the asked size of their upright shape.
TEST_F(ImageCodecsTest, ReadsEveryOrientationUpright) {
    const QImage stored = gradient(120, 80);
    ASSERT_TRUE(writePicture(path("plain.jpg"), stored));
    const QByteArray plain = fileBytes(path("plain.jpg"));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString file = path(QStringLiteral("o%1.jpg").arg(orientation));
        // Even orientations are written big-endian and odd ones little-endian, so both byte orders
        // are covered in one loop.
        const QByteArray segment = orientationSegment(orientation, orientation % 2 == 0);
        ASSERT_TRUE(writeBytes(file, PictureBytes::jpegWithSegmentsAfterSoi(plain, segment)));
        EXPECT_EQ(PictureBytes::fileOrientation(file), orientation);
        // Qt applies the rotation here as the reference. Its result is converted to RGB32 because
        // the comparison below is exact and needs the same pixel format.
        QImageReader oracle(file);
        oracle.setAutoTransform(true);
        const QImage seen = oracle.read().convertToFormat(QImage::Format_RGB32);
        // Orientations 5 to 8 include a quarter turn, which swaps the sides; 1 to 4 only mirror or
        // turn by half.
        const QSize upright = orientation >= 5 ? QSize(80, 120) : QSize(120, 80);
        ASSERT_EQ(seen.size(), upright);

        const auto whole = ImageCodecs::read(file);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->orientation, orientation);
        EXPECT_EQ(whole->fullSize, upright);
        EXPECT_EQ(whole->image, seen);
        EXPECT_EQ(ImageCodecs::readSize(file), QSize(120, 80)) << "the header's size";

        const auto fitted = ImageCodecs::read(file, QSize(40, 40));
        ASSERT_TRUE(fitted);
        // The box applies to the upright shape: 80 x 120 in 40 x 40 is scaled by a third, and
        // 26.67 rounds up to 27.
        EXPECT_EQ(fitted->image.size(), orientation >= 5 ? QSize(27, 40) : QSize(40, 27));
        // With stretch set the box is filled whatever the proportions, so both upright shapes must
        // come out as exactly 30 x 50, not as the fitted size.
        ImageCodecs::ReadRequest stretched;
        stretched.box = QSize(30, 50);
        stretched.stretch = true;
        const auto box = ImageCodecs::read(file, stretched);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->image.size(), QSize(30, 50));
        EXPECT_LT(averageChannelDifference(box->image, seen.scaled(30, 50, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation)),
                  12.0);
    }
}

// A camera that writes the Orientation as a signed LONG (here the fixture of a camera turned
// clockwise, stored 640 x 428): read upright all the same, and saved with Orientation 1.
TEST_F(ImageCodecsTest, OrientationWrittenAsALongCountsToo) {
    const QString camera = fixturePath("panasonic_gf1_II_interop.jpg");
    EXPECT_EQ(PictureBytes::fileOrientation(camera), 6);
    const auto decoded = ImageCodecs::read(camera);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->fullSize, QSize(428, 640));
    // Automatic rotation is off and the test turns the pixels itself, so the expected picture does
    // not depend on how Qt reads this unusual tag.
    QImageReader raw(camera);
    raw.setAutoTransform(false);
    const QImage turnedClockwise =
        raw.read().convertToFormat(QImage::Format_RGB32).transformed(QTransform().rotate(90));
    EXPECT_EQ(decoded->image, turnedClockwise);

    // The value sits in different bytes of a LONG in each byte order, so reading and rewriting are
    // both tried in each; the block must keep its length.
    for (bool bigEndian : {false, true}) {
        const QByteArray segment = orientationSegment(8, bigEndian, true);
        EXPECT_EQ(PictureBytes::exifOrientation(segment), 8);
        const QByteArray upright = PictureBytes::exifSegmentWithOrientation(segment, 1);
        EXPECT_EQ(PictureBytes::exifOrientation(upright), 1);
        EXPECT_EQ(upright.size(), segment.size());
    }
    // No block at all, a block that ends right after its Exif signature, and a value of 9, outside
    // the range 1 to 8: each counts as upright.
    for (const QByteArray& none :
         {QByteArray(), QByteArray("\xFF\xE1\x00\x08Exif\0\0", 10), orientationSegment(9, false)}) {
        EXPECT_EQ(PictureBytes::exifOrientation(none), 1);
    }
    StandalonePicture picture;
    ASSERT_TRUE(picture.LoadFromFile(camera));
    ASSERT_TRUE(picture.SaveToFile(path("saved.jpg")));
    EXPECT_EQ(PictureBytes::fileOrientation(path("saved.jpg")), 1);
    // The header now gives the turned size, which shows that the pixels themselves were written
    // upright and not just the tag reset.
    EXPECT_EQ(ImageCodecs::readSize(path("saved.jpg")), QSize(428, 640));
}

// PNG is read for previews when asked, and only then; a PNG cut short is refused.
TEST_F(ImageCodecsTest, PngOnlyWhenAsked) {
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        gradient(30, 20).save(&buffer, "png");
    }
    ASSERT_TRUE(writeBytes(path("p.png"), png));
    // The closing chunk of a PNG takes 12 bytes, so a cut of 20 also removes 8 bytes of what comes
    // before it.
    ASSERT_TRUE(writeBytes(path("cut.png"), png.left(png.size() - 20)));
    ImageCodecs::ReadRequest request;
    request.png = true;
    const auto decoded = ImageCodecs::read(path("p.png"), request);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->format, PictureFormat::Png);
    // PNG is lossless, so the pixels must match exactly.
    EXPECT_EQ(decoded->image, gradient(30, 20));
    // The same whole file is refused by a default request, where the png flag is off.
    EXPECT_FALSE(ImageCodecs::read(path("p.png")));
    EXPECT_FALSE(ImageCodecs::read(path("cut.png"), request));
}

} // namespace
