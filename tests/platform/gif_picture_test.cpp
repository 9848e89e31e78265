// The editor's picture of a GIF: every edit is made to every frame (flips, turns and crops to
// where they are transparent too), Save writes them all, Undo reads them all again; a
// one-frame GIF is turned keeping its colour table.

#include "gif_fixtures.h"
#include "image_fixtures.h"

#include "platform/image/GifWriter.h"

#include <algorithm>

using namespace ld;
using namespace ld::giftest;
using namespace ld::imagetest;

namespace {

// The editor's control: camera data and frames kept, the picture at its own size.
class EditorPicture : public ImagePicture {
public:
    EditorPicture() { setKeepMetadata(true); }
    // A drag with the left button from one picture point to another (shown at 100 %).
    void select(Shape shape, QPoint from, QPoint to) {
        if (shape == Shape::Ellipse)
            MouseSelectEllipse();
        else
            MouseSelectRectangle();
        mousePressed(from, Qt::LeftButton);
        mouseMoved(to, Qt::LeftButton);
        mouseReleased(to, Qt::LeftButton);
    }

protected:
    QSize pixelSize() const override { return {400, 400}; }
};

class GifPictureTest : public GifFileTest {
protected:
    static GifAnimation framesOf(const QString& file) {
        const GifReading read = GifAnimation::read(fileBytes(file));
        EXPECT_TRUE(read.animation.has_value()) << read.problem.toStdString();
        return read.animation.value_or(GifAnimation());
    }
    // The saved file shows the frames expected, with the delays and loop count of `source`.
    static void expectFrames(const QString& saved, const QList<QImage>& expected,
                             const GifAnimation& source) {
        const GifAnimation back = framesOf(saved);
        EXPECT_EQ(back.loops, source.loops);
        const QList<QImage> shown = composed(back);
        ASSERT_EQ(shown.size(), expected.size());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(back.frames[i].delay, source.frames[i].delay);
            EXPECT_EQ(differences(shown[i], expected[i]), 0);
        }
    }
};

struct EditCase {
    const char* name;
    std::function<bool(EditorPicture&)> edit;
    PictureEdit shown; // what the edit does to each frame as shown (ARGB32)
};

const QRect kBounds(3, 2, 7, 6);

QByteArray sortedBytes(QByteArray bytes) {
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}

TEST_F(GifPictureTest, EveryEditIsMadeToEveryFrame) {
    using ImageOps::Flip;
    const auto flip = [](Flip way) {
        return [way](const QImage& p) { return ImageOps::flipped(p, way); };
    };
    const auto turn = [](int turns) {
        return [turns](const QImage& p) { return ImageOps::turned(p, turns); };
    };
    const auto colours = [](PictureEdit edit) {
        return [edit](const QImage& p) { return opaquePartEdited(p, edit); };
    };
    const std::vector<EditCase> cases = {
        {"flip left-right", [](EditorPicture& p) { return p.Flip(0); }, flip(Flip::LeftRight)},
        {"flip top-bottom", [](EditorPicture& p) { return p.Flip(1); }, flip(Flip::TopBottom)},
        {"turn left", [](EditorPicture& p) { return p.Rotate(90); }, turn(1)},
        {"turn right", [](EditorPicture& p) { return p.Rotate(-90); }, turn(-1)},
        {"brightness", [](EditorPicture& p) { return p.Brightness(70, true, true, true); },
         colours([](const QImage& p) { return ImageOps::brightness(p, 70); })},
        {"contrast", [](EditorPicture& p) { return p.Contrast(20, true, false, true); },
         colours([](const QImage& p) {
             return ImageOps::contrast(p, 20, {true, false, true});
         })},
        {"16 grey levels",
         [](EditorPicture& p) {
             p.setColorFormat(4);
             return true;
         },
         colours([](const QImage& p) {
             return ImageOps::withColorFormat(p, ImageOps::ColorFormat::Grayscale16);
         })},
        {"crop",
         [](EditorPicture& p) {
             p.select(ImagePicture::Shape::Rectangle, kBounds.topLeft(),
                      kBounds.bottomRight() + QPoint(1, 1));
             return p.CropToSelection();
         },
         [](const QImage& p) { return p.copy(kBounds); }},
        {"red eye",
         [](EditorPicture& p) {
             p.select(ImagePicture::Shape::Ellipse, QPoint(0, 0), QPoint(6, 6));
             p.setUseSelection(true);
             return p.ReduceRedEye();
         },
         colours([](const QImage& p) { return ImageOps::redEyeReduced(p, QRect(0, 0, 6, 6)); })},
    };
    const QByteArray source = makeGif(
        kCanvas, kPalette, threeFrames(DISPOSE_BACKGROUND, DISPOSE_PREVIOUS, DISPOSE_DO_NOT), 7);
    const QString file = write(QStringLiteral("anim.gif"), source);
    const QByteArray hashBefore = fileHash(file);
    const GifAnimation original = framesOf(file);
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorPicture picture;
        ASSERT_TRUE(picture.LoadFromFile(file));
        ASSERT_TRUE(c.edit(picture));
        QList<QImage> expected;
        for (const QImage& frame : composed(original))
            expected.append(c.shown(frame).convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(picture.heldPicture(), GifCanvas::shown(expected.front()));
        const QString saved = path(QStringLiteral("saved.gif"));
        ASSERT_TRUE(picture.SaveToFile(saved)) << c.name;
        expectFrames(saved, expected, original);
        EXPECT_EQ(magickTiming(saved), magickTiming(file));
    }
    EXPECT_EQ(fileHash(file), hashBefore);
}

// Cut to an ellipse, every frame is the background colour around it, opaque, and the
// ellipse's middle is as it was, transparent where it was.
TEST_F(GifPictureTest, AnEllipseCropLeavesTheBackgroundAroundEveryFrame) {
    const QString file =
        write(QStringLiteral("anim.gif"),
              makeGif(kCanvas, kPalette,
                      threeFrames(DISPOSE_DO_NOT, DISPOSE_BACKGROUND, DISPOSE_DO_NOT)));
    EditorPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(file));
    picture.setBGColor(QColor(10, 20, 30));
    const QRect bounds(1, 1, 10, 8);
    picture.select(ImagePicture::Shape::Ellipse, bounds.topLeft(),
                   bounds.bottomRight() + QPoint(1, 1));
    ASSERT_TRUE(picture.CropToSelection());
    const QString saved = path(QStringLiteral("oval.gif"));
    ASSERT_TRUE(picture.SaveToFile(saved));
    const QList<QImage> source = composed(framesOf(file));
    const QList<QImage> back = composed(framesOf(saved));
    const QList<QImage> magick = magickFrames(saved, path("magick"));
    ASSERT_EQ(back.size(), 3);
    ASSERT_EQ(magick.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(differences(back[i], magick[i]), 0);
        ASSERT_EQ(back[i].size(), bounds.size());
        for (const QPoint corner : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 7), QPoint(9, 7)})
            EXPECT_EQ(back[i].pixel(corner), qRgb(10, 20, 30));
        for (const QPoint inside : {QPoint(2, 2), QPoint(5, 4), QPoint(7, 5)})
            EXPECT_EQ(back[i].pixel(inside), source[i].pixel(inside + bounds.topLeft()));
    }
}

// Undo reads every frame again: what is saved after it is the file's animation as it was.
TEST_F(GifPictureTest, UndoReadsEveryFrameAgain) {
    const QString file =
        write(QStringLiteral("anim.gif"),
              makeGif(kCanvas, kPalette, threeFrames(DISPOSE_BACKGROUND, 0, 0), std::nullopt));
    EditorPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(file));
    ASSERT_TRUE(picture.Rotate(90));
    ASSERT_TRUE(picture.Brightness(10, true, true, true));
    ASSERT_TRUE(picture.RevertToFile(file));
    const QString saved = path(QStringLiteral("again.gif"));
    ASSERT_TRUE(picture.SaveToFile(saved));
    expectFrames(saved, composed(framesOf(file)), framesOf(file));
    EXPECT_EQ(storedLoops(fileBytes(saved)), std::nullopt);
}

// One frame with a transparent part keeps it, turned with the picture; one opaque frame is
// turned keeping its colour table, the order of its colours and its indexes.
TEST_F(GifPictureTest, OneFrameKeepsItsTransparencyOrIsWrittenAsBefore) {
    const MadeFrame holed{QRect(0, 0, 12, 10),
                          [](int x, int y) { return x < 3 && y < 2 ? kClear : kBlue; }, 0, 0,
                          kClear};
    const QString transparent =
        write(QStringLiteral("holed.gif"), makeGif(kCanvas, kPalette, {holed}, std::nullopt));
    EditorPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(transparent));
    ASSERT_TRUE(picture.Rotate(90));
    ASSERT_TRUE(picture.SaveToFile(transparent));
    const QList<QImage> shown = magickFrames(transparent, path("magick"));
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(shown[0].size(), QSize(10, 12));
    // The hole in the top-left corner is now at the bottom left.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(qAlpha(shown[0].pixel(x, y)) == 0, x < 2 && y >= 9) << x << "," << y;
    }

    const MadeFrame opaque{QRect(0, 0, 12, 10), [](int x, int y) { return (x + y) % 4; }, 0, 0};
    const QString plain = write(QStringLiteral("plain.gif"), makeGif(kCanvas, kPalette, {opaque}));
    const GifAnimation before = framesOf(plain);
    EditorPicture one;
    ASSERT_TRUE(one.LoadFromFile(plain));
    const QImage turned = ImageOps::turned(one.heldPicture(), 1);
    ASSERT_TRUE(one.Rotate(90));
    ASSERT_TRUE(one.SaveToFile(plain));
    const GifAnimation after = framesOf(plain);
    EXPECT_EQ(after.palette, before.palette);
    ASSERT_EQ(after.frames.size(), 1);
    EXPECT_EQ(GifCanvas::firstShown(after), turned);
    EXPECT_EQ(sortedBytes(after.frames[0].pixels), sortedBytes(before.frames[0].pixels));
}

// A GIF that names no colours at all, as some tools write a picture of one colour: it shows
// as nothing drawn (white), and a turn writes it back, showing the same.
TEST_F(GifPictureTest, AGifWithoutAnyColourTableIsTurnedAndSaved) {
    const MadeFrame frame{QRect(0, 0, 12, 10), [](int x, int y) { return (x + y) % 4; }, 0, 0};
    QByteArray bytes = makeGif(kCanvas, kPalette, {frame});
    // Take the file's colour table out: its flag and size in the screen's packed byte, and its
    // entries after the screen descriptor.
    const uchar packed = uchar(bytes[10]);
    ASSERT_TRUE(packed & 0x80);
    bytes.remove(13, 3 * (1 << ((packed & 0x07) + 1)));
    bytes[10] = char(packed & 0x70);
    const QString file = write(QStringLiteral("bare.gif"), bytes);
    const QByteArray hash = fileHash(file);

    EditorPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(file));
    const QImage turned = ImageOps::turned(picture.heldPicture(), 1);
    ASSERT_TRUE(picture.Rotate(90));
    const QString saved = path(QStringLiteral("turned.gif"));
    const FsResult result = picture.SaveToFile(saved);
    ASSERT_TRUE(result) << result.text.toStdString();
    EXPECT_EQ(fileHash(file), hash);
    const GifAnimation after = framesOf(saved);
    ASSERT_EQ(after.frames.size(), 1);
    EXPECT_EQ(GifCanvas::firstShown(after), turned);
}

} // namespace
