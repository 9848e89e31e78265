// Stepping through the photos: the search for the next ticked photo in both directions with
// wrap-around, Next and Prev outside and inside a slide show, and UpdateNextPrevious.

#include "display_fixture.h"

#include "common/DisplayLogic.h"

#include <QFile>

namespace ld::test {
namespace {

// The returned function holds its own copy of the ticks, so it may outlive the vector it was made
// from. An index outside the list counts as not ticked; the range test has to come first, as the
// searches may start at -1 or past the end.
display::Ticked ticksOf(const std::vector<bool>& ticks) {
    return [ticks](int i) { return i >= 0 && i < int(ticks.size()) && ticks[std::size_t(i)]; };
}

// The photo on show and the view as the shared state holds them.
SharedState onShow(int photoCount, int index, int position, int selectedCount, bool selectedOnly) {
    // index is the place in the whole list and position the place among the ticked entries, both
    // from 0, with -1 before the first step of a show. Which of them leads depends on
    // selectedOnly.
    SharedState s;
    s.PhotoCount = photoCount;
    s.CurrentIndex = index;
    s.SelectedPosition = position;
    s.SelectedCount = selectedCount;
    s.ViewSelectedOnly = selectedOnly;
    return s;
}

// A forward search tests the entry at the pointer first, while a backward search starts one entry
// above it. Callers that want the next photo must therefore move the pointer on themselves before
// searching forwards.
TEST(TickSearch, BothDirectionsWrapAround) {
    struct Case {
        const char* what;
        std::vector<bool> ticks;
        int pointer;
        bool backwards;
        int found;
        // 1 when the entry was found before the end of the list, 2 when it took the wrap-around, 0
        // when nothing is ticked.
        int pass;
        // Where the first pass stopped, which is the found entry only when that pass found it.
        // Backwards from 2 with entry 3 ticked, the first pass tests 1 and 0 and stops at 0; the
        // second comes up from the bottom and finds 3.
        int pointerAfter;
    };
    const std::vector<Case> cases = {
        {"forwards from a ticked entry", {false, true, false, true, false}, 1, false, 1, 1, 1},
        {"forwards past the last tick wraps", {false, true, false, true, false}, 4, false, 1, 2, 4},
        {"forwards from past the end", {false, true, false, true, false}, 5, false, 1, 2, 5},
        {"backwards finds the entry above", {false, true, false, true, false}, 2, true, 1, 1, 1},
        {"backwards wraps to the bottom", {false, false, false, true, false}, 2, true, 3, 2, 0},
        {"forwards finds the next tick", {true, false, false, true, false}, 1, false, 3, 1, 3},
        {"nothing ticked", {false, false, false}, 1, false, -1, 0, 2},
        {"nothing ticked backwards", {false, false, false}, 1, true, -1, 0, 0},
        {"empty list", {}, 0, false, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const display::TickSearch r =
            display::searchTicked(ticksOf(c.ticks), int(c.ticks.size()), c.pointer, c.backwards);
        EXPECT_EQ(r.found, c.found);
        EXPECT_EQ(r.pass, c.pass);
        EXPECT_EQ(r.pointerAfter, c.pointerAfter);
    }
}

// Over all photos the index moves and the position is left as it was; over ticked photos both move
// together. Each step here finds a photo, so the give-up case has its own test below.
TEST(SlideStep, AllPhotosAndTickedPhotos) {
    struct Case {
        const char* what;
        std::vector<bool> ticks;
        int index, position, selectedCount;
        bool selectedOnly, forwards;
        int indexAfter, positionAfter;
    };
    // None of the twelve is ticked, so a show over all photos that looked at the ticks would find
    // nothing.
    const std::vector<bool> twelve(12, false);
    // Entries 2 and 5 are ticked, so position 0 means entry 2 and position 1 means entry 5. Next
    // from 5 passes 6 and 7, wraps, and stops at 2 with position 0.
    const std::vector<bool> twoOfEight = {false, false, true, false, false, true, false, false};
    const std::vector<Case> cases = {
        {"all: next from the last", twelve, 11, 7, 0, false, true, 0, 7},
        {"all: prev from the first", twelve, 0, 7, 0, false, false, 11, 7},
        {"all: first step of a show", twelve, -1, -1, 0, false, true, 0, -1},
        {"ticked: next wraps to 2", twoOfEight, 5, 1, 2, true, true, 2, 0},
        {"ticked: prev wraps to 5", twoOfEight, 2, 0, 2, true, false, 5, 1},
        {"ticked: first step of a show", twoOfEight, -1, -1, 2, true, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const display::SlideStep s = display::slideStep(
            onShow(int(c.ticks.size()), c.index, c.position, c.selectedCount, c.selectedOnly),
            ticksOf(c.ticks), c.forwards);
        EXPECT_TRUE(s.found);
        EXPECT_EQ(s.index, c.indexAfter);
        EXPECT_EQ(s.selectedPosition, c.positionAfter);
    }
}

// A show over ticked photos with none ticked gives up after one round instead of searching
// without end.
TEST(SlideStep, NoTickedEntryEndsTheSearch) {
    // Only found is checked: with no ticked entry there is no index or position to rely on.
    const display::SlideStep s =
        display::slideStep(onShow(3, 1, 0, 0, true), ticksOf({false, false, false}), true);
    EXPECT_FALSE(s.found);
}

// The name box's proposal after a step, a move or a delete: the space goes after the name only
// when typed names are appended and the space option is on.
TEST(ProposedName, ASpaceOnlyWhenAppendingWithTheSpaceOption) {
    // The same four option pairs as in the refresh tests, but on the bare function with no window,
    // so a failure here points to the rule and not to the name box.
    struct Case {
        bool append;
        bool space;
        const char* proposed;
    };
    for (const Case& c : {Case{false, false, "IMG_0001"}, Case{false, true, "IMG_0001"},
                          Case{true, false, "IMG_0001"}, Case{true, true, "IMG_0001 "}}) {
        SharedState s;
        s.CurrentPhotoName = QStringLiteral("IMG_0001");
        s.AppendToExistingOn = c.append;
        s.AddSpaceAfterPrefix = c.space;
        EXPECT_EQ(display::proposedName(s), QString::fromUtf8(c.proposed))
            << "append " << c.append << ", space " << c.space;
    }
}

using SteppingTest = DisplayFixture;

// The number in each name is the photo's list index, so the tests can build the expected name and
// path from the index alone.
const QStringList Five = {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"};

// Next and Prev through the window: the pointer they start from, the photo shown, and the
// highlight that follows it.
TEST_F(SteppingTest, NextAndPrevWrapAround) {
    struct Case {
        const char* what;
        std::vector<bool> ticks;
        // The entry the step starts from, which need not be ticked or be the photo on show.
        int pointer;
        bool next;
        int shown;
    };
    // Next starts its search one entry below the pointer: from 3 it tests 4, wraps and finds 1.
    // Prev from 0 has nothing above, so it goes to the bottom, tests 4 and finds 3. With a single
    // tick at the pointer, the search goes all the way round and comes back to 3.
    const std::vector<Case> cases = {
        {"next from 3 passes the end, wraps to 1", {false, true, false, true, false}, 3, true, 1},
        {"next from 1 finds 3", {false, true, false, true, false}, 1, true, 3},
        {"prev from 3 searches 2 then 1", {false, true, false, true, false}, 3, false, 1},
        {"prev from 0 goes to the last entry", {false, true, false, true, false}, 0, false, 3},
        {"prev from 1 wraps to the bottom", {false, true, false, false, true}, 1, false, 4},
        {"prev with the only tick above", {false, false, false, true, false}, 3, false, 3},
    };
    makePhotos(Five);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        opened = false;
        MainWindow& w = open(Newer, Five, c.ticks);
        SharedState& s = context.state;
        // Set after opening, since opening puts the pointer on a photo of its own.
        s.CurrentListIndex = c.pointer;
        (c.next ? w.cmdNext : w.cmdPrevious)->click();
        // Pointer, highlight, name, path, name box and picture are all checked, because a step has
        // to bring them to the same entry; a name left behind would rename the wrong file.
        EXPECT_EQ(s.CurrentListIndex, c.shown);
        EXPECT_EQ(w.List1->listIndex(), c.shown);
        EXPECT_EQ(s.CurrentPhotoName, QStringLiteral("p%1").arg(c.shown));
        EXPECT_EQ(s.CurrentPhotoPath, src(QStringLiteral("p%1.jpg").arg(c.shown)));
        EXPECT_EQ(w.txtNewName->text(), QStringLiteral("p%1").arg(c.shown));
        EXPECT_EQ(w.imgMainBox->sourcePath(), src(QStringLiteral("p%1.jpg").arg(c.shown)));
        // Both flags must be down after the step, or later clicks would be taken for changes made
        // by the program.
        EXPECT_FALSE(s.SuppressEvents);
        EXPECT_FALSE(s.ListClickGuard);
        EXPECT_EQ(messages.count(), 0);
    }
}

// Next runs through every ticked photo once and comes back to the first.
TEST_F(SteppingTest, NextVisitsEveryTickedPhotoInTurn) {
    makePhotos(Five);
    MainWindow& w = open(Older, Five, {true, false, true, true, false});
    QStringList seen;
    // The name is noted before the click, so four rounds record the starting photo and three
    // steps. The fourth click goes unrecorded and moves on to p2.
    for (int i = 0; i < 4; ++i) {
        seen << context.state.CurrentPhotoName;
        w.cmdNext->click();
    }
    EXPECT_EQ(seen, QStringList({"p0", "p2", "p3", "p0"}));
    QStringList back;
    // Starts at p2, where the last Next left it, and passes p0, wraps to p3 and returns to p2.
    for (int i = 0; i < 4; ++i) {
        back << context.state.CurrentPhotoName;
        w.cmdPrevious->click();
    }
    EXPECT_EQ(back, QStringList({"p2", "p0", "p3", "p2"}));
}

// The caret rules of a refresh must hold after a step too: "two" is selected whole when it is to
// be replaced, and the caret is at 3, or at 4 behind the space, when typing is to be appended.
TEST_F(SteppingTest, CaretAfterNextFollowsTheAppendOption) {
    struct Case {
        bool append;
        bool space;
        QString text;
        int selStart;
        QString selected;
    };
    const std::vector<Case> cases = {
        {false, false, "two", 0, "two"},
        {false, true, "two", 0, "two"},
        {true, false, "two", 3, ""},
        {true, true, "two ", 4, ""},
    };
    makePhotos({"one.jpg", "two.jpg"});
    MainWindow& w = open(Newer, {"one.jpg", "two.jpg"});
    SharedState& s = context.state;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + (c.append ? " append" : ""));
        s.SuppressEvents = true;
        w.chkAppendToExisting->setValue(c.append ? 1 : 0);
        s.SuppressEvents = false;
        s.AppendToExistingOn = c.append;
        s.AddSpaceAfterPrefix = c.space;
        // Put back to the first entry in each round. Left where it was, every second Next would
        // wrap to one.jpg and the expected text would be wrong.
        s.CurrentListIndex = 0;
        w.cmdNext->click();
        EXPECT_EQ(w.txtNewName->text(), c.text);
        EXPECT_EQ(w.txtNewName->selStart(), c.selStart);
        EXPECT_EQ(w.txtNewName->selText(), c.selected);
    }
}

TEST_F(SteppingTest, UpdateNextPreviousNeedsTwoTicks) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg", "c.jpg"}, {true, false, false});
    // Enabled by hand first, so that finding it off afterwards shows that UpdateNextPrevious
    // switches it off and does not merely leave it.
    w.cmdNext->setEnabled(true);
    w.UpdateNextPrevious();
    EXPECT_EQ(context.state.SelectedCount, 1);
    EXPECT_FALSE(w.cmdNext->enabled());
    EXPECT_FALSE(w.cmdPrevious->enabled());
    // Entry 2 joins entry 0, which makes the two ticks that stepping needs.
    tickByCode(2, true);
    w.UpdateNextPrevious();
    EXPECT_EQ(context.state.SelectedCount, 2);
    EXPECT_TRUE(w.cmdNext->enabled());
    EXPECT_TRUE(w.cmdPrevious->enabled());
}

// In a slide show the commands step the show's position, never the work pointer, and load the
// picture themselves.
TEST_F(SteppingTest, SlideShowStepOverAllPhotos) {
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral("s%1.jpg").arg(i);
    makePhotos(twelve);
    MainWindow& w = open(Newer, twelve);
    SharedState& s = context.state;
    s.SlideShowMode = true;
    s.ViewSelectedOnly = false;
    s.PhotoCount = 12;
    // The show stands on the last photo, so Next has to wrap from 11 to 0. The work pointer gets
    // the unrelated value 4, which must still be there after both steps.
    s.CurrentIndex = 11;
    s.CurrentListIndex = 4;
    w.cmdNext->click();
    EXPECT_EQ(s.CurrentIndex, 0);
    // The caption counts from 1 and the index from 0: index 0 reads "1 of 12" and index 11 reads
    // "12 of 12".
    EXPECT_EQ(w.lblWhereAt->caption(), "1 of 12");
    EXPECT_EQ(w.List1->listIndex(), 0);
    EXPECT_EQ(s.CurrentPhotoPath, src("s0.jpg"));
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("s0.jpg"));
    w.cmdPrevious->click();
    EXPECT_EQ(s.CurrentIndex, 11);
    EXPECT_EQ(w.lblWhereAt->caption(), "12 of 12");
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("s11.jpg"));
    EXPECT_EQ(s.CurrentListIndex, 4);
    EXPECT_FALSE(s.SuppressEvents);
    // The waiting pointer must not be left on once a step is done.
    EXPECT_NE(w.mousePointer(), ui::Pointer::Hourglass);
    // A step writes the caption but does not make the label visible.
    EXPECT_FALSE(w.lblWhereAt->visible());
}

TEST_F(SteppingTest, SlideShowStepOverTickedPhotos) {
    QStringList eight;
    for (int i = 0; i < 8; ++i)
        eight << QStringLiteral("s%1.jpg").arg(i);
    makePhotos(eight);
    MainWindow& w = open(Older, eight, {false, false, true, false, false, true, false, false});
    SharedState& s = context.state;
    s.SlideShowMode = true;
    s.ViewSelectedOnly = true;
    s.PhotoCount = 8;
    s.SelectedCount = 2;
    // Index and position have to agree: entry 5 is the second ticked one, so its position is 1.
    s.CurrentIndex = 5;
    s.SelectedPosition = 1;
    w.cmdNext->click();
    EXPECT_EQ(s.CurrentIndex, 2);
    EXPECT_EQ(s.SelectedPosition, 0);
    // Over ticked photos the caption counts the ticked ones, not the list: entry 2 of eight is "1
    // of 2".
    EXPECT_EQ(w.lblWhereAt->caption(), "1 of 2");
    EXPECT_EQ(w.imgMainPicture->picturePath(), src("s2.jpg"));
    // The name box follows the show as well, although the work pointer does not.
    EXPECT_EQ(w.txtNewName->text(), "s2");
}

// A photo removed while a show runs is shown as an invalid picture; nothing ends the program.
TEST_F(SteppingTest, SlideShowStepOverAMissingPhoto) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    before.erase("src/b.jpg");
    ASSERT_TRUE(QFile::remove(src("b.jpg")));
    SharedState& s = context.state;
    s.SlideShowMode = true;
    s.ViewSelectedOnly = false;
    s.PhotoCount = 2;
    s.CurrentIndex = 0;
    // Any number of plain messages may come up here, so which ones did is checked at the end and
    // not scripted beforehand.
    messages.allowUnscriptedOk(true); // the size probe's own message
    w.cmdNext->click();
    EXPECT_TRUE(w.lblInvalidPicture->visible());
    EXPECT_EQ(s.CurrentPhotoName, "b");
    EXPECT_FALSE(s.SuppressEvents);
    // LD009 is the refresh's own failure report. Outside a show a missing photo brings it up;
    // inside one the step loads the picture itself and shows the invalid label in its place.
    for (const auto& box : messages.boxes())
        EXPECT_FALSE(box.text.contains("LD009"));
}

} // namespace
} // namespace ld::test
