// The album bar: choosing the destination album and "ASSIGN".

#include "mainwindow/MainWindow.h"

namespace ld {

void MainWindow::imgAlbum_Click(int /*index*/) {}

void MainWindow::lblAlbumName_Click(int index) {
    imgAlbum_Click(index);
}

void MainWindow::cmdAssignAlbums_Click() {}

} // namespace ld
