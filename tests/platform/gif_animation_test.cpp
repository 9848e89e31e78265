// The frames of animated and transparent GIFs: composed on the canvas as each disposal says
// (against ImageMagick and Qt), with the file's own delays and loop count; written back with
// every frame, its delay, a disposal that shows it as it was, and its transparency; and a
// GIF too large to hold refused before anything is decoded.

#include "gif_fixtures.h"
#include "image_fixtures.h"

#include "platform/image/GifWriter.h"

#include <QBuffer>
#include <QImageReader>

using namespace ld;
using namespace ld::giftest;
using namespace ld::imagetest;

namespace {

class GifAnimationTest : public GifFileTest {
protected:
    // The frames Qt's reader composes, with its alpha.
    static QList<QImage> qtFrames(const QByteArray& gif) {
        QByteArray bytes(gif);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        QList<QImage> frames;
        QImage frame;
        while (reader.read(&frame))
            frames.append(frame.convertToFormat(QImage::Format_ARGB32));
        return frames;
    }
};

struct CompositionCase {
    const char* name;
    QList<MadeFrame> frames;
    bool qtAgrees; // Qt's reader composes these frames the same way
};

// Each disposal method, a first frame that is opaque and cleared to transparent (Qt paints
// the file's background colour there, then white: browsers and ImageMagick show nothing), a
// frame partly beyond the canvas, and an interlaced frame.
TEST_F(GifAnimationTest, FramesAreComposedAsEachDisposalSays) {
    const std::vector<CompositionCase> cases = {
        {"none", threeFrames(DISPOSE_DO_NOT, DISPOSE_DO_NOT, DISPOSE_DO_NOT), true},
        {"background", threeFrames(DISPOSE_BACKGROUND, DISPOSE_BACKGROUND, DISPOSE_BACKGROUND),
         true},
        {"previous", threeFrames(DISPOSE_DO_NOT, DISPOSE_PREVIOUS, DISPOSE_DO_NOT), true},
        {"unspecified", threeFrames(DISPOSAL_UNSPECIFIED, DISPOSE_BACKGROUND, DISPOSE_PREVIOUS),
         true},
        {"opaque first",
         {{QRect(0, 0, 12, 10), [](int, int) { return kYellow; }, DISPOSE_BACKGROUND, 20},
          threeFrames(0, DISPOSE_BACKGROUND, 0)[1],
          threeFrames(0, 0, 0)[2]},
         false},
        {"beyond the canvas",
         {threeFrames(DISPOSE_DO_NOT, 0, 0)[0],
          {QRect(8, 7, 6, 5), [](int x, int y) { return (x + y) % 2 ? kBlue : kGreen; }, 0, 20}},
         true},
        {"interlaced",
         {{QRect(0, 0, 12, 10), [](int, int y) { return y % 4; }, 0, 20, kClear, true},
          {QRect(1, 1, 10, 9), [](int x, int y) { return (x * y) % 5; }, 0, 20, kClear, true}},
         true},
    };
    for (const CompositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = makeGif(kCanvas, kPalette, c.frames);
        const QString file = write(QStringLiteral("c.gif"), bytes);
        const QByteArray hashBefore = fileHash(file);
        const GifReading read = GifAnimation::read(bytes);
        ASSERT_TRUE(read.animation.has_value()) << read.problem.toStdString();
        const QList<GifFrame>& frames = read.animation->frames;
        const QList<QImage> magick = magickFrames(file, path("magick"));
        ASSERT_EQ(frames.size(), c.frames.size());
        ASSERT_EQ(magick.size(), frames.size());
        const QList<QImage> qt = qtFrames(bytes);
        for (qsizetype i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(frames[i].picture.format(), QImage::Format_RGB32);
            EXPECT_EQ(differences(frames[i], magick[i]), 0);
            if (c.qtAgrees) {
                EXPECT_EQ(differences(frames[i], qt[i]), 0);
            }
        }
        EXPECT_EQ(fileHash(file), hashBefore);
    }
}

// Delays as the file has them (Qt's reader makes 0 and 1 into 10), and the loop count or its
// absence.
TEST_F(GifAnimationTest, DelaysAndLoopCountAreTheFilesOwn) {
    QList<MadeFrame> frames = threeFrames(DISPOSE_DO_NOT, DISPOSE_DO_NOT, DISPOSE_DO_NOT);
    frames.append(frames[2]);
    const QList<int> delays = {0, 1, 7, 250};
    for (qsizetype i = 0; i < frames.size(); ++i)
        frames[i].delay = delays[i];
    for (const std::optional<int> loops :
         {std::optional<int>(), std::optional<int>(0), std::optional<int>(5)}) {
        SCOPED_TRACE(loops ? *loops : -1);
        const GifReading read = GifAnimation::read(makeGif(kCanvas, kPalette, frames, loops));
        ASSERT_TRUE(read.animation.has_value());
        QList<int> readDelays;
        for (const GifFrame& frame : read.animation->frames)
            readDelays.append(frame.delay);
        EXPECT_EQ(readDelays, delays);
        EXPECT_EQ(read.animation->loops, loops);
    }
}

// One opaque frame is nothing to keep; one frame with a transparent part is.
TEST_F(GifAnimationTest, OneFrameIsKeptOnlyWhenTransparent) {
    const MadeFrame opaque{QRect(0, 0, 12, 10), [](int x, int) { return x % 3; }, 0, 0, kClear};
    const MadeFrame holed{QRect(0, 0, 12, 10), [](int x, int) { return x == 5 ? kClear : kRed; }, 0,
                          0, kClear};
    const MadeFrame small{QRect(2, 2, 4, 4), [](int, int) { return kRed; }, 0, 0};
    EXPECT_FALSE(GifAnimation::read(makeGif(kCanvas, kPalette, {opaque})).animation);
    EXPECT_TRUE(GifAnimation::read(makeGif(kCanvas, kPalette, {opaque})).problem.isEmpty());
    for (const MadeFrame& transparent : {holed, small}) {
        const GifReading read = GifAnimation::read(makeGif(kCanvas, kPalette, {transparent}));
        ASSERT_TRUE(read.animation.has_value());
        ASSERT_EQ(read.animation->frames.size(), 1);
        EXPECT_FALSE(read.animation->frames[0].mask.isNull());
    }
}

// Written whole, each frame with its delay and the loop count, and read back (by ImageMagick
// and by the reader) exactly as it was: transparent frames are cleared to the background
// after showing, opaque ones left in place; the transparent colour is kept.
TEST_F(GifAnimationTest, WrittenFramesShowAsTheyWere) {
    struct Case {
        const char* name;
        QList<MadeFrame> frames;
        std::optional<int> loops;
        QString disposal;
    };
    QList<MadeFrame> opaqueFrames = threeFrames(DISPOSE_DO_NOT, DISPOSE_DO_NOT, DISPOSE_DO_NOT);
    opaqueFrames[0].index = [](int x, int y) { return (x / 3 + y) % 4; };
    const std::vector<Case> cases = {
        {"previous, for ever", threeFrames(DISPOSE_DO_NOT, DISPOSE_PREVIOUS, DISPOSE_DO_NOT), 0,
         "Background"},
        {"background, 3 loops",
         threeFrames(DISPOSE_BACKGROUND, DISPOSE_BACKGROUND, DISPOSE_BACKGROUND), 3, "Background"},
        {"opaque, no loop count", opaqueFrames, std::nullopt, "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GifReading source = GifAnimation::read(makeGif(kCanvas, kPalette, c.frames, c.loops));
        ASSERT_TRUE(source.animation.has_value());
        const QByteArray written = GifWriter::encodeAnimation(*source.animation);
        ASSERT_FALSE(written.isEmpty());
        const QString file = write(QStringLiteral("w.gif"), written);

        EXPECT_EQ(storedLoops(written), c.loops);
        EXPECT_EQ(magickTiming(file),
                  QStringList({"20 " + c.disposal, "30 " + c.disposal, "40 " + c.disposal}));
        const QList<QImage> magick = magickFrames(file, path("magick"));
        const GifReading back = GifAnimation::read(written);
        ASSERT_TRUE(back.animation.has_value());
        const QList<GifFrame>& frames = source.animation->frames;
        ASSERT_EQ(magick.size(), frames.size());
        ASSERT_EQ(back.animation->frames.size(), frames.size());
        for (qsizetype i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(differences(frames[i], magick[i]), 0);
            EXPECT_EQ(back.animation->frames[i].picture, frames[i].picture);
            EXPECT_EQ(back.animation->frames[i].mask, frames[i].mask);
        }
    }
}

// A frame of more colours than a GIF holds beside its transparent one is reduced by median
// cut; what was transparent stays so, and the colours stay near.
TEST_F(GifAnimationTest, ARichFrameIsReducedAndKeepsItsTransparency) {
    GifAnimation animation;
    GifFrame frame;
    frame.picture = gradient(60, 40);
    frame.mask = QImage(60, 40, QImage::Format_Grayscale8);
    frame.mask.fill(255);
    for (int y = 10; y < 20; ++y)
        std::fill_n(frame.mask.scanLine(y) + 20, 15, uchar(0));
    frame.delay = 12;
    animation.frames = {frame};
    const QByteArray written = GifWriter::encodeAnimation(animation);
    const QString file = write(QStringLiteral("rich.gif"), written);
    const QList<QImage> magick = magickFrames(file, path("magick"));
    ASSERT_EQ(magick.size(), 1);
    // The same picture reduced whole, without transparency, as a one-frame GIF is.
    QImage plain;
    ASSERT_TRUE(plain.loadFromData(GifWriter::encode(frame.picture), "gif"));
    double error = 0;
    double plainError = 0;
    int transparentWrong = 0;
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QRgb shown = magick[0].pixel(x, y);
            const bool hole = y >= 10 && y < 20 && x >= 20 && x < 35;
            transparentWrong += hole != (qAlpha(shown) == 0);
            if (!hole) {
                error += distance(shown, frame.picture.pixel(x, y));
                plainError += distance(plain.pixel(x, y), frame.picture.pixel(x, y));
            }
        }
    }
    EXPECT_EQ(transparentWrong, 0);
    EXPECT_LE(error, plainError * 1.25) << error << " against " << plainError;
    EXPECT_LE(ld::test::runTool("identify", {"-format", "%k", file}).toInt(), 256);
}

// Thousands of frames of a large canvas, or a frame far larger than its canvas, are refused
// from their headers alone, saying why; nothing is decoded.
TEST_F(GifAnimationTest, AnAnimationTooLargeToHoldIsRefused) {
    const MadeFrame dot{QRect(0, 0, 1, 1), [](int, int) { return kRed; }, 0, 5};
    const QList<MadeFrame> many(3000, dot);
    const GifReading manyFrames = GifAnimation::read(makeGif(QSize(4000, 3000), kPalette, many));
    EXPECT_FALSE(manyFrames.animation);
    EXPECT_EQ(manyFrames.problem.toStdString(),
              "Its 3000 frames of 4000 x 3000 pixels are more than the editor holds (1024 MB), "
              "so only the first was read; saving it would lose the others.");

    // A second frame whose header claims 40000 x 40000 pixels.
    QByteArray bytes = makeGif(QSize(10, 10), kPalette, {dot, dot});
    const QByteArray dotHeader("\x2C\0\0\0\0\x01\0\x01\0", 9);
    const qsizetype second = bytes.lastIndexOf(dotHeader);
    ASSERT_GT(second, bytes.indexOf(dotHeader));
    bytes.replace(second + 5, 4, QByteArray("\x40\x9C\x40\x9C", 4));
    const GifReading hugeFrame = GifAnimation::read(bytes);
    EXPECT_FALSE(hugeFrame.animation);
    EXPECT_TRUE(hugeFrame.problem.contains("(1024 MB)")) << hugeFrame.problem.toStdString();
}

// A frame after the first cut short is damage that is said; a damaged only frame is saved as
// before, as Qt shows it; a file that stops after a whole frame, without its trailer, simply
// ends there, as viewers take it.
TEST_F(GifAnimationTest, ADamagedFrameIsSaidButAMissingTrailerIsNoDamage) {
    const QByteArray bytes =
        makeGif(kCanvas, kPalette, threeFrames(DISPOSE_DO_NOT, DISPOSE_DO_NOT, DISPOSE_DO_NOT));
    ASSERT_TRUE(bytes.endsWith(";"));
    const qsizetype lastFrame = bytes.lastIndexOf(QByteArray("\x2C\x02\0\x05\0\x06\0\x04\0", 9));
    ASSERT_GT(lastFrame, 0);
    const GifReading cut = GifAnimation::read(bytes.left(lastFrame + 13));
    EXPECT_FALSE(cut.animation);
    EXPECT_TRUE(cut.problem.startsWith("Its frames could not be read ("))
        << cut.problem.toStdString();

    const MadeFrame onlyFrame{QRect(0, 0, 12, 10), [](int x, int) { return x % 3; }, 0, 0};
    const QByteArray single = makeGif(kCanvas, kPalette, {onlyFrame});
    const GifReading damagedOnly = GifAnimation::read(single.left(single.size() - 6));
    EXPECT_FALSE(damagedOnly.animation);
    EXPECT_TRUE(damagedOnly.problem.isEmpty()) << damagedOnly.problem.toStdString();

    const GifReading noTrailer = GifAnimation::read(bytes.chopped(1));
    ASSERT_TRUE(noTrailer.animation.has_value()) << noTrailer.problem.toStdString();
    EXPECT_EQ(noTrailer.animation->frames.size(), 3);
    const GifReading oneFrame = GifAnimation::read(single.chopped(1));
    EXPECT_FALSE(oneFrame.animation);
    EXPECT_TRUE(oneFrame.problem.isEmpty());
}

} // namespace
