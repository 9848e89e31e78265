// Printing the photo shown.

#include "mainwindow/MainWindow.h"

namespace ld {

void MainWindow::cmdPrint_Click() {}

} // namespace ld
