// The count of ticked entries of a list with ticks, kept as ticks change: it matches a count of
// the entries after every kind of change, by code and by the user.
#include "ui_fixture.h"

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace ld::test {
namespace {

using ui::Kind;
using ui::spec;

class TickCount : public UiTest {
protected:
    TickCount()
        : form(forms, {spec(Kind::ListBox, "List1")
                           .at(120, 120, 3000, 3000)
                           .ticks()
                           .items({"a", "b", "c", "d", "e"})}) {
        form.showModeless();
        forms.settle();
        list = form.ctl<ui::ListBox>("List1");
    }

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
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            w->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, w);
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, box.center());
    }

    ProbeForm form;
    ui::ListBox* list = nullptr;
};

TEST_F(TickCount, FollowsEveryChange) {
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"ticks by code",
         [&] {
             list->setSelected(0, true);
             list->setSelected(2, true);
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
             list->setSelected(list->newIndex(), true);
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
        EXPECT_EQ(list->selCount(), counted());
    }
    EXPECT_EQ(list->selCount(), 3);
}

TEST_F(TickCount, ALoadStartsFromTheDesignAgain) {
    list->setSelected(1, true);
    ASSERT_EQ(list->selCount(), 1);
    form.unload();
    form.load();
    EXPECT_EQ(list->selCount(), 0);
    EXPECT_EQ(list->listCount(), 5);
}

} // namespace
} // namespace ld::test
