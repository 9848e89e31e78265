// The display refresh of the main window.

#include "mainwindow/MainWindow.h"

namespace ld {

void MainWindow::RefreshMainDisplay() {}

} // namespace ld
