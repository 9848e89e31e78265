// Photo list commands (Delete Photo, Clear List, ReFresh Source, Select All, CLEAR) and the
// older layout's completed list.

#include "mainwindow/MainWindow.h"

namespace ld {

void MainWindow::cmdDelete_Click() {}

void MainWindow::cmdClear_Click() {}

void MainWindow::cmdRefreshList_Click() {}

void MainWindow::cmdSelectAll_Click() {}

void MainWindow::cmdClearDestination_Click() {}

void MainWindow::List2_Click() {}

void MainWindow::fraMessage_DblClick() {}

void MainWindow::lblMessage_DblClick(int /*index*/) {}

} // namespace ld
