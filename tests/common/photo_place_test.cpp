// Fitting and placing a photo: the pixels a decode made ahead asks for are the pixels the
// picture control has once it stands at the place, also where the place's edges fall between
// pixels, so the later take finds that decode.

#include "common/PhotoPlace.h"

#include "common/SharedState.h"
#include "platform/image/DecodeAhead.h"
#include "platform/ui/Controls.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QWidget>

namespace ld::test {
namespace {

struct PlaceCase {
    const char* label;
    double dpi;
    int photoWidth; // pixels; 0: no photo there
    int photoHeight;
    double boxWidth; // twips
    double boxHeight;
    double middleX; // the picture is centred on it
    double top;
    bool batchRunning;
    bool fitted;
    int messages; // the probe's message boxes
    double width; // twips
    double height;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.label;
}

class PhotoPlaceTest : public ContextFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PhotoPlaceTest, TheDecodeAskedAheadIsTheOneTheControlTakes) {
    const PlaceCase& c = GetParam();
    SCOPED_TRACE(c.label);
    screen.setOverride(800, 800, c.dpi, c.dpi);
    TempFolder folder;
    const QString path = folder.path() + QStringLiteral("/photo.jpg");
    if (c.photoWidth > 0)
        folder.makePhoto(QStringLiteral("photo.jpg"), c.photoWidth, c.photoHeight);
    const TreeHashes before = folder.hashes();
    SharedState& s = context.state;
    s.FileTypeIndex = 0;
    s.BatchRunning = c.batchRunning;
    s.FitWidth = 1;
    s.FitHeight = 2;

    const PhotoBox box{c.boxWidth, c.boxHeight, [&c](double width, double) {
                           return QPointF(c.middleX - width / 2.0, c.top);
                       }};
    const PhotoPlace place = photoPlace(s, path, box, screen.twips());
    EXPECT_EQ(place.fitted, c.fitted);
    EXPECT_EQ(place.messages.size(), c.messages)
        << place.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(place.twips.width(), c.width);
    EXPECT_DOUBLE_EQ(place.twips.height(), c.height);
    EXPECT_DOUBLE_EQ(place.twips.left(), c.middleX - c.width / 2.0);
    EXPECT_DOUBLE_EQ(place.twips.top(), c.top);
    keepFit(s, place);
    EXPECT_EQ(s.FitWidth, c.fitted ? c.width : 1) << "a size not read leaves the kept fit";
    EXPECT_EQ(s.FitHeight, c.fitted ? c.height : 2);

    // The control at the place has the pixels the place gives.
    ui::Form form(forms, ui::formSpec(QStringLiteral("frmPlace")).clientSize(12000, 9000));
    form.buildControls({ui::spec(ui::Kind::Image, "imgPhoto").at(0, 0, 100, 100)});
    ui::Control& image = *form.control(QStringLiteral("imgPhoto"));
    image.move(place.twips.left(), place.twips.top(), place.twips.width(), place.twips.height());
    EXPECT_EQ(image.widget()->size(), place.pixels);

    if (c.photoWidth > 0) {
        DecodeAhead ahead;
        ASSERT_NE(ahead.request(path, place.pixels), 0u);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        const std::optional<ImageCodecs::Decoded> taken = ahead.take(path, image.widget()->size());
        ASSERT_TRUE(taken) << "decoded a second time";
        EXPECT_EQ(taken->image, ImageCodecs::read(path, image.widget()->size())->image);
    }
    EXPECT_EQ(folder.hashes(), before);
}

// Twips per pixel: 15 at 96 DPI, 12 at 120, 10 at 144. Where the edges fall between pixels, the
// control's width in pixels is not its width in twips over the twips per pixel (334, not 333,
// at 120 DPI; 171, not 172, at 144), and only the edges' rounding gives what it shows.
INSTANTIATE_TEST_SUITE_P(
    Table, PhotoPlaceTest,
    ::testing::Values(PlaceCase{"whole pixels", 96, 800, 600, 6000, 6000, 3000, 0, false, true, 0,
                                6000, 4500},
                      PlaceCase{"edges between pixels", 120, 800, 600, 5001, 3001, 3505, 777, false,
                                true, 0, 4001, 3001},
                      PlaceCase{"portrait, edges between pixels", 144, 300, 700, 4003, 4007, 3505,
                                1003, false, true, 0, 1717, 4007},
                      PlaceCase{"no photo: the box's size and the probe's message", 120, 0, 0, 5001,
                                3001, 3507, 777, false, false, 1, 5001, 3001},
                      PlaceCase{"batch running: the box's size, no header read", 120, 800, 600,
                                5001, 3001, 3507, 777, true, false, 0, 5001, 3001}));

} // namespace
} // namespace ld::test
