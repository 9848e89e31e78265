/*
 * Checks the arithmetic that enlarges windows for wide screens: the factor is worked out from the
 * screen width, applied to a form's controls, and applied to the window itself. Two tables pin the
 * plain functions for factor and font size. A form with many kinds of control then shows which
 * measures each kind scales, and a last table fits and centres a window. The shared state carries
 * the factor between these steps, so the tests set it before the calls that read it.
 */
#include "common/ScreenFit.h"

#include "platform/ui/Controls.h"
#include "tests/support/ContextFixture.h"

#include <QWidget>

namespace {

using ld::ui::Kind;
using ld::ui::spec;

// A control of the image control's kind without the image control itself.
class PlainControl : public ld::ui::Control {
public:
    // The kind in the specification and the C++ class are independent here, so code that finds
    // this control by kind must manage with what the base class offers. The bare widget belongs to
    // its Qt parent.
    PlainControl(const ld::ui::ControlSpec& s, QWidget* parent) : Control(s, new QWidget(parent)) {}
};

// A row gives the screen width, the reference width and the switch. 1024 over 800 gives 1.28,
// while 640 over 800 would be 0.8 and is held at 1.0. A reference of 0 gives the same 1.28 as 800
// does, and with the switch off the factor is 1.0.
struct FactorCase {
    int screenWidth;
    int reference;
    bool on;
    double expected;
};

class ScreenFactorTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(ScreenFactorTest, WidthOverReferenceNeverBelowOne) {
    const FactorCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ld::screenFitFactor(c.screenWidth, c.reference, c.on), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenFactorTest,
    ::testing::Values(FactorCase{640, 800, true, 1.0}, FactorCase{800, 800, true, 1.0},
                      FactorCase{1024, 800, true, 1.28}, FactorCase{1600, 800, true, 2.0},
                      FactorCase{1024, 800, false, 1.0}, FactorCase{1024, 0, true, 1.28}));

// The product is rounded to whole points: 8.25 * 1.28 = 10.56 becomes 11. Exact halves go to the
// even neighbour, so 12.5 becomes 12 but 13.5 becomes 14, and 10 * 1.25 = 12.5 also ends at 12.
struct FontCase {
    double points;
    double factor;
    double expected;
};

class FontRoundingTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontRoundingTest, WholePointsHalfToEven) {
    const FontCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ld::scaledFontSize(c.points, c.factor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FontRoundingTest,
                         ::testing::Values(FontCase{9.75, 1.0, 10}, FontCase{8.25, 1.0, 8},
                                           FontCase{8.25, 1.28, 11}, FontCase{12.5, 1.0, 12},
                                           FontCase{13.5, 1.0, 14}, FontCase{10, 1.25, 12}));

class ScaleFormControlsTest : public ld::test::ContextFixture {
protected:
    ScaleFormControlsTest() : form(forms, ld::ui::formSpec(QStringLiteral("frmFitted"))) {
        // Serves as the maker for imgMain, so that a control of kind ImageBox is built from the
        // plain class.
        auto plain = [](const ld::ui::ControlSpec& s, QWidget* parent) {
            return std::unique_ptr<ld::ui::Control>(new PlainControl(s, parent));
        };
        form.buildControls({
            spec(Kind::CommandButton, "cmdUse")
                .caption("Use")
                .at(1200, 300, 1695, 495)
                .font("Arial", 8.25),
            spec(Kind::Label, "lblTitle")
                .caption("Title")
                .at(100, 100, 2000, 255)
                .font("MS Sans Serif", 9.75),
            spec(Kind::Label, "lblPlain").caption("Plain").at(100, 400, 1000, 255),
            spec(Kind::Line, "lnStep").at(100, 200, 300, 400),
            spec(Kind::PictureBox, "pbTop").at(0, 0, 4000, 600).dock(ld::ui::Dock::Top),
            spec(Kind::PictureBox, "pbFree").at(500, 700, 1000, 800),
            spec(Kind::Label, "lblInside")
                .caption("In")
                .at(50, 60, 500, 200)
                .in("pbFree")
                .font("Arial", 8.25),
            spec(Kind::DriveList, "Drives").at(300, 1600, 2000, 315).font("Arial", 8.25),
            spec(Kind::ComboBox, "cboKind").at(300, 2000, 2000, 315).font("Arial", 8.25),
            spec(Kind::Image, "imgAlbum", 0).at(100, 2400, 800, 600),
            spec(Kind::Slider, "sliderBright").at(100, 3100, 2000, 400),
            spec(Kind::ImageBox, "imgMain").at(2500, 2400, 1200, 900).maker(plain),
            spec(Kind::Timer, "timBusy").interval(5),
        });
    }

    // Index -1 finds a control specified without an index; imgAlbum was given index 0 and needs it
    // passed.
    ld::ui::Control& c(const char* name, int index = -1) {
        ld::ui::Control* control = form.control(QString::fromUtf8(name), index);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }

    void expectGeometry(const char* name, double left, double top, double width, double height) {
        ld::ui::Control& control = c(name);
        EXPECT_DOUBLE_EQ(control.left(), left) << name;
        EXPECT_DOUBLE_EQ(control.top(), top) << name;
        EXPECT_DOUBLE_EQ(control.width(), width) << name;
        EXPECT_DOUBLE_EQ(control.height(), height) << name;
    }

    ld::ui::Form form;
};

TEST_F(ScaleFormControlsTest, EachKindScalesWhatItsRuleLists) {
    // The factor is derived from the state and the overridden screen, so all three must be set
    // first. It is asserted because the numbers below are worked out for 1.28.
    screen.setOverride(1024, 768);
    context.state.ReferenceScreenWidth = 800;
    context.state.AutoScreenFit = 1;
    context.state.ScreenFactor = ld::screenFitFactor(context);
    ASSERT_DOUBLE_EQ(context.state.ScreenFactor, 1.28);
    // These measures are expected to survive the scaling, so they are read from the live controls
    // beforehand and not taken from the specification.
    const double dockedWidth = c("pbTop").width();
    const double comboHeight = c("cboKind").height();
    const double driveWidth = c("Drives").width();
    const double driveHeight = c("Drives").height();

    ld::ScaleFormControls(form, context.state.ScreenFactor);

    const double f = 1.28;
    // The arguments follow the order of at(): left, top, width, height. 1200 * 1.28 = 1536 and
    // 1695 * 1.28 = 2169.6, with no rounding, unlike fonts.
    expectGeometry("cmdUse", 1536, 300 * f, 2169.6, 495 * f);
    EXPECT_DOUBLE_EQ(c("cmdUse").fontSize(), 11);
    EXPECT_DOUBLE_EQ(c("lblTitle").fontSize(), 12); // 12.48
    EXPECT_DOUBLE_EQ(c("lblPlain").fontSize(), 11); // the window's 8.25
    // For a line the four numbers are its end points, and all four scale: 100, 200, 300, 400
    // become 128, 256, 384, 512.
    auto& line = static_cast<ld::ui::Line&>(c("lnStep"));
    EXPECT_DOUBLE_EQ(line.x1(), 128);
    EXPECT_DOUBLE_EQ(line.y1(), 256);
    EXPECT_DOUBLE_EQ(line.x2(), 384);
    EXPECT_DOUBLE_EQ(line.y2(), 512);
    // A box docked to the top scales its height, 600 to 768, and keeps its width.
    EXPECT_DOUBLE_EQ(c("pbTop").height(), 600 * f);
    EXPECT_DOUBLE_EQ(c("pbTop").width(), dockedWidth);
    expectGeometry("pbFree", 500 * f, 700 * f, 1000 * f, 800 * f);
    // A control inside a picture box is scaled once, relative to its container: its left goes from
    // 50 to 64, with nothing added for the box having moved.
    expectGeometry("lblInside", 50 * f, 60 * f, 500 * f, 200 * f);
    // The drive list moves but keeps its size and font.
    expectGeometry("Drives", 300 * f, 1600 * f, driveWidth, driveHeight);
    EXPECT_DOUBLE_EQ(c("Drives").fontSize(), 8.25);
    // A combo box also widens, 2000 to 2560, yet keeps its height and its unrounded 8.25 font.
    EXPECT_DOUBLE_EQ(c("cboKind").width(), 2000 * f);
    EXPECT_DOUBLE_EQ(c("cboKind").height(), comboHeight);
    EXPECT_DOUBLE_EQ(c("cboKind").fontSize(), 8.25);
    EXPECT_DOUBLE_EQ(c("imgAlbum", 0).left(), 100 * f);
    EXPECT_DOUBLE_EQ(c("imgAlbum", 0).height(), 600 * f);
    EXPECT_DOUBLE_EQ(c("sliderBright").width(), 2000 * f);
    // Built from the plain class, this control still scales like an image, so the rule must go by
    // kind.
    EXPECT_DOUBLE_EQ(c("imgMain").width(), 1200 * f);
    EXPECT_DOUBLE_EQ(c("imgMain").top(), 2400 * f);
}

// A factor of one is not a no-op: 9.75 turns into 10 and 8.25 into 8, although the geometry stays.
TEST_F(ScaleFormControlsTest, FactorOneOnlyRoundsFontsToWholePoints) {
    context.state.ScreenFactor = 1.0;
    ld::ScaleFormControls(form, context.state.ScreenFactor);
    expectGeometry("cmdUse", 1200, 300, 1695, 495);
    EXPECT_DOUBLE_EQ(c("lblTitle").fontSize(), 10);
    EXPECT_DOUBLE_EQ(c("cmdUse").fontSize(), 8);
}

TEST_F(ScaleFormControlsTest, ScalingBackPutsPositionsAndSizesBack) {
    ld::ScaleFormControls(form, 1.28);
    // Positions return to within floating-point error, but fonts were rounded on the way up, so
    // 8.25 comes back as 9.
    ld::ScaleFormControls(form, 1 / 1.28);
    EXPECT_NEAR(c("cmdUse").left(), 1200, 1e-9);
    EXPECT_NEAR(c("cmdUse").width(), 1695, 1e-9);
    EXPECT_NEAR(static_cast<ld::ui::Line&>(c("lnStep")).y2(), 400, 1e-9);
    EXPECT_DOUBLE_EQ(c("cmdUse").fontSize(), 9); // 11 / 1.28 = 8.59
}

} // namespace

namespace {

// The screen-fit step on a window designed by its inside, with the frame it has offscreen.
struct WindowFitCase {
    const char* label;
    double screenFactor; // as the shared state holds it
    ld::FitFrame frame;
    // Expected both in the window's size and as the return value. A stored 0 counts as 1.0, while
    // a factor below one is used as it is, so a fit can be undone.
    double factorUsed;
    bool frameGrows; // the title bar and borders grow with the inside
};

// The fixture is already a test class, so the parameter comes in through the interface;
// TestWithParam would add a second test base.
class WindowFitTest : public ld::test::ContextFixture,
                      public ::testing::WithParamInterface<WindowFitCase> {};

TEST_P(WindowFitTest, TheWindowGrowsByTheFactorItGives) {
    const WindowFitCase& c = GetParam();
    ld::ui::Form form(forms, ld::ui::formSpec(QStringLiteral("frmFitted")).clientSize(6000, 4000));
    form.load();
    // The frame is the outer size less the inside, measured before fitting because the expected
    // sizes below are built from it.
    const double frameWidth = form.width() - form.scaleWidth();
    const double frameHeight = form.height() - form.scaleHeight();
    // With a frame of zero, growing it and keeping it would give equal sizes and the table could
    // not tell them apart.
    ASSERT_GT(frameWidth, 0);
    ASSERT_GT(frameHeight, 0);
    context.state.ScreenFactor = c.screenFactor;
    EXPECT_DOUBLE_EQ(ld::fittedScreenFactor(context.state), c.factorUsed) << c.label;
    EXPECT_DOUBLE_EQ(ld::fitWindowToScreen(context.state, form, c.frame), c.factorUsed) << c.label;
    const double f = c.frameGrows ? c.factorUsed : 1.0;
    EXPECT_DOUBLE_EQ(form.width(), 6000 * c.factorUsed + frameWidth * f) << c.label;
    EXPECT_DOUBLE_EQ(form.height(), 4000 * c.factorUsed + frameHeight * f) << c.label;
    // The real frame does not change thickness, so when it is counted as growing, the extra goes
    // to the inside: at 1.28 that is 7680 plus 0.28 of the frame. When it is kept, the inside is
    // just 7680.
    EXPECT_NEAR(form.scaleWidth(), 6000 * c.factorUsed + frameWidth * (f - 1), 1e-9) << c.label;

    // Centring comes after fitting since it uses the new size; the 250 lifts the window above the
    // middle.
    ld::centreOnScreen(form, 250);
    EXPECT_DOUBLE_EQ(form.left(), (screen.widthTwips() - form.width()) / 2) << c.label;
    EXPECT_DOUBLE_EQ(form.top(), (screen.heightTwips() - form.height()) / 2 - 250) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowFitTest,
    ::testing::Values(
        WindowFitCase{"outer size, 1.28", 1.28, ld::FitFrame::Grows, 1.28, true},
        WindowFitCase{"inside, 1.28", 1.28, ld::FitFrame::Kept, 1.28, false},
        WindowFitCase{"outer size, no factor yet", 0.0, ld::FitFrame::Grows, 1.0, true},
        WindowFitCase{"inside, no factor yet", 0.0, ld::FitFrame::Kept, 1.0, false},
        WindowFitCase{"outer size, undoing 1.28", 1 / 1.28, ld::FitFrame::Grows, 1 / 1.28, true}));

} // namespace
