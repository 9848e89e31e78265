// Inputs the fuzz runs of fuzz/ found a fault with (kept in tests/data/fuzz/found), read as
// the program reads a photo, and the pure pieces they went wrong in: no fault, and the answer
// the bytes call for.

#include "gif_fixtures.h"
#include "image_fixtures.h"

#include "platform/image/GifAnimation.h"
#include "platform/image/GifWriter.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/PictureBytes.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace ld {
namespace {

QString foundPath(const QString& name) {
    return QStringLiteral(LD_TEST_DATA_DIR "/fuzz/found/") + name;
}

// The bytes of a found input, and that reading them left the file as it was.
class FoundInput {
public:
    explicit FoundInput(const QString& name)
        : path_(foundPath(name)), hash_(imagetest::fileHash(path_)),
          bytes_(imagetest::fileBytes(path_)) {}
    ~FoundInput() { EXPECT_EQ(imagetest::fileHash(path_), hash_) << path_.toStdString(); }

    const QByteArray& bytes() const { return bytes_; }

private:
    QString path_;
    QByteArray hash_;
    QByteArray bytes_;
};

// A BMP's first bytes: the file header and a 40-byte information header.
QByteArray bmpHeader(qint32 width, qint32 height, quint16 bitsPerPixel) {
    QByteArray header(54, '\0');
    auto* at = reinterpret_cast<uchar*>(header.data());
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(54, at + 10); // pixels right after the headers
    qToLittleEndian<quint32>(40, at + 14);
    qToLittleEndian<qint32>(width, at + 18);
    qToLittleEndian<qint32>(height, at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    qToLittleEndian<quint16>(bitsPerPixel, at + 28);
    return header;
}

// A BMP holds every row its header declares, the last one perhaps without its padding; the
// rows are counted without overflow, however many the header claims.
TEST(HostileInput, ABmpIsCompleteWithEveryRowItsHeaderClaims) {
    struct Case {
        const char* what;
        qint32 width;
        qint32 height;
        quint16 bitsPerPixel;
        qint64 pixelBytes; // after the headers
        bool complete;
    };
    // 31 pixels of 24 bits: rows of 96 bytes, 93 without their padding.
    const Case cases[] = {
        {"every row", 31, 7, 24, 96 * 7, true},
        {"the last row without its padding", 31, 7, 24, 96 * 6 + 93, true},
        {"a byte short", 31, 7, 24, 96 * 6 + 92, false},
        {"top-down, every row", 31, -7, 24, 96 * 6 + 93, true},
        {"top-down, a byte short", 31, -7, 24, 96 * 6 + 92, false},
        {"rows past what 64 bits count", 0x7FFFFFFF, 0x7FFFFFFF, 32, 64, false},
        {"rows past what 64 bits count, top-down", 0x7FFFFFFF, -0x7FFFFFFF, 32, 64, false},
        {"one narrow row too many", 1, 0x7FFFFFFF, 1, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bmp =
            bmpHeader(c.width, c.height, c.bitsPerPixel) + QByteArray(c.pixelBytes, '\x55');
        EXPECT_EQ(PictureBytes::isComplete(bmp, PictureFormat::Bmp), c.complete);
    }
}

TEST(HostileInput, ABmpClaimingMoreRowsThan64BitsCountIsRefused) {
    const FoundInput found("bmp_rows_past_64_bits.bmp");
    const QByteArray& bmp = found.bytes();
    ASSERT_EQ(PictureBytes::formatOfData(bmp), PictureFormat::Bmp);
    EXPECT_FALSE(PictureBytes::isComplete(bmp, PictureFormat::Bmp));
    EXPECT_FALSE(ImageCodecs::readData(bmp));
    EXPECT_FALSE(ImageCodecs::readData(bmp, QSize(160, 120)));
}

// The frames of an animation written and read again, alike in their place, indexes, own
// colour table and delay, and showing alike.
void expectWrittenAgain(const GifAnimation& animation) {
    const QByteArray written = GifWriter::encodeAnimation(animation);
    ASSERT_FALSE(written.isEmpty());
    const GifReading again = GifAnimation::read(written);
    ASSERT_TRUE(again.animation) << again.problem.toStdString();
    ASSERT_EQ(again.animation->frames.size(), animation.frames.size());
    for (qsizetype i = 0; i < animation.frames.size(); ++i) {
        SCOPED_TRACE(i);
        const GifFrame& was = animation.frames[i];
        const GifFrame& now = again.animation->frames[i];
        EXPECT_EQ(now.delay, was.delay);
        if (was.rect.isEmpty())
            continue; // written as one transparent pixel that changes nothing
        EXPECT_EQ(now.rect, was.rect);
        EXPECT_EQ(now.pixels, was.pixels);
        EXPECT_EQ(now.palette, was.palette);
    }
    EXPECT_EQ(giftest::composed(*again.animation), giftest::composed(animation));
}

// A frame that lies off the canvas is written as one transparent pixel; where neither the
// frame nor the file has a colour table, the pixel gets a table of its own to be written
// with (giflib writes no frame without), instead of the whole animation being refused.
TEST(HostileInput, AFrameOffTheCanvasOfAFileWithoutAColourTableIsWritten) {
    const FoundInput found("gif_frame_off_canvas_no_colour_table.gif");
    const GifReading reading = GifAnimation::read(found.bytes());
    ASSERT_TRUE(reading.animation) << reading.problem.toStdString();
    const GifAnimation& animation = *reading.animation;
    ASSERT_EQ(animation.frames.size(), 2);
    ASSERT_FALSE(animation.palette);
    ASSERT_TRUE(animation.frames[1].rect.isEmpty());
    ASSERT_FALSE(animation.frames[1].palette);
    expectWrittenAgain(animation);
}

// Frames with a colour table of their own and frames with the file's, one after the other:
// giflib forgets the table of a frame when the next one has none without freeing it, so the
// writer frees it (the sanitized run of these tests finds the memory lost otherwise).
TEST(HostileInput, FramesWithTablesOfTheirOwnAndWithoutAreWrittenAgain) {
    const QString path = QStringLiteral(LD_TEST_DATA_DIR "/fuzz/gif/animation.gif");
    const QByteArray hash = imagetest::fileHash(path);
    const GifReading reading = GifAnimation::read(imagetest::fileBytes(path));
    ASSERT_TRUE(reading.animation) << reading.problem.toStdString();
    const QList<GifFrame>& frames = reading.animation->frames;
    ASSERT_EQ(frames.size(), 4);
    for (qsizetype i = 0; i < frames.size(); ++i)
        ASSERT_EQ(bool(frames[i].palette), i % 2 == 1) << i;
    expectWrittenAgain(*reading.animation);
    EXPECT_EQ(imagetest::fileHash(path), hash);
}

} // namespace
} // namespace ld
