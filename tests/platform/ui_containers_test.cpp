// Containers and drawn controls: tab control, toolbar, picture box, shape, line, timer.
#include "ui_fixture.h"

#include <gtest/gtest-spi.h>

#include <QTabBar>
#include <QToolButton>

namespace ld::test {
namespace {

using ui::Kind;
using ui::spec;

// Builds small forms from control specs and checks where the resulting Qt widgets land, what they
// draw and which events they raise. Positions are given in twips, 15 to a pixel, so the expected
// pixel values are the designed ones divided by 15. Layout and visibility are checked on the shown
// widgets, while events are counted by handlers attached after the form is loaded. The last two
// tests cover the program's end and the fixture's treatment of a modal form without a script.
TEST_F(UiTest, TabChildrenArePlacedOnTheirPageRelativeToTheTabControl) {
    ProbeForm f(
        forms,
        {spec(Kind::TabControl, "sstabData")
             .at(120, 120, 6000, 3375)
             .items({"Camera Settings", "General Information", "Kitchen Sink"}),
         spec(Kind::Label, "lblA").caption("A").at(240, 720, 1200, 255).in("sstabData").onTab(0),
         spec(Kind::ListBox, "lstEXIF").at(720, 720, 3000, 2010).in("sstabData").onTab(2)});
    f.showModeless();
    auto* tab = f.ctl<ui::TabControl>("sstabData");
    auto* label = f.ctl<ui::Label>("lblA");
    auto* list = f.ctl<ui::ListBox>("lstEXIF");
    EXPECT_EQ(tab->tabs(), 3);
    EXPECT_EQ(tab->tab(), 0);
    EXPECT_EQ(tab->tabCaption(2), "Kitchen Sink");
    // The label was placed at 240, 720 twips, measured from the tab control and not from the page
    // inside it: 240 / 15 = 16 and 720 / 15 = 48.
    EXPECT_EQ(label->widget()->mapTo(tab->widget(), QPoint(0, 0)), QPoint(16, 48));
    EXPECT_TRUE(label->widget()->isVisible());
    EXPECT_FALSE(list->widget()->isVisible());

    Counter clicks;
    tab->Click = clicks.fn();
    tab->setTab(2);
    EXPECT_EQ(clicks.n, 1);
    EXPECT_EQ(tab->previousTab(), 0);
    EXPECT_TRUE(list->widget()->isVisible());
    EXPECT_FALSE(label->widget()->isVisible());
    // Choosing the tab that is already in front is no change, so the count stays at 1.
    tab->setTab(2);
    EXPECT_EQ(clicks.n, 1);
    auto* bar = tab->widget()->findChild<QTabBar*>();
    // A user's click on the real tab bar must take the same path as setTab(): one Click, and the
    // previous tab updated from 0 to 2.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tab->tab(), 1);
    EXPECT_EQ(tab->previousTab(), 2);
    EXPECT_EQ(clicks.n, 2);
    f.unload();
    // The wrapper pointers stay usable across unload and load. Going back from tab 1 to tab 0 is
    // part of loading and raises no Click.
    f.load();
    EXPECT_EQ(tab->tab(), 0) << "each load starts on the designed tab";
    EXPECT_EQ(clicks.n, 2);
}

TEST_F(UiTest, ToolbarButtonsRaiseButtonClickWithTheirKey) {
    ProbeForm f(forms,
                {spec(Kind::Toolbar, "tbToolBar")
                     .at(0, 0, 0, 540)
                     .buttons({"Back", "Forward", "Stop", "Refresh"},
                              {"Back", "Forward", "Stop", "Refresh"}),
                 spec(Kind::CommandButton, "cmdReturn")
                     .caption("Return to Lumo Dexel")
                     .at(1920, 75, 2175, 375)
                     .in("tbToolBar"),
                 spec(Kind::PictureBox, "picAddress").at(0, 0, 100, 675).dock(ui::Dock::Top)});
    f.showModeless();
    auto* bar = f.ctl<ui::Toolbar>("tbToolBar");
    QStringList keys;
    bar->ButtonClick = [&keys](const QString& k) { keys << k; };
    ASSERT_EQ(bar->buttonCount(), 4);
    EXPECT_EQ(bar->buttonKey(2), "Stop");
    const auto buttons = bar->widget()->findChildren<QToolButton*>();
    // Index 1 is Forward, which relies on the tool buttons being created in the order of the spec
    // and on no other tool button in the bar.
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    bar->pressButton("Refresh");
    bar->setButtonEnabled("Back", false);
    // Pressing a disabled button from code raises nothing, so Back is missing from the keys below.
    bar->pressButton("Back");
    EXPECT_EQ(keys, QStringList({"Forward", "Refresh"}));
    // The spec gives a width of 0; docking replaces it with the width of the form.
    EXPECT_EQ(bar->widget()->width(), f.widget()->width()) << "docked to the top";
    // The toolbar is 540 twips high, and 540 / 15 = 36 pixels.
    EXPECT_EQ(f.ctl<ui::PictureBox>("picAddress")->widget()->y(), 36)
        << "stacked below the toolbar";
    EXPECT_EQ(f.ctl<ui::CommandButton>("cmdReturn")->widget()->parentWidget(), bar->widget());
}

TEST_F(UiTest, DockedBoxesFollowAChangedHeight) {
    ProbeForm f(forms, {spec(Kind::PictureBox, "pbTop").at(0, 0, 100, 600).dock(ui::Dock::Top),
                        spec(Kind::PictureBox, "pbNext").at(0, 0, 100, 300).dock(ui::Dock::Top)});
    f.showModeless();
    auto* top = f.ctl<ui::PictureBox>("pbTop");
    auto* next = f.ctl<ui::PictureBox>("pbNext");
    EXPECT_EQ(next->widget()->y(), 40);
    // Changing one docked box must lay out those below it at once: the second moves from 600 / 15
    // = 40 to 900 / 15 = 60 pixels, with no settle in between.
    top->setHeight(900);
    EXPECT_EQ(next->widget()->y(), 60);
    // The twips position follows the layout too, and no longer reports the designed 0.
    EXPECT_DOUBLE_EQ(next->top(), 900);
}

TEST_F(UiTest, ShapeBorderStyleDrawsOrHidesTheFrame) {
    ProbeForm f(forms,
                {spec(Kind::Shape, "shpBox").at(150, 150, 1215, 855).border(0).borderWidth(2)});
    // A white form behind the shape keeps the black frame distinguishable from the background.
    f.setBackColor(Qt::white);
    f.showModeless();
    auto* shape = f.ctl<ui::Shape>("shpBox");
    const QImage off = shape->widget()->grab().toImage();
    EXPECT_NE(off.pixelColor(0, 0), QColor(Qt::black));
    shape->setBorderStyle(1);
    EXPECT_EQ(shape->borderStyle(), 1);
    const QImage on = shape->widget()->grab().toImage();
    EXPECT_EQ(on.pixelColor(0, 0), QColor(Qt::black));
    // Black at both 0,0 and 1,1 confirms the border width of 2, and the centre pixel below shows
    // that only the frame is drawn, not a filled box.
    EXPECT_EQ(on.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_NE(on.pixelColor(on.width() / 2, on.height() / 2), QColor(Qt::black));
    // Mouse events pass through the shape to whatever lies beneath it.
    EXPECT_TRUE(shape->widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(UiTest, LineKeepsItsEndsAndScales) {
    // For a line the four numbers are its two end points, not a position and a size: 3120 is the
    // second x, and equal y values make it horizontal.
    ProbeForm f(forms, {spec(Kind::Line, "Line1").at(0, 2520, 3120, 2520).border(3)});
    auto* line = f.ctl<ui::Line>("Line1");
    EXPECT_DOUBLE_EQ(line->x1(), 0);
    EXPECT_DOUBLE_EQ(line->y1(), 2520);
    EXPECT_DOUBLE_EQ(line->x2(), 3120);
    EXPECT_DOUBLE_EQ(line->y2(), 2520);
    EXPECT_EQ(line->typeName(), "Line");
    line->setEnds(100, 200, 300, 400);
    // Scaling reads each end and writes it back: 100 * 1.28 = 128 and 200 * 1.28 = 256, while the
    // second end stays at 300, 400.
    line->setX1(line->x1() * 1.28);
    line->setY1(line->y1() * 1.28);
    EXPECT_DOUBLE_EQ(line->x1(), 128);
    EXPECT_DOUBLE_EQ(line->y1(), 256);
    // The widget has to cover the moved ends: (300 - 128) / 15 gives 11 whole pixels.
    EXPECT_GE(line->widget()->width(), (300 - 128) / 15);
}

TEST_F(UiTest, LabelAutoSizeFitsItsCaption) {
    ProbeForm f(forms, {spec(Kind::Label, "lblProgress")
                            .caption("PROGRESS MESSAGE")
                            .at(6585, 1560, 100, 100)
                            .autoSize()
                            .fontSize(12)
                            .bold()});
    auto* label = f.ctl<ui::Label>("lblProgress");
    const double wide = label->width();
    // The designed width of 100 twips is under 7 pixels, so a larger width shows that the caption
    // set the size.
    EXPECT_GT(wide, 100);
    const QFontMetrics fm(label->widget()->font());
    const int text = fm.horizontalAdvance("PROGRESS MESSAGE");
    EXPECT_GE(label->widget()->width(), text);
    // At most two spare pixels are allowed, so the label fits its text closely and does not merely
    // exceed it.
    EXPECT_LE(label->widget()->width(), text + 2);
    EXPECT_GE(label->widget()->height(), fm.height());
    label->setCaption("Bulk Move in Progress plus a longer tail");
    EXPECT_GT(label->width(), wide);
    // The label grows to the right; its left edge must stay where it was designed.
    EXPECT_DOUBLE_EQ(label->left(), 6585);
}

TEST_F(UiTest, TimerTicksWhileEnabledAndStopsAfterTheEnd) {
    ProbeForm f(forms, {spec(Kind::Timer, "timTimer").interval(5).disabled()});
    auto* timer = f.ctl<ui::Timer>("timTimer");
    // A timer has nothing to show and therefore no widget, so code that walks the controls must
    // expect null here.
    EXPECT_EQ(timer->widget(), nullptr);
    Counter ticks;
    timer->Tick = ticks.fn();
    QTest::qWait(30);
    EXPECT_EQ(ticks.n, 0) << "stopped at load";
    timer->setEnabled(true);
    // Polls for up to 200 * 5 = 1000 ms and stops at the second tick, so a slow machine does not
    // fail the test and a fast one does not wait.
    for (int i = 0; i < 200 && ticks.n < 2; ++i)
        QTest::qWait(5);
    EXPECT_GE(ticks.n, 2);
    Program::end();
    // No events are processed between end() and this line, so the number is exact and a later tick
    // would show.
    const int atEnd = ticks.n;
    QTest::qWait(30);
    EXPECT_EQ(ticks.n, atEnd);
}

TEST_F(UiTest, AModalFormNobodyScriptedFailsAndIsUnloaded) {
    ProbeForm child(forms, {}, "frmForgotten");
    // The macro turns the expected failure into a pass, provided its message contains this text.
    // The form must also be unloaded, or showModal() would never return.
    EXPECT_NONFATAL_FAILURE(child.showModal(), "frmForgotten shown with no ModalScript");
    EXPECT_FALSE(child.isLoaded());
}

} // namespace
} // namespace ld::test
