// The editor on animated GIFs: an animation keeps every frame through turns, flips,
// brightness and a crop, and Save writes each frame edited, with its delay, disposal and
// the loop count; an animation whose frames bring their own colour tables is turned and
// flipped without losing a colour; a transparent GIF stays transparent; an animation too
// large to hold frame by frame is not saved, and the user is told why, naming its sizes.

#include "editor_fixture.h"
#include "tests/platform/gif_fixtures.h"

#include "platform/image/ImageOps.h"
#include "tests/platform/image_fixtures.h"

#include <QFileInfo>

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
    const QList<QImage> source = magickFrames(src("anim.gif"), scratchFile("magick"));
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
    const QList<QImage> saved = magickFrames(src("anim.gif"), scratchFile("magick"));
    ASSERT_EQ(saved.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QImage moved =
            ImageOps::flipped(ImageOps::turned(source[i], 1), ImageOps::Flip::LeftRight);
        const QImage expected = giftest::opaquePartEdited(moved, [](const QImage& p) {
                                    return ImageOps::contrast(ImageOps::brightness(p, 70), 50);
                                }).copy(bounds);
        EXPECT_EQ(giftest::differences(saved[i], expected), 0);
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

// 301 frames of 2000 x 2000 pixels are more than the editor holds: the first frame is shown
// and edited, but Save writes nothing and says why, naming how many frames and how large.
TEST_F(EditorGifTest, AnAnimationTooLargeToHoldIsNotSaved) {
    const giftest::MadeFrame first{QRect(0, 0, 2000, 2000), [](int, int) { return giftest::kRed; },
                                   0, 5};
    QByteArray bytes = giftest::makeGif(QSize(2000, 2000), giftest::kPalette, {first});
    // 300 more frames whose headers claim the whole canvas each.
    bytes.chop(1);
    for (int i = 0; i < 300; ++i)
        bytes += QByteArray("\x2C\0\0\0\0\xD0\x07\xD0\x07\x00\x02\x02\x84\x01\x00", 15);
    folder.writeFile("src/big.gif", bytes + ";");
    openGif("big.gif");
    edit([&](EditorWindow& e) {
        EXPECT_EQ(picture(e).size(), QSize(2000, 2000));
        e.commandButtons[size_t(Command::Rotate)]->click();
        messages.expectOk(EditorWindow::saveFailedMessage(
            src("big.gif"), "Its 301 frames of 2000 x 2000 pixels are more than the editor "
                            "holds (1024 MB), so only the first was read; saving it would "
                            "lose the others."));
        e.cmdSave->click();
        EXPECT_TRUE(e.cmdSave->enabled());
    });
    expectChanges({});
}

// An animation whose 24 frames each bring their own table of 256 colours (several hundred on
// show at once), smaller than the canvas at offsets, some transparent, with every disposal:
// turned or flipped in the editor and saved, every frame shows as ImageMagick shows the
// original's frame turned or flipped, pixel for pixel, and keeps its own table, transparent
// index, delay and disposal; the file stays near its size.
TEST_F(EditorGifTest, AnAnimationOfManyTablesIsTurnedAndFlippedLosingNothing) {
    struct Case {
        const char* name;
        Command command;
        int clicks;
        QStringList magick; // the same edit of ImageMagick's composed frames
    };
    const std::vector<Case> cases = {
        {"turn left", Command::Rotate, 1, {"-rotate", "-90"}},
        {"half turn", Command::Rotate, 2, {"-rotate", "180"}},
        {"turn right", Command::Rotate, 3, {"-rotate", "90"}},
        {"flip top-bottom", Command::FlipV, 1, {"-flip"}},
        {"flip left-right", Command::FlipH, 1, {"-flop"}},
    };
    const QSize canvas(96, 72);
    const QByteArray original =
        giftest::makeGif(canvas, giftest::kPalette, giftest::multiPaletteFrames(canvas), 0);
    const GifAnimation source = *GifAnimation::read(original).animation;
    ASSERT_TRUE(imagetest::writeBytes(scratchFile("original.gif"), original));
    const QStringList timing = giftest::magickTiming(scratchFile("original.gif"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeFile("src/tables.gif", original);
        const QString turned = scratchFile("turned");
        QDir(turned).mkpath(".");
        runTool("convert", QStringList{src("tables.gif"), "-coalesce"} + c.magick +
                               QStringList{"PNG32:" + turned + "/frame_%03d.png"});
        openGif("tables.gif");
        edit([&](EditorWindow& e) {
            for (int i = 0; i < c.clicks; ++i)
                e.commandButtons[size_t(c.command)]->click();
            e.cmdSave->click();
            expectChanges({"changed src/tables.gif"});
        });
        const QList<QImage> saved = magickFrames(src("tables.gif"), scratchFile("magick"));
        ASSERT_EQ(saved.size(), source.frames.size());
        for (qsizetype i = 0; i < saved.size(); ++i) {
            SCOPED_TRACE(i);
            const QImage expected(
                QString::asprintf("%s/frame_%03d.png", qPrintable(turned), int(i)));
            EXPECT_EQ(
                giftest::differences(saved[i], expected.convertToFormat(QImage::Format_ARGB32)), 0);
        }
        const QByteArray written = imagetest::fileBytes(src("tables.gif"));
        const GifAnimation back = *GifAnimation::read(written).animation;
        ASSERT_EQ(back.frames.size(), source.frames.size());
        for (qsizetype i = 0; i < back.frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(back.frames[i].palette, source.frames[i].palette);
            giftest::expectShownAlike(back.frames[i], source.frames[i]);
        }
        EXPECT_EQ(giftest::magickTiming(src("tables.gif")), timing);
        EXPECT_NEAR(double(written.size()), double(original.size()), original.size() * 0.1);
    }
}

} // namespace
} // namespace ld::test
