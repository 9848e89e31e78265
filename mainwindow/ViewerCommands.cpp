// The commands that open the full-screen viewer: "Large Picture", the double click on the
// picture and "Slide Show", and the main window carrying on from the photo a show ended on.

#include "mainwindow/MainWindow.h"

#include "common/Context.h"
#include "common/DisplayLogic.h"
#include "platform/Program.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Runs.h"
#include "viewers/LargePicture.h"
#include "viewers/SlideShowLogic.h"

namespace ld {

void MainWindow::cmdLargePicture_Click() {
    SharedState& s = state_;
    setMousePointer(ui::Pointer::Hourglass);
    ReturningFromChild = true;
    {
        LargePicture viewer(context_);
        viewer.showModal();
    }
    if (Program::ended())
        return;

    bool noneTicked = false;
    if (s.SlideShowMode) {
        const viewer::CarryOn carry = viewer::carryOnAfterShow(
            [this](int i) { return List1->selected(i); }, List1->listCount(), s.ViewSelectedOnly,
            s.CurrentIndex, s.SelectedPosition, s.CurrentListIndex);
        s.CurrentListIndex = carry.currentListIndex;
        s.CurrentIndex = carry.currentIndex;
        if (carry.runNext)
            cmdNext_Click();
        noneTicked = !s.ViewSelectedOnly && !carry.found;
    }
    if (noneTicked) {
        // A show over a list with nothing ticked leaves the window as such a list has it, not
        // on an unticked photo the show passed, and the work pointer where it was.
        const int pointer = s.CurrentListIndex;
        {
            const auto outsideShow = ui::GuardFlag::setForScope(s.SlideShowMode, false);
            RefreshMainDisplay();
        }
        s.CurrentListIndex = pointer;
    } else {
        RefreshMainDisplay();
    }
    lblWhereAt->setCaption(display::whereAtCaption(s));
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void MainWindow::imgMain_DblClick() {
    cmdLargePicture_Click();
}

void MainWindow::cmdSlideShow_Click() {
    SharedState& s = state_;
    if (s.ViewSelectedOnly) {
        UpdateNextPrevious();
        s.SelectedPosition = -1;
        if (s.SelectedCount == 0) {
            context_.services.messages->ok(
                QStringLiteral("You selected the Slide Show option to only show SELECTED photos. "
                               " However, there are no photos selected from the list. Either "
                               "select photos or change the Slide Show option to present ALL "
                               "photos."));
            return;
        }
    }
    s.SkipNewNameGotFocus = true;
    s.AbortWait = false;
    // Clear again however the viewer ends, the program's end included.
    const auto running = ui::GuardFlag::setThenClear(s.SlideShowRunning);
    const auto mode = ui::GuardFlag::setThenClear(s.SlideShowMode);
    s.PhotoCount = List1->listCount();
    s.CurrentIndex = -1;
    s.SelectedPosition = -1;
    // The viewer's closing steps put the position caption back.
    cmdLargePicture_Click();
}

} // namespace ld
