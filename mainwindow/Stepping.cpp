// Stepping through the photos: Next and Prev, the photo list's click and the view options.

#include "common/Context.h"
#include "common/DisplayLogic.h"
#include "common/NumberedMessage.h"
#include "mainwindow/MainWindow.h"
#include "platform/ui/Controls.h"

namespace ld {

void MainWindow::UpdateNextPrevious() {
    state_.SelectedCount = List1->selCount();
    cmdNext->setEnabled(state_.SelectedCount > 1);
    cmdPrevious->setEnabled(state_.SelectedCount > 1);
}

// Outside a slide show Next only moves the work pointer and lets the refresh find the photo;
// during a slide show ("Large Picture" after a show over all photos) it steps the slide-show
// position and loads the picture itself.
void MainWindow::cmdNext_Click() {
    SharedState& s = state_;
    s.MovingBackwards = false;
    fraDupes->setVisible(false);
    if (s.SlideShowMode) {
        slideShowStep(true);
    } else {
        ++s.CurrentListIndex;
        RefreshMainDisplay();
        FocusNewNameBox();
    }
    steppingTail();
}

void MainWindow::cmdPrevious_Click() {
    SharedState& s = state_;
    s.MovingBackwards = true;
    fraDupes->setVisible(false);
    if (s.SlideShowMode) {
        slideShowStep(false);
    } else {
        s.CurrentListIndex =
            s.CurrentListIndex == 0 ? List1->listCount() - 1 : s.CurrentListIndex - 1;
        RefreshMainDisplay();
        FocusNewNameBox();
    }
    steppingTail();
}

void MainWindow::slideShowStep(bool forwards) {
    SharedState& s = state_;
    s.SuppressEvents = true;
    setMousePointer(ui::Pointer::Hourglass);
    const display::SlideStep step = display::slideStep(
        s, [this](int i) { return List1->selected(i); }, forwards);
    s.CurrentIndex = step.index;
    if (s.ViewSelectedOnly)
        s.SelectedPosition = step.selectedPosition;
    List1->setListIndex(s.CurrentIndex);
}

void MainWindow::steppingTail() {
    SharedState& s = state_;
    takeCurrentPhoto();
    fraNoImage->setVisible(false);
    // A photo that went missing during a show shows "Invalid Picture File"; nothing to report.
    if (s.SlideShowMode)
        showCurrentPicture(true);

    lblDateTime->setCaption(QString());
    lblDateTime->setVisible(!fraAutoAssign->visible());
    readShownExif();

    const QString proposal = display::proposedName(s);
    txtNewName->setText(proposal);
    // The caret stays where the focus step put it: writing the text moved it to the end.
    if (!s.SlideShowMode && txtNewName->enabled()) {
        const int length = static_cast<int>(proposal.size());
        txtNewName->setSelStart(chkAppendToExisting->value() == 0 ? 0 : length);
        txtNewName->setSelLength(length);
    }

    lblWhereAt->setCaption(display::whereAtCaption(s));
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
    s.SuppressEvents = false;
}

// A change of the highlight made by code (SuppressEvents set) only puts the highlight back on
// the work pointer; a user's click chooses the photo.
void MainWindow::List1_Click() {
    SharedState& s = state_;
    const auto finish = [&s] {
        s.ListClickGuard = false;
        s.MovingBackwards = false;
    };
    if (s.ListClickGuard) {
        finish();
        return;
    }
    if (s.SuppressEvents) {
        s.ListClickGuard = true;
        if (s.SlideShowMode) {
            finish();
            return;
        }
        const int count = List1->listCount();
        if (s.MovingBackwards && s.CurrentListIndex == count) {
            --s.CurrentListIndex;
            finish();
            return;
        }
        if (s.CurrentListIndex > count - 1) {
            showNumberedMessage(context_,
                                s.MovingBackwards ? MessageCode::LD003 : MessageCode::LD004);
            s.CurrentListIndex = 0;
        }
        List1->setListIndex(s.CurrentListIndex);
        finish();
        return;
    }

    s.CurrentListIndex = List1->listIndex();
    if (!List1->selected(s.CurrentListIndex))
        s.CurrentListIndex = std::max(0, s.CurrentListIndex - 1);
    setMousePointer(ui::Pointer::Hourglass);
    if (!s.FilmStripOpen)
        RefreshMainDisplay();
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
    finish();
}

void MainWindow::optViewAll_Click() {
    state_.ViewSelectedOnly = false;
    state_.PhotoCount = List1->listCount();
    state_.CurrentIndex = -1;
}

void MainWindow::optViewSelected_Click() {
    state_.ViewSelectedOnly = true;
}

} // namespace ld
