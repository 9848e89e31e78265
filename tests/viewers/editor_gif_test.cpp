// The editor on GIFs made by ImageMagick: an animation keeps every frame through turns,
// flips, brightness and a crop, and Save writes each frame edited, with its delay, a disposal
// that shows it as it was, and the loop count; a transparent GIF stays transparent; an
// animation too large to hold frame by frame is not saved, and the user is told why.

#include "editor_fixture.h"
#include "tests/platform/gif_fixtures.h"

#include "platform/image/ImageOps.h"
#include "tests/platform/image_fixtures.h"

#include <QTemporaryDir>

namespace ld::test {
namespace {

using editor::Command;
using giftest::magickFrames;
using imagetest::fileBytes;

class EditorGifTest : public EditorFixture {
protected:
    // The GIF `name` of the source folder is the photo the editor opens.
    void openGif(const QString& name) {
        open(Newer, {name});
        SharedState& s = context.state;
        s.FileTypeExt = QStringLiteral("gif");
        s.CurrentPhotoPath = src(name);
        s.CurrentPhotoName = name.chopped(4);
    }
    // ImageMagick's picture of each frame as the reader keeps them: on white, and where
    // they are transparent.
    QList<GifFrame> framesShownBy(const QString& gif) {
        QList<GifFrame> frames;
        for (const QImage& shown : magickFrames(gif, scratch.filePath("magick"))) {
            GifFrame frame;
            frame.picture = QImage(shown.size(), QImage::Format_RGB32);
            frame.mask = QImage(shown.size(), QImage::Format_Grayscale8);
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const QRgb p = shown.pixel(x, y);
                    frame.picture.setPixel(x, y, qAlpha(p) ? (p | 0xFF000000u) : 0xFFFFFFFFu);
                    frame.mask.scanLine(y)[x] = qAlpha(p) ? 255 : 0;
                }
            }
            frames.append(frame);
        }
        return frames;
    }
    QString scratchFile(const QString& name) const { return scratch.filePath(name); }
    void SetUp() override { folder.makeFolder(QStringLiteral("src")); }
    QTemporaryDir scratch;
};

// Three frames of 60 x 40 with transparent parts, 20, 30 and 40 hundredths each, cleared to
// the background after showing, looping for ever.
TEST_F(EditorGifTest, EveryFrameOfAnAnimationIsEditedAndSaved) {
    const QStringList shapes = {"red rectangle 4,4 23,19", "blue rectangle 20,10 39,29",
                                "#00c000 rectangle 36,20 55,35"};
    QStringList args = {"-dispose", "Background", "-loop", "0"};
    for (int i = 0; i < 3; ++i) {
        const QString frame = scratchFile(QStringLiteral("f%1.png").arg(i));
        const QString colour = shapes[i].section(' ', 0, 0);
        runTool("convert", {"-size", "60x40", "xc:none", "+antialias", "-fill", colour, "-draw",
                            shapes[i].section(' ', 1), "PNG32:" + frame});
        args << "-delay" << QString::number(20 + 10 * i) << frame;
    }
    runTool("convert", args << src("anim.gif"));
    ASSERT_EQ(giftest::magickTiming(src("anim.gif")),
              QStringList({"20 Background", "30 Background", "40 Background"}));
    const QList<GifFrame> source = framesShownBy(src("anim.gif"));
    ASSERT_EQ(source.size(), 3);
    openGif("anim.gif");

    QRect bounds;
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Rotate)]->click();
        e.commandButtons[size_t(Command::FlipH)]->click();
        e.commandButtons[size_t(Command::Bright)]->click();
        e.sliderBright->setValue(70);
        e.cmdOK->click();
        e.cmdRect->click();
        drag(e, QPoint(3, 5), QPoint(33, 50));
        bounds = e.imageBox->selection();
        ASSERT_FALSE(bounds.isEmpty());
        e.cmdCrop->click();
        messages.answerYes(EditorWindow::AlteredQuestion);
        e.cmdSave->click();
        EXPECT_FALSE(e.cmdSave->enabled());
        expectChanges({"changed src/anim.gif"});
    });

    // Each frame edited as the first was, in the order the user made the edits.
    GifAnimation expected;
    expected.frames = source;
    expected.edit([](const QImage& p) { return ImageOps::turned(p, 1); },
                  [](const QImage& m) { return ImageOps::turned(m, 1); });
    expected.edit([](const QImage& p) { return ImageOps::flipped(p, ImageOps::Flip::LeftRight); },
                  [](const QImage& m) { return ImageOps::flipped(m, ImageOps::Flip::LeftRight); });
    expected.edit(
        [](const QImage& p) { return ImageOps::contrast(ImageOps::brightness(p, 70), 50); }, {});
    expected.edit([&](const QImage& p) { return ImageOps::cropped(p, bounds); },
                  [&](const QImage& m) { return m.copy(bounds); });
    const QList<QImage> saved = magickFrames(src("anim.gif"), scratchFile("magick"));
    ASSERT_EQ(saved.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(giftest::differences(expected.frames[i], saved[i]), 0);
        EXPECT_EQ(saved[i].size(), bounds.size());
    }
    EXPECT_NE(saved[0], saved[1]);
    EXPECT_NE(saved[1], saved[2]);
    EXPECT_EQ(giftest::magickTiming(src("anim.gif")),
              QStringList({"20 Background", "30 Background", "40 Background"}));
    EXPECT_EQ(giftest::storedLoops(fileBytes(src("anim.gif"))), 0);
}

// One frame with transparent quarters, turned: they are transparent where they went.
TEST_F(EditorGifTest, ATransparentGifStaysTransparent) {
    runTool("convert", {"-size", "30x20", "xc:none", "+antialias", "-fill", "red", "-draw",
                        "rectangle 0,0 14,9", "-fill", "blue", "-draw", "rectangle 15,10 29,19",
                        src("clear.gif")});
    const QList<QImage> source = magickFrames(src("clear.gif"), scratchFile("magick"));
    ASSERT_EQ(source.size(), 1);
    openGif("clear.gif");
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Rotate)]->click();
        e.cmdSave->click();
        expectChanges({"changed src/clear.gif"});
    });
    const QList<QImage> saved = magickFrames(src("clear.gif"), scratchFile("magick"));
    ASSERT_EQ(saved.size(), 1);
    const QImage turned = ImageOps::turned(source[0], 1);
    ASSERT_EQ(saved[0].size(), QSize(20, 30));
    int transparent = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 20; ++x) {
            const QRgb want = turned.pixel(x, y);
            const QRgb got = saved[0].pixel(x, y);
            EXPECT_EQ(qAlpha(got), qAlpha(want)) << x << "," << y;
            if (qAlpha(want)) {
                EXPECT_EQ(got, want) << x << "," << y;
            }
            transparent += qAlpha(got) == 0;
        }
    }
    EXPECT_EQ(transparent, 300);
}

// 60 frames of 2000 x 2000 pixels are more than the editor holds: the first frame is shown
// and edited, but Save writes nothing and says why.
TEST_F(EditorGifTest, AnAnimationTooLargeToHoldIsNotSaved) {
    const giftest::MadeFrame dot{QRect(0, 0, 1, 1), [](int, int) { return giftest::kRed; }, 0, 5};
    folder.writeFile("src/big.gif", giftest::makeGif(QSize(2000, 2000), giftest::kPalette,
                                                     QList<giftest::MadeFrame>(60, dot)));
    openGif("big.gif");
    edit([&](EditorWindow& e) {
        EXPECT_EQ(picture(e).size(), QSize(2000, 2000));
        e.commandButtons[size_t(Command::Rotate)]->click();
        messages.expectOk(EditorWindow::saveFailedMessage(
            src("big.gif"), "Its 60 frames of 2000 x 2000 pixels are more than the editor "
                            "holds (1024 MB), so only the first was read; saving it would "
                            "lose the others."));
        e.cmdSave->click();
        EXPECT_TRUE(e.cmdSave->enabled());
    });
    expectChanges({});
}

} // namespace
} // namespace ld::test
