// Twips and the screen.
#include "platform/ui/ScreenInfo.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace ld {
namespace {

// One conversion: pixels = twips * dpi / 1440, rounded, as an inch has 1440 twips.
struct TwipsCase {
    double dpi;
    double twips;
    int pixels;
};

class TwipsToPixels : public ::testing::TestWithParam<TwipsCase> {};

// Both axes get the same DPI, so one expected value serves for x and y.
TEST_P(TwipsToPixels, RoundsToTheNearestPixel) {
    const TwipsCase c = GetParam();
    const Twips t(c.dpi, c.dpi);
    EXPECT_EQ(t.xToPixels(c.twips), c.pixels);
    EXPECT_EQ(t.yToPixels(c.twips), c.pixels);
}

// At 96 DPI a pixel is 15 twips: 7 / 15 = 0.47 gives 0, 8 / 15 = 0.53 gives 1, and -8 gives -1. At
// 120 DPI it is 12 twips, which brings in exact halves: 6 / 12 = 0.5 gives 1 and 11430 / 12 =
// 952.5 gives 953.
INSTANTIATE_TEST_SUITE_P(At96And120Dpi, TwipsToPixels,
                         ::testing::Values(TwipsCase{96, 0, 0}, TwipsCase{96, 15, 1},
                                           TwipsCase{96, 7, 0}, TwipsCase{96, 8, 1},
                                           TwipsCase{96, 1200, 80}, TwipsCase{96, 1695, 113},
                                           TwipsCase{96, 11430, 762}, TwipsCase{96, -8, -1},
                                           TwipsCase{120, 12, 1}, TwipsCase{120, 6, 1},
                                           TwipsCase{120, 5, 0}, TwipsCase{120, 1200, 100},
                                           TwipsCase{120, 1695, 141}, TwipsCase{120, 11430, 953}));

TEST(Twips, PerPixelFollowsTheLogicalDpi) {
    EXPECT_DOUBLE_EQ(Twips(96, 96).perPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(Twips(120, 120).perPixelY(), 12.0);
    EXPECT_DOUBLE_EQ(Twips(96, 96).xFromPixels(80), 1200.0);
    EXPECT_DOUBLE_EQ(Twips(120, 120).yFromPixels(100), 1200.0);
}

TEST(Twips, EdgesAreRoundedNotWidths) {
    // Two controls that touch in twips touch in pixels: 0..1007 and 1007..2014 at 96 DPI.
    const Twips t(96, 96);
    // The shared edge is 1007 / 15 = 67.13, so pixel 67 both ends `a` and starts `b`.
    const QRect a = t.rectToPixels(0, 0, 1007, 100);
    const QRect b = t.rectToPixels(1007, 0, 1007, 100);
    // x + width is used because QRect::right() is one less than that edge.
    EXPECT_EQ(a.x() + a.width(), b.x());
    // A width rounded on its own would give 67 for both; edges give 67 and 67 here but
    // 7..22 twips (0.47..1.47 px) gives one pixel from 0 to 1.
    const QRect c = t.rectToPixels(7, 7, 15, 15);
    EXPECT_EQ(c, QRect(0, 0, 1, 1));
    // Edges 8 and 23 are 0.53 and 1.53 pixels, so they round to 1 and 2: still one pixel wide, but
    // moved by one.
    const QRect d = t.rectToPixels(8, 8, 15, 15);
    EXPECT_EQ(d, QRect(1, 1, 1, 1));
    // The start-up window's Label1 (360, 480, 1695 x 240) at 120 DPI.
    EXPECT_EQ(Twips(120, 120).rectToPixels(360, 480, 1695, 240), QRect(30, 40, 141, 20));
}

TEST(ScreenInfo, OffscreenIs800By800At96Dpi) {
    // The numbers below belong to Qt's offscreen platform; a real screen has its own size and DPI.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "runs on the offscreen platform";
    ScreenInfo s;
    EXPECT_EQ(s.widthPixels(), 800);
    EXPECT_EQ(s.heightPixels(), 800);
    EXPECT_DOUBLE_EQ(s.dpiX(), 96.0);
    EXPECT_DOUBLE_EQ(s.twipsPerPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(s.widthTwips(), 12000.0);
}

TEST(ScreenInfo, OverrideGivesPixelsTwipsAndDpi) {
    ScreenInfo s;
    // At 120 DPI a pixel is 12 twips: 1024 * 12 = 12288 and 768 * 12 = 9216.
    s.setOverride(1024, 768, 120, 120);
    EXPECT_EQ(s.widthPixels(), 1024);
    EXPECT_EQ(s.heightPixels(), 768);
    EXPECT_DOUBLE_EQ(s.twipsPerPixelX(), 12.0);
    EXPECT_DOUBLE_EQ(s.widthTwips(), 12288.0);
    EXPECT_DOUBLE_EQ(s.heightTwips(), 9216.0);
    s.clearOverride();
    // Without the override the size comes from whatever screen is there, so only a positive width
    // can be expected.
    EXPECT_GT(s.widthPixels(), 0);
}

} // namespace
} // namespace ld
