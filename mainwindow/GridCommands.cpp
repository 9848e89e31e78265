// "Film Strip" and "Select Photos": the thumbnail grid, opened modally. The newer layout hides
// itself while the grid is open; the older one stays shown behind it. While the grid is open
// (FilmStripOpen) the photo list's click moves the work pointer without showing a photo.

#include "mainwindow/MainWindow.h"

#include "common/Context.h"
#include "platform/ui/Control.h"
#include "platform/ui/Runs.h"
#include "platform/ui/Shape.h"
#include "viewers/FilmStrip.h"

namespace ld {

void MainWindow::cmdFilmStrip_Click() {
    SharedState& s = state_;
    setMousePointer(ui::Pointer::Hourglass);
    preselectHighlightedAlbum();
    if (revised_)
        hideForm();
    ReturningFromChild = true;
    {
        const auto open = ui::GuardFlag::setThenClear(s.FilmStripOpen);
        FilmStrip grid(context_);
        grid.showModal();
    }
    if (revised_)
        showModeless();
    RefreshMainDisplay();
    s.SelectPhotosMode = false;
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void MainWindow::cmdSelectPhotos_Click() {
    state_.SelectPhotosMode = true;
    cmdFilmStrip_Click();
}

void MainWindow::preselectHighlightedAlbum() {
    state_.PreselectedAlbum = -1;
    for (int i = 0; i < 6; ++i) {
        if (shpBox[static_cast<size_t>(i)]->borderStyle() != 0) {
            state_.PreselectedAlbum = i;
            return;
        }
    }
}

} // namespace ld
