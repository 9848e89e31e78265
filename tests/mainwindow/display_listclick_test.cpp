// The photo list's click: a user's click chooses the photo (an untick lets the refresh choose
// the nearest ticked one), a change made by code only puts the highlight back on the work
// pointer, with its guards; the slide-show options; "Slide Show" refusing an empty choice.

#include "display_fixture.h"

#include "tests/support/ModalHook.h"

#include <QListWidget>
#include <QStyleOptionViewItem>
#include <QTest>

namespace ld::test {
namespace {

// Drives the photo list with real mouse presses and with changes made by code, and checks which
// photo the main window ends up on. The press helpers work out a point inside a row and send the
// click to the list's viewport, so the list's own mouse handling runs as it does for a user.
// Changes by code are made with SuppressEvents raised, which is what sets them apart from the
// user's. After either kind the tests compare the work pointer in the shared state, the list's
// highlight and the photo shown, which need not agree. The last tests cover the slide-show options
// and the flags around a show.
class ListClickTest : public DisplayFixture {
protected:
    QListWidget* list() const { return window->List1->listWidget(); }

    // The user clicks the entry's text.
    void clickEntry(int index) {
        // The centre moved 20 pixels right keeps the press on the text, clear of the tick box at
        // the row's left.
        const QPoint at = list()->visualItemRect(list()->item(index)).center() + QPoint(20, 0);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    }
    // The user clicks the entry's tick box.
    void clickTick(int index) {
        // The style is asked where it draws the tick box, so the press does not depend on a
        // theme's measurements. The row's rectangle is in viewport coordinates, and so is the box
        // that comes back.
        QStyleOptionViewItem option;
        option.initFrom(list());
        option.rect = list()->visualItemRect(list()->item(index));
        // Without this feature the style reserves no room for a tick box and there would be no
        // rectangle to click.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            list()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, box.center());
    }
};

// The digit in each name equals the entry's list index: names(4) gives p0.jpg to p3.jpg. The tests
// rely on this when they compare a photo name with an index.
QStringList names(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("p%1.jpg").arg(i);
    return out;
}

TEST_F(ListClickTest, ClickOnATickedEntryShowsIt) {
    makePhotos(names(4));
    MainWindow& w = open(Newer, names(4));
    clickEntry(2);
    const SharedState& s = context.state;
    EXPECT_EQ(s.CurrentListIndex, 2);
    EXPECT_EQ(w.List1->listIndex(), 2);
    EXPECT_EQ(s.CurrentPhotoName, "p2");
    EXPECT_EQ(w.txtNewName->text(), "p2");
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("p2.jpg"));
    EXPECT_NE(w.mousePointer(), ui::Pointer::Hourglass);
}

// Unticking entry 5 moves the pointer to 4, and the refresh shows the first ticked entry from
// there: downward normally, upward after a "Prev" step.
TEST_F(ListClickTest, UntickByTheUserLetsTheRefreshChoose) {
    struct Case {
        const char* what;
        std::vector<bool> ticks;
        bool afterPrev;
        int shown;
    };
    // In each case entry 5 starts ticked and loses its tick. With 0, 1, 2 and 6 left, the search
    // from 4 passes 5 and stops at 6, or going upward passes 3 and stops at 2. With only 1 left it
    // runs off the end after 6 and starts again at 0.
    const std::vector<Case> cases = {
        {"entry 4 ticked", {true, true, true, true, true, true, true}, false, 4},
        {"downward to 6", {true, true, true, false, false, true, true}, false, 6},
        {"wraps to the top", {false, true, false, false, false, true, false}, false, 1},
        {"upward after Prev", {true, true, true, false, false, true, true}, true, 2},
    };
    makePhotos(names(7));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new window over the same photos; open lists them again, takes new
        // hashes and sets opened again.
        window.reset();
        opened = false;
        MainWindow& w = open(Newer, names(7), c.ticks);
        // Raised only after open, so that the click's refresh is the one that meets it; that
        // refresh also has to leave it cleared.
        context.state.MovingBackwards = c.afterPrev;
        clickTick(5);
        EXPECT_FALSE(w.List1->selected(5));
        EXPECT_EQ(context.state.CurrentListIndex, c.shown);
        EXPECT_EQ(context.state.CurrentPhotoName, QStringLiteral("p%1").arg(c.shown));
        EXPECT_EQ(w.List1->listIndex(), c.shown);
        EXPECT_FALSE(context.state.MovingBackwards);
        EXPECT_FALSE(context.state.ListClickGuard);
    }
}

// No entry comes before 0, so the search starts at 0 itself, finds it unticked and shows 1.
TEST_F(ListClickTest, UntickingEntryZeroKeepsThePointerAtZero) {
    makePhotos(names(3));
    MainWindow& w = open(Older, names(3));
    clickTick(0);
    EXPECT_FALSE(w.List1->selected(0));
    EXPECT_EQ(context.state.CurrentListIndex, 1);
    EXPECT_EQ(context.state.CurrentPhotoName, "p1");
}

// Ticking by the user makes that photo the one shown.
TEST_F(ListClickTest, TickByTheUserShowsThatPhoto) {
    makePhotos(names(4));
    MainWindow& w = open(Newer, names(4), {true, false, false, false});
    clickTick(3);
    EXPECT_TRUE(w.List1->selected(3));
    EXPECT_EQ(context.state.CurrentPhotoName, "p3");
    // The first number counts ticks: entry 0 from the start and entry 3 from the click.
    EXPECT_EQ(w.lblMetrics->caption(), "2  Of  4  Picture(s) Selected");
    EXPECT_TRUE(w.cmdNext->enabled());
}

// A tick changed by code moves the highlight; the click handling puts it back on the work
// pointer and shows nothing new.
TEST_F(ListClickTest, TickByCodeOnlyPutsTheHighlightBack) {
    makePhotos(names(4));
    MainWindow& w = open(Newer, names(4));
    const QString shown = w.imgMainBox->sourcePath();
    tickByCode(3, false);
    EXPECT_FALSE(w.List1->selected(3));
    EXPECT_EQ(w.List1->listIndex(), 0);
    EXPECT_EQ(context.state.CurrentListIndex, 0);
    EXPECT_EQ(context.state.CurrentPhotoName, "p0");
    EXPECT_EQ(w.imgMainBox->sourcePath(), shown);
    EXPECT_FALSE(context.state.ListClickGuard);
    // Entry 2 is ticked already, so this sets the value it has; the highlight must still be at 0.
    tickByCode(2, true);
    EXPECT_EQ(w.List1->listIndex(), 0);
}

// With three photos the valid pointers are 0 to 2. Pointer 3 going forwards and 5 going backwards
// each bring a message and a reset to 0. Pointer 3 going backwards is accepted as one step past
// the end: it becomes 2 without a message, and the highlight stays at 1, where the code put it.
TEST_F(ListClickTest, CodeChangeWithThePointerPastTheEnd) {
    struct Case {
        const char* what;
        bool backwards;
        int pointer;
        QString message;
        int pointerAfter;
        int highlight;
    };
    const QString tail = " - Please Notify Support Staff Through Email or Phone";
    const std::vector<Case> cases = {
        {"forwards", false, 3, "Lumo Dexel Error:  LD004:  Where-At Discrepency" + tail, 0, 0},
        {"backwards", true, 5, "Lumo Dexel Error:  LD003:  Where-At Discrepency" + tail, 0, 0},
        {"backwards one past the end", true, 3, QString(), 2, 1},
    };
    makePhotos(names(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        opened = false;
        MainWindow& w = open(Newer, names(3));
        SharedState& s = context.state;
        s.SuppressEvents = true;
        // With a valid pointer the highlight returns to 0, so the same call further down is again
        // a real change of row.
        w.List1->setListIndex(1);
        s.SuppressEvents = false;
        ASSERT_EQ(w.List1->listIndex(), 0);
        // The answer is queued before the change because the message comes up while setListIndex
        // runs.
        if (!c.message.isEmpty())
            messages.expectOk(c.message);
        s.CurrentListIndex = c.pointer;
        s.MovingBackwards = c.backwards;
        s.SuppressEvents = true;
        w.List1->setListIndex(1);
        s.SuppressEvents = false;
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(s.CurrentListIndex, c.pointerAfter);
        EXPECT_EQ(w.List1->listIndex(), c.highlight);
        EXPECT_FALSE(s.MovingBackwards);
        EXPECT_FALSE(s.ListClickGuard);
        messages.clear();
    }
}

// The same change by code outside a show would put the highlight back on 0.
TEST_F(ListClickTest, SlideShowLeavesTheHighlightAlone) {
    makePhotos(names(3));
    MainWindow& w = open(Newer, names(3));
    SharedState& s = context.state;
    s.SlideShowMode = true;
    s.SuppressEvents = true;
    w.List1->setListIndex(2);
    s.SuppressEvents = false;
    EXPECT_EQ(w.List1->listIndex(), 2);
    EXPECT_EQ(s.CurrentListIndex, 0);
}

TEST_F(ListClickTest, WhileTheGridIsOpenClicksMoveThePointerOnly) {
    makePhotos(names(3));
    MainWindow& w = open(Newer, names(3));
    context.state.FilmStripOpen = true;
    clickEntry(2);
    EXPECT_EQ(context.state.CurrentListIndex, 2);
    EXPECT_EQ(context.state.CurrentPhotoName, "p0");
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("p0.jpg"));
}

TEST_F(ListClickTest, ViewOptions) {
    makePhotos(names(3));
    MainWindow& w = open(Newer, names(3));
    SharedState& s = context.state;
    ASSERT_TRUE(s.ViewSelectedOnly);
    // Both values are planted to differ from what the option must write, so a handler that did
    // nothing would fail.
    s.CurrentIndex = 2;
    s.PhotoCount = 1;
    w.optViewAll->setValue(true);
    EXPECT_FALSE(s.ViewSelectedOnly);
    EXPECT_EQ(s.PhotoCount, 3);
    EXPECT_EQ(s.CurrentIndex, -1);
    // Going back to the selected photos must keep this position, whereas choosing all photos
    // resets it to -1.
    s.CurrentIndex = 1;
    w.optViewSelected->setValue(true);
    EXPECT_TRUE(s.ViewSelectedOnly);
    EXPECT_EQ(s.PhotoCount, 3);
    EXPECT_EQ(s.CurrentIndex, 1);
}

TEST_F(ListClickTest, SlideShowOfSelectedPhotosNeedsATick) {
    makePhotos(names(2));
    MainWindow& w = open(Newer, names(2), {false, false});
    messages.expectOk("You selected the Slide Show option to only show SELECTED photos.  However, "
                      "there are no photos selected from the list. Either select photos or change "
                      "the Slide Show option to present ALL photos.");
    w.cmdSlideShow->click();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(context.state.SlideShowMode);
    EXPECT_FALSE(context.state.SkipNewNameGotFocus);
    EXPECT_EQ(context.state.SelectedPosition, -1);
}

// A show over all photos: the flags stand while the viewer is open and are cleared after it;
// the position caption is written from the show's position (its first photo, then stopped).
TEST_F(ListClickTest, SlideShowOfAllPhotosSetsAndClearsItsFlags) {
    makePhotos(names(3));
    MainWindow& w = open(Newer, names(3), {false, false, false});
    w.optViewAll->setValue(true);
    const SharedState& s = context.state;
    bool flagsWhileOpen = false;
    // The viewer is modal, so its script is set up before the click, which returns only once the
    // viewer has closed. The flags are read inside the script because they are down again by then.
    ModalScript modal(forms);
    modal.then("frmLargePicture", [&](ui::Form& viewer) {
        flagsWhileOpen = s.SlideShowMode && s.SlideShowRunning;
        viewer.ctl<ui::CommandButton>("cmdStop")->click();
    });
    w.cmdSlideShow->click();
    EXPECT_TRUE(flagsWhileOpen);
    EXPECT_FALSE(s.SlideShowMode);
    EXPECT_FALSE(s.SlideShowRunning);
    EXPECT_TRUE(s.SkipNewNameGotFocus);
    EXPECT_EQ(s.PhotoCount, 3);
    // The position counts from 0 and the caption from 1, so index 0 reads "1 of 3".
    EXPECT_EQ(s.CurrentIndex, 0);
    EXPECT_EQ(w.lblWhereAt->caption(), "1 of 3");
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
} // namespace ld::test
