// The option check boxes. Each Click keeps its live state in step with its box, also when
// code sets the box (the load applies the stored option digits this way), shows or hides the
// controls that belong to the option and ends with the focus in the new-name box. The
// capitalisation, date and tips boxes ignore changes made while SuppressEvents is set.

#include "common/Context.h"
#include "common/ToolTips.h"
#include "mainwindow/MainWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Runs.h"

namespace ld {

// Carries the check boxes over into flags in state_ and into the look of the window; boxes without
// a flag, such as this one, only hand the focus on. The two date boxes exclude each other, as do
// the two capitalisation boxes, and SuppressEvents keeps the unticking of one from running its own
// handler in full. Automatic naming and the common prefix meet in cmdBypassPrefix, which both
// handlers show only while the prefix is on and automatic naming is off.
void MainWindow::chkExpressPrint_Click() {
    FocusNewNameBox();
}

void MainWindow::chkKeepOriginal_Click() {
    const bool on = chkKeepOriginal->value() == 1;
    state_.KeepOriginalOn = on;
    lblCopy->setVisible(on);
    cmdMoveSelected->setCaption(on ? QStringLiteral("Copy Selected")
                                   : QStringLiteral("Move Selected"));
    lblProgress->setCaption(on ? QStringLiteral("Bulk Copy in Progress")
                               : QStringLiteral("Bulk Move in Progress"));
    FocusNewNameBox();
}

void MainWindow::chkShowDate_Click() {
    if (state_.SuppressEvents)
        return;
    if (chkShowDate->value() == 1) {
        lblDateTime->setCaption(state_.CapturedDateText);
        // Unticking the other box runs its handler, whose else branch would blank the caption just
        // set. The early return above means the flag was clear on entry, so clearing it at the end
        // of this block is right, and FocusNewNameBox runs with events on again.
        const auto quiet = ui::GuardFlag::setThenClear(state_.SuppressEvents);
        chkShowDateTime->setValue(0);
    } else {
        lblDateTime->setCaption(QString());
    }
    FocusNewNameBox();
}

void MainWindow::chkShowDateTime_Click() {
    if (state_.SuppressEvents)
        return;
    if (chkShowDateTime->value() == 1) {
        lblDateTime->setCaption(state_.CapturedDateTimeText);
        const auto quiet = ui::GuardFlag::setThenClear(state_.SuppressEvents);
        chkShowDate->setValue(0);
    } else {
        lblDateTime->setCaption(QString());
    }
    FocusNewNameBox();
}

// Does not look at SuppressEvents, so a change made by code switches the mode too: the
// double-clicks that leave automatic naming just set the box to 0. AutoAssignOn is also what
// cmdStart_Click tests before it starts a run.
void MainWindow::chkAutoAssign_Click() {
    SharedState& s = state_;
    setMousePointer(ui::Pointer::Hourglass);
    if (chkAutoAssign->value() == 1) {
        lblEnterMessage->setVisible(false);
        lblWIP->setCaption(QStringLiteral("Available Photos"));
        s.AutoAssignOn = true;
        fraAutoAssign->setVisible(true);
        lblDateTime->setVisible(false);
        chkShowDate->setEnabled(false);
        chkShowDateTime->setEnabled(false);
        cmdLargePicture->setVisible(false);
        cmdPrint->setEnabled(false);
        cmdManipulatePhoto->setEnabled(false);
        cmdEXIF->setEnabled(false);
        cmdDelete->setVisible(false);
        cmdMoveSelected->setVisible(false);
        lblMetrics->setVisible(false);
        cmdBypassPrefix->setVisible(false);
        lblAAmetrics->setVisible(List1->listCount() > 0);
        showNumberingStart();
    } else {
        lblEnterMessage->setVisible(true);
        lblWIP->setCaption(lblSteps[1]->visible()
                               ? QStringLiteral("Select From Available Photos")
                               : QStringLiteral("Source Folder of Available Photos"));
        // Cleared before the focus and refresh calls below, so that both run with automatic naming
        // already off.
        s.AutoAssignOn = false;
        fraAutoAssign->setVisible(false);
        lblDateTime->setVisible(true);
        chkShowDate->setEnabled(true);
        chkShowDateTime->setEnabled(true);
        cmdLargePicture->setVisible(true);
        cmdPrint->setEnabled(true);
        cmdManipulatePhoto->setEnabled(true);
        cmdEXIF->setEnabled(true);
        cmdDelete->setVisible(true);
        cmdMoveSelected->setVisible(true);
        lblMetrics->setVisible(true);
        fraNoImage->setVisible(false);
        lblNoImage->setCaption(QStringLiteral("No Picture Available"));
        // The button returns only if a prefix is in use; otherwise there is nothing for it to
        // bypass.
        if (s.UseCommonTextOn)
            cmdBypassPrefix->setVisible(true);
        FocusNewNameBox();
        RefreshMainDisplay();
    }
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void MainWindow::chkSetToolTips_Click() {
    if (state_.SuppressEvents)
        return;
    if (chkSetToolTips->value() == 1) {
        SetToolTips(context_, true, QStringLiteral("Main"), *this);
        state_.ToolTipsOn = true;
        // Comes after SetToolTips so that these lines have the last word: a step label is hidden
        // while the button tested with it is disabled.
        if (!cmdClear->enabled())
            lblSteps[0]->setVisible(false);
        if (!cmdSelectAll->enabled())
            lblSteps[1]->setVisible(false);
    } else {
        SetToolTips(context_, false, QStringLiteral("Main"), *this);
        state_.ToolTipsOn = false;
    }
    FocusNewNameBox();
}

void MainWindow::chkThumbNailMode_Click() {
    state_.SingleLineFilmStrip = chkThumbNailMode->value() == 1;
    FocusNewNameBox();
}

void MainWindow::chkCaps1_Click() {
    if (state_.SuppressEvents)
        return;
    if (chkCaps1->value() == 1) {
        // The pair may both be off but not both on after a click. The guard spares a second
        // FocusNewNameBox from the other box's handler.
        const auto quiet = ui::GuardFlag::setThenClear(state_.SuppressEvents);
        chkCapsA->setValue(0);
    }
    FocusNewNameBox();
}

void MainWindow::chkCapsA_Click() {
    if (state_.SuppressEvents)
        return;
    if (chkCapsA->value() == 1) {
        const auto quiet = ui::GuardFlag::setThenClear(state_.SuppressEvents);
        chkCaps1->setValue(0);
    }
    FocusNewNameBox();
}

void MainWindow::chkAppendToExisting_Click() {
    // FocusNewNameBox reads the box itself, not this flag: with a five-character name the
    // selection starts at 5 when appending and at 0 otherwise. It runs after the refresh, so it
    // measures the text as the refresh leaves it.
    state_.AppendToExistingOn = chkAppendToExisting->value() != 0;
    RefreshMainDisplay();
    FocusNewNameBox();
}

void MainWindow::chkShowNewName_Click() {
    FocusNewNameBox();
}

void MainWindow::chkUseCommonText_Click() {
    SharedState& s = state_;
    const bool on = chkUseCommonText->value() == 1;
    if (on) {
        txtCommon->setVisible(true);
        lblCommon->setVisible(true);
        s.UseCommonTextOn = true;
        if (!s.AutoAssignOn)
            cmdBypassPrefix->setVisible(true);
        // Read again from its box, so the flag is right whenever the prefix comes into use.
        s.AddSpaceAfterPrefix = chkSpace->value() == 1;
        // Here the focus goes to the prefix box instead of the new-name box, with any existing
        // prefix selected so that typing replaces it.
        if (txtCommon->enabled()) {
            txtCommon->setFocus();
            if (!txtCommon->text().isEmpty()) {
                txtCommon->setSelStart(0);
                txtCommon->setSelLength(static_cast<int>(txtCommon->text().size()));
            }
        }
    } else {
        txtCommon->setVisible(false);
        lblCommon->setVisible(false);
        // Must be cleared before FocusNewNameBox: while it is set, txtNewName_GotFocus puts a
        // non-empty prefix through txtCommon_KeyPress, which calls FocusNewNameBox once more.
        s.UseCommonTextOn = false;
        cmdBypassPrefix->setVisible(false);
        FocusNewNameBox();
    }
    lblPrefixOnMessage->setVisible(on);
    lblPRFX->setVisible(on);
    if (revised_ && s.AutoAssignOn) {
        cmdStart->setVisible(false);
        cmdAutoOptions->setVisible(false);
        cmdStart->setVisible(true);
        cmdAutoOptions->setVisible(true);
    }
}

void MainWindow::chkSpace_Click() {
    state_.AddSpaceAfterPrefix = chkSpace->value() == 1;
    RefreshMainDisplay();
    if (txtCommon->visible()) {
        txtCommon->setFocus();
        txtCommon->setSelStart(0);
        txtCommon->setSelLength(static_cast<int>(txtCommon->text().size()));
    } else {
        FocusNewNameBox();
    }
}

void MainWindow::chkAlwaysSaveNames_Click() {
    if (chkAlwaysSaveNames->value() == 1) {
        // Needs no guard, since the handler of chkSaveNames only moves the focus. When this box is
        // unticked later, chkSaveNames stays unticked and can be used only if AlbumsAssigned is
        // set.
        chkSaveNames->setValue(0);
        chkSaveNames->setEnabled(false);
    } else {
        chkSaveNames->setEnabled(state_.AlbumsAssigned);
    }
    FocusNewNameBox();
}

void MainWindow::chkSaveNames_Click() {
    FocusNewNameBox();
}

} // namespace ld
