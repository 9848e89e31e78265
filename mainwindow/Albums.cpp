// The album bar: choosing the destination album and "ASSIGN".

#include "common/Context.h"
#include "folders/AlbumWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RenameLogic.h"
#include "platform/ui/Controls.h"

namespace ld {

namespace {

const QString DestinationCaption = QStringLiteral("DESTINATION ALBUM:  \"");
const QString SameAsSource = QStringLiteral("DESTINATION ALBUM:  \"Same As Source\"");

} // namespace

// Takes slots 0 to 5 and ignores any other index; Form_Activate also calls it to replay the last
// album clicked.
void MainWindow::imgAlbum_Click(int index) {
    SharedState& s = state_;
    if (index < 0 || index > 5)
        return;
    const auto slot = static_cast<size_t>(index);
    // Every border goes first, so at most one slot ends up framed.
    for (ui::Shape* box : shpBox)
        box->setBorderStyle(0);
    cmdFilmStrip->setEnabled(List1->listCount() > 0);

    if (!s.AlbumNames[slot].isEmpty()) {
        cmdClearDestination->setEnabled(true);
        shpBox[slot]->setBorderStyle(1);
        cmdFilmStrip->setEnabled(true);
        HighlightedAlbumSlot = index;
        s.SelectedAlbum = index;
        // An album that is the source folder itself still becomes the selected one; only the
        // caption differs, and LastAlbumClicked keeps its earlier value.
        if (isSameFolder(s.AlbumFolders[slot], s.SourceFolder)) {
            lblDestination->setCaption(SameAsSource);
        } else {
            lblDestination->setCaption(DestinationCaption + s.AlbumNames[slot] + QLatin1Char('"'));
            // Kept one-based because 0 means no album: slot 2 is stored as 3, and Form_Activate
            // passes 3 - 1 = 2 back here.
            if (revised_)
                s.LastAlbumClicked = index + 1;
        }
    } else if (HighlightedAlbumSlot < 0 || HighlightedAlbumSlot > 5) {
        lblDestination->setCaption(SameAsSource);
        s.SelectedAlbum = -1;
    } else {
        // An unnamed slot was clicked while a slot is highlighted: the highlighted one gets its
        // border and selection back, and the caption stays.
        cmdClearDestination->setEnabled(true);
        shpBox[static_cast<size_t>(HighlightedAlbumSlot)]->setBorderStyle(1);
        cmdFilmStrip->setEnabled(true);
        s.SelectedAlbum = HighlightedAlbumSlot;
    }

    FocusNewNameBox();
}

void MainWindow::lblAlbumName_Click(int index) {
    imgAlbum_Click(index);
}

void MainWindow::cmdAssignAlbums_Click() {
    SharedState& s = state_;
    setMousePointer(ui::Pointer::Hourglass);
    preselectHighlightedAlbum();
    FocusNewNameBox();

    // Loaded afresh for each showing; gone once it has closed.
    AlbumWindow albums(context_);
    albums.showModal();

    // A pointer that is no longer the hourglass was changed meanwhile and is left alone.
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

} // namespace ld
