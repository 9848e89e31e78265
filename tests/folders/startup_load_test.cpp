// The start-up window's first load: start values, screen fit, layout choice and tips.
#include "startup_fixture.h"

#include "tests/support/FormChecks.h"

namespace ld::test {
namespace {

using StartupLoad = StartupFixture;

// The fixture has stored only the version and the refused notices, so every other value here is a
// start default: the revised layout, jpg files, tips off and no screen fit.
TEST_F(StartupLoad, AFirstRunWithNothingStored) {
    // The current folder must be set before the window opens, because the folder list starts from
    // it on the first visit.
    startIn(photos.path());
    StartupWindow& w = open();
    const SharedState& s = context.state;
    EXPECT_EQ(s.AppId, QStringLiteral("LD"));
    EXPECT_EQ(s.ReferenceScreenWidth, 800);
    EXPECT_TRUE(s.PrinterPresent);
    EXPECT_EQ(s.FileTypeIndex, 0);
    EXPECT_EQ(s.FileTypeExt, QStringLiteral("jpg"));
    EXPECT_TRUE(w.optFileType[0]->value());
    EXPECT_TRUE(w.optRevised->value());
    EXPECT_FALSE(w.optOriginal->value());
    EXPECT_EQ(s.MainWindowChoice, QStringLiteral("2"));
    EXPECT_FALSE(s.ToolTipsOn);
    EXPECT_EQ(w.chkSetToolTips->value(), 0);
    EXPECT_EQ(w.chkAutoFit->value(), 0);
    EXPECT_TRUE(w.chkAutoFit->visible());
    EXPECT_TRUE(w.chkAutoFit->enabled());
    EXPECT_EQ(s.ScreenFactor, 1.0);
    // This is the thumbnail box at factor 1.0. The screen-fit test expects the same two numbers
    // multiplied by its factor.
    EXPECT_EQ(s.ThumbMaxWidth, 1275);
    EXPECT_EQ(s.ThumbMaxHeight, 1000);
    // The design size is the client area; the window is centred across an 800 x 800 screen
    // (12000 twips) and 300 twips above, and no control is cut.
    EXPECT_EQ(w.scaleWidth(), 10140);
    EXPECT_EQ(w.scaleHeight(), 8025);
    EXPECT_EQ(w.left(), (12000 - w.width()) / 2.0);
    EXPECT_EQ(w.top(), (12000 - w.height()) / 2.0 - 300);
    EXPECT_EQ(cutControls(w), QStringList());
    EXPECT_TRUE(w.cmdSetDefault->enabled());
    EXPECT_FALSE(w.optFileType[3]->enabled());
    EXPECT_FALSE(w.optTest->visible());
    EXPECT_EQ(w.Folders->path(), photos.path());
    EXPECT_EQ(w.lblFolderSelected->caption(), photos.path());
    // The selected path is split in two: for a path such as "/tmp/abc" the name is "abc" and the
    // parent "/tmp/", with its separator kept.
    EXPECT_EQ(s.SourceFolderName, QFileInfo(photos.path()).fileName());
    EXPECT_EQ(s.SourceParentPath, QFileInfo(photos.path()).path() + "/");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(w.caption(),
              QStringLiteral("Select Source Folder of Pictures to View, Rename, and/or Catalog"));
}

// A twip is 1/15 of a pixel here, so a 600-pixel screen is 9000 twips high. The top, (9000 -
// height) / 2 - 300, falls below zero once the window is higher than 8400 twips, that is, once
// title bar and borders add more than 375 to the 8025 of the client area.
TEST_F(StartupLoad, OnASmallScreenItStandsWhereItsRulePutsItOnEveryLoad) {
    // At 800 x 600 its rule puts its top a few twips above the screen's edge: a place like any
    // other, kept on the first load and every later one, not taken for "no place" and centred.
    screen.setOverride(800, 600);
    startIn(photos.path());
    StartupWindow& w = open();
    const double left = (800 * 15 - w.width()) / 2;
    const double top = (600 * 15 - w.height()) / 2 - 300;
    // The test means nothing unless the top is negative, so it stops here if the window frame is
    // too thin for that.
    ASSERT_LT(top, 0);
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        EXPECT_EQ(w.left(), left);
        EXPECT_EQ(w.top(), top);
        // The form keeps its place in twips while the widget stands on whole pixels, so the real
        // position is compared after rounding.
        EXPECT_EQ(w.widget()->pos(), QPoint(qRound(left / 15), qRound(top / 15)));
        // Unloading and loading at the end of each turn means the first turn checks the first load
        // and the second turn checks a reload of the same window object.
        w.unload();
        w.load();
        w.showModeless();
    }
}

// Everything checked here must be in place before any window exists, since the windows read it
// while loading. The stored digits 2 and 7 turn on the screen fit and the tips, and the factor is
// the screen width over the reference width: 1024 / 800 = 1.28.
TEST_F(StartupLoad, TheProgramsStartNeedsNoWindow) {
    screen.setOverride(1024, 768);
    printerPresent(false);
    doubles.settings.put("LD", "OptionsValue", "010000100000000");
    StartProgram(context);
    const SharedState& s = context.state;
    EXPECT_EQ(s.AppId, QStringLiteral("LD"));
    EXPECT_EQ(s.ReferenceScreenWidth, 800);
    EXPECT_FALSE(s.PrinterPresent);
    EXPECT_TRUE(s.ToolTipsOn);
    EXPECT_EQ(s.AutoScreenFit, 1);
    EXPECT_DOUBLE_EQ(s.ScreenFactor, 1.28);
    EXPECT_EQ(forms.activeForm(), nullptr);
    EXPECT_EQ(messages.count(), 0);
}

// The fixture starts with a printer present, so it has to be switched off before open() runs the
// program's start, where the printer is looked up.
TEST_F(StartupLoad, NoPrinterIsRecordedWithoutAMessage) {
    printerPresent(false);
    startIn(photos.path());
    open();
    EXPECT_FALSE(context.state.PrinterPresent);
    EXPECT_EQ(messages.count(), 0);
}

// The factor is 1024 / 800 = 1.28, which turns the 1275 x 1000 thumbnail box into 1632 x 1280.
// Window and controls are multiplied by the same factor, so nothing may be cut.
TEST_F(StartupLoad, ScreenFitOnAWideScreen) {
    screen.setOverride(1024, 768);
    doubles.settings.put("LD", "OptionsValue", "010000000000000");
    startIn(photos.path());
    StartupWindow& w = open();
    const SharedState& s = context.state;
    EXPECT_EQ(w.chkAutoFit->value(), 1);
    EXPECT_DOUBLE_EQ(s.ScreenFactor, 1.28);
    EXPECT_EQ(s.AutoScreenFit, 1);
    EXPECT_EQ(s.ThumbMaxWidth, 1632);
    EXPECT_EQ(s.ThumbMaxHeight, 1280);
    // The window's own width and height are multiplied, borders and title bar included.
    EXPECT_DOUBLE_EQ(w.width(), (10140 + frameWidth(w)) * 1.28);
    EXPECT_DOUBLE_EQ(w.height(), (8025 + frameHeight(w)) * 1.28);
    EXPECT_DOUBLE_EQ(w.cmdSetDefault->left(), 360 * 1.28);
    EXPECT_DOUBLE_EQ(w.Files->width(), 3735 * 1.28);
    EXPECT_EQ(cutControls(w), QStringList());

    // Unticking returns the window to its design size and the factor to 1.0.
    w.chkAutoFit->setValue(0);
    // The factor is compared exactly because it is set back to 1.0. Sizes and places were
    // multiplied up and brought back, which can leave a tiny rounding difference, so they get a
    // tolerance.
    EXPECT_EQ(s.ScreenFactor, 1.0);
    EXPECT_EQ(s.AutoScreenFit, 0);
    EXPECT_NEAR(w.scaleWidth(), 10140, 1e-6);
    EXPECT_NEAR(w.scaleHeight(), 8025, 1e-6);
    EXPECT_NEAR(w.cmdSetDefault->left(), 360, 1e-6);
    // Going back to the design size also places the window again: its top follows from the new,
    // smaller height.
    EXPECT_EQ(w.top(), (768 * 15 - w.height()) / 2 - 300);
    // The thumbnail box keeps the size set at load.
    EXPECT_EQ(s.ThumbMaxWidth, 1632);
}

// 640 / 800 would give 0.8, but the factor never drops below 1.0 here, so the window keeps its
// design size although the box is ticked.
TEST_F(StartupLoad, ScreenFitOnANarrowScreenStaysAtOne) {
    screen.setOverride(640, 480);
    doubles.settings.put("LD", "OptionsValue", "010000000000000");
    startIn(photos.path());
    StartupWindow& w = open();
    EXPECT_EQ(w.chkAutoFit->value(), 1);
    EXPECT_EQ(context.state.ScreenFactor, 1.0);
    EXPECT_EQ(w.scaleWidth(), 10140);
}

// An empty stored text stands for a registry with no layout value at all. The test leaves the
// value out in that case and does not write an empty one.
struct LayoutCase {
    const char* stored;
    const char* choice;
    bool original, revised, test, autoFitVisible;
};

// StartupFixture is already a test class, so only the parameter interface is added. Deriving from
// TestWithParam as well would bring in a second test base.
class StartupLayout : public StartupFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(StartupLayout, TheStoredLayoutIsSelectedWithoutAMessage) {
    const LayoutCase& c = GetParam();
    if (*c.stored)
        putRegistryValue("MainProcessChoice", c.stored);
    // The screen-fit digit is on in every case. An unticked box in the older layout therefore
    // comes from the layout and not from the stored option.
    doubles.settings.put("LD", "OptionsValue", "010000000000000");
    startIn(photos.path());
    StartupWindow& w = open();
    EXPECT_EQ(context.state.MainWindowChoice, QString::fromLatin1(c.choice));
    EXPECT_EQ(w.optOriginal->value(), c.original);
    EXPECT_EQ(w.optRevised->value(), c.revised);
    EXPECT_EQ(w.optTest->value(), c.test);
    EXPECT_EQ(w.chkAutoFit->visible(), c.autoFitVisible);
    if (!c.autoFitVisible) {
        EXPECT_EQ(w.chkAutoFit->value(), 0);
    }
    EXPECT_EQ(messages.count(), 0);
}

// No stored value gives layout 2, while an unknown one such as "7" falls to layout 1. Only layout
// 1 hides the screen-fit box.
INSTANTIATE_TEST_SUITE_P(Stored, StartupLayout,
                         ::testing::Values(LayoutCase{"", "2", false, true, false, true},
                                           LayoutCase{"2", "2", false, true, false, true},
                                           LayoutCase{"1", "1", true, false, false, false},
                                           LayoutCase{"7", "1", true, false, false, false},
                                           LayoutCase{"3", "3", false, false, true, true}));

// Layout 3 can come back from the registry, but Use Folder refuses it with a message. The window
// must stay loaded and no main window may be bound, so that the user can choose again.
TEST_F(StartupLoad, TheTestLayoutCannotBeUsed) {
    putRegistryValue("MainProcessChoice", "3");
    // Photos have to be made before open(), which records the folder's hashes; a file added later
    // would count as a change when the fixture is taken down.
    photos.makePhoto("a.jpg");
    startIn(photos.path());
    StartupWindow& w = open();
    messages.expectOk("Test Application Not Available");
    w.cmdUseFolder->click();
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_FALSE(context.state.FolderUsed);
    EXPECT_TRUE(w.isLoaded());

    // The user then picks a visible layout and goes on.
    messages.expectOk();
    w.optRevised->setValue(true);
    EXPECT_EQ(context.state.MainWindowChoice, QStringLiteral("2"));
    w.cmdUseFolder->click();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isRevised());
}

// Each change by hand shows the base text. The revised layout adds a paragraph about the screen
// fit after two carriage returns, because only there does the box for it become visible.
TEST_F(StartupLoad, ChoosingALayoutExplainsItself) {
    startIn(photos.path());
    StartupWindow& w = open();
    const QString base = QStringLiteral(
        "Your selection for the Main Processing Screen is being changed per your request. You "
        "can only do this during the initial display of the Select Folders screen. Once you "
        "select the USE FOLDER command button, you cannot change the option until you first "
        "EXIT and then RESTART Lumo Dexel. You are not, however, limited in how often you "
        "change from one option to another as long as you remember to restart before making "
        "the selection.");
    messages.expectOk(base);
    w.optOriginal->setValue(true);
    EXPECT_EQ(context.state.MainWindowChoice, QStringLiteral("1"));
    EXPECT_FALSE(w.chkAutoFit->visible());
    messages.expectOk(
        base + "\r\rWith this Main Processing screen option, you also have the option of "
               "selecting whether or not you want the Lumo Dexel screens to automatically "
               "resize to accomodate high resolution monitors. Your selection is retained for "
               "future executions of Lumo Dexel. However, like the selection for the Main "
               "Processing screen above, you can only make this change during the initial "
               "display of the Select Folder screen.");
    w.optRevised->setValue(true);
    EXPECT_EQ(context.state.MainWindowChoice, QStringLiteral("2"));
    EXPECT_TRUE(w.chkAutoFit->visible());
}

// The older layout does not scale, so choosing it must clear the tick, the option variable and the
// factor together. If one were left behind, the next save or window would still use the 1.28.
TEST_F(StartupLoad, ChoosingTheOlderLayoutUndoesTheScreenFit) {
    screen.setOverride(1024, 768);
    doubles.settings.put("LD", "OptionsValue", "010000000000000");
    startIn(photos.path());
    StartupWindow& w = open();
    ASSERT_DOUBLE_EQ(context.state.ScreenFactor, 1.28);
    messages.expectOk();
    w.optOriginal->setValue(true);
    EXPECT_EQ(w.chkAutoFit->value(), 0);
    EXPECT_EQ(context.state.AutoScreenFit, 0);
    EXPECT_EQ(context.state.ScreenFactor, 1.0);
    EXPECT_NEAR(w.scaleWidth(), 10140, 1e-6);
}

// Digit 7 is the only one set, and it must turn on the state, the box, the tip texts and the step
// labels together.
TEST_F(StartupLoad, TheTipsBoxTurnsTheTipsAndStepsOnAndOff) {
    doubles.settings.put("LD", "OptionsValue", "000000100000000");
    startIn(photos.path());
    StartupWindow& w = open();
    const SharedState& s = context.state;
    EXPECT_TRUE(s.ToolTipsOn);
    EXPECT_EQ(w.chkSetToolTips->value(), 1);
    EXPECT_EQ(w.cmdExit->toolTipText(), QStringLiteral("  End Lumo Dexel Process  "));
    for (ui::Label* step : w.lblSteps)
        EXPECT_TRUE(step->visible());

    // Unticking clears both the running state and the option variable. The tips box keeps a tip of
    // its own even now, as a sample of what it switches on.
    w.chkSetToolTips->setValue(0);
    EXPECT_FALSE(s.ToolTipsOn);
    EXPECT_EQ(s.OptSetToolTips, 0);
    EXPECT_EQ(w.cmdExit->toolTipText(), QString());
    EXPECT_EQ(w.chkSetToolTips->toolTipText(), QStringLiteral("  This is an Example of a ToolTip"));
    for (ui::Label* step : w.lblSteps)
        EXPECT_FALSE(step->visible());
}

// This replaces the status text the fixture stored. The last character belongs to screen 0 and is
// now 0, so its notice is due, while the 1 in third place from the right still holds back screen
// 2.
TEST_F(StartupLoad, TheNoticeOfTheStartupScreenShowsOnceWhenNotRefused) {
    putRegistryValue("FeatureMessageStatus", "000100"); // screen 2 refused, screen 0 not
    startIn(photos.path());
    // The notice is modal and opens inside open(), which would not return until it closes. The
    // script that unloads it must therefore be in place first.
    ModalScript modal(forms);
    modal.then("frmNewFeatureNotice", [](ui::Form& f) { f.unload(); });
    open();
    EXPECT_EQ(modal.opened(), 1);
    EXPECT_EQ(context.state.NoticeScreen, 0);
}

// A No must leave the flags alone, and No is also the default button, so pressing Enter by mistake
// restores nothing. A Yes clears all six flags.
TEST_F(StartupLoad, TheMaintenancePromptRestoresEveryNotice) {
    putRegistryValue("FeatureMessageStatus", "111111");
    startIn(photos.path());
    StartupWindow& w = open();
    messages.answerNo();
    w.imgThumbNail->DblClick();
    EXPECT_EQ(context.state.NoticeDoNotShow[3], 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_FALSE(messages.boxes()[0].defaultYes);
    EXPECT_TRUE(messages.boxes()[0].text.startsWith(
        "You have selected a special maintenance command that allows you the opportunity to "
        "restore all the  \"New Release Notes Messages\"."));

    messages.answerYes();
    w.imgThumbNail->DblClick();
    for (int flag : context.state.NoticeDoNotShow)
        EXPECT_EQ(flag, 0);
    // The prompt changes only the flags in memory. They reach the registry with the next save,
    // which then writes six zeros over the stored "111111".
    SaveSettings(context, SaveCaller::StartupWindow);
    EXPECT_EQ(registryValue("FeatureMessageStatus"), QStringLiteral("000000"));
}

} // namespace
} // namespace ld::test
