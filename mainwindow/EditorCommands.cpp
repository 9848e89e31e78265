// "Manipulate": the photo editor on the current photo.

#include "mainwindow/MainWindow.h"

#include "common/Context.h"
#include "viewers/ManipulateWindow.h"

namespace ld {

void MainWindow::cmdManipulatePhoto_Click() {
    ReturningFromChild = true;
    {
        ManipulateWindow editor(context_);
        editor.showModal();
    }
    // A save under a new name added a photo to the folder: the list is read again.
    if (state_.PhotoListChanged) {
        cmdRefreshList_Click();
        state_.PhotoListChanged = false;
    } else {
        RefreshMainDisplay();
    }
}

} // namespace ld
