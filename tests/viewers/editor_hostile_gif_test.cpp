// The editor on a GIF a fuzz run found a fault with (tests/data/fuzz/found): an animation whose
// second frame lies off the canvas, in a file with no colour table but its first frame's, is
// turned and saved with both frames, as any animation is.

#include "editor_fixture.h"
#include "tests/platform/gif_fixtures.h"
#include "tests/platform/image_fixtures.h"

#include "platform/image/GifAnimation.h"
#include "platform/image/ImageOps.h"

namespace ld::test {
namespace {

class EditorHostileGifTest : public EditorFixture {};

TEST_F(EditorHostileGifTest, AFrameOffTheCanvasOfAFileWithoutAColourTableIsSaved) {
    const QByteArray original = imagetest::fileBytes(
        QStringLiteral(LD_TEST_DATA_DIR "/fuzz/found/gif_frame_off_canvas_no_colour_table.gif"));
    const GifReading read = GifAnimation::read(original);
    ASSERT_TRUE(read.animation) << read.problem.toStdString();
    folder.writeFile("src/off.gif", original);
    open(Newer, {"off.gif"});
    context.state.FileTypeExt = QStringLiteral("gif");
    context.state.CurrentPhotoPath = src("off.gif");
    context.state.CurrentPhotoName = QStringLiteral("off");

    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(editor::Command::Rotate)]->click();
        e.cmdSave->click();
        EXPECT_FALSE(e.cmdSave->enabled());
    });
    expectChanges({"changed src/off.gif"});

    const GifReading saved = GifAnimation::read(imagetest::fileBytes(src("off.gif")));
    ASSERT_TRUE(saved.animation) << saved.problem.toStdString();
    const GifAnimation& was = *read.animation;
    const GifAnimation& now = *saved.animation;
    ASSERT_EQ(now.frames.size(), was.frames.size());
    EXPECT_EQ(now.frames[0].palette, was.frames[0].palette);
    for (qsizetype i = 0; i < now.frames.size(); ++i)
        EXPECT_EQ(now.frames[i].delay, was.frames[i].delay) << i;
    const QList<QImage> before = giftest::composed(was);
    const QList<QImage> after = giftest::composed(now);
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], ImageOps::turned(before[i], 1)) << i;
}

} // namespace
} // namespace ld::test
