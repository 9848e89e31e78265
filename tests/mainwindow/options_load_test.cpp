// The option boxes set by code when the main window loads: each box given a value other than
// its design value runs its handler, which leaves the live state and the option's controls as
// a user's click would.

#include "load_fixture.h"

#include <functional>
#include <vector>

namespace ld::test {
namespace {

// Checks what the stored option digits do when the main window loads. A table pairs a function
// that writes digits into the shared state with one that inspects the live flags and the controls
// afterwards. The test walks the table once for each layout: it sets a common baseline, lets the
// case override it, loads the window and then checks. Digits must be written before the load, and
// both window and state are renewed between cases so that no case inherits another's options.
struct LoadedOption {
    const char* what;
    std::function<void(SharedState&)> digits;
    std::function<void(const SharedState&, const MainWindow&)> check;
};

const std::vector<LoadedOption>& loadedOptions() {
    // Built on the first call and shared by both layouts' runs. The lambdas capture nothing and
    // get state and window as arguments, so the same table can be replayed.
    static const std::vector<LoadedOption> cases = {
        {"express print on", [](SharedState& s) { s.OptExpressPrint = 1; },
         [](const SharedState&, const MainWindow& w) { EXPECT_EQ(w.chkExpressPrint->value(), 1); }},
        {"keep a copy: ticked, then unticked", [](SharedState& s) { s.OptKeepOriginal = 1; },
         [](const SharedState& s, const MainWindow& w) {
             // The stored 1 does not survive the load: box and flag end off, and the captions are
             // those of a move, not a copy.
             EXPECT_EQ(w.chkKeepOriginal->value(), 0);
             EXPECT_FALSE(s.KeepOriginalOn);
             EXPECT_FALSE(w.lblCopy->visible());
             EXPECT_EQ(w.cmdMoveSelected->caption(), "Move Selected");
             EXPECT_EQ(w.lblProgress->caption(), "Bulk Move in Progress");
         }},
        {"display date on",
         [](SharedState& s) {
             s.OptShowDate = 1;
             // The baseline has set this digit to 1, so it is cleared here to leave the date box
             // as the one stored as on.
             s.OptShowDateTime = 0;
         },
         [](const SharedState&, const MainWindow& w) {
             EXPECT_EQ(w.chkShowDate->value(), 1);
             EXPECT_EQ(w.chkShowDateTime->value(), 0); // unticked by the date box's handler
         }},
        {"date and time off", [](SharedState& s) { s.OptShowDateTime = 0; },
         [](const SharedState&, const MainWindow& w) {
             EXPECT_EQ(w.chkShowDateTime->value(), 0);
             EXPECT_EQ(w.chkShowDate->value(), 0);
             EXPECT_EQ(w.lblDateTime->caption(), "");
         }},
        {"automatic names on", [](SharedState& s) { s.OptAutoAssign = 1; },
         [](const SharedState& s, const MainWindow& w) {
             EXPECT_TRUE(s.AutoAssignOn);
             EXPECT_TRUE(w.fraAutoAssign->visible());
             EXPECT_FALSE(w.lblAAmetrics->visible()); // the list is still empty
             EXPECT_EQ(w.lblWIP->caption(), "Available Photos");
             EXPECT_FALSE(w.chkShowDate->enabled());
             EXPECT_FALSE(w.chkShowDateTime->enabled());
             EXPECT_FALSE(w.cmdMoveSelected->visible());
             // Tested by enabled(), not visible(), because the older layout keeps Print hidden
             // even when it is enabled.
             EXPECT_FALSE(w.cmdPrint->enabled());
             EXPECT_EQ(w.lblStartAt->caption(), "Auto Sequence Start:  001");
         }},
        {"tips off", [](SharedState& s) { s.OptSetToolTips = 0; },
         [](const SharedState& s, const MainWindow& w) {
             EXPECT_FALSE(s.ToolTipsOn);
             EXPECT_EQ(w.cmdNext->toolTipText(), "");
         }},
        {"single-line film strip off", [](SharedState& s) { s.OptThumbNailMode = 0; },
         [](const SharedState& s, const MainWindow&) { EXPECT_FALSE(s.SingleLineFilmStrip); }},
        {"first letter caps off", [](SharedState& s) { s.OptCaps1 = 0; },
         [](const SharedState&, const MainWindow& w) { EXPECT_EQ(w.chkCaps1->value(), 0); }},
        {"all upper case on", [](SharedState& s) { s.OptCapsA = 1; },
         [](const SharedState&, const MainWindow& w) {
             // Both case digits are 1 here, the first-letter one from the baseline, so the load
             // has to settle on one box: upper case ends at 1, first letter at 0.
             EXPECT_EQ(w.chkCapsA->value(), 1);
             EXPECT_EQ(w.chkCaps1->value(), 0); // unticked by the upper-case box's handler
         }},
        {"append on", [](SharedState& s) { s.OptAppendToExisting = 1; },
         [](const SharedState& s, const MainWindow&) { EXPECT_TRUE(s.AppendToExistingOn); }},
        {"show new name off", [](SharedState& s) { s.OptShowNewName = 0; },
         [](const SharedState&, const MainWindow& w) { EXPECT_EQ(w.chkShowNewName->value(), 0); }},
        {"common prefix on", [](SharedState& s) { s.OptUseCommonText = 1; },
         [](const SharedState& s, const MainWindow& w) {
             EXPECT_TRUE(s.UseCommonTextOn);
             EXPECT_TRUE(w.txtCommon->visible());
             EXPECT_TRUE(w.lblCommon->visible());
             EXPECT_TRUE(w.cmdBypassPrefix->visible());
             EXPECT_TRUE(w.lblPrefixOnMessage->visible());
             EXPECT_TRUE(w.lblPRFX->visible());
         }},
        {"space off", [](SharedState& s) { s.OptSpace = 0; },
         [](const SharedState& s, const MainWindow&) { EXPECT_FALSE(s.AddSpaceAfterPrefix); }},
        {"space on", [](SharedState& s) { s.OptSpace = 1; },
         [](const SharedState& s, const MainWindow&) { EXPECT_TRUE(s.AddSpaceAfterPrefix); }},
        {"always save with an album",
         [](SharedState& s) {
             s.OptAlwaysSaveNames = 1;
             s.AlbumFolders[1] = QStringLiteral("/somewhere/");
         },
         [](const SharedState&, const MainWindow& w) {
             EXPECT_EQ(w.chkAlwaysSaveNames->value(), 1);
             EXPECT_EQ(w.chkSaveNames->value(), 0);
             // With names always saved, the separate save box must end both unticked and disabled.
             EXPECT_FALSE(w.chkSaveNames->enabled());
         }},
    };
    return cases;
}

class OptionsAtLoad : public MainWindowFixture, public ::testing::WithParamInterface<QString> {};

TEST_P(OptionsAtLoad, EachBoxSetByCodeRunsItsHandler) {
    for (const LoadedOption& c : loadedOptions()) {
        SCOPED_TRACE(c.what);
        SharedState& s = context.state;
        // The digits of the design values, so that only this case's box changes.
        s.OptShowDateTime = s.OptSetToolTips = s.OptThumbNailMode = s.OptCaps1 = s.OptShowNewName =
            s.OptSpace = 1;
        // Runs after the baseline so that the case wins: "space off" turns the baseline's 1 into
        // 0, while "space on" writes the same 1 again.
        c.digits(s);
        MainWindow& w = load(GetParam());
        c.check(s, w);
        EXPECT_FALSE(s.SuppressEvents);
        // The window goes before the state it was loaded from is renewed; w must not be used after
        // this.
        window.reset();
        freshState();
    }
}

// No name generator is given, so the results are numbered: 0 is Newer, 1 is Older. Each loads the
// window 15 times, once per case.
INSTANTIATE_TEST_SUITE_P(Layouts, OptionsAtLoad, ::testing::Values(Newer, Older));

} // namespace
} // namespace ld::test
