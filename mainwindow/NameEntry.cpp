// Name entry: the new-name box, the common-prefix box and "No Prefix". FocusNewNameBox is the
// closing step of most commands.

#include "common/Context.h"
#include "mainwindow/MainWindow.h"
#include "platform/ui/Controls.h"

namespace ld {

void MainWindow::FocusNewNameBox() {
    if (!txtNewName->enabled())
        return;
    txtNewName->setFocus();
    const int length = static_cast<int>(txtNewName->text().size());
    txtNewName->setSelStart(chkAppendToExisting->value() == 0 ? 0 : length);
    txtNewName->setSelLength(length);
}

void MainWindow::txtNewName_KeyPress(int& /*keyAscii*/) {}

void MainWindow::txtNewName_GotFocus() {}

void MainWindow::txtCommon_KeyPress(int& /*keyAscii*/) {}

void MainWindow::cmdBypassPrefix_Click() {}

} // namespace ld
