// Name entry: Enter in the new-name box (automatic case, the rename, the refresh or the kept
// name after a clash, the pointer), Enter in the prefix box, the focus step, the focus arrival
// in the new-name box, and "No Prefix".

#include "rename_fixture.h"

#include <QApplication>
#include <QTest>

namespace ld::test {
namespace {

using NameEntry = RenameFixture;

// Changes a box while SuppressEvents is up, so the effects of its Click handler stay out of the
// test. This also allows a pair such as chkCapsA and chkCaps1 to be ticked together, which the
// load does not leave standing. The flag is lowered at the end whatever it was before, so do not
// call this from within a stretch that needs it up.
void setQuietly(SharedState& s, ui::CheckBox* box, int value) {
    s.SuppressEvents = true;
    box->setValue(value);
    s.SuppressEvents = false;
}

TEST_F(NameEntry, EnterAppliesTheAutomaticCaseToTheName) {
    struct Case {
        int capsA;
        int caps1;
        QString typed;
        std::string file;
    };
    // Double blanks survive each rule. First-letter case changes only the start of each word, so
    // "mcDonald" becomes "McDonald" with its inner capital kept, and with both boxes ticked full
    // capitals win.
    const std::vector<Case> cases = {
        {0, 0, "my  summer trip", "added src/my  summer trip.jpg"},
        {1, 0, "my  winter trip", "added src/MY  WINTER TRIP.jpg"},
        {0, 1, "my  mcDonald farm", "added src/My  McDonald Farm.jpg"},
        {1, 1, "both on", "added src/BOTH ON.jpg"},
    };
    makePhotos({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    SharedState& s = context.state;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        setQuietly(s, w.chkCapsA, c.capsA);
        setQuietly(s, w.chkCaps1, c.caps1);
        // A renamed photo leaves the list, so row 0 is a different photo on each pass.
        show(0);
        // Has to be read before the rename takes this name off the list. The snapshot that follows
        // makes changes() report this pass alone.
        const std::string removed = "removed src/" + listed().front();
        snapshot();
        enterName(c.typed);
        EXPECT_EQ(changes(), sorted({c.file, removed}));
        EXPECT_FALSE(s.TextBusy);
    }
}

// With the refresh of the display: a folder of photos is named one after another, each Enter
// showing the next photo and proposing its name.
TEST_F(NameEntry, EachEnterNamesThePhotoAndShowsTheNext) {
    makePhotos({"IMG_1.JPG", "IMG_2.JPG", "IMG_3.JPG"});
    MainWindow& w = open(Newer, {"IMG_1.JPG", "IMG_2.JPG", "IMG_3.JPG"});
    SharedState& s = context.state;
    // Puts the first photo on display and its name in the box; from here on each Enter does the
    // same for the photo after it.
    w.RefreshMainDisplay();
    ASSERT_EQ(s.RenameSourcePath, src("IMG_1.JPG"));
    ASSERT_EQ(w.txtNewName->text(), "IMG_1");
    snapshot();

    enterName("Arrival");
    EXPECT_EQ(s.RenameSourcePath, src("IMG_2.JPG"));
    EXPECT_EQ(w.txtNewName->text(), "IMG_2");
    enterName("Harbour");
    EXPECT_EQ(w.txtNewName->text(), "IMG_3");
    enterName("Departure");

    // The extension is written in small letters, so IMG_1.JPG becomes Arrival.jpg.
    EXPECT_EQ(changes(),
              sorted({"added src/Arrival.jpg", "added src/Departure.jpg", "added src/Harbour.jpg",
                      "removed src/IMG_1.JPG", "removed src/IMG_2.JPG", "removed src/IMG_3.JPG"}));
    EXPECT_EQ(listed(), Names());
    EXPECT_FALSE(w.txtNewName->enabled()); // nothing left to name
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(NameEntry, ClashKeepsTheTypedNameAfterTheCaseRuleAndSkipsTheRefresh) {
    makePhotos({"a.jpg", "BEACH.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "BEACH.jpg"});
    SharedState& s = context.state;
    setQuietly(s, w.chkCapsA, 1);
    w.RefreshMainDisplay();
    snapshot();
    // Announced before Enter is pressed, since the message about the clash comes up during
    // enterName and has to be answered there.
    messages.expectOk();
    enterName("beach");
    // "beach" was put into capitals and then kept. Had the display been refreshed, the box would
    // show the photo's own name, "a", again.
    EXPECT_EQ(w.txtNewName->text(), "BEACH");
    // The mark of the refusal is already lowered by the time Enter has been handled, so it cannot
    // affect the next name.
    EXPECT_FALSE(s.DuplicateRefused);
    EXPECT_TRUE(w.fraDupes->visible());
    EXPECT_EQ(s.CurrentPhotoName, "a");
    EXPECT_EQ(changes(), Names());
}

// A blank name renames nothing; the refresh proposes the photo's name again, the search goes
// forward again and the pointer comes back.
TEST_F(NameEntry, BlankNameRefreshesAndRestoresThePointer) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Older, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    w.RefreshMainDisplay();
    // This pointer and the backward flag are set on purpose, so that the checks below see values
    // the Enter had to restore or reset.
    s.SavedMousePointer = ui::Pointer::Arrow;
    s.MovingBackwards = true;
    snapshot();
    enterName("   ");
    EXPECT_EQ(w.txtNewName->text(), "a");
    EXPECT_FALSE(s.MovingBackwards);
    EXPECT_EQ(w.mousePointer(), ui::Pointer::Arrow);
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(completed(), Names());
}

TEST_F(NameEntry, KeysOtherThanEnterAreLeftToTheBox) {
    makePhotos({"a.jpg"});
    MainWindow& w = open(Newer, {"a.jpg"});
    show(0);
    snapshot();
    // A letter, Backspace (8) and Escape (27).
    for (int key : {int('x'), 8, 27}) {
        // The handler takes the key by reference and could alter it, so it works on a copy that is
        // compared with the original afterwards.
        int k = key;
        w.txtNewName_KeyPress(k);
        EXPECT_EQ(k, key);
        int p = key;
        w.txtCommon_KeyPress(p);
        EXPECT_EQ(p, key);
    }
    EXPECT_EQ(w.txtNewName->text(), "a");
    EXPECT_EQ(changes(), Names());
}

// The user's Return and keypad Enter in the box itself.
TEST_F(NameEntry, ReturnTypedInTheBoxNamesThePhoto) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    w.RefreshMainDisplay();
    snapshot();
    QWidget* box = w.txtNewName->widget();
    box->setFocus();
    QTest::keyClicks(box, "Tower");
    QTest::keyClick(box, Qt::Key_Return);
    // Nothing clears the box first: the refresh after the first rename proposes "b", and the typed
    // letters must replace it. If the proposal were not selected, the file would not be called
    // Bridge.jpg.
    QTest::keyClicks(box, "Bridge");
    // Qt reports the keypad key as Key_Enter, not Key_Return, and both have to name the photo.
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(changes(), sorted({"added src/Tower.jpg", "added src/Bridge.jpg", "removed src/a.jpg",
                                 "removed src/b.jpg"}));
}

TEST_F(NameEntry, PrefixEnterAppliesTheCaseAndFocusesTheNameBox) {
    makePhotos({"a.jpg"});
    MainWindow& w = open(Newer, {"a.jpg"});
    SharedState& s = context.state;
    setQuietly(s, w.chkCaps1, 1);
    // Shown by hand because the option was not switched on through its box, and a hidden box could
    // not hold the focus later in this test.
    w.txtCommon->setVisible(true);
    w.txtNewName->setText("abc");
    w.txtCommon->setText("rome  trip ");
    int key = 13;
    w.txtCommon_KeyPress(key);
    EXPECT_EQ(w.txtCommon->text(), "Rome  Trip "); // neither trimmed nor tested for blanks
    EXPECT_EQ(key, 13);
    // The three letters of "abc" are selected, ready to be typed over.
    EXPECT_EQ(w.txtNewName->selStart(), 0);
    EXPECT_EQ(w.txtNewName->selLength(), 3);
    EXPECT_FALSE(s.TextBusy);

    // With the new-name box disabled the focus stays in the prefix box.
    setQuietly(s, w.chkCaps1, 0);
    setQuietly(s, w.chkCapsA, 1);
    w.txtNewName->setEnabled(false);
    // A widget reports hasFocus only in the active window, so without this the check two lines
    // down could fail for reasons unrelated to the prefix box.
    QApplication::setActiveWindow(w.widget());
    w.txtCommon->setFocus();
    ASSERT_TRUE(w.txtCommon->hasFocus());
    key = 13;
    w.txtCommon_KeyPress(key);
    EXPECT_EQ(w.txtCommon->text(), "ROME  TRIP ");
    EXPECT_TRUE(w.txtCommon->hasFocus());
}

TEST_F(NameEntry, FocusStepSelectsTheNameOrWaitsAtItsEnd) {
    makePhotos({"a.jpg"});
    MainWindow& w = open(Newer, {"a.jpg"});
    SharedState& s = context.state;
    struct Case {
        int append;
        bool enabled;
        int selStart;
        int selLength;
    };
    // "Harbor" has six letters: normally they are selected from 0 to 6, and in append mode the
    // cursor waits behind them at 6 with nothing selected.
    const std::vector<Case> cases = {
        {0, true, 0, 6}, {1, true, 6, 0}, {0, false, 2, 0}, // disabled: left as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.append);
        setQuietly(s, w.chkAppendToExisting, c.append);
        // The previous case may have left the box disabled, so it is enabled for the preparation
        // and gets the state of its own case just before the call.
        w.txtNewName->setEnabled(true);
        w.txtNewName->setText("Harbor");
        w.txtNewName->setSelStart(2);
        w.txtNewName->setEnabled(c.enabled);
        w.FocusNewNameBox();
        EXPECT_EQ(w.txtNewName->selStart(), c.selStart);
        EXPECT_EQ(w.txtNewName->selLength(), c.selLength);
    }
}

TEST_F(NameEntry, FocusArrivalAppliesThePrefixCaseAndKeepsTheHighlightOnTheWorkPointer) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg", "c.jpg"});
    SharedState& s = context.state;
    s.SuppressEvents = true;
    // Unticks the first photo without running the list's handler; the photo being worked on is
    // then set to row 2 by show.
    w.List1->setSelected(0, false);
    s.SuppressEvents = false;
    show(2);
    setQuietly(s, w.chkCapsA, 1);
    w.txtCommon->setText("paris");
    s.UseCommonTextOn = true;
    s.MovingBackwards = true;

    w.txtNewName_GotFocus();

    EXPECT_EQ(w.txtCommon->text(), "PARIS");
    // The highlight follows the photo being worked on, here "c" in row 2, and CurrentListIndex
    // agrees with it.
    EXPECT_EQ(w.List1->listIndex(), 2);
    EXPECT_EQ(s.CurrentListIndex, 2);
    // Moving the highlight must not leave events suppressed, or later clicks would go unheard.
    EXPECT_FALSE(s.SuppressEvents);
    EXPECT_FALSE(s.MovingBackwards);
    EXPECT_EQ(w.txtNewName->selStart(), 0);
    EXPECT_EQ(w.txtNewName->selLength(), 1);
}

TEST_F(NameEntry, FocusArrivalAfterASlideShowOnlyClearsItsFlag) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    show(1);
    // Works for one arrival only: the handler lowers it and leaves out the rest of its work, so
    // MovingBackwards, the cursor and the highlight stay as they are.
    s.SkipNewNameGotFocus = true;
    s.MovingBackwards = true;
    // The name "b" is one letter long, so the normal focus step would select it from 0 and move
    // this cursor.
    w.txtNewName->setSelStart(1);
    w.txtNewName_GotFocus();
    EXPECT_FALSE(s.SkipNewNameGotFocus);
    EXPECT_TRUE(s.MovingBackwards); // the list was not touched
    EXPECT_EQ(w.txtNewName->selStart(), 1);
    EXPECT_EQ(w.List1->listIndex(), 1);
}

TEST_F(NameEntry, FocusArrivalWithNothingTickedLeavesTheHighlight) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    show(1);
    s.SuppressEvents = true;
    w.List1->setSelected(0, false);
    w.List1->setSelected(1, false);
    w.List1->setListIndex(1);
    s.SuppressEvents = false;
    w.txtNewName_GotFocus();
    // With no ticked photo there is nothing to move the highlight to, so it stays in row 1, and
    // events are again left enabled.
    EXPECT_EQ(w.List1->listIndex(), 1);
    EXPECT_FALSE(s.SuppressEvents);
}

TEST_F(NameEntry, NoPrefixNamesWithoutThePrefixAndClearsItsFlag) {
    makePhotos({"a.jpg", "b.jpg", "Villa.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    w.txtCommon->setText("Rome");
    // With the prefix on, an ordinary Enter would put "Rome" into the new name; the button has to
    // leave it out for this one rename.
    s.UseCommonTextOn = true;
    show(0);
    snapshot();
    messages.expectOk(); // "Villa" is taken
    // Differs from Villa.jpg only in the case of its first letter, which still counts as taken.
    w.txtNewName->setText("villa");
    w.cmdBypassPrefix_Click();
    // Lowered after the refused name as well as after the successful one below; left up, it would
    // make later names lose their prefix too.
    EXPECT_FALSE(s.BypassPrefix);
    EXPECT_EQ(changes(), Names());
    w.txtNewName->setText("Garden");
    w.cmdBypassPrefix_Click();
    EXPECT_FALSE(s.BypassPrefix);
    EXPECT_EQ(changes(), sorted({"added src/Garden.jpg", "removed src/a.jpg"}));
}

} // namespace
} // namespace ld::test
