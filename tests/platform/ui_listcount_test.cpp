// The count of ticked entries of a list with ticks, kept as ticks change: it matches a count of
// the entries after every kind of change, by code and by the user; and ticking every entry at
// once.
#include "ui_fixture.h"

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace ld::test {
namespace {

using ui::Kind;
using ui::spec;

// Holds one list with ticks and one without on a shown form. The tests change the list by code or
// by real mouse and key events and compare its kept tick count with one taken entry by entry.
class TickCount : public UiTest {
protected:
    TickCount()
        : form(forms, {spec(Kind::ListBox, "List1")
                           .at(120, 120, 3000, 3000)
                           .ticks()
                           .items({"a", "b", "c", "d", "e"}),
                       spec(Kind::ListBox, "lstPlain")
                           .at(3240, 120, 2000, 3000)
                           .items({"a", "b", "c"})}) {
        // The mouse clicks need rows with real places, so the form is shown and settled before a
        // test starts.
        form.showModeless();
        forms.settle();
        list = form.ctl<ui::ListBox>("List1");
    }

    // The highlighted entry at each Click the list raises.
    void recordClicks() {
        // Clicks raised during a test's setup are dropped, so call this after the setup and just
        // before the step to be watched.
        clicks.clear();
        list->Click = [this] { clicks.push_back(list->listIndex()); };
    }

    // Asks each entry anew and never uses selCount, so it can show when the kept count has
    // drifted.
    int counted() const {
        int n = 0;
        for (int i = 0; i < list->listCount(); ++i)
            n += list->selected(i) ? 1 : 0;
        return n;
    }

    void userTicks(int row) {
        QListWidget* w = list->listWidget();
        QStyleOptionViewItem option;
        option.initFrom(w);
        option.rect = w->visualItemRect(w->item(row));
        // The style gives a place to the tick box only for a row that is said to have one.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            w->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, w);
        // The click lands in the tick box and not on the text, where it would only highlight the
        // entry.
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, box.center());
    }

    ProbeForm form;
    ui::ListBox* list = nullptr;
    std::vector<int> clicks;
};

TEST_F(TickCount, FollowsEveryChange) {
    // The steps build on each other and must keep their order. The ticks run: a and c, c, c and d,
    // d, d and e, e after d is removed, e again, e and f, then g as well, none, and at last x, y
    // and z.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"ticks by code",
         [&] {
             list->setSelected(0, true);
             list->setSelected(2, true);
             // Ticking a ticked entry must not count it twice.
             list->setSelected(2, true);
         }},
        {"untick by code", [&] { list->setSelected(0, false); }},
        {"user ticks", [&] { userTicks(3); }},
        {"user unticks", [&] { userTicks(2); }},
        {"space on the highlighted entry",
         [&] {
             list->setListIndex(4);
             list->listWidget()->setFocus();
             QTest::keyClick(list->listWidget(), Qt::Key_Space);
         }},
        {"ticked entry removed", [&] { list->removeItem(3); }},
        {"unticked entry removed", [&] { list->removeItem(0); }},
        {"entries added",
         [&] {
             list->addItem("f");
             // newIndex gives the place of the entry just added, so the tick goes to the new one.
             list->setSelected(list->newIndex(), true);
             // An entry put in front shifts the ticked ones down a row, and the count must not
             // change.
             list->addItem("g", 0);
         }},
        {"Qt's own item change", [&] { list->listWidget()->item(0)->setCheckState(Qt::Checked); }},
        {"cleared", [&] { list->clear(); }},
        {"filled again",
         [&] {
             for (const char* name : {"x", "y", "z"}) {
                 list->addItem(name);
                 list->setSelected(list->newIndex(), true);
             }
         }},
    };
    EXPECT_EQ(list->selCount(), 0);
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        // Checked after each step, so a failure names the kind of change that broke the count.
        EXPECT_EQ(list->selCount(), counted());
    }
    // Guards against both counts being wrong in the same way at the end.
    EXPECT_EQ(list->selCount(), 3);
}

TEST_F(TickCount, ALoadStartsFromTheDesignAgain) {
    // The design has no ticked entry, so after the reload the kept count must go back to 0 along
    // with the ticks.
    list->setSelected(1, true);
    ASSERT_EQ(list->selCount(), 1);
    form.unload();
    form.load();
    EXPECT_EQ(list->selCount(), 0);
    EXPECT_EQ(list->listCount(), 5);
}

// Ticking an entry moves the highlight to it, and a moved highlight raises Click. Ticking all at
// once raises that Click only for the first and the last entry. With entry 0 highlighted already
// its tick moves nothing, so only 4 is reported; with entry 4 highlighted the highlight goes to 0
// and back, so both are.
TEST_F(TickCount, TickingEveryEntryTicksTheFirstAndTheLastAsOneTickDoes) {
    struct Case {
        const char* what;
        int highlight;
        bool ticked;
        bool on;
        std::vector<int> clicksAt;
    };
    const std::vector<Case> cases = {
        {"no entry highlighted", -1, false, true, {0, 4}},
        {"the first highlighted", 0, false, true, {4}},
        {"one between highlighted", 2, false, true, {0, 4}},
        {"the last highlighted", 4, false, true, {0, 4}},
        {"every entry ticked already", -1, true, true, {0, 4}},
        {"every tick taken off", 3, true, false, {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes off the last case's recorder while the ticks and the highlight are set up.
        list->Click = nullptr;
        for (int i = 0; i < list->listCount(); ++i)
            list->setSelected(i, c.ticked);
        // Must follow the ticks above, which move the highlight themselves.
        list->setListIndex(c.highlight);
        recordClicks();
        list->setAllTicked(c.on);
        EXPECT_EQ(clicks, c.clicksAt);
        for (int i = 0; i < list->listCount(); ++i)
            EXPECT_EQ(list->selected(i), c.on) << "entry " << i;
        EXPECT_EQ(list->selCount(), c.on ? 5 : 0);
        EXPECT_EQ(list->selCount(), counted());
        // The highlight ends on the last entry wherever it began, for ticking and unticking alike.
        EXPECT_EQ(list->listIndex(), 4);
    }
}

// The main window's click, with its events suppressed, puts the highlight back on its work
// pointer: ticking every entry at once leaves the list as ticking each in turn does.
TEST_F(TickCount, TickingEveryEntryEndsAsTickingEachInTurn) {
    struct End {
        int highlight;
        int ticked;
    };
    bool inClick = false;
    int workPointer = 0;
    list->Click = [&] {
        // Moving the highlight raises Click again, so without this guard the handler would call
        // itself.
        if (inClick)
            return;
        inClick = true;
        list->setListIndex(workPointer);
        inClick = false;
    };
    const auto run = [&](int start, int pointer, const std::function<void()>& ticks) {
        for (int i = 0; i < list->listCount(); ++i)
            list->setSelected(i, false);
        list->setListIndex(start);
        workPointer = pointer;
        ticks();
        return End{list->listIndex(), list->selCount()};
    };
    for (int start : {-1, 0, 2, 4}) {
        for (int pointer : {-1, 0, 3, 4}) {
            SCOPED_TRACE(testing::Message() << "highlight " << start << ", pointer " << pointer);
            // Ticking one by one is the measure here: whatever highlight it ends with, the single
            // call must end with too.
            const End inTurn = run(start, pointer, [&] {
                for (int i = 0; i < list->listCount(); ++i)
                    list->setSelected(i, true);
            });
            const End atOnce = run(start, pointer, [&] { list->setAllTicked(true); });
            EXPECT_EQ(atOnce.highlight, inTurn.highlight);
            EXPECT_EQ(atOnce.ticked, 5);
            EXPECT_EQ(inTurn.ticked, 5);
        }
    }
}

TEST_F(TickCount, TickingEveryEntryOfAShortOrPlainList) {
    auto* plain = form.ctl<ui::ListBox>("lstPlain");
    std::vector<int> plainClicks;
    plain->Click = [&] { plainClicks.push_back(plain->listIndex()); };
    plain->setAllTicked(true);
    EXPECT_TRUE(plainClicks.empty());
    EXPECT_EQ(plain->listIndex(), -1) << "a plain list has no ticks to set";
    // In Qt an item with a valid check state is drawn with a tick box, so the role must stay unset
    // and not merely unchecked.
    for (int i = 0; i < plain->listCount(); ++i)
        EXPECT_FALSE(plain->listWidget()->item(i)->data(Qt::CheckStateRole).isValid());

    list->clear();
    recordClicks();
    list->setAllTicked(true);
    EXPECT_TRUE(clicks.empty()) << "an empty list raises nothing";
    list->addItem("only");
    list->setAllTicked(true);
    // The only entry is both first and last, yet it raises one Click and not two.
    EXPECT_EQ(clicks, std::vector<int>{0});
    EXPECT_TRUE(list->selected(0));
    EXPECT_EQ(list->selCount(), 1);
}

// The Click at entry 0 cuts the list from five entries to three, so the last entry is 2 when its
// turn comes. A last row worked out before that Click would be 4 and no longer exist.
TEST_F(TickCount, TickingEveryEntryFollowsAClickThatShortensTheList) {
    list->Click = [&] {
        clicks.push_back(list->listIndex());
        if (list->listCount() == 5) {
            // The higher entry goes first, since removing 3 would move entry 4 into its place.
            list->removeItem(4);
            list->removeItem(3);
        }
    };
    list->setAllTicked(true);
    EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
    ASSERT_EQ(list->listCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(list->selected(i)) << "entry " << i;
    EXPECT_EQ(list->selCount(), 3);
}

} // namespace
} // namespace ld::test
