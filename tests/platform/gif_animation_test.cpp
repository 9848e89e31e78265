// The frames of GIFs as their files hold them: composed on the canvas as each disposal says
// (against ImageMagick and Qt), with the file's own delays and loop count; each frame's own
// indexes, colour table, place, transparency, disposal and interlacing held and written back
// as they were, with the blocks the file carries; and a GIF too large to hold refused before
// anything is decoded, saying its real sizes.

#include "gif_fixtures.h"
#include "image_fixtures.h"

#include "platform/image/GifQuantize.h"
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
        const QList<QImage> frames = composed(*read.animation);
        const QList<QImage> magick = magickFrames(file, path("magick"));
        ASSERT_EQ(frames.size(), c.frames.size());
        ASSERT_EQ(magick.size(), frames.size());
        const QList<QImage> qt = qtFrames(bytes);
        for (qsizetype i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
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

// Every frame as the file holds it: its own colour table, indexes, place, transparent index,
// disposal, delay and interlacing; the file's colour table too. One opaque frame is held as
// well, so that a turn of it keeps its colours and their order.
TEST_F(GifAnimationTest, EveryFrameIsHeldAsTheFileHoldsIt) {
    const QList<MadeFrame> made = multiPaletteFrames(QSize(40, 30));
    const GifReading read = GifAnimation::read(makeGif(QSize(40, 30), kPalette, made, 3));
    ASSERT_TRUE(read.animation.has_value()) << read.problem.toStdString();
    const GifAnimation& animation = *read.animation;
    EXPECT_EQ(animation.canvas, QSize(40, 30));
    EXPECT_EQ(animation.loops, 3);
    ASSERT_TRUE(animation.palette.has_value());
    EXPECT_EQ(animation.palette->mid(0, kPalette.size()), kPalette);
    ASSERT_EQ(animation.frames.size(), made.size());
    for (qsizetype i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        const GifFrame& frame = animation.frames[i];
        EXPECT_EQ(frame.rect, made[i].rect);
        EXPECT_EQ(frame.palette, std::optional<GifPalette>(made[i].palette));
        EXPECT_EQ(frame.transparent, made[i].transparent);
        EXPECT_EQ(frame.disposal, made[i].disposal);
        EXPECT_EQ(frame.delay, made[i].delay);
        EXPECT_EQ(frame.interlaced, made[i].interlaced);
        int wrong = 0;
        for (int y = 0; y < frame.rect.height(); ++y)
            for (int x = 0; x < frame.rect.width(); ++x)
                wrong += frame.at(x, y) != made[i].index(x, y);
        EXPECT_EQ(wrong, 0);
    }

    const MadeFrame opaque{QRect(0, 0, 12, 10), [](int x, int) { return x % 3; }, 0, 0};
    const GifReading one = GifAnimation::read(makeGif(kCanvas, kPalette, {opaque}));
    ASSERT_TRUE(one.animation.has_value());
    EXPECT_EQ(one.animation->frames.size(), 1);
    EXPECT_TRUE(one.problem.isEmpty());
}

// A frame reaching beyond the canvas is held as far as the canvas goes; a screen without a
// size takes that of the first frame, as viewers show such a file.
TEST_F(GifAnimationTest, FramesAreHeldAsFarAsTheCanvasGoes) {
    const MadeFrame wide{QRect(2, 1, 300, 200), [](int x, int y) { return (x + y) % 4; }, 0, 5};
    const GifReading small = GifAnimation::read(makeGif(QSize(4, 3), kPalette, {wide, wide}));
    ASSERT_TRUE(small.animation.has_value()) << small.problem.toStdString();
    EXPECT_EQ(small.animation->canvas, QSize(4, 3));
    EXPECT_EQ(small.animation->frames[1].rect, QRect(2, 1, 2, 2));
    EXPECT_EQ(small.animation->frames[1].pixels, QByteArray("\x00\x01\x01\x02", 4));

    const MadeFrame dot{QRect(1, 1, 3, 2), [](int, int) { return kBlue; }, 0, 5};
    const GifReading sizeless = GifAnimation::read(makeGif(QSize(0, 0), kPalette, {dot, dot}));
    ASSERT_TRUE(sizeless.animation.has_value()) << sizeless.problem.toStdString();
    EXPECT_EQ(sizeless.animation->canvas, QSize(4, 3));
}

// Written back, the file holds the same frames: the same indexes, tables, places,
// transparency, disposals, delays, interlacing, loop count, background index, and the
// comments and application blocks it carried, in their places; ImageMagick shows it as it
// showed the original.
TEST_F(GifAnimationTest, WrittenBackItIsTheSameAnimation) {
    struct Case {
        const char* name;
        QSize canvas;
        QList<MadeFrame> frames;
        std::optional<int> loops;
    };
    QList<MadeFrame> opaqueFrames = threeFrames(DISPOSE_DO_NOT, DISPOSE_DO_NOT, DISPOSE_DO_NOT);
    opaqueFrames[0].index = [](int x, int y) { return (x / 3 + y) % 4; };
    const std::vector<Case> cases = {
        {"previous, for ever", kCanvas,
         threeFrames(DISPOSE_DO_NOT, DISPOSE_PREVIOUS, DISPOSE_DO_NOT), 0},
        {"background, 3 loops", kCanvas,
         threeFrames(DISPOSE_BACKGROUND, DISPOSE_BACKGROUND, DISPOSE_BACKGROUND), 3},
        {"opaque, no loop count", kCanvas, opaqueFrames, std::nullopt},
        {"a table each", QSize(40, 30), multiPaletteFrames(QSize(40, 30)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = makeGif(c.canvas, kPalette, c.frames, c.loops);
        // A comment before the second frame and an application block after the last.
        const QByteArray comment("\x21\xFE\x05taken\x00", 9);
        const QByteArray application =
            QByteArray("\x21\xFF\x0B", 3) + "EXAMPLEAPP1" + QByteArray("\x02\x01\x02\x00", 4);
        const qsizetype second = bytes.indexOf("\x21\xF9", bytes.indexOf('\x2C'));
        ASSERT_GT(second, 0);
        bytes.insert(second, comment);
        bytes.insert(bytes.size() - 1, application);
        const QString original = write(QStringLiteral("o.gif"), bytes);
        const GifReading source = GifAnimation::read(bytes);
        ASSERT_TRUE(source.animation.has_value()) << source.problem.toStdString();
        const QByteArray written = GifWriter::encodeAnimation(*source.animation);
        ASSERT_FALSE(written.isEmpty());
        const QString file = write(QStringLiteral("w.gif"), written);

        EXPECT_EQ(storedLoops(written), c.loops);
        EXPECT_EQ(magickTiming(file), magickTiming(original));
        EXPECT_EQ(written.count(comment), 1);
        EXPECT_EQ(written.count(application), 1);
        EXPECT_LT(written.indexOf(comment), written.indexOf('\x2C', written.indexOf(comment)));
        EXPECT_GT(written.indexOf(application), written.lastIndexOf('\x2C'));
        EXPECT_NEAR(double(written.size()), double(bytes.size()), bytes.size() * 0.05);
        const QList<QImage> magick = magickFrames(file, path("magick"));
        const QList<QImage> magickBefore = magickFrames(original, path("magick"));
        const GifReading back = GifAnimation::read(written);
        ASSERT_TRUE(back.animation.has_value());
        const QList<GifFrame>& frames = source.animation->frames;
        ASSERT_EQ(magick.size(), frames.size());
        ASSERT_EQ(back.animation->frames.size(), frames.size());
        EXPECT_EQ(back.animation->palette, source.animation->palette);
        EXPECT_EQ(back.animation->background, source.animation->background);
        for (qsizetype i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(magick[i], magickBefore[i]);
            const GifFrame& again = back.animation->frames[i];
            EXPECT_EQ(again.rect, frames[i].rect);
            EXPECT_EQ(again.pixels, frames[i].pixels);
            EXPECT_EQ(again.palette, frames[i].palette);
            expectShownAlike(again, frames[i]);
            EXPECT_EQ(again.extensions, frames[i].extensions);
        }
    }
}

// A frame of more colours than a GIF holds beside its transparent one is reduced by median
// cut; what was transparent stays so, and the colours stay near.
TEST_F(GifAnimationTest, ARichFrameIsReducedAndKeepsItsTransparency) {
    const QImage picture = gradient(60, 40);
    QImage mask(60, 40, QImage::Format_Grayscale8);
    mask.fill(255);
    for (int y = 10; y < 20; ++y)
        std::fill_n(mask.scanLine(y) + 20, 15, uchar(0));
    GifQuantize::Indexed indexed;
    ASSERT_TRUE(GifQuantize::index(picture, &mask, true, indexed));
    ASSERT_EQ(indexed.transparent, indexed.palette.size());
    GifAnimation animation;
    animation.canvas = picture.size();
    GifFrame frame;
    frame.rect = picture.rect();
    frame.palette = indexed.palette + GifPalette{qRgb(0, 0, 0)};
    frame.transparent = indexed.transparent;
    frame.control = true;
    frame.delay = 12;
    frame.pixels = QByteArray(reinterpret_cast<const char*>(indexed.indexes.data()),
                              qsizetype(indexed.indexes.size()));
    animation.frames = {frame};
    const QByteArray written = GifWriter::encodeAnimation(animation);
    const QString file = write(QStringLiteral("rich.gif"), written);
    const QList<QImage> magick = magickFrames(file, path("magick"));
    ASSERT_EQ(magick.size(), 1);
    // The same picture reduced whole, without transparency, as a one-frame GIF is.
    QImage plain;
    ASSERT_TRUE(plain.loadFromData(GifWriter::encode(picture), "gif"));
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
                error += distance(shown, picture.pixel(x, y));
                plainError += distance(plain.pixel(x, y), picture.pixel(x, y));
            }
        }
    }
    EXPECT_EQ(transparentWrong, 0);
    EXPECT_LE(error, plainError * 1.25) << error << " against " << plainError;
    EXPECT_LE(ld::test::runTool("identify", {"-format", "%k", file}).toInt(), 256);
}

// A GIF whose frames claim `frame` pixels each on a screen of `screen`, with data enough for
// a look at their headers (the headers alone say what the frames would take).
QByteArray claimingGif(QSize screen, QSize frame, int frames) {
    const auto word = [](int value) {
        return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char(value >> 8));
    };
    QByteArray bytes = "GIF89a" + word(screen.width()) + word(screen.height()) +
                       QByteArray("\x80\x00\x00\xFF\x00\x00\x00\x00\xFF", 9);
    for (int i = 0; i < frames; ++i)
        bytes += "\x2C" + word(0) + word(0) + word(frame.width()) + word(frame.height()) +
                 QByteArray("\x00\x02\x02\x84\x01\x00", 6);
    return bytes + ";";
}

// Frames that would take more than the editor holds are refused from their headers alone,
// saying how many there are and how large they and their canvas are; a frame far larger
// than its canvas is held only as far as the canvas goes, so it is no reason to refuse.
TEST_F(GifAnimationTest, AnAnimationTooLargeToHoldIsRefused) {
    struct Case {
        const char* name;
        QByteArray gif;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"300 frames filling their canvas", claimingGif(QSize(2000, 2000), QSize(2000, 2000), 300),
         "Its 300 frames of 2000 x 2000 pixels are more than the editor holds (1024 MB), so only "
         "the first was read; saving it would lose the others."},
        {"a screen without a size", claimingGif(QSize(0, 0), QSize(40000, 40000), 2),
         "Its 2 frames of 40000 x 40000 pixels are more than the editor holds (1024 MB), so only "
         "the first was read; saving it would lose the others."},
        {"frames smaller than their canvas",
         claimingGif(QSize(30000, 30000), QSize(20000, 10000), 6),
         "Its 6 frames of up to 20000 x 10000 pixels on a canvas of 30000 x 30000 are more than "
         "the editor holds (1024 MB), so only the first was read; saving it would lose the "
         "others."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GifReading read = GifAnimation::read(c.gif);
        EXPECT_FALSE(read.animation);
        EXPECT_EQ(read.problem.toStdString(), c.problem);
    }
    const GifReading beyond = GifAnimation::read(claimingGif(QSize(1, 1), QSize(65535, 65535), 2));
    EXPECT_FALSE(beyond.problem.contains("more than the editor holds"))
        << beyond.problem.toStdString();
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
    ASSERT_TRUE(oneFrame.animation.has_value());
    EXPECT_EQ(oneFrame.animation->frames.size(), 1);
    EXPECT_TRUE(oneFrame.problem.isEmpty());
}

} // namespace
