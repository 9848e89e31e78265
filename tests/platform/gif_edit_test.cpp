// Edits of a GIF's frames as its file holds them: flips and turns move each frame's own
// indexes and place, losing nothing; colour edits change the colour tables only; a crop cuts
// each frame; red eyes and paint over the canvas give new indexes only to what they change.

#include "gif_fixtures.h"
#include "image_fixtures.h"

#include "platform/image/GifEdits.h"
#include "platform/image/GifQuantize.h"
#include "platform/image/GifWriter.h"
#include "platform/image/ImageOps.h"

#include <algorithm>

using namespace ld;
using namespace ld::giftest;

namespace {

class GifEditTest : public GifFileTest {
protected:
    static GifAnimation animationOf(const QByteArray& gif) {
        GifReading read = GifAnimation::read(gif);
        EXPECT_TRUE(read.animation.has_value()) << read.problem.toStdString();
        return read.animation.value_or(GifAnimation());
    }
    static QByteArray sorted(QByteArray bytes) {
        std::sort(bytes.begin(), bytes.end());
        return bytes;
    }
};

const QSize kMultiCanvas(40, 30);

// Each frame shown after the edit is the frame shown before, moved; every frame keeps its
// table, transparent index, disposal, delay and interlacing, and its own indexes, moved.
TEST_F(GifEditTest, FlipsAndTurnsLoseNothing) {
    struct Case {
        const char* name;
        FramesEdit edit;
        PictureEdit picture;
    };
    const std::vector<Case> cases = {
        {"flip left-right", [](GifAnimation& a) { GifEdits::flip(a, 0); },
         [](const QImage& p) { return ImageOps::flipped(p, ImageOps::Flip::LeftRight); }},
        {"flip top-bottom", [](GifAnimation& a) { GifEdits::flip(a, 1); },
         [](const QImage& p) { return ImageOps::flipped(p, ImageOps::Flip::TopBottom); }},
        {"turn left", [](GifAnimation& a) { GifEdits::turn(a, 1); },
         [](const QImage& p) { return ImageOps::turned(p, 1); }},
        {"turn right", [](GifAnimation& a) { GifEdits::turn(a, -1); },
         [](const QImage& p) { return ImageOps::turned(p, -1); }},
        {"half turn", [](GifAnimation& a) { GifEdits::turn(a, 2); },
         [](const QImage& p) { return ImageOps::turned(p, 2); }},
    };
    const QByteArray gif = makeGif(kMultiCanvas, kPalette, multiPaletteFrames(kMultiCanvas), 0);
    const GifAnimation source = animationOf(gif);
    const QList<QImage> before = composed(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifAnimation edited = source;
        c.edit(edited);
        EXPECT_EQ(edited.canvas, c.picture(QImage(kMultiCanvas, QImage::Format_RGB32)).size());
        const QList<QImage> after = composed(edited);
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(after[i], c.picture(before[i]).convertToFormat(QImage::Format_ARGB32));
            const GifFrame& was = source.frames[i];
            const GifFrame& now = edited.frames[i];
            EXPECT_EQ(now.palette, was.palette);
            expectShownAlike(now, was);
            EXPECT_EQ(now.rect.size().width() * now.rect.size().height(),
                      was.rect.width() * was.rect.height());
            EXPECT_EQ(sorted(now.pixels), sorted(was.pixels));
            EXPECT_TRUE(QRect(QPoint(0, 0), edited.canvas).contains(now.rect));
        }
        EXPECT_EQ(edited.palette, source.palette);
        EXPECT_EQ(edited.loops, source.loops);
        const QByteArray written = GifWriter::encodeAnimation(edited);
        EXPECT_NEAR(double(written.size()), double(gif.size()), gif.size() * 0.15);
    }
}

// Brightness, contrast and grey levels are functions of each colour: the tables change, and
// nothing else.
TEST_F(GifEditTest, AColourEditChangesTheColourTablesOnly) {
    const std::vector<std::pair<const char*, PictureEdit>> cases = {
        {"brightness", [](const QImage& p) { return ImageOps::brightness(p, 70); }},
        {"contrast",
         [](const QImage& p) {
             return ImageOps::contrast(p, 20, {true, false, true});
         }},
        {"16 grey levels",
         [](const QImage& p) {
             return ImageOps::withColorFormat(p, ImageOps::ColorFormat::Grayscale16);
         }},
    };
    const GifAnimation source =
        animationOf(makeGif(kMultiCanvas, kPalette, multiPaletteFrames(kMultiCanvas), 0));
    const QList<QImage> before = composed(source);
    for (const auto& [name, colours] : cases) {
        SCOPED_TRACE(name);
        GifAnimation edited = source;
        GifEdits::recolour(edited, colours);
        const QList<QImage> after = composed(edited);
        for (qsizetype i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(differences(after[i], opaquePartEdited(before[i], colours)), 0);
            const GifFrame& was = source.frames[i];
            const GifFrame& now = edited.frames[i];
            EXPECT_EQ(now.rect, was.rect);
            EXPECT_EQ(now.pixels, was.pixels);
            expectShownAlike(now, was);
            EXPECT_EQ(now.palette->size(), was.palette->size());
        }
    }
}

// A rectangle crop cuts each frame's indexes; a frame left with nothing on the canvas stays,
// with its delay, and changes nothing when shown.
TEST_F(GifEditTest, ARectangleCropCutsEachFrame) {
    const QByteArray gif = makeGif(kMultiCanvas, kPalette, multiPaletteFrames(kMultiCanvas), 0);
    const GifAnimation source = animationOf(gif);
    const QList<QImage> before = composed(source);
    for (const QRect bounds : {QRect(5, 4, 20, 13), QRect(0, 0, 6, 5), QRect(30, 20, 10, 10)}) {
        SCOPED_TRACE(bounds.x());
        GifAnimation cut = source;
        GifEdits::crop(cut, bounds);
        EXPECT_EQ(cut.canvas, bounds.size());
        const QList<QImage> after = composed(cut);
        for (qsizetype i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(after[i], before[i].copy(bounds));
            const QRect kept = source.frames[i].rect & bounds;
            EXPECT_EQ(cut.frames[i].rect,
                      kept.isEmpty() ? QRect() : kept.translated(-bounds.topLeft()));
        }
        const QString file = write(QStringLiteral("cut.gif"), GifWriter::encodeAnimation(cut));
        const QList<QImage> magick = magickFrames(file, path("magick"));
        ASSERT_EQ(magick.size(), after.size());
        for (qsizetype i = 0; i < after.size(); ++i)
            EXPECT_EQ(differences(after[i], magick[i]), 0) << i;
        EXPECT_EQ(magickTiming(file).size(), source.frames.size());
    }
}

// Red eyes inside an area: frames that do not meet it keep their indexes and tables byte for
// byte; in the others only the pixels changed get new indexes, with their colours exactly
// where the table has room, and near where it has none.
TEST_F(GifEditTest, RedEyeGivesNewIndexesOnlyToThePixelsItChanges) {
    const QRect area(2, 1, 7, 6);
    const auto redEye = [](const QImage& p, const QRect& a) {
        return ImageOps::redEyeReduced(p, a);
    };
    struct Case {
        const char* name;
        QSize canvas;
        QList<MadeFrame> frames;
        bool exact;
    };
    // Red inside the area, in tables with room and in full ones (the first frame's).
    QList<MadeFrame> full = multiPaletteFrames(kMultiCanvas, 6);
    for (MadeFrame& frame : full)
        frame.palette[(5 * 5 + 4 * 3) % 256] = qRgb(230, 20, 30);
    const std::vector<Case> cases = {
        {"tables with room", kCanvas,
         threeFrames(DISPOSE_DO_NOT, DISPOSE_BACKGROUND, DISPOSE_DO_NOT), true},
        {"full tables", kMultiCanvas, full, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GifAnimation source = animationOf(makeGif(c.canvas, kPalette, c.frames, 0));
        GifAnimation edited = source;
        GifEdits::editArea(edited, area, redEye);
        const QList<QImage> before = composed(source);
        const QList<QImage> after = composed(edited);
        int changed = 0;
        for (qsizetype i = 0; i < source.frames.size(); ++i) {
            SCOPED_TRACE(i);
            const GifFrame& was = source.frames[i];
            const GifFrame& now = edited.frames[i];
            ASSERT_EQ(now.rect, was.rect);
            if (!was.rect.intersects(area)) {
                EXPECT_EQ(now.pixels, was.pixels);
                EXPECT_EQ(now.palette, was.palette);
            }
            for (int y = 0; y < was.rect.height(); ++y) {
                for (int x = 0; x < was.rect.width(); ++x) {
                    if (!area.contains(was.rect.topLeft() + QPoint(x, y))) {
                        EXPECT_EQ(now.at(x, y), was.at(x, y)) << x << "," << y;
                    }
                    changed += now.at(x, y) != was.at(x, y);
                }
            }
            const QImage wanted = opaquePartEdited(
                before[i], [&](const QImage& p) { return ImageOps::redEyeReduced(p, area); });
            if (c.exact) {
                EXPECT_EQ(differences(after[i], wanted), 0);
            } else {
                // A full table: the nearest colour of the first frame's, which shows there.
                const GifPalette& table = source.paletteOf(source.frames.front());
                for (int y = 0; y < wanted.height(); ++y)
                    for (int x = 0; x < wanted.width(); ++x) {
                        const QRgb want = wanted.pixel(x, y);
                        if (after[i].pixel(x, y) != want) {
                            EXPECT_EQ(after[i].pixel(x, y),
                                      table[GifQuantize::nearest(table, want)] | 0xFF000000u)
                                << x << "," << y;
                        }
                    }
            }
        }
        EXPECT_GT(changed, 0);
    }
}

// Paint over the canvas (as the surround of an ellipse is): every frame shows what the paint
// makes of it, through each disposal, frames growing where they must; a frame that shows it
// already is left as it was.
TEST_F(GifEditTest, PaintOverTheCanvasShowsInEveryFrame) {
    // The two left columns a colour of their own, opaque.
    const PictureEdit paint = [](const QImage& canvas) {
        QImage out = canvas.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < 2; ++x)
                out.setPixel(x, y, qRgb(10, 200, 30));
        return out;
    };
    for (const auto& frames :
         {threeFrames(DISPOSE_BACKGROUND, DISPOSE_BACKGROUND, DISPOSE_BACKGROUND),
          threeFrames(DISPOSE_DO_NOT, DISPOSE_PREVIOUS, DISPOSE_BACKGROUND),
          multiPaletteFrames(kMultiCanvas, 12)}) {
        const QSize canvas = frames.size() == 3 ? kCanvas : kMultiCanvas;
        const GifAnimation source = animationOf(makeGif(canvas, kPalette, frames, 0));
        GifAnimation painted = source;
        GifEdits::repaint(painted, paint);
        const QList<QImage> before = composed(source);
        const QList<QImage> after = composed(painted);
        // Full tables make room by merging their two nearest colours: a few pixels elsewhere
        // take a colour next to their own.
        const int elsewhere = frames.size() == 3 ? 0 : canvas.width() * canvas.height() / 100;
        for (qsizetype i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            const QImage wanted = paint(before[i]);
            const QRect columns(0, 0, 2, canvas.height());
            EXPECT_EQ(differences(after[i].copy(columns), wanted.copy(columns)), 0);
            EXPECT_LE(differences(after[i], wanted), elsewhere);
        }
        const QString file = write(QStringLiteral("p.gif"), GifWriter::encodeAnimation(painted));
        const QList<QImage> magick = magickFrames(file, path("magick"));
        ASSERT_EQ(magick.size(), after.size());
        for (qsizetype i = 0; i < after.size(); ++i)
            EXPECT_EQ(differences(after[i], magick[i]), 0) << i;
    }
    // The third frame of the first case covers the columns itself after the second cleared
    // them: it grows to hold them; the second is left as it was.
    const GifAnimation source = animationOf(
        makeGif(kCanvas, kPalette, threeFrames(DISPOSE_DO_NOT, DISPOSE_DO_NOT, DISPOSE_DO_NOT), 0));
    GifAnimation painted = source;
    GifEdits::repaint(painted, paint);
    EXPECT_EQ(painted.frames[1].pixels, source.frames[1].pixels);
    EXPECT_EQ(painted.frames[1].rect, source.frames[1].rect);
}

// Dithered black and white dots are no function of each colour: each frame is indexed again,
// in two colours, what was transparent staying so.
TEST_F(GifEditTest, DitheredDotsDrawEachFrameAgain) {
    const GifAnimation source =
        animationOf(makeGif(kMultiCanvas, kPalette, multiPaletteFrames(kMultiCanvas, 8), 0));
    GifAnimation edited = source;
    ASSERT_TRUE(GifEdits::redraw(edited, [](const QImage& p) {
        return ImageOps::withColorFormat(p, ImageOps::ColorFormat::Monochrome);
    }));
    for (qsizetype i = 0; i < edited.frames.size(); ++i) {
        SCOPED_TRACE(i);
        const GifFrame& was = source.frames[i];
        const GifFrame& now = edited.frames[i];
        EXPECT_EQ(now.rect, was.rect);
        for (int y = 0; y < now.rect.height(); ++y)
            for (int x = 0; x < now.rect.width(); ++x) {
                const bool clear = was.at(x, y) == was.transparent;
                EXPECT_EQ(now.at(x, y) == now.transparent, clear);
                if (!clear) {
                    const QRgb colour = edited.paletteOf(now)[now.at(x, y)] & 0xFFFFFF;
                    EXPECT_TRUE(colour == 0 || colour == 0xFFFFFF) << Qt::hex << colour;
                }
            }
    }
}

} // namespace

namespace {

// A turn keeps the comments a file carries; text drawn by plain text blocks is placed on the
// canvas's grid and cannot follow it, so it goes, and the save says so.
TEST_F(GifEditTest, ATurnKeepsCommentsAndSaysWhatItLeftOut) {
    QByteArray gif =
        makeGif(kCanvas, kPalette, threeFrames(DISPOSE_DO_NOT, DISPOSE_DO_NOT, DISPOSE_DO_NOT), 0);
    const QByteArray comment("\x21\xFE\x04note\x00", 8);
    const QByteArray plainText =
        QByteArray("\x21\x01\x0C", 3) + QByteArray(12, '\x01') + QByteArray("\x02hi\x00", 4);
    const qsizetype second = gif.indexOf("\x21\xF9", gif.indexOf('\x2C'));
    ASSERT_GT(second, 0);
    gif.insert(second, comment + plainText);
    const QString file = write(QStringLiteral("text.gif"), gif);

    struct Picture : ImagePicture {
        Picture() { setKeepMetadata(true); }
        QSize pixelSize() const override { return {400, 400}; }
    } picture;
    ASSERT_TRUE(picture.LoadFromFile(file));
    const QString kept = path(QStringLiteral("kept.gif"));
    ASSERT_TRUE(picture.SaveToFile(kept));
    EXPECT_TRUE(picture.savedWithout().isEmpty());
    EXPECT_EQ(imagetest::fileBytes(kept).count(plainText), 1);

    ASSERT_TRUE(picture.Rotate(90));
    const QString turned = path(QStringLiteral("turned.gif"));
    ASSERT_TRUE(picture.SaveToFile(turned));
    const QByteArray written = imagetest::fileBytes(turned);
    EXPECT_EQ(written.count(comment), 1);
    EXPECT_EQ(written.count(plainText), 0);
    EXPECT_EQ(picture.savedWithout(),
              QStringList("The text its frames drew over the picture (plain text blocks) could "
                          "not move with it, so it was left out."));
    EXPECT_EQ(magickFrames(turned, path("magick")).size(), 3);
}

} // namespace
