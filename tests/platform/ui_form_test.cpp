// Form lifecycle, design reset, geometry, close box, default and cancel buttons.
#include "ui_fixture.h"

#include "tests/support/FormChecks.h"

#include <QCloseEvent>

namespace ld::test {
namespace {

using ui::Kind;
using ui::spec;

// The design values differ from what the tests set later, so a reset can be seen. The frame stands
// before cmdGo, which lies in it and measures its place from the frame's corner, not the window's.
std::vector<ui::ControlSpec> sampleTable() {
    return {
        spec(Kind::Label, "lblTitle").caption("Design").at(120, 120, 2000, 255),
        spec(Kind::CheckBox, "chkOption").caption("Option").at(120, 480, 2000, 255).value(1),
        spec(Kind::TextBox, "txtName").caption("New Name").at(120, 840, 2000, 285),
        spec(Kind::ListBox, "List1").at(120, 1200, 2000, 1200).ticks().items({"a", "b"}),
        spec(Kind::Frame, "fraBox").caption("Box").at(2400, 120, 2000, 1500),
        spec(Kind::CommandButton, "cmdGo").caption("Go").at(120, 240, 900, 375).in("fraBox"),
        spec(Kind::CommandButton, "cmdOther").caption("Other").at(120, 2600, 900, 375),
    };
}

using FormLifecycle = UiTest;

TEST_F(FormLifecycle, LoadRunsOnLoadOnceUntilUnloaded) {
    ProbeForm f(forms, sampleTable());
    f.load();
    // Loading a loaded form does nothing, and neither does the second unload below: the events
    // mark a change of state, not a call.
    f.load();
    EXPECT_EQ(f.loads, 1);
    EXPECT_TRUE(f.isLoaded());
    f.unload();
    EXPECT_EQ(f.unloads, 1);
    EXPECT_FALSE(f.isLoaded());
    f.unload();
    EXPECT_EQ(f.unloads, 1);
    f.load();
    EXPECT_EQ(f.loads, 2);
}

TEST_F(FormLifecycle, UnloadHidesAndKeepsTheObject) {
    ProbeForm f(forms, sampleTable());
    f.showModeless();
    ASSERT_TRUE(f.isVisible());
    auto* label = f.ctl<ui::Label>("lblTitle");
    f.unload();
    EXPECT_FALSE(f.isVisible());
    // The controls outlive an unload, so pointers taken earlier, and the handlers set on them,
    // stay good for the next load.
    EXPECT_EQ(f.ctl<ui::Label>("lblTitle"), label);
}

TEST_F(FormLifecycle, LoadAfterUnloadStartsFromTheDesignValuesWithoutEvents) {
    ProbeForm f(forms, sampleTable());
    Counter chkClicks;
    Counter txtChanges;
    Counter listClicks;
    auto* chk = f.ctl<ui::CheckBox>("chkOption");
    auto* txt = f.ctl<ui::TextBox>("txtName");
    auto* list = f.ctl<ui::ListBox>("List1");
    auto* label = f.ctl<ui::Label>("lblTitle");
    auto* go = f.ctl<ui::CommandButton>("cmdGo");
    chk->Click = chkClicks.fn();
    txt->Change = txtChanges.fn();
    list->Click = listClicks.fn();

    f.showModeless();
    // From here to the hourglass each line moves one property away from the design, so that the
    // checks after the reload can tell a reset value from one that was never touched.
    chk->setValue(0);
    txt->setText("Beach");
    list->addItem("c");
    list->setListIndex(2);
    label->setCaption("Changed");
    label->setVisible(false);
    go->move(500, 500, 100, 100);
    go->setEnabled(false);
    f.setCaption("Other caption");
    f.setWidth(9000);
    f.setMousePointer(ui::Pointer::Hourglass);
    // The changes above may raise events themselves. Only what the reload adds matters, so the sum
    // so far is the mark to compare with.
    const int clicksBefore = chkClicks.n + txtChanges.n + listClicks.n;

    f.unload();
    f.load();

    EXPECT_EQ(chkClicks.n + txtChanges.n + listClicks.n, clicksBefore) << "reset raised events";
    EXPECT_EQ(chk->value(), 1);
    EXPECT_EQ(txt->text(), "New Name");
    // The added "c" is gone and the list holds the two designed entries again, with nothing
    // highlighted.
    EXPECT_EQ(list->listCount(), 2);
    EXPECT_EQ(list->listIndex(), -1);
    EXPECT_EQ(label->caption(), "Design");
    EXPECT_TRUE(label->visible());
    EXPECT_DOUBLE_EQ(go->left(), 120);
    EXPECT_DOUBLE_EQ(go->width(), 900);
    EXPECT_TRUE(go->enabled());
    EXPECT_EQ(f.caption(), "Probe");
    EXPECT_DOUBLE_EQ(f.width(), 6000);
    EXPECT_EQ(f.mousePointer(), ui::Pointer::Default);
}

TEST_F(FormLifecycle, ControlsAreFoundByNameAndIndexAndListedInTableOrder) {
    std::vector<ui::ControlSpec> table = sampleTable();
    // Six labels share one name and differ by index, which makes them a control array. They are
    // added last, so the order check below covers plain controls and array elements alike.
    for (int i = 0; i < 6; ++i)
        table.push_back(spec(Kind::Label, "lblAlbumName", i)
                            .caption("Available")
                            .at(100 + i * 1416, 3000, 1335, 615));
    ProbeForm f(forms, table);
    ASSERT_NE(f.ctl<ui::Label>("lblAlbumName", 3), nullptr);
    EXPECT_EQ(f.ctl<ui::Label>("lblAlbumName", 3)->index(), 3);
    // A lookup that does not fit gives null and not the nearest match, so callers must name the
    // index of an array element and the right kind of control.
    EXPECT_EQ(f.ctl<ui::Label>("lblAlbumName"), nullptr) << "an array element needs its index";
    EXPECT_EQ(f.ctl<ui::CheckBox>("lblTitle"), nullptr) << "wrong kind";
    EXPECT_EQ(f.controlArray("lblAlbumName").size(), 6u);
    ASSERT_EQ(f.controls().size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(f.controls()[i]->name(), table[i].Name);
        EXPECT_EQ(f.controls()[i]->index(), table[i].Index);
    }
    EXPECT_EQ(f.ctl<ui::CommandButton>("cmdGo")->container(), f.control("fraBox"));
    EXPECT_EQ(f.control("fraBox")->typeName(), "Frame");
}

TEST_F(FormLifecycle, BindSetsTheMemberAndReportsANameTheTableLacksOrOfAnotherKind) {
    std::vector<ui::ControlSpec> table = sampleTable();
    for (int i = 0; i < 2; ++i)
        table.push_back(spec(Kind::Label, "lblStep", i).at(100, 3000 + i * 300, 900, 255));
    ProbeForm f(forms, table);
    // Collects the failures that the binds below report, so the test can compare them as text.
    RecordedBindingFailures recorded;
    ui::CommandButton* go = nullptr;
    ui::TextBox* name = nullptr;
    std::array<ui::Label*, 2> steps{};
    f.bind(go, "cmdGo");
    // An array member is bound by position: element 0 to index 0, element 1 to index 1.
    f.bind(steps, "lblStep");
    EXPECT_EQ(go, f.control("cmdGo"));
    EXPECT_EQ(steps[1], f.control("lblStep", 1));
    EXPECT_TRUE(recorded.failures().isEmpty());

    ui::CheckBox* typo = nullptr;
    std::array<ui::Label*, 3> tooMany{};
    f.bind(typo, "chkOptoin");
    f.bind(name, "lblTitle");
    // The table has lblStep 0 and 1 but the array wants three, so the report names the first index
    // not found, lblStep(2).
    f.bind(tooMany, "lblStep");
    EXPECT_EQ(typo, nullptr);
    EXPECT_EQ(name, nullptr);
    // A missing name and a name of another kind are reported alike, as the form's name and the
    // control's name, in the order of the binds.
    EXPECT_EQ(recorded.failures(),
              QStringList({"frmProbe: chkOptoin", "frmProbe: lblTitle", "frmProbe: lblStep(2)"}));
}

TEST_F(FormLifecycle, ControlGeometryIsTwipsRelativeToTheContainer) {
    ProbeForm f(forms, sampleTable());
    auto* go = f.ctl<ui::CommandButton>("cmdGo");
    EXPECT_EQ(go->widget()->parentWidget(), f.control("fraBox")->widget());
    // At 96 DPI a pixel is 15 twips: 120 / 15 = 8, 240 / 15 = 16, 900 / 15 = 60 and 375 / 15 = 25.
    EXPECT_EQ(go->widget()->geometry(), QRect(8, 16, 60, 25));
    go->setLeft(1536);
    go->setWidth(2169.6);
    // The properties keep the exact twips they were given and only the widget is rounded: 1536 /
    // 15 = 102.4 becomes 102 and 2169.6 / 15 = 144.64 becomes 145. Reading them back from the
    // pixels would give 1530 and 2175.
    EXPECT_DOUBLE_EQ(go->left(), 1536);
    EXPECT_DOUBLE_EQ(go->width(), 2169.6);
    EXPECT_EQ(go->widget()->geometry(), QRect(102, 16, 145, 25));
}

TEST_F(FormLifecycle, WindowSizeIsTheOuterFrameInTwips) {
    ProbeForm f(forms, sampleTable());
    f.showModeless();
    EXPECT_DOUBLE_EQ(f.width(), 6000);
    EXPECT_DOUBLE_EQ(f.height(), 4500);
    EXPECT_LT(f.scaleWidth(), f.width());
    EXPECT_LT(f.scaleHeight(), f.height());
    // The Qt widget's own size is the client area, so it follows the scale sizes and not the outer
    // width and height.
    EXPECT_EQ(f.widget()->width(), qRound(f.scaleWidth() / 15));
    EXPECT_EQ(f.widget()->height(), qRound(f.scaleHeight() / 15));
    // Showing the form may already have raised resizes, so the count is compared with this mark
    // and not with zero.
    const int resizes = f.resizes;
    f.setHeight(3000);
    EXPECT_DOUBLE_EQ(f.height(), 3000);
    EXPECT_EQ(f.widget()->height(), qRound(f.scaleHeight() / 15));
    EXPECT_GT(f.resizes, resizes);
}

// A window designed by its client area: controls placed at its bottom edge stay inside it.
class ClientSizedForm : public ui::Form {
public:
    ClientSizedForm(FormManager& m, ui::FormBorder border)
        : Form(m, ui::formSpec("frmOptions").clientSize(7530, 3615).border(border)) {
        // The button ends at 3240 + 375 = 3615, exactly the designed client height. If the frame
        // were taken out of that height, the button would stick out at the bottom.
        buildControls(
            {ui::spec(ui::Kind::CommandButton, "cmdOK").caption("OK").at(4200, 3240, 1095, 375)});
    }
};

TEST_F(FormLifecycle, WindowSizeCanBeDesignedAsTheClientArea) {
    for (auto border : {ui::FormBorder::FixedDialog, ui::FormBorder::Sizable,
                        ui::FormBorder::FixedToolWindow, ui::FormBorder::None}) {
        SCOPED_TRACE(static_cast<int>(border));
        ClientSizedForm f(forms, border);
        f.showModeless();
        EXPECT_DOUBLE_EQ(f.scaleWidth(), 7530);
        EXPECT_DOUBLE_EQ(f.scaleHeight(), 3615);
        // 7530 / 15 = 502 and 3615 / 15 = 241, the same for each border, since the frame is added
        // outside.
        EXPECT_EQ(f.widget()->size(), QSize(502, 241));
        EXPECT_GE(f.width(), 7530);
        EXPECT_GE(f.height(), 3615);
        // Without a border the outer height equals the client height; with one of the other three
        // it must be larger.
        EXPECT_EQ(f.height() > 3615, border != ui::FormBorder::None) << "outer size adds the frame";
        const QRect ok = f.ctl<ui::CommandButton>("cmdOK")->widget()->geometry();
        EXPECT_TRUE(f.widget()->rect().contains(ok));
        // The frame keeps its height, so 600 twips off the outer size come off the client area:
        // 3615 - 600 = 3015.
        f.setHeight(f.height() - 600);
        EXPECT_DOUBLE_EQ(f.scaleHeight(), 3015) << "later sizes are outer sizes, as always";
        f.unload();
        f.load();
        EXPECT_DOUBLE_EQ(f.scaleHeight(), 3615) << "each load starts from the design";
    }
}

TEST_F(FormLifecycle, UnplacedWindowIsCentredOnTheScreen) {
    ProbeForm f(forms, sampleTable());
    f.showModeless();
    // The screen is 800 pixels or 12000 twips each way, so a 6000 by 4500 window lands at 3000,
    // 3750.
    EXPECT_DOUBLE_EQ(f.left(), (12000 - 6000) / 2.0);
    EXPECT_DOUBLE_EQ(f.top(), (12000 - 4500) / 2.0);
    f.move(300, 450);
    EXPECT_EQ(f.widget()->pos(), QPoint(20, 30));
    // The user moves the window: Left and Top follow, and a new size keeps the place.
    f.widget()->move(40, 60);
    // Left and Top are read from where the window is now: 40 * 15 = 600 and 60 * 15 = 900.
    EXPECT_DOUBLE_EQ(f.left(), 600);
    EXPECT_DOUBLE_EQ(f.top(), 900);
    // Applying a size must not centre the window again once it has a place.
    f.setHeight(3000);
    EXPECT_EQ(f.widget()->pos(), QPoint(40, 60));
}

TEST_F(FormLifecycle, AWindowPlacedPastTheScreensTopOrLeftKeepsItsPlace) {
    // Only a window the design does not place is centred; a place above or left of the screen
    // stays what the program or the user made it when the size changes later.
    ProbeForm f(forms, sampleTable());
    f.showModeless();
    // Negative places are real places, -300 / 15 = -20 pixels, so a negative Left or Top cannot
    // serve as the sign of an unplaced window.
    f.move(-300, -450);
    f.setHeight(3000);
    EXPECT_DOUBLE_EQ(f.left(), -300);
    EXPECT_DOUBLE_EQ(f.top(), -450);
    EXPECT_EQ(f.widget()->pos(), QPoint(-20, -30));
    // The same rule for a move made on the widget: Left becomes -40 * 15 = -600 and must survive
    // the new width.
    f.widget()->move(-40, 60);
    f.setWidth(5000);
    EXPECT_DOUBLE_EQ(f.left(), -600);
    EXPECT_DOUBLE_EQ(f.top(), 900);
    EXPECT_EQ(f.widget()->pos(), QPoint(-40, 60));
    f.unload();
    // Showing an unloaded form loads it first, which drops the place and centres the window at its
    // designed width.
    f.showModeless();
    EXPECT_DOUBLE_EQ(f.left(), (12000 - 6000) / 2.0) << "each load starts from the design";
}

TEST_F(FormLifecycle, CloseBoxRunsTheWindowsHandler) {
    ProbeForm f(forms, sampleTable());
    f.showModeless();
    f.refuseClose = true;
    // Closing the widget does not close the form by itself. It runs onCloseBox, and the form stays
    // loaded and visible unless that handler unloads it.
    f.widget()->close();
    EXPECT_EQ(f.closeBoxes, 1);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.isVisible());
    f.refuseClose = false;
    f.widget()->close();
    EXPECT_EQ(f.closeBoxes, 2);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.unloads, 1);
}

TEST_F(FormLifecycle, EnterAndEscDoNothingWithoutDefaultAndCancelButtons) {
    ProbeForm f(forms, sampleTable());
    Counter go;
    Counter other;
    f.ctl<ui::CommandButton>("cmdGo")->Click = go.fn();
    f.ctl<ui::CommandButton>("cmdOther")->Click = other.fn();
    f.showModeless();
    QWidget* txt = f.ctl<ui::TextBox>("txtName")->widget();
    QTest::keyClick(txt, Qt::Key_Return);
    QTest::keyClick(txt, Qt::Key_Escape);
    // The window gets the key too, in case it picks a button when no control handles Return.
    QTest::keyClick(f.widget(), Qt::Key_Return);
    EXPECT_EQ(go.n + other.n, 0);
    EXPECT_TRUE(f.isVisible());

    // Both roles are given while the form is already shown and must work at once. The default
    // button lies inside the frame, so the key has to reach it from outside its container.
    f.setDefaultButton(f.ctl<ui::CommandButton>("cmdGo"));
    f.setCancelButton(f.ctl<ui::CommandButton>("cmdOther"));
    QTest::keyClick(txt, Qt::Key_Return);
    QTest::keyClick(txt, Qt::Key_Escape);
    EXPECT_EQ(go.n, 1);
    EXPECT_EQ(other.n, 1);
}

TEST_F(FormLifecycle, EnterOnAFocusedButtonPressesIt) {
    ProbeForm f(forms, sampleTable());
    Counter other;
    f.ctl<ui::CommandButton>("cmdOther")->Click = other.fn();
    f.showModeless();
    // No default button is set here, so the click can only come from the button that received the
    // key.
    QTest::keyClick(f.ctl<ui::CommandButton>("cmdOther")->widget(), Qt::Key_Return);
    EXPECT_EQ(other.n, 1);
}

TEST_F(FormLifecycle, TabIndexOrdersTheTabKey) {
    ProbeForm f(forms, {spec(Kind::TextBox, "txtA").at(0, 0, 900, 285).tabIndex(2),
                        spec(Kind::TextBox, "txtB").at(0, 400, 900, 285).tabIndex(0),
                        spec(Kind::TextBox, "txtC").at(0, 800, 900, 285).tabIndex(1)});
    f.showModeless();
    // Keyboard focus needs an active window; without it focusWidget would be no use to the tour
    // below.
    QApplication::setActiveWindow(f.widget());
    // The names of the controls Tab visits from txtB on.
    const auto tour = [&f] {
        QStringList names;
        // Each tour starts from the same control, so the results differ only by the tab order.
        f.control("txtB")->setFocus();
        for (int i = 0; i < 3; ++i) {
            // Sent to whatever has the focus now, because the previous Tab moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ui::Control* c = f.activeControl();
            names << (c ? c->name() : QString());
        }
        return names;
    };
    // The design order is B, C, A, so Tab from B visits C, A and then B again.
    EXPECT_EQ(tour(), QStringList({"txtC", "txtA", "txtB"}));
    // The order becomes A, B, C. Tab goes round in a circle, so from B the visits are the same as
    // before.
    f.control("txtA")->setTabIndex(0);
    f.control("txtB")->setTabIndex(1);
    f.control("txtC")->setTabIndex(2);
    EXPECT_EQ(tour(), QStringList({"txtC", "txtA", "txtB"}));
    // The order becomes C, B, A, which turns the circle round: from B the visits are now A, C, B.
    f.control("txtC")->setTabIndex(0);
    f.control("txtB")->setTabIndex(1);
    f.control("txtA")->setTabIndex(2);
    EXPECT_EQ(tour(), QStringList({"txtA", "txtC", "txtB"}));
    f.unload();
    f.showModeless();
    QApplication::setActiveWindow(f.widget());
    EXPECT_EQ(tour(), QStringList({"txtC", "txtA", "txtB"})) << "each load starts from the design";
}

TEST_F(FormLifecycle, HourglassIsAWindowPropertyAndTheCursor) {
    ProbeForm f(forms, sampleTable());
    f.setMousePointer(ui::Pointer::Hourglass);
    EXPECT_EQ(f.mousePointer(), ui::Pointer::Hourglass);
    // The property must also reach the widget's cursor, and going back to Default must show the
    // arrow again.
    EXPECT_EQ(f.widget()->cursor().shape(), Qt::WaitCursor);
    f.setMousePointer(ui::Pointer::Default);
    EXPECT_EQ(f.mousePointer(), ui::Pointer::Default);
    EXPECT_EQ(f.widget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormLifecycle, DockedPictureBoxFollowsTheWindowWidth) {
    ProbeForm f(forms,
                {spec(Kind::PictureBox, "pbBottom").at(0, 0, 100, 855).dock(ui::Dock::Bottom),
                 spec(Kind::PictureBox, "pbTop").at(0, 0, 100, 1095).dock(ui::Dock::Top)});
    f.showModeless();
    auto* bottom = f.ctl<ui::PictureBox>("pbBottom");
    auto* top = f.ctl<ui::PictureBox>("pbTop");
    // Docking overrides the designed width of 100 and keeps the designed height.
    EXPECT_EQ(bottom->widget()->width(), f.widget()->width());
    // QRect counts the last row as inside, so a box touching the lower edge has its bottom at
    // height - 1.
    EXPECT_EQ(bottom->widget()->geometry().bottom(), f.widget()->height() - 1);
    EXPECT_EQ(top->widget()->y(), 0);
    EXPECT_DOUBLE_EQ(top->height(), 1095);
    f.setWidth(9000);
    EXPECT_EQ(bottom->widget()->width(), f.widget()->width());
}

} // namespace
} // namespace ld::test
