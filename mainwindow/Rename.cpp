// Renaming, moving or copying the current photo under the name typed.

#include "mainwindow/MainWindow.h"

namespace ld {

void MainWindow::RenameCurrentPhoto() {}

} // namespace ld
