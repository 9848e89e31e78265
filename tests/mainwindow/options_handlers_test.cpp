// The option boxes changed after the load, by the user or by code: each keeps its live state
// in step, shows or hides its controls and ends with the focus in the new-name box; the caps,
// date and tips boxes ignore changes made while SuppressEvents is set.

#include "listcmds_fixture.h"

#include <QApplication>
#include <initializer_list>

namespace ld::test {
namespace {

using Controls = std::initializer_list<const ui::Control*>;

class Options : public ListCommandsFixture {
protected:
    // The stored digits of the boxes' design values.
    void designDigits() {
        SharedState& s = context.state;
        s.OptShowDateTime = s.OptSetToolTips = s.OptThumbNailMode = s.OptCaps1 = s.OptShowNewName =
            s.OptSpace = 1;
    }
    MainWindow& openWithPhotos(const QString& layout = Newer) {
        designDigits();
        makePhotos({"a.jpg", "b.jpg"});
        MainWindow& w = open(layout);
        QApplication::setActiveWindow(w.widget());
        snapshot();
        return w;
    }
    // Sets a box the way code does while SuppressEvents is set.
    void setQuietly(ui::CheckBox* box, int value) {
        context.state.SuppressEvents = true;
        box->setValue(value);
        context.state.SuppressEvents = false;
    }
    void TearDown() override {
        EXPECT_EQ(changes(), QStringList());
        EXPECT_FALSE(context.state.SuppressEvents);
    }
};

// Each pair excludes each other: ticking one unticks the other; unticking leaves both off.
TEST_F(Options, CapsBoxesExcludeEachOther) {
    MainWindow& w = openWithPhotos();
    ASSERT_EQ(w.chkCaps1->value(), 1);
    ASSERT_EQ(w.chkCapsA->value(), 0);

    w.chkCapsA->setValue(1);
    EXPECT_EQ(w.chkCaps1->value(), 0);
    EXPECT_EQ(w.chkCapsA->value(), 1);
    w.chkCapsA->setValue(0);
    EXPECT_EQ(w.chkCaps1->value(), 0);
    EXPECT_EQ(w.chkCapsA->value(), 0);
    w.chkCaps1->setValue(1);
    w.chkCapsA->setValue(1);
    w.chkCaps1->setValue(1);
    EXPECT_EQ(w.chkCaps1->value(), 1);
    EXPECT_EQ(w.chkCapsA->value(), 0);
    EXPECT_TRUE(w.txtNewName->hasFocus());
}

// While SuppressEvents is set the caps, date and tips handlers return at once: code can set
// both boxes of a pair, and the date caption and the tool tips stay as they are.
TEST_F(Options, GuardedBoxesIgnoreChangesUnderSuppressEvents) {
    MainWindow& w = openWithPhotos();
    SharedState& s = context.state;
    s.CapturedDateText = QStringLiteral("05/06/2021");
    w.lblDateTime->setCaption("kept");
    const QString tip = w.cmdNext->toolTipText();

    setQuietly(w.chkCapsA, 1);
    setQuietly(w.chkShowDate, 1);
    setQuietly(w.chkSetToolTips, 1 - w.chkSetToolTips->value());

    EXPECT_EQ(w.chkCaps1->value(), 1);
    EXPECT_EQ(w.chkCapsA->value(), 1);
    EXPECT_EQ(w.chkShowDate->value(), 1);
    EXPECT_EQ(w.chkShowDateTime->value(), 1);
    EXPECT_EQ(w.lblDateTime->caption(), "kept");
    EXPECT_EQ(w.cmdNext->toolTipText(), tip);
}

TEST_F(Options, DateBoxesChooseTheCaptureDateCaption) {
    MainWindow& w = openWithPhotos();
    SharedState& s = context.state;
    s.CapturedDateText = QStringLiteral("05/06/2021");
    s.CapturedDateTimeText = QStringLiteral("05/06/2021 10:11:12");
    ASSERT_EQ(w.chkShowDateTime->value(), 1);

    w.chkShowDate->setValue(1);
    EXPECT_EQ(w.lblDateTime->caption(), "05/06/2021");
    EXPECT_EQ(w.chkShowDateTime->value(), 0);
    w.chkShowDate->setValue(0);
    EXPECT_EQ(w.lblDateTime->caption(), "");
    w.chkShowDateTime->setValue(1);
    EXPECT_EQ(w.lblDateTime->caption(), "05/06/2021 10:11:12");
    EXPECT_EQ(w.chkShowDate->value(), 0);
    w.chkShowDate->setValue(1);
    EXPECT_EQ(w.lblDateTime->caption(), "05/06/2021");
    EXPECT_EQ(w.chkShowDateTime->value(), 0);
    EXPECT_TRUE(w.txtNewName->hasFocus());
}

TEST_F(Options, KeepACopyRenamesTheBulkCommand) {
    MainWindow& w = openWithPhotos(Older);
    SharedState& s = context.state;
    w.chkKeepOriginal->setValue(1);
    EXPECT_TRUE(s.KeepOriginalOn);
    EXPECT_TRUE(w.lblCopy->visible());
    EXPECT_EQ(w.cmdMoveSelected->caption(), "Copy Selected");
    EXPECT_EQ(w.lblProgress->caption(), "Bulk Copy in Progress");
    w.chkKeepOriginal->setValue(0);
    EXPECT_FALSE(s.KeepOriginalOn);
    EXPECT_FALSE(w.lblCopy->visible());
    EXPECT_EQ(w.cmdMoveSelected->caption(), "Move Selected");
    EXPECT_EQ(w.lblProgress->caption(), "Bulk Move in Progress");
}

TEST_F(Options, AutoAssignOnAnEmptyListShowsThePanelWithoutItsMetrics) {
    designDigits();
    MainWindow& w = open(Newer);
    SharedState& s = context.state;
    snapshot();
    s.SequenceStart = 7;
    s.SequenceFormat = QStringLiteral("0000");
    w.chkAutoAssign->setValue(1);
    EXPECT_TRUE(s.AutoAssignOn);
    EXPECT_TRUE(w.fraAutoAssign->visible());
    EXPECT_FALSE(w.lblAAmetrics->visible());
    EXPECT_EQ(w.lblStartAt->caption(), "Auto Sequence Start:  0007");
    EXPECT_EQ(w.mousePointer(), s.SavedMousePointer);
}

// Automatic naming hides the commands that act on one photo; unticking it brings them back
// and refreshes the display, which proposes the photo's name again.
TEST_F(Options, AutoAssignOffAgainRefreshesTheDisplay) {
    MainWindow& w = openWithPhotos();
    SharedState& s = context.state;
    w.chkAutoAssign->setValue(1);
    EXPECT_FALSE(w.lblEnterMessage->visible());
    EXPECT_EQ(w.lblWIP->caption(), "Available Photos");
    EXPECT_TRUE(w.lblAAmetrics->visible());
    for (const ui::Control* c : Controls{w.cmdLargePicture, w.cmdDelete, w.cmdMoveSelected,
                                         w.lblMetrics, w.cmdBypassPrefix, w.lblDateTime})
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    for (const ui::Control* c :
         Controls{w.cmdPrint, w.cmdManipulatePhoto, w.cmdEXIF, w.chkShowDate, w.chkShowDateTime})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();

    w.txtNewName->setText(QString());
    w.fraNoImage->setVisible(true);
    w.chkAutoAssign->setValue(0);

    EXPECT_FALSE(s.AutoAssignOn);
    EXPECT_FALSE(w.fraAutoAssign->visible());
    EXPECT_TRUE(w.lblEnterMessage->visible());
    EXPECT_EQ(w.lblWIP->caption(), w.lblSteps[1]->visible() ? "Select From Available Photos"
                                                            : "Source Folder of Available Photos");
    EXPECT_FALSE(w.fraNoImage->visible());
    EXPECT_EQ(w.lblNoImage->caption(), "No Picture Available");
    for (const ui::Control* c :
         Controls{w.cmdLargePicture, w.cmdDelete, w.cmdMoveSelected, w.lblMetrics})
        EXPECT_TRUE(c->visible()) << c->name().toStdString();
    for (const ui::Control* c :
         Controls{w.cmdPrint, w.cmdManipulatePhoto, w.cmdEXIF, w.chkShowDate, w.chkShowDateTime})
        EXPECT_TRUE(c->enabled()) << c->name().toStdString();
    EXPECT_EQ(w.txtNewName->text(), "a");
    EXPECT_TRUE(w.txtNewName->hasFocus());
    EXPECT_EQ(w.mousePointer(), s.SavedMousePointer);
}

// The older layout never shows "Print": unticking automatic naming only enables it.
TEST_F(Options, AutoAssignOffInTheOlderLayoutLeavesPrintHidden) {
    MainWindow& w = openWithPhotos(Older);
    ASSERT_FALSE(w.cmdPrint->visible());
    w.chkAutoAssign->setValue(1);
    EXPECT_FALSE(w.cmdPrint->enabled());
    w.chkAutoAssign->setValue(0);
    EXPECT_TRUE(w.cmdPrint->enabled());
    EXPECT_FALSE(w.cmdPrint->visible());
}

TEST_F(Options, CommonPrefixInAutomaticNamingShowsTheBoxButNotNoPrefix) {
    MainWindow& w = openWithPhotos();
    SharedState& s = context.state;
    w.txtCommon->setText("Rome");
    w.chkSpace->setValue(0);
    w.chkAutoAssign->setValue(1);
    w.chkUseCommonText->setValue(1);
    EXPECT_TRUE(s.UseCommonTextOn);
    EXPECT_FALSE(s.AddSpaceAfterPrefix);
    EXPECT_TRUE(w.txtCommon->visible());
    EXPECT_TRUE(w.lblCommon->visible());
    EXPECT_TRUE(w.lblPrefixOnMessage->visible());
    EXPECT_TRUE(w.lblPRFX->visible());
    EXPECT_FALSE(w.cmdBypassPrefix->visible());
    EXPECT_TRUE(w.cmdStart->visible());
    EXPECT_TRUE(w.cmdAutoOptions->visible());

    // Out of automatic naming "No Prefix" comes back with the prefix.
    w.chkAutoAssign->setValue(0);
    EXPECT_TRUE(w.cmdBypassPrefix->visible());
    w.chkUseCommonText->setValue(0);
    EXPECT_FALSE(s.UseCommonTextOn);
    for (const ui::Control* c :
         Controls{w.txtCommon, w.lblCommon, w.cmdBypassPrefix, w.lblPrefixOnMessage, w.lblPRFX})
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    EXPECT_TRUE(w.txtNewName->hasFocus());
}

TEST_F(Options, CommonPrefixTickedFocusesThePrefixWithItsTextSelected) {
    MainWindow& w = openWithPhotos(Older);
    w.txtCommon->setText("Rome");
    w.chkUseCommonText->setValue(1);
    EXPECT_TRUE(w.txtCommon->hasFocus());
    EXPECT_EQ(w.txtCommon->selStart(), 0);
    EXPECT_EQ(w.txtCommon->selLength(), 4);
}

TEST_F(Options, AppendLeavesTheCaretAtTheEndOfTheProposedName) {
    MainWindow& w = openWithPhotos();
    SharedState& s = context.state;
    w.chkSpace->setValue(0);
    w.chkAppendToExisting->setValue(1);
    EXPECT_TRUE(s.AppendToExistingOn);
    EXPECT_EQ(w.txtNewName->text(), "a");
    EXPECT_TRUE(w.txtNewName->hasFocus());
    EXPECT_EQ(w.txtNewName->selStart(), 1);
    w.chkAppendToExisting->setValue(0);
    EXPECT_FALSE(s.AppendToExistingOn);
    EXPECT_EQ(w.txtNewName->selStart(), 0);
    EXPECT_EQ(w.txtNewName->selLength(), 1);
}

// The space option refreshes the display: in append mode the proposal gains its blank. With
// the prefix box shown the focus goes there, its text selected.
TEST_F(Options, SpaceRefreshesTheProposalAndFocusesThePrefix) {
    MainWindow& w = openWithPhotos();
    SharedState& s = context.state;
    w.chkSpace->setValue(0);
    w.chkAppendToExisting->setValue(1);
    ASSERT_EQ(w.txtNewName->text(), "a");

    w.chkSpace->setValue(1);
    EXPECT_TRUE(s.AddSpaceAfterPrefix);
    EXPECT_EQ(w.txtNewName->text(), "a ");
    EXPECT_TRUE(w.txtNewName->hasFocus());

    w.txtCommon->setText("Rome");
    w.chkUseCommonText->setValue(1);
    w.chkSpace->setValue(0);
    EXPECT_FALSE(s.AddSpaceAfterPrefix);
    EXPECT_EQ(w.txtNewName->text(), "a");
    EXPECT_TRUE(w.txtCommon->hasFocus());
    EXPECT_EQ(w.txtCommon->selStart(), 0);
    EXPECT_EQ(w.txtCommon->selLength(), 4);
}

TEST_F(Options, TipsBoxSetsTheWindowsToolTips) {
    MainWindow& w = openWithPhotos();
    SharedState& s = context.state;
    w.chkSetToolTips->setValue(0);
    EXPECT_FALSE(s.ToolTipsOn);
    EXPECT_EQ(w.cmdNext->toolTipText(), "");

    w.cmdClear->setEnabled(false);
    w.lblSteps[0]->setVisible(true);
    w.lblSteps[1]->setVisible(true);
    w.chkSetToolTips->setValue(1);
    EXPECT_TRUE(s.ToolTipsOn);
    EXPECT_EQ(w.cmdNext->toolTipText(), "  Display the Next Selected Photo  ");
    EXPECT_EQ(w.chkSetToolTips->toolTipText(), "  This is an Example of a ToolTip");
    EXPECT_FALSE(w.lblSteps[0]->visible()); // "Clear List" is disabled
    EXPECT_TRUE(w.lblSteps[1]->visible());  // "Select All" is not
    EXPECT_TRUE(w.txtNewName->hasFocus());
}

TEST_F(Options, SingleLineFilmStripFollowsItsBox) {
    MainWindow& w = openWithPhotos();
    SharedState& s = context.state;
    for (const int value : {0, 1, 0}) {
        w.chkThumbNailMode->setValue(value);
        EXPECT_EQ(s.SingleLineFilmStrip, value == 1);
    }
}

// "Always Save" takes "Save on Exit" off; unticked, "Save on Exit" comes back only while some
// album slot holds a folder.
TEST_F(Options, AlwaysSaveAndSaveOnExit) {
    MainWindow& w = openWithPhotos();
    SharedState& s = context.state;
    for (const bool albums : {true, false}) {
        SCOPED_TRACE(albums);
        s.AlbumsAssigned = albums;
        w.chkSaveNames->setEnabled(true);
        w.chkSaveNames->setValue(1);
        w.chkAlwaysSaveNames->setValue(1);
        EXPECT_EQ(w.chkSaveNames->value(), 0);
        EXPECT_FALSE(w.chkSaveNames->enabled());
        w.chkAlwaysSaveNames->setValue(0);
        EXPECT_EQ(w.chkSaveNames->enabled(), albums);
        EXPECT_EQ(w.chkSaveNames->value(), 0);
    }
}

// The boxes whose only effect is the focus step, and every other box, end with the focus in
// the new-name box (caret at 0, the proposed name selected).
TEST_F(Options, PlainBoxesEndWithTheFocusStep) {
    MainWindow& w = openWithPhotos();
    for (ui::CheckBox* box : {w.chkExpressPrint, w.chkShowNewName, w.chkSaveNames,
                              w.chkThumbNailMode, w.chkKeepOriginal}) {
        SCOPED_TRACE(box->name().toStdString());
        w.cmdAbout->setFocus();
        ASSERT_FALSE(w.txtNewName->hasFocus());
        box->setValue(1 - box->value());
        EXPECT_TRUE(w.txtNewName->hasFocus());
        EXPECT_EQ(w.txtNewName->selStart(), 0);
        EXPECT_EQ(w.txtNewName->selLength(), 1);
    }
}

} // namespace
} // namespace ld::test
