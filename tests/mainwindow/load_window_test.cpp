// The window as a whole: the size that snaps back, closing runs Exit, the screen fit of the
// newer layout, and the newer layout's options pull-down.

#include "load_fixture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ld::test {
namespace {

// Drives the loaded window through its Qt widget with resizes, moves, a close and mouse moves, and
// checks how the form answers. The form measures in twips and the widget in pixels, so several
// tests compare both. The snap-back works only once LoadingMainForm is down, which is why tests of
// the running window use loadAndActivate while those of the layout make do with load. The screen
// size and ScreenFactor must be set before the load, because that is when the newer layout is
// scaled and its measurements are recorded.
class WindowTest : public MainWindowFixture, public ::testing::WithParamInterface<QString> {
protected:
    // What the user's drag of a border does where the window manager allows it though the
    // window asks for a fixed size: the window gets another pixel size.
    void dragBorderTo(MainWindow& w, int widthPixels, int heightPixels) {
        // The limits have to be lifted first: Qt holds resize within the minimum and maximum size,
        // so a window of fixed size would not change at all.
        w.widget()->setMinimumSize(0, 0);
        w.widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w.widget()->resize(widthPixels, heightPixels);
        // Delivers the resize and whatever the window does in answer, so that callers can check
        // the final size straight away.
        QCoreApplication::processEvents();
    }
    // Pixels of the client area, unlike w.width(), which gives twips for the whole window.
    int clientWidthPixels(const MainWindow& w) const { return w.widget()->width(); }
};

TEST_P(WindowTest, DraggedBorderSnapsBack) {
    MainWindow& w = loadAndActivate(GetParam());
    ASSERT_FALSE(context.state.LoadingMainForm);
    const int designWidth = clientWidthPixels(w);
    const int designHeight = w.widget()->height();
    // One side grows and the other shrinks, so a correction that worked in one direction only
    // would fail.
    dragBorderTo(w, designWidth + 120, designHeight - 90);
    EXPECT_EQ(Twips::round(w.width()), context.state.MainFormWidth);
    EXPECT_EQ(Twips::round(w.height()), context.state.MainFormHeight);
    EXPECT_DOUBLE_EQ(w.scaleWidth(), 11430);
    // The pixel size is compared too, since a correction made only in the form's own twip figures
    // would leave the visible window wrong.
    EXPECT_EQ(w.widget()->width(), designWidth);
    EXPECT_EQ(w.widget()->height(), designHeight);
}

TEST_P(WindowTest, SnapBackKeepsWhereTheUserPutTheWindow) {
    MainWindow& w = loadAndActivate(GetParam());
    w.widget()->move(w.widget()->x() + 40, w.widget()->y() + 30);
    QCoreApplication::processEvents();
    // Read after the events have run, so it is the settled place. A snap-back that centred the
    // window again, as the load does, would change it.
    const QPoint moved = w.widget()->pos();
    dragBorderTo(w, w.widget()->width() + 60, w.widget()->height() + 60);
    EXPECT_EQ(w.widget()->pos(), moved);
    EXPECT_EQ(Twips::round(w.width()), context.state.MainFormWidth);
}

TEST_P(WindowTest, NoSnapBackWhileLoading) {
    MainWindow& w = load(GetParam());
    // Plain load stops before the first activation, so the flag is still up and the resize below
    // must be left as it is.
    ASSERT_TRUE(context.state.LoadingMainForm);
    const int designWidth = clientWidthPixels(w);
    dragBorderTo(w, designWidth + 120, w.widget()->height());
    EXPECT_EQ(w.widget()->width(), designWidth + 120);
}

TEST_P(WindowTest, MinimiseAndRestoreKeepTheSize) {
    MainWindow& w = loadAndActivate(GetParam());
    w.setWindowState(ui::WindowState::Minimized);
    QCoreApplication::processEvents();
    // The state is checked after the events have run: a size correction that answered the
    // minimising by bringing the window back to normal would fail here.
    EXPECT_EQ(w.windowState(), ui::WindowState::Minimized);
    w.setWindowState(ui::WindowState::Normal);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.windowState(), ui::WindowState::Normal);
    EXPECT_DOUBLE_EQ(w.scaleWidth(), 11430);
    EXPECT_DOUBLE_EQ(w.scaleHeight(), 8160);
}

// Closing by the title bar runs Exit: the settings are saved once and the program ends.
TEST_P(WindowTest, CloseBoxRunsExitOnce) {
    MainWindow& w = loadAndActivate(GetParam());
    // Gives the saved settings known content: one ticked box and a prefix that ends in a blank.
    w.chkSpace->setValue(1);
    w.txtCommon->setText(QStringLiteral("Trip "));
    w.widget()->close();
    w.widget()->close(); // nothing runs after the end
    EXPECT_EQ(ends, 1);
    // The settings double records writes of other values too, such as the prefix, so only the
    // calls named OptionsValue are counted.
    int optionWrites = 0;
    for (const auto& call : doubles.settings.calls())
        if (call.name == QLatin1String("OptionsValue"))
            ++optionWrites;
    EXPECT_EQ(optionWrites, 1);
    // Fifteen digits are written in one string; the ticked chkSpace is the 1 in the fourteenth
    // place, and the unticked boxes give 0.
    EXPECT_EQ(doubles.settings.get("LD", "OptionsValue"), QStringLiteral("000000000000010"));
    EXPECT_EQ(doubles.settings.get("LD", "CommonTextValue"), QStringLiteral("Trip "));
}

TEST_P(WindowTest, ExitCommandSavesAndEnds) {
    MainWindow& w = loadAndActivate(GetParam());
    // Takes the other way out, the button, and must end the program and save just as closing by
    // the title bar does.
    w.cmdExit->click();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(doubles.settings.contains("LD", "OptionsValue"));
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, WindowTest, ::testing::Values(Newer, Older),
                         [](const auto& info) {
                             return info.param == Newer ? std::string("Newer")
                                                        : std::string("Older");
                         });

// ---- screen fit ----

using ScreenFitTest = MainWindowFixture;

TEST_F(ScreenFitTest, NewerLayoutGrowsByTheFactor) {
    screen.setOverride(1024, 768);
    // The factor fits the screen: 1024 / 800 = 1.28. The load takes it from the state, so both
    // values are set here.
    context.state.ScreenFactor = 1.28;
    // Already sized by the time the window loads. Scaling it a second time would turn 1632 into
    // 2088.96, which the last two checks would catch.
    context.state.ThumbMaxWidth = 1632;
    context.state.ThumbMaxHeight = 1280;
    MainWindow& w = load(Newer);
    const SharedState& s = context.state;
    EXPECT_DOUBLE_EQ(w.scaleWidth(), 11430 * 1.28);
    EXPECT_DOUBLE_EQ(w.scaleHeight(), 8160 * 1.28);
    EXPECT_EQ(s.MainFormWidth, Twips::round(w.width()));
    EXPECT_EQ(s.MainFormHeight, Twips::round(w.height()));
    EXPECT_EQ(s.DisplayBoxWidth, 7680);
    EXPECT_EQ(s.DisplayBoxHeight, 5760);
    // The state holds whole twips while the controls keep their fractions, hence the exact compare
    // here and the floating one for imgMain.
    EXPECT_EQ(s.DisplayBoxLeft, 6451); // 5040 x 1.28 = 6451.2
    EXPECT_DOUBLE_EQ(w.imgMain->width(), 6000 * 1.28);
    EXPECT_EQ(s.DisplayBoxTop, 2150);            // 1680 x 1.28 = 2150.4
    EXPECT_EQ(s.DisplayBoxCentreX, 6451 + 3840); // 6451.2 + 3840, whole twips
    EXPECT_DOUBLE_EQ(w.fraOptions->height(), 345 * 1.28);
    EXPECT_DOUBLE_EQ(w.cmdNext->fontSize(), 11); // 8.25 x 1.28 = 10.56
    // The thumbnail box stays as the start-up window set it.
    EXPECT_EQ(s.ThumbMaxWidth, 1632);
    EXPECT_EQ(s.ThumbMaxHeight, 1280);
}

TEST_F(ScreenFitTest, OlderLayoutNeverScales) {
    screen.setOverride(1024, 768);
    context.state.ScreenFactor = 1.28;
    MainWindow& w = load(Older);
    EXPECT_DOUBLE_EQ(w.scaleWidth(), 11430);
    EXPECT_EQ(context.state.DisplayBoxWidth, 4000);
    EXPECT_DOUBLE_EQ(w.imgMain->left(), 3713);
    // The fonts stay as designed as well; scaled, this one would be 11, as in the test above.
    EXPECT_DOUBLE_EQ(w.cmdNext->fontSize(), 8.25);
}

// A window loaded before any factor was worked out keeps its designed size.
TEST_F(ScreenFitTest, NoFactorYetCountsAsOne) {
    // Taken literally, a factor of 0 would shrink each measure to nothing; 0 has to act as 1.0.
    context.state.ScreenFactor = 0.0;
    MainWindow& w = load(Newer);
    EXPECT_DOUBLE_EQ(w.scaleWidth(), 11430);
    EXPECT_DOUBLE_EQ(w.imgMain->width(), 6000);
    EXPECT_DOUBLE_EQ(w.fraOptions->height(), 345);
    EXPECT_EQ(context.state.DisplayBoxWidth, 6000);
}

// A wide screen makes the window wider than 32767 twips; the recorded size does not wrap
// and the window keeps it.
TEST_F(ScreenFitTest, WideScreenSizeDoesNotWrap) {
    screen.setOverride(2560, 1440);
    context.state.ScreenFactor = 3.2;
    MainWindow& w = loadAndActivate(Newer);
    EXPECT_DOUBLE_EQ(w.scaleWidth(), 36576);
    // The client width is 11430 x 3.2 = 36576 and the borders come on top, so the recorded width
    // must be larger. Held in 16 bits, 36576 would turn into 36576 - 65536 = -28960.
    EXPECT_GT(context.state.MainFormWidth, 36576);
    EXPECT_GT(context.state.MainFormHeight, 26112);
    EXPECT_EQ(context.state.MainFormWidth, Twips::round(w.width()));
    w.widget()->resize(w.widget()->width() - 200, w.widget()->height());
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(w.scaleWidth(), 36576);
}

// ---- options pull-down ----

class OptionsPanelTest : public MainWindowFixture {
protected:
    // Hands the move straight to the control's own widget, so neither the real pointer nor a
    // control lying on top decides who receives it. No button is held, as in plain hovering.
    void moveOver(ui::Control* c) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c->widget(), &move);
    }
    // Goes to the form's widget itself, so the form receives it as a move over its background.
    void moveOverBackground(MainWindow& w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(700, 300), QPointF(700, 300), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.widget(), &move);
    }
};

TEST_F(OptionsPanelTest, CollapsedWhenLoaded) {
    MainWindow& w = load(Newer);
    EXPECT_DOUBLE_EQ(w.fraOptions->height(), 345);
    EXPECT_FALSE(w.optionsPanelOpen());
    EXPECT_TRUE(w.lblWIP->visible());
}

TEST_F(OptionsPanelTest, OpensOverTheCaptionAndClosesOverTheList) {
    MainWindow& w = load(Newer);
    struct Step {
        const char* over;
        bool openAfter;
    };
    // The steps form one sequence in which each starts from the panel state the previous one left.
    // That is why fraOptions comes between the closing entries: without it the panel would already
    // be closed and the next one would prove nothing.
    const std::vector<Step> steps = {
        {"lblOptionsMessage", true},
        {"chkSpace", true}, // a box inside the open panel
        {"imgMain", true},
        {"txtNewName", true}, // other controls change nothing
        {"List1", false},
        {"fraOptions", true},
        {"lblFolder", false},
        {"fraOptions", true},
        {"lblDestination", false},
        {"fraOptions", true},
        {"fraViewButtons", false},
        {"fraOptions", true},
        {"optViewAll", false},
        {"fraOptions", true},
        {"optViewSelected", false},
        {"fraOptions", true},
        {"lblWIP", false},
        {"fraOptions", true},
        {"lblSteps", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.over);
        // lblSteps is an array of labels, so one element is picked directly instead of being
        // looked up by name.
        ui::Control* c = QLatin1String(step.over) == QLatin1String("lblSteps")
                             ? w.lblSteps[1]
                             : w.control(QLatin1String(step.over));
        // Ends the test on an unknown name before moveOver would use the null pointer.
        ASSERT_NE(c, nullptr);
        moveOver(c);
        EXPECT_EQ(w.optionsPanelOpen(), step.openAfter);
        EXPECT_DOUBLE_EQ(w.fraOptions->height(), step.openAfter ? 4905 : 345);
        EXPECT_EQ(w.lblWIP->visible(), !step.openAfter);
    }
}

TEST_F(OptionsPanelTest, BackgroundClosesIt) {
    MainWindow& w = load(Newer);
    moveOver(w.fraOptions);
    ASSERT_TRUE(w.optionsPanelOpen());
    moveOverBackground(w);
    EXPECT_FALSE(w.optionsPanelOpen());
}

TEST_F(OptionsPanelTest, HeightsFollowTheScreenFactor) {
    screen.setOverride(1024, 768);
    context.state.ScreenFactor = 1.28;
    MainWindow& w = load(Newer);
    moveOver(w.lblOptionsMessage);
    // Open, the panel is 4905 x 1.28 = 6278.4 twips high; closed again it is 345 x 1.28 = 441.6.
    EXPECT_DOUBLE_EQ(w.fraOptions->height(), 4905 * 1.28);
    moveOver(w.List1);
    EXPECT_DOUBLE_EQ(w.fraOptions->height(), 345 * 1.28);
}

TEST_F(OptionsPanelTest, OlderLayoutHasNoPullDown) {
    MainWindow& w = load(Older);
    moveOverBackground(w);
    // Called directly, because here even an explicit request to open must leave the frame at its
    // 3700 twips and lblWIP in view.
    w.openOptionsPanel();
    EXPECT_DOUBLE_EQ(w.fraOptions->height(), 3700);
    EXPECT_TRUE(w.lblWIP->visible());
}

} // namespace
} // namespace ld::test
