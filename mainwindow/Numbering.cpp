// The automatic numbering run and the double-clicks that leave automatic naming.

#include "mainwindow/MainWindow.h"

namespace ld {

void MainWindow::cmdStart_Click() {}

void MainWindow::fraAutoAssign_DblClick() {}

void MainWindow::lblStartAt_DblClick() {}

void MainWindow::lblAAmetrics_DblClick() {}

} // namespace ld
