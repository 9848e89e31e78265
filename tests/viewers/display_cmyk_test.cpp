// A CMYK photo shown in the main window and as a thumbnail of the grid (decoded ahead, made
// through the desktop's thumbnail cache) in its profile's colours, as LittleCMS's own
// converter converts it.

#include "film_strip_fixture.h"
#include "tests/platform/cmyk_fixtures.h"
#include "tests/platform/jpeg_fixtures.h"

#include <QColor>

namespace ld::test {
namespace {

using namespace ld::cmyktest;

class CmykShowingTest : public FilmStripFixture {
protected:
    // The shown picture as close to the conversion as a decode at a smaller size comes, and a
    // few points of it within a few levels of the conversion's colour there.
    static void expectColours(const QImage& shown, const QImage& converted) {
        ASSERT_FALSE(shown.isNull());
        const QImage expected = smoothed(converted, shown.size());
        EXPECT_GE(psnr(shown, expected), kLeastPsnrSmaller);
        constexpr int kTolerance = 4;
        for (const QPointF at : {QPointF(0.1, 0.2), QPointF(0.3, 0.5), QPointF(0.5, 0.4),
                                 QPointF(0.7, 0.6), QPointF(0.9, 0.8)}) {
            const QPoint pixel(int(at.x() * shown.width()), int(at.y() * shown.height()));
            const QColor ours = shown.pixelColor(pixel);
            const QColor theirs = expected.pixelColor(pixel);
            SCOPED_TRACE(QStringLiteral("at %1, %2: %3 for %4")
                             .arg(pixel.x())
                             .arg(pixel.y())
                             .arg(ours.name(), theirs.name())
                             .toStdString());
            EXPECT_LE(std::abs(ours.red() - theirs.red()), kTolerance);
            EXPECT_LE(std::abs(ours.green() - theirs.green()), kTolerance);
            EXPECT_LE(std::abs(ours.blue() - theirs.blue()), kTolerance);
        }
    }
};

TEST_F(CmykShowingTest, MainWindowAndGridShowTheProfileColours) {
    const QByteArray cmyk = cmykJpeg(colourfulPicture(803, 601), kStandardProfile);
    ASSERT_EQ(jpegtest::profileColourSpace(cmyk), "CMYK");
    const QImage converted = lcmsSrgb(cmyk);
    const QStringList photos = {"P01.jpg", "P02.jpg"};
    for (const QString& name : photos)
        folder.writeFile("src/" + name, cmyk);
    SharedState& s = context.state;
    s.ThumbMaxWidth = 1275;
    s.ThumbMaxHeight = 1000;
    s.SelectedAlbum = -1;
    MainWindow& w = open(Newer, photos);

    expectColours(w.imgMainBox->heldPicture(), converted);
    // The next one, decoded ahead.
    w.cmdNext->click();
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("P02.jpg"));
    expectColours(w.imgMainBox->heldPicture(), converted);

    // Made from the photo, then read back from the thumbnail cache.
    for (const bool fromCache : {false, true}) {
        SCOPED_TRACE(fromCache ? "from the cache" : "from the photo");
        cache->clearCalls();
        QImage thumbnail;
        openGrid(false, [&](FilmStrip& grid) { thumbnail = grid.imgThumbNail[0]->picture(); });
        EXPECT_EQ(cache->found().contains(src("P01.jpg")), fromCache);
        expectColours(thumbnail, converted);
    }
}

} // namespace
} // namespace ld::test
