// The main window's activation: the return from a child window only puts the focus back; every
// other activation is the full one.

#include "common/Context.h"
#include "mainwindow/MainWindow.h"

namespace ld {

void MainWindow::onActivate() {
    Form_Activate();
}

void MainWindow::Form_Activate() {
    if (ReturningFromChild) {
        ReturningFromChild = false;
        FocusNewNameBox();
        return;
    }
    state_.LoadingMainForm = false;
}

} // namespace ld
