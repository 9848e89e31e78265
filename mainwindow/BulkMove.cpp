// Moving or copying every ticked photo at once.

#include "mainwindow/MainWindow.h"

namespace ld {

void MainWindow::cmdMoveSelected_Click() {}

} // namespace ld
