// What the load sets in the shared state, how it applies the stored option digits to the
// check boxes (each box's Click runs and sets the live state), the common prefix it reads and
// the new-feature notice of the newer layout.

#include "load_fixture.h"

#include "tests/support/ModalHook.h"

namespace ld::test {
namespace {

// Loads the main window over a prepared shared state and checks what the load leaves in that state
// and in the controls. The tests fill context.state before they call load, because the stored
// option digits, the screen factor and the notice marks take effect while the window loads.
// Results are then read back from the same state object and from the returned window. The layout
// is the parameter of the LoadStateTest cases, so each of them runs once for Newer and once for
// Older, while the notice tests name their layout themselves. Tests that load several times in a
// loop drop the window before the next load.
class LoadStateTest : public MainWindowFixture, public ::testing::WithParamInterface<QString> {
protected:
    // Values the load must put back, set to something else first.
    void dirtyTheState() {
        SharedState& s = context.state;
        // Each value set here differs from the one the test expects after the load (40 against 1
        // for SequenceStart, 3 against -1 for SelectedAlbum), so a field the load forgets fails
        // the test instead of passing on a matching start value.
        s.SlideShowMode = s.SlideShowRunning = s.DuplicateRefused = s.BypassPrefix = true;
        s.ListClickGuard = s.MovingBackwards = s.PhotoListChanged = s.SelectPhotosMode = true;
        s.KeepOriginalOn = s.AppendToExistingOn = s.BatchRunning = s.FilmStripOpen = true;
        s.ViewSelectedOnly = false;
        s.SequenceStart = 40;
        s.SequenceFormat = QStringLiteral("0");
        s.SelectedAlbum = 3;
        s.CurrentListIndex = 7;
        s.NoticeScreen = 0;
        s.AddSpaceAfterPrefix = false;
    }
};

TEST_P(LoadStateTest, LoadSetsTheSharedState) {
    dirtyTheState();
    context.state.OptSpace = 1; // keeps AddSpaceAfterPrefix as the load sets it
    // Stored as 1 so that SingleLineFilmStrip can be expected true below; with the digit at 0 the
    // box ends unticked and the state ends false, as the first-run test shows.
    context.state.OptThumbNailMode = 1;
    MainWindow& w = load(GetParam());
    const SharedState& s = context.state;
    const bool newer = GetParam() == Newer;

    EXPECT_TRUE(s.LoadingMainForm); // until the first activation
    EXPECT_TRUE(s.MainFormLoaded);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(forms.activeForm(), &w);
    EXPECT_DOUBLE_EQ(w.scaleWidth(), 11430);
    EXPECT_DOUBLE_EQ(w.scaleHeight(), 8160);
    // The recorded size is that of the whole window in whole twips, not the client area checked
    // just above, which stays 11430 by 8160 in both layouts.
    EXPECT_EQ(s.MainFormWidth, Twips::round(w.width()));
    EXPECT_EQ(s.MainFormHeight, Twips::round(w.height()));
    EXPECT_EQ(s.DisplayBoxWidth, newer ? 6000 : 4000);
    EXPECT_EQ(s.DisplayBoxHeight, newer ? 4500 : 3000);
    EXPECT_EQ(s.DisplayBoxLeft, newer ? 5040 : 3713);
    // The centre is the left edge plus half the box width: 5040 + 3000 = 8040 in the newer layout,
    // 3713 + 2000 = 5713 in the older one.
    EXPECT_EQ(s.DisplayBoxCentreX, newer ? 5040 + 3000 : 3713 + 2000);
    EXPECT_EQ(s.DisplayBoxTop, newer ? 1680 : 0);
    // The picture's height was 0.75 times its width when the load laid the frame over it.
    EXPECT_DOUBLE_EQ(w.fraNoImage->height(), newer ? 4500 : 4005 * 0.75);
    EXPECT_EQ(s.SequenceStart, 1);
    EXPECT_EQ(s.SequenceFormat, QStringLiteral("000"));
    EXPECT_EQ(s.SelectedAlbum, -1);
    EXPECT_EQ(s.CurrentListIndex, 0);
    EXPECT_EQ(s.NoticeScreen, 2);
    EXPECT_EQ(s.SavedMousePointer, ui::Pointer::Default);
    EXPECT_TRUE(s.ViewSelectedOnly);
    EXPECT_TRUE(s.AddSpaceAfterPrefix);
    EXPECT_TRUE(s.SingleLineFilmStrip);
    // The list holds copies of the twelve flags dirtyTheState raised, so a failure here shows that
    // one stayed up but not which one.
    for (bool flag : {s.SlideShowMode, s.SlideShowRunning, s.DuplicateRefused, s.BypassPrefix,
                      s.ListClickGuard, s.MovingBackwards, s.PhotoListChanged, s.SelectPhotosMode,
                      s.KeepOriginalOn, s.AppendToExistingOn, s.BatchRunning, s.FilmStripOpen})
        EXPECT_FALSE(flag);
    EXPECT_EQ(w.HighlightedAlbumSlot, -1);
    EXPECT_FALSE(w.ReturningFromChild);

    // Lets the pending first activation arrive, which is what lowers LoadingMainForm. Since s is a
    // reference, it shows the change without being fetched again.
    forms.settle();
    EXPECT_FALSE(s.LoadingMainForm);
}

TEST_P(LoadStateTest, CentredOnTheScreen250TwipsAboveTheMiddle) {
    MainWindow& w = load(GetParam());
    // A screen side of 800 pixels at 15 twips each is 12000 twips. A window 9000 twips high would
    // get its top at (12000 - 9000) / 2 - 250 = 1250, while the horizontal place has no such
    // offset.
    EXPECT_DOUBLE_EQ(w.left(), (800 * 15 - w.width()) / 2.0);
    EXPECT_DOUBLE_EQ(w.top(), (800 * 15 - w.height()) / 2.0 - 250);
}

// A first run: every digit 0. Every box ends unticked, those designed ticked too, and the
// live states follow through the boxes' Click handlers.
TEST_P(LoadStateTest, FirstRunUnticksEveryBox) {
    MainWindow& w = load(GetParam());
    const SharedState& s = context.state;
    for (const ui::CheckBox* box :
         {w.chkExpressPrint, w.chkKeepOriginal, w.chkShowDate, w.chkShowDateTime, w.chkAutoAssign,
          w.chkSetToolTips, w.chkThumbNailMode, w.chkCaps1, w.chkCapsA, w.chkAppendToExisting,
          w.chkShowNewName, w.chkUseCommonText, w.chkSpace, w.chkAlwaysSaveNames, w.chkSaveNames})
        EXPECT_EQ(box->value(), 0) << box->name().toStdString();
    EXPECT_FALSE(s.SingleLineFilmStrip);
    EXPECT_FALSE(s.AddSpaceAfterPrefix);
    EXPECT_FALSE(s.ToolTipsOn);
    EXPECT_FALSE(s.AutoAssignOn);
    EXPECT_FALSE(s.UseCommonTextOn);
    // "Save on exit" stays available because "always save" ended unticked; with that box ticked
    // the load disables it, as a later test shows.
    EXPECT_TRUE(w.chkSaveNames->enabled());
}

// One digit at a time: the box it drives, and the live state its Click leaves.
struct DigitCase {
    const char* what;
    // A pointer to member lets one loop write whichever digit the case names into the current
    // state.
    int SharedState::*digit;
    // The digit as the settings would supply it; it need not be 0 or 1, as the last case shows.
    int stored;
    // Kept as a pointer to member and not as a control, because each case loads a new window and
    // the box exists only once that window does.
    ui::CheckBox* MainWindow::*box;
    // May differ from the stored digit: a stored 1 for "keep a copy" ends as 0, and so does a
    // stored 2 for the space option.
    int boxValue;
    // Receives the window as well as the state, since some Click handlers show their effect in
    // captions, visibility and enabled marks. Cases that check nothing beyond the box value simply
    // return true.
    std::function<bool(const SharedState&, const MainWindow&)> liveState;
};

const std::vector<DigitCase>& digitCases() {
    // Built on the first call and handed out by reference, so both layouts run through the same
    // table.
    static const std::vector<DigitCase> cases = {
        {"space on", &SharedState::OptSpace, 1, &MainWindow::chkSpace, 1,
         [](const SharedState& s, const MainWindow&) { return s.AddSpaceAfterPrefix; }},
        {"space off", &SharedState::OptSpace, 0, &MainWindow::chkSpace, 0,
         [](const SharedState& s, const MainWindow&) { return !s.AddSpaceAfterPrefix; }},
        {"film strip on", &SharedState::OptThumbNailMode, 1, &MainWindow::chkThumbNailMode, 1,
         [](const SharedState& s, const MainWindow&) { return s.SingleLineFilmStrip; }},
        {"film strip off", &SharedState::OptThumbNailMode, 0, &MainWindow::chkThumbNailMode, 0,
         [](const SharedState& s, const MainWindow&) { return !s.SingleLineFilmStrip; }},
        {"append on", &SharedState::OptAppendToExisting, 1, &MainWindow::chkAppendToExisting, 1,
         [](const SharedState& s, const MainWindow&) { return s.AppendToExistingOn; }},
        {"tips on", &SharedState::OptSetToolTips, 1, &MainWindow::chkSetToolTips, 1,
         [](const SharedState& s, const MainWindow&) { return s.ToolTipsOn; }},
        {"tips off", &SharedState::OptSetToolTips, 0, &MainWindow::chkSetToolTips, 0,
         [](const SharedState& s, const MainWindow&) { return !s.ToolTipsOn; }},
        {"show new name on", &SharedState::OptShowNewName, 1, &MainWindow::chkShowNewName, 1,
         [](const SharedState&, const MainWindow&) { return true; }},
        {"express print on", &SharedState::OptExpressPrint, 1, &MainWindow::chkExpressPrint, 1,
         [](const SharedState&, const MainWindow&) { return true; }},
        {"keep a copy is always unticked", &SharedState::OptKeepOriginal, 1,
         &MainWindow::chkKeepOriginal, 0,
         [](const SharedState& s, const MainWindow& w) {
             // The box was ticked and unticked: its handler ran for both changes.
             return !s.KeepOriginalOn && !w.lblCopy->visible() &&
                    w.cmdMoveSelected->caption() == QLatin1String("Move Selected") &&
                    w.lblProgress->caption() == QLatin1String("Bulk Move in Progress");
         }},
        {"common prefix on", &SharedState::OptUseCommonText, 1, &MainWindow::chkUseCommonText, 1,
         [](const SharedState& s, const MainWindow& w) {
             return s.UseCommonTextOn && w.txtCommon->visible() && w.lblCommon->visible() &&
                    w.lblPRFX->visible() && w.lblPrefixOnMessage->visible() &&
                    w.cmdBypassPrefix->visible();
         }},
        {"automatic names on", &SharedState::OptAutoAssign, 1, &MainWindow::chkAutoAssign, 1,
         [](const SharedState& s, const MainWindow& w) {
             // The caption's 001 is the start number 1 written with the format "000", the two
             // values the load puts into SequenceStart and SequenceFormat.
             return s.AutoAssignOn && w.fraAutoAssign->visible() && !w.lblEnterMessage->visible() &&
                    !w.cmdDelete->visible() && !w.chkShowDate->enabled() &&
                    w.lblStartAt->caption() == QLatin1String("Auto Sequence Start:  001");
         }},
        // Only "1" ticks a box: another value never leaves a box greyed.
        {"digit 2 counts as 0", &SharedState::OptSpace, 2, &MainWindow::chkSpace, 0,
         [](const SharedState& s, const MainWindow&) { return !s.AddSpaceAfterPrefix; }},
    };
    return cases;
}

TEST_P(LoadStateTest, EachDigitDrivesItsBoxAndLiveState) {
    for (const DigitCase& c : digitCases()) {
        SCOPED_TRACE(c.what);
        context.state.*c.digit = c.stored;
        MainWindow& w = load(GetParam());
        EXPECT_EQ((w.*c.box)->value(), c.boxValue);
        EXPECT_TRUE(c.liveState(context.state, w));
        // The old window goes first, while the state it was loaded over is still the one it knows;
        // only then is the state renewed, so that the next case starts with just its own digit
        // set.
        window.reset();
        freshState();
    }
}

// Pairs that exclude each other: when both digits are 1 the second box is the one ticked.
TEST_P(LoadStateTest, ExclusivePairsKeepTheSecondBox) {
    SharedState& s = context.state;
    // Both pairs are stored as 1 in the same load, so the result also shows that settling one pair
    // does not disturb the other.
    s.OptShowDate = s.OptShowDateTime = 1;
    s.OptCaps1 = s.OptCapsA = 1;
    MainWindow& w = load(GetParam());
    EXPECT_EQ(w.chkShowDate->value(), 0);
    EXPECT_EQ(w.chkShowDateTime->value(), 1);
    EXPECT_EQ(w.chkCaps1->value(), 0);
    EXPECT_EQ(w.chkCapsA->value(), 1);
}

TEST_P(LoadStateTest, AlwaysSaveWithoutAnyAlbumStaysUnticked) {
    context.state.OptAlwaysSaveNames = 1;
    // No album folder is filled in here, and that alone turns the stored 1 into an unticked box;
    // the next test differs only by one folder.
    MainWindow& w = load(GetParam());
    EXPECT_EQ(w.chkAlwaysSaveNames->value(), 0);
    EXPECT_TRUE(w.chkSaveNames->enabled());
}

TEST_P(LoadStateTest, AlwaysSaveWithAnAlbumDisablesSaveOnExit) {
    context.state.OptAlwaysSaveNames = 1;
    // One filled slot is enough, and it need not be the first.
    context.state.AlbumFolders[4] = QStringLiteral("/photos/Beach/");
    MainWindow& w = load(GetParam());
    EXPECT_EQ(w.chkAlwaysSaveNames->value(), 1);
    EXPECT_EQ(w.chkSaveNames->value(), 0);
    EXPECT_FALSE(w.chkSaveNames->enabled());
}

TEST_P(LoadStateTest, ReadsTheCommonPrefix) {
    struct Case {
        bool stored;
        QString text;
    };
    // The first text carries a comma, an equals sign, a number sign, accented letters and a
    // trailing blank, so splitting, trimming or a wrong encoding would show up as a difference.
    for (const Case& c : {Case{true, QStringLiteral("Trip, 2006 = #1 \u00e9t\u00e9 ")},
                          Case{true, QString()}, Case{false, QString()}}) {
        SCOPED_TRACE(c.text.toStdString());
        if (c.stored)
            doubles.settings.put(QStringLiteral("LD"), QStringLiteral("CommonTextValue"), c.text);
        MainWindow& w = load(GetParam());
        EXPECT_EQ(w.txtCommon->text(), c.text);
        window.reset();
    }
}

// The older layout never scales: ScreenFactor is 1.0 from its load on.
TEST_P(LoadStateTest, OlderLayoutPutsScreenFactorBackToOne) {
    context.state.ScreenFactor = 1.28;
    load(GetParam());
    // The newer layout keeps the factor it was given, since its controls are scaled by it.
    EXPECT_DOUBLE_EQ(context.state.ScreenFactor, GetParam() == Older ? 1.0 : 1.28);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, LoadStateTest, ::testing::Values(Newer, Older),
                         [](const auto& info) {
                             // The returned word becomes the end of the test name, as in
                             // BothLayouts/LoadStateTest.ReadsTheCommonPrefix/Newer. GoogleTest
                             // wants these words unique and made of letters, digits or
                             // underscores.
                             return info.param == Newer ? std::string("Newer")
                                                        : std::string("Older");
                         });

using NoticeTest = MainWindowFixture;

TEST_F(NoticeTest, NewerLayoutShowsItsNoticeDuringTheLoad) {
    context.state.NoticeDoNotShow[2] = 0;
    // Has to exist before the load, because the notice opens while load is still running and the
    // test could not answer it afterwards.
    ModalScript modal(forms);
    bool loadedWhenShown = true;
    modal.then(QStringLiteral("frmNewFeatureNotice"), [&](ui::Form& notice) {
        // Copied inside the handler, as MainFormLoaded has to be seen at the moment the notice is
        // up. The variable starts true, so it is the check that nothing is pending that proves the
        // handler ran.
        loadedWhenShown = context.state.MainFormLoaded;
        closeForm(notice);
    });
    load(Newer);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_TRUE(loadedWhenShown);
    EXPECT_TRUE(context.state.NoticeShown[2]);
}

TEST_F(NoticeTest, NoNoticeWhenAskedNotToShowIt) {
    // Relies on the fixture's state carrying the do-not-show mark; the tests on either side clear
    // slot 2 themselves.
    ModalScript modal(forms);
    load(Newer);
    EXPECT_EQ(modal.opened(), 0);
}

TEST_F(NoticeTest, OlderLayoutShowsNoNotice) {
    context.state.NoticeDoNotShow[2] = 0;
    ModalScript modal(forms);
    load(Older);
    EXPECT_EQ(modal.opened(), 0);
    // The load still records screen 2 in the older layout, so NoticeScreen alone does not tell
    // whether a notice was shown.
    EXPECT_EQ(context.state.NoticeScreen, 2);
    EXPECT_TRUE(context.state.MainFormLoaded);
}

} // namespace
} // namespace ld::test
