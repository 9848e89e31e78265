// Photo list commands (Delete Photo, Clear List, ReFresh Source, Select All, CLEAR) and the
// older layout's completed list.
//
// The photo list is rebuilt from the program's source-folder listing; a delete keeps that
// listing in step without reading the folder again.
//
// Every entry is ticked or unticked at once (setAllTicked) with SuppressEvents set. A tick that
// moves the highlight raises the list's click, and after the first such click each one only
// puts the highlight back on the work pointer: the clicks of the first and the last tick are
// the ones that count, so the list ends as the whole run of ticks would leave it, without the
// highlight travelling down the list.

#include "common/Context.h"
#include "common/SourceListing.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RenameLogic.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Runs.h"

#include <initializer_list>

namespace ld {

namespace {

const QString DeleteFailedMessage =
    QStringLiteral("Unable to DELETE Picture Per Your Request. Picture May Be Protected by "
                   "System (READ ONLY File Perhaps).");

QString deleteQuestion(const QString& path) {
    return QStringLiteral("Are you sure you want to PERMANENTLY DELETE PICTURE  \"") + path +
           QStringLiteral("\" ????? ");
}

// The program's own guess above, then what actually kept the file.
QString deleteFailedText(const FsResult& result, const QString& path) {
    QString reason;
    switch (result.error) {
    case FsError::NotFound:
        reason = QStringLiteral("the file is no longer there");
        break;
    case FsError::ReadOnly:
        reason = QStringLiteral("the file or its folder cannot be written to");
        break;
    default:
        reason = QStringLiteral("the file system refused it");
        break;
    }
    if (!result.text.isEmpty())
        reason += QStringLiteral(" (") + result.text + QLatin1Char(')');
    return DeleteFailedMessage + QStringLiteral("\n\n\"%1\" was not deleted: %2.")
                                     .arg(Paths::lastComponent(path), reason);
}

// A name the photo list takes: a "." with exactly three characters after the last one.
bool hasThreeLetterExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && name.size() - dot - 1 == 3;
}

} // namespace

void MainWindow::cmdDelete_Click() {
    SharedState& s = state_;
    setMousePointer(ui::Pointer::Hourglass);

    const int index = List1->listIndex();
    if (!txtNewName->text().isEmpty() && index >= 0) {
        // The file of the photo shown, whatever name has been typed meanwhile.
        s.TargetPhotoPath = photoPath(index);
        if (context_.services.messages->yesNo(deleteQuestion(s.TargetPhotoPath), QString(),
                                              false)) {
            FileSystem& files = *context_.services.files;
            // A photo or folder nobody may write keeps its photos, whoever runs the program.
            const FsResult removed = files.fileStamp(s.TargetPhotoPath).exists &&
                                             photoIsReadOnly(files, s.TargetPhotoPath)
                                         ? FsResult::failure(FsError::ReadOnly, QString())
                                         : files.removeFile(s.TargetPhotoPath);
            if (removed.ok()) {
                const QString fileName = photoFileName(index);
                s.WorkListIndex = index;
                List1->removeItem(index);
                SourceListing& listing = context_.listing;
                if (!listing.folderPath().isEmpty()) {
                    listing.removeFile(fileName);
                    if (listing.count() == 0)
                        cmdRefreshList->setEnabled(false);
                }
                RefreshMainDisplay();
            } else {
                context_.services.messages->ok(deleteFailedText(removed, s.TargetPhotoPath));
            }
        }
    }

    FocusNewNameBox();
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void MainWindow::cmdClear_Click() {
    SharedState& s = state_;
    setMousePointer(ui::Pointer::Hourglass);

    imgMain->setLeft(s.DisplayBoxLeft);
    if (!s.BatchRunning) {
        clearMainPicture();
        // The older layout's plain picture stays shown, empty.
        if (imgMainBox)
            imgMain->setVisible(false);
    }
    txtNewName->setEnabled(false);
    fraDupes->setVisible(false);

    {
        const auto quiet = ui::GuardFlag::setThenClear(s.SuppressEvents);
        List1->setAllTicked(false);
    }

    RefreshMainDisplay();
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void MainWindow::cmdRefreshList_Click() {
    SharedState& s = state_;
    setMousePointer(ui::Pointer::Hourglass);

    List1->clear();
    if (List2)
        List2->clear();
    txtNewName->setEnabled(true);
    fraDupes->setVisible(false);
    if (fraMessage)
        fraMessage->setVisible(false);
    s.SuppressEvents = true;

    // The start-up window points the listing at the source folder; when none did (the main
    // window made on its own) the listing is pointed there now.
    SourceListing& listing = context_.listing;
    if (listing.folderPath().isEmpty()) {
        listing.setExtension(s.FileTypeExt);
        listing.setFolderPath(Paths::withoutTrailingSeparator(s.SourceFolder));
    } else {
        listing.refresh();
    }

    for (const ListedFile& file : listing.entries())
        if (hasThreeLetterExtension(file.name))
            addPhoto(file.name);
    List1->setTopIndex(0);

    // A work pointer past the end of the new list starts again at the first photo, as the
    // list's click would after reporting a discrepancy that the refilled list explains.
    const int count = List1->listCount();
    if (count > 0 && s.CurrentListIndex > count - 1 &&
        !(s.MovingBackwards && s.CurrentListIndex == count))
        s.CurrentListIndex = 0;
    List1->setAllTicked(true);

    const std::initializer_list<ui::Control*> viewCommands{
        cmdSlideShow, optViewAll,         optViewSelected, cmdSelectPhotos,
        cmdFilmStrip, cmdManipulatePhoto, cmdEXIF,         cmdPrint};
    for (ui::Control* c : viewCommands)
        c->setEnabled(false);
    if (listing.count() == 0) {
        // The chosen album can still be browsed.
        if (someAlbumHighlighted())
            cmdFilmStrip->setEnabled(true);
    } else {
        for (ui::Control* c : viewCommands)
            c->setEnabled(true);
    }

    s.SuppressEvents = false;
    RefreshMainDisplay();
    if (txtNewName->text().isEmpty())
        cmdAbout->setFocus();
    UpdateNextPrevious();
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void MainWindow::cmdSelectAll_Click() {
    SharedState& s = state_;
    setMousePointer(ui::Pointer::Hourglass);
    txtNewName->setEnabled(true);
    fraDupes->setVisible(false);

    {
        const auto quiet = ui::GuardFlag::setThenClear(s.SuppressEvents);
        List1->setAllTicked(true);
        const bool photos = List1->listCount() > 0;
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 cmdSlideShow, optViewAll, optViewSelected, cmdSelectPhotos, cmdManipulatePhoto,
                 cmdEXIF, cmdPrint})
            c->setEnabled(photos);
    }

    RefreshMainDisplay();
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void MainWindow::cmdClearDestination_Click() {
    SharedState& s = state_;
    for (ui::Shape* box : shpBox)
        box->setBorderStyle(0);
    cmdClearDestination->setEnabled(false);
    if (revised_)
        s.LastAlbumClicked = 0;
    s.SelectedAlbum = -1;
    HighlightedAlbumSlot = -1;
    lblDestination->setCaption(QStringLiteral("DESTINATION ALBUM:  \"Same As Source\""));
    cmdFilmStrip->setEnabled(List1->listCount() > 0);
    FocusNewNameBox();
}

void MainWindow::List2_Click() {
    SharedState& s = state_;
    if (s.SuppressEvents || !List2)
        return;
    fraMessage->setVisible(true);
    {
        const auto quiet = ui::GuardFlag::setThenClear(s.SuppressEvents);
        List2->setAllTicked(true);
    }
    FocusNewNameBox();
}

void MainWindow::fraMessage_DblClick() {
    if (fraMessage)
        fraMessage->setVisible(false);
}

void MainWindow::lblMessage_DblClick(int /*index*/) {
    fraMessage_DblClick();
}

} // namespace ld
