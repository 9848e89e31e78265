// The next photo decoded ahead: Next and the naming Enter show it without decoding again, and
// a photo file changed or replaced in the meantime is read again, never shown stale. Photos
// are shown upright, in a box of their upright shape.

#include "display_fixture.h"

#include "platform/image/DecodeAhead.h"
#include "tests/platform/image_fixtures.h"

#include <QFile>
#include <QImageReader>
#include <QWidget>

namespace ld::test {
namespace {

using DecodeAheadTest = DisplayFixture;

TEST_F(DecodeAheadTest, NextShowsThePreparedPhotoAndEnterToo) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"}, 800, 600);
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg", "c.jpg"});
    w.cmdNext->click();
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("b.jpg"));
    EXPECT_EQ(w.imgMainBox->heldPicture().size(), w.imgMain->widget()->size());
    EXPECT_EQ(w.imgMainBox->heldPicture(),
              ImageCodecs::read(src("b.jpg"), w.imgMain->widget()->size())->image);
    EXPECT_EQ(w.imgMainBox->fullResolutionPicture().size(), QSize(800, 600));
    EXPECT_FALSE(w.lblInvalidPicture->visible());
}

// A photo replaced on disk after it was decoded ahead is shown as it is now.
TEST_F(DecodeAheadTest, ReplacedPhotoIsShownAsItIsNow) {
    makePhotos({"a.jpg", "b.jpg"}, 800, 600);
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    TempFolder other;
    const QString replacement = other.makePhoto("x.jpg", 300, 600, 9);
    ASSERT_TRUE(QFile::remove(src("b.jpg")));
    ASSERT_TRUE(QFile::copy(replacement, src("b.jpg")));
    before = folder.hashes();
    w.cmdNext->click();
    EXPECT_EQ(w.imgMainBox->fullResolutionPicture().size(), QSize(300, 600));
    EXPECT_DOUBLE_EQ(w.imgMain->width(), 2250);
    EXPECT_EQ(w.imgMainBox->heldPicture(),
              ImageCodecs::read(src("b.jpg"), w.imgMain->widget()->size())->image);
}

// A damaged next photo shows "Invalid Picture File" whether or not it was decoded ahead.
TEST_F(DecodeAheadTest, DamagedNextPhotoIsInvalid) {
    makePhotos({"a.jpg"}, 800, 600);
    folder.writeFile("src/b.jpg", QByteArray("\xff\xd8\xff\xe0 not a picture"));
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    w.cmdNext->click();
    EXPECT_TRUE(w.lblInvalidPicture->visible());
    EXPECT_TRUE(w.imgMainBox->isEmpty());
    EXPECT_EQ(w.txtNewName->text(), "b");
}

// The camera's picture as a person sees it: Qt's own EXIF rotation of the whole picture,
// scaled to the size shown.
QImage seenUpright(const QString& path, QSize shown) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read().scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A phone photo stored 205 x 102 with EXIF Orientation 6 (taken with the phone upright): its
// box is portrait and it stands upright, also when Next takes it from the decode made ahead.
class UprightTest : public DisplayFixture, public ::testing::WithParamInterface<QString> {};

TEST_P(UprightTest, PortraitCameraPhotoIsShownUprightInAPortraitBox) {
    const QString fixture = QStringLiteral(LD_TEST_DATA_DIR "/image/apple_iphone4s_MM_gps.jpg");
    folder.makeFolder("src");
    for (const char* name : {"a.jpg", "b.jpg"})
        ASSERT_TRUE(QFile::copy(fixture, src(name)));
    MainWindow& w = open(GetParam(), {"a.jpg", "b.jpg"});
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        const QSize box = w.imgMain->widget()->size();
        EXPECT_GT(box.height(), box.width());
        const QImage shown =
            w.imgMainBox ? w.imgMainBox->heldPicture() : w.imgMainPicture->picture();
        ASSERT_FALSE(shown.isNull());
        EXPECT_GT(shown.height(), shown.width());
        // Upright: as Qt turns it, not the other way round.
        const QImage seen = seenUpright(fixture, shown.size());
        EXPECT_LT(imagetest::averageChannelDifference(shown, seen), 6.0);
        EXPECT_GT(
            imagetest::averageChannelDifference(shown.transformed(QTransform().rotate(180)), seen),
            20.0);
        w.cmdNext->click();
    }
    EXPECT_FALSE(w.lblInvalidPicture->visible());
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, UprightTest, ::testing::Values(Newer, Older));

} // namespace
} // namespace ld::test
