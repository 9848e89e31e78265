// The main window's activation, run by the form manager each time the window becomes the
// program's active form. The return from a child window that looks after its own return
// (viewer, grid, editor, numbering dialog, folder rename) only puts the focus back; every
// other activation is the full one: album slots checked, destination set, display refreshed.

#include "common/Context.h"
#include "common/ToolTips.h"
#include "mainwindow/MainWindow.h"
#include "platform/fs/FileSystem.h"
#include "platform/ui/Controls.h"

namespace ld {

void MainWindow::onActivate() {
    Form_Activate();
}

void MainWindow::Form_Activate() {
    SharedState& s = state_;

    SetToolTips(context_, s.ToolTipsOn, QStringLiteral("Main"), *this);
    if (!cmdSelectAll->enabled())
        lblSteps[1]->setVisible(false);
    if (!cmdClear->enabled())
        lblSteps[0]->setVisible(false);

    if (ReturningFromChild) {
        ReturningFromChild = false;
        FocusNewNameBox();
        return;
    }

    setMousePointer(ui::Pointer::Hourglass);
    cmdRenameFolder->setEnabled(!s.SourceIsDriveRoot);
    if (fraMessage)
        fraMessage->setVisible(false);

    chkSaveNames->setEnabled(false);
    s.AlbumsAssigned = false;
    chkAlwaysSaveNames->setEnabled(false);

    const int alwaysSave = chkAlwaysSaveNames->value();
    chkAlwaysSaveNames->setValue(0);
    bool someAlbum = false;
    for (const QString& folder : s.AlbumFolders)
        someAlbum = someAlbum || !folder.isEmpty();
    if (someAlbum)
        chkAlwaysSaveNames->setValue(alwaysSave);

    // Album folders removed outside the program free their slots.
    const FileSystem& files = *context_.services.files;
    for (int i = 0; i < 6; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        QString& folder = s.AlbumFolders[slot];
        if (!folder.isEmpty() && !files.isFolder(folder)) {
            s.AlbumNames[slot].clear();
            folder.clear();
            if (s.LastAlbumClicked == i + 1)
                s.LastAlbumClicked = 0;
        }
        if (!folder.isEmpty()) {
            if (chkAlwaysSaveNames->value() == 0)
                chkSaveNames->setEnabled(true);
            s.AlbumsAssigned = true;
            chkAlwaysSaveNames->setEnabled(true);
            imgAlbum[slot]->setToolTipText(folder);
            lblAlbumName[slot]->setToolTipText(folder);
        } else {
            const QString available = QStringLiteral("Destination Album Assignment Available");
            imgAlbum[slot]->setToolTipText(available);
            lblAlbumName[slot]->setToolTipText(available);
        }
        shpBox[slot]->setBorderStyle(0);
        lblAlbumName[slot]->setCaption(s.AlbumNames[slot]);
    }

    // The newer layout returns to the album last clicked on the window.
    if (revised_ && s.LastAlbumClicked >= 1) {
        imgAlbum_Click(s.LastAlbumClicked - 1);
    } else {
        s.SelectedAlbum = -1;
        HighlightedAlbumSlot = -1;
        cmdClearDestination->setEnabled(false);
        lblDestination->setCaption(QStringLiteral("DESTINATION ALBUM:  \"Same As Source\""));
    }

    RefreshMainDisplay();

    chkAutoAssign->setEnabled(true);
    chkThumbNailMode->setEnabled(true);
    const bool photos = List1->listCount() > 0;
    if (photos) {
        const bool photoShown = cmdClear->enabled();
        cmdManipulatePhoto->setEnabled(photoShown);
        cmdEXIF->setEnabled(photoShown);
        cmdPrint->setEnabled(photoShown);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             cmdSlideShow, optViewAll, optViewSelected, cmdSelectPhotos, cmdFilmStrip})
        c->setEnabled(photos);
    if (!photos) {
        cmdManipulatePhoto->setEnabled(false);
        cmdEXIF->setEnabled(false);
        cmdPrint->setEnabled(false);
        if (someAlbumHighlighted())
            cmdFilmStrip->setEnabled(true);
    }
    lblDestination->setVisible(true);
    s.LoadingMainForm = false;
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

} // namespace ld
