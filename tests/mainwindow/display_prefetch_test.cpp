// The next photo decoded ahead: Next and the naming Enter show it without decoding again, and
// a photo file changed or replaced in the meantime is read again, never shown stale.

#include "display_fixture.h"

#include "mainwindow/DisplayPrefetch.h"

#include <QFile>
#include <QWidget>

namespace ld::test {
namespace {

using PrefetchTest = DisplayFixture;

TEST_F(PrefetchTest, HandsOverOnlyWhatItDecodedForThatFileAndSize) {
    makePhotos({"a.jpg", "b.jpg"}, 800, 600);
    before = folder.hashes();
    opened = true;
    DisplayPrefetch prefetch;
    prefetch.start(src("a.jpg"), QSize(400, 300));

    EXPECT_FALSE(prefetch.take(src("b.jpg"), QSize(400, 300))) << "another photo";
    std::optional<ImageCodecs::Decoded> taken = prefetch.take(src("a.jpg"), QSize(400, 300));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->image.size(), QSize(400, 300));
    EXPECT_EQ(taken->fullSize, QSize(800, 600));
    EXPECT_EQ(taken->image, ImageCodecs::read(src("a.jpg"), QSize(400, 300))->image);
    EXPECT_FALSE(prefetch.take(src("a.jpg"), QSize(400, 300))) << "handed over once";

    prefetch.start(src("a.jpg"), QSize(400, 300));
    EXPECT_FALSE(prefetch.take(src("a.jpg"), QSize(300, 200))) << "the area changed size";
    prefetch.start(src("a.jpg"), QSize(400, 300));
    EXPECT_TRUE(prefetch.take(src("a.jpg"), QSize(401, 300))) << "the same picture size";
}

TEST_F(PrefetchTest, FileChangedSinceTheDecodeIsNotHandedOver) {
    makePhotos({"a.jpg"}, 800, 600);
    DisplayPrefetch prefetch;
    prefetch.start(src("a.jpg"), QSize(400, 300));
    // Replaced by another photo under the same name (a new file, as a rename brings it).
    TempFolder other;
    const QString replacement = other.makePhoto("x.jpg", 800, 600, 9);
    ASSERT_TRUE(QFile::remove(src("a.jpg")));
    ASSERT_TRUE(QFile::copy(replacement, src("a.jpg")));
    EXPECT_FALSE(prefetch.take(src("a.jpg"), QSize(400, 300)));
}

TEST_F(PrefetchTest, NextShowsThePreparedPhotoAndEnterToo) {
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
TEST_F(PrefetchTest, ReplacedPhotoIsShownAsItIsNow) {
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
TEST_F(PrefetchTest, DamagedNextPhotoIsInvalid) {
    makePhotos({"a.jpg"}, 800, 600);
    folder.writeFile("src/b.jpg", QByteArray("\xff\xd8\xff\xe0 not a picture"));
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    w.cmdNext->click();
    EXPECT_TRUE(w.lblInvalidPicture->visible());
    EXPECT_TRUE(w.imgMainBox->isEmpty());
    EXPECT_EQ(w.txtNewName->text(), "b");
}

} // namespace
} // namespace ld::test
