// Stepping through the photos: Next and Prev, the photo list's click, the slide show and the
// view options.

#include "mainwindow/MainWindow.h"

namespace ld {

void MainWindow::UpdateNextPrevious() {}

void MainWindow::cmdNext_Click() {}

void MainWindow::cmdPrevious_Click() {}

void MainWindow::List1_Click() {}

void MainWindow::cmdSlideShow_Click() {}

void MainWindow::optViewAll_Click() {}

void MainWindow::optViewSelected_Click() {}

} // namespace ld
