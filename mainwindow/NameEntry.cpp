// Name entry: the new-name box, the common-prefix box and "No Prefix". Enter in the new-name
// box is the one naming step: the user's Enter, "No Prefix" and each photo of "Move Selected"
// go through it. FocusNewNameBox is the closing step of most commands.

#include "common/Context.h"
#include "common/TextHelpers.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RenameLogic.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Runs.h"

namespace ld {

namespace {

constexpr int EnterKey = 13;

// The automatic case, written back while TextBusy tells the box's other handlers that code
// is rewriting it.
void rewriteInAutomaticCase(SharedState& s, ui::TextBox& box, AutomaticCase rule) {
    const auto busy = ui::GuardFlag::setThenClear(s.TextBusy);
    box.setText(applyAutomaticCase(box.text(), rule));
}

} // namespace

void MainWindow::FocusNewNameBox() {
    if (!txtNewName->enabled())
        return;
    if (isVisible())
        txtNewName->setFocus();
    const int length = static_cast<int>(txtNewName->text().size());
    txtNewName->setSelStart(chkAppendToExisting->value() == 0 ? 0 : length);
    txtNewName->setSelLength(length);
}

void MainWindow::txtNewName_KeyPress(int& keyAscii) {
    if (keyAscii != EnterKey)
        return;
    SharedState& s = state_;
    s.MovingBackwards = false;
    setMousePointer(ui::Pointer::Hourglass);
    rewriteInAutomaticCase(s, *txtNewName, automaticCase());

    QString text = txtNewName->text();
    if (!IsBlank(text))
        RenameCurrentPhoto();

    if (s.DuplicateRefused)
        s.DuplicateRefused = false;
    else
        RefreshMainDisplay();

    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void MainWindow::txtCommon_KeyPress(int& keyAscii) {
    if (keyAscii != EnterKey)
        return;
    rewriteInAutomaticCase(state_, *txtCommon, automaticCase());
    FocusNewNameBox();
}

void MainWindow::txtNewName_GotFocus() {
    SharedState& s = state_;
    if (!txtCommon->text().isEmpty() && s.UseCommonTextOn) {
        int key = EnterKey;
        txtCommon_KeyPress(key);
    }
    if (s.SkipNewNameGotFocus) {
        s.SkipNewNameGotFocus = false;
        return;
    }
    const int length = static_cast<int>(txtNewName->text().size());
    txtNewName->setSelStart(chkAppendToExisting->value() == 0 ? 0 : length);
    txtNewName->setSelLength(length);

    // The list's click handling, seeing a change made by code, puts the highlight back on the
    // work pointer's entry.
    const auto quiet = ui::GuardFlag::setForScope(s.SuppressEvents);
    for (int i = 0; i < List1->listCount(); ++i) {
        if (List1->selected(i)) {
            List1->setListIndex(i);
            break;
        }
    }
}

void MainWindow::cmdBypassPrefix_Click() {
    state_.BypassPrefix = true;
    int key = EnterKey;
    txtNewName_KeyPress(key);
    state_.BypassPrefix = false;
}

} // namespace ld
