// The display refresh: brings the main window in line with its photo list. It counts the ticked
// photos, enables the commands, finds the photo to show from the work pointer, fits, centres
// and loads its picture, reads its capture date and proposes its name.

#include "common/Context.h"
#include "common/DisplayLogic.h"
#include "common/NumberedMessage.h"
#include "common/PhotoPlace.h"
#include "common/SourceListing.h"
#include "mainwindow/MainWindow.h"
#include "platform/fs/FileSystem.h"
#include "platform/image/DecodeAhead.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenInfo.h"

#include <QWidget>

#include <cerrno>
#include <new>

namespace ld {

void MainWindow::RefreshMainDisplay() {
    int error = 0;
    try {
        error = refreshSteps();
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    if (error == 0)
        return;
    // A failed refresh must not leave the window's click handlers switched off.
    state_.SuppressEvents = false;
    showNumberedMessage(context_, MessageCode::LD009, QString::number(error));
}

int MainWindow::refreshSteps() {
    SharedState& s = state_;

    // Preparation and counting
    fraDupes->setVisible(false);
    lblDateTime->setVisible(!fraAutoAssign->visible());
    const int count = List1->listCount();
    s.MetricsSelectedCount = List1->selCount();
    if (!s.SlideShowMode) {
        cmdNext->setEnabled(s.MetricsSelectedCount >= 2);
        cmdPrevious->setEnabled(s.MetricsSelectedCount >= 2);
    }
    lblMetrics->setCaption(display::metricsCaption(s.MetricsSelectedCount, count));
    lblAAmetrics->setCaption(lblMetrics->caption());

    if (count == 0) {
        showNoPhoto(NoPhoto::EmptyList);
        return 0;
    }

    for (ui::Control* c : std::initializer_list<ui::Control*>{
             cmdSlideShow, optViewAll, optViewSelected, cmdSelectPhotos, cmdManipulatePhoto,
             cmdEXIF, cmdPrint})
        c->setEnabled(true);

    // Choosing the photo
    const display::Ticked ticked = [this](int i) { return List1->selected(i); };
    if (s.SlideShowMode && s.ViewSelectedOnly) {
        s.SuppressEvents = true;
        int position = -1;
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i) {
            if (ticked(i) && ++position == s.SelectedPosition)
                found = i;
        }
        if (found < 0) {
            showNoPhoto(NoPhoto::SlidePositionMissing);
            return 0;
        }
        List1->setListIndex(found);
    } else if (!s.SlideShowMode) {
        if (!s.AutoAssignOn)
            lblMetrics->setVisible(true);
        lblAAmetrics->setVisible(true);
        s.SuppressEvents = true;
        const display::TickSearch search =
            display::searchTicked(ticked, count, s.CurrentListIndex, s.MovingBackwards);
        s.CurrentListIndex = search.pointerAfter;
        if (search.pass == 1) {
            List1->setListIndex(search.found);
            s.SuppressEvents = false;
        } else {
            s.SuppressEvents = false;
            if (search.pass == 0) {
                showNoPhoto(NoPhoto::NoneTicked);
                return 0;
            }
            // Found from the other end: the list's click takes this entry as the user's choice
            // and runs a refresh of its own for it before this one goes on.
            List1->setListIndex(search.found);
            s.CurrentListIndex = search.found;
        }
    }
    // A slide show over all photos shows the entry its caller has highlighted.

    const bool listed = sourceListingHasFiles();
    if (s.AutoAssignOn) {
        // Automatic naming: the numbering run names the photos, nothing is proposed here.
        if (listed)
            cmdRefreshList->setEnabled(true);
        enableListCommands();
        lblAAmetrics->setVisible(true);
        s.SuppressEvents = false;
        txtNewName->setEnabled(true);
        takeCurrentPhoto();
        if (s.AutoAssignRunning)
            return 0;
        fraNoImage->setVisible(false);
        if (listed && !s.SlideShowMode)
            cmdRefreshList->setEnabled(true);
        return showCurrentPicture(false);
    }

    // Naming
    s.SuppressEvents = false;
    txtNewName->setEnabled(true);
    takeCurrentPhoto();
    fraNoImage->setVisible(false);
    if (listed && !s.SlideShowMode)
        cmdRefreshList->setEnabled(true);
    if (!s.SlideShowMode) {
        enableListCommands();
        lblEnterMessage->setVisible(true);
    }
    cmdDelete->setEnabled(true);
    cmdMoveSelected->setEnabled(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{cmdSlideShow, optViewAll,
                                                              optViewSelected, cmdSelectPhotos})
        c->setEnabled(true);
    const bool photoCommands = cmdClear->enabled();
    cmdManipulatePhoto->setEnabled(photoCommands);
    cmdEXIF->setEnabled(photoCommands);
    cmdPrint->setEnabled(photoCommands);
    cmdLargePicture->setEnabled(true);

    if (const int error = showCurrentPicture(false))
        return error;

    lblDateTime->setCaption(QString());
    lblDateTime->setVisible(!fraAutoAssign->visible());
    readShownExif();
    s.RenameSourcePath = s.CurrentPhotoPath;

    txtNewName->setText(display::proposedName(s));
    if (isVisible())
        txtNewName->setFocus();
    const int length = static_cast<int>(txtNewName->text().size());
    txtNewName->setSelStart(chkAppendToExisting->value() == 0 ? 0 : length);
    txtNewName->setSelLength(length);
    return 0;
}

void MainWindow::showNoPhoto(NoPhoto why) {
    SharedState& s = state_;
    const bool emptyList = why == NoPhoto::EmptyList;

    txtNewName->setText(QString());
    txtNewName->setEnabled(false);
    fraNoImage->setVisible(true);
    lblDateTime->setVisible(false);
    imgMain->setLeft(s.DisplayBoxLeft);
    if (!s.BatchRunning) {
        clearMainPicture();
        if (imgMainBox)
            imgMain->setVisible(false);
    }

    cmdDelete->setEnabled(false);
    cmdMoveSelected->setEnabled(false);
    if (emptyList) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{cmdSlideShow, optViewAll,
                                                                  optViewSelected, cmdSelectPhotos})
            c->setEnabled(false);
        cmdFilmStrip->setEnabled(someAlbumHighlighted());
        cmdSelectAll->setEnabled(false);
        cmdNext->setEnabled(false);
        cmdPrevious->setEnabled(false);
        lblMetrics->setVisible(false);
        lblAAmetrics->setVisible(false);
    }
    cmdManipulatePhoto->setEnabled(false);
    cmdEXIF->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdLargePicture->setEnabled(false);
    cmdClear->setEnabled(false);
    lblEnterMessage->setVisible(false);
    lblSteps[0]->setVisible(false);
    if (why != NoPhoto::NoneTicked) {
        lblSteps[1]->setVisible(false);
        lblWhereAt->setVisible(false);
    }
    cmdStart->setEnabled(false);
    cmdBypassPrefix->setEnabled(false);
    // Also on an empty list, so that no path out of the refresh leaves the handlers dead.
    s.SuppressEvents = false;
}

int MainWindow::showCurrentPicture(bool slideShowStep) {
    SharedState& s = state_;
    const QString& path = s.CurrentPhotoPath;

    // Clear
    if (slideShowStep && !imgMainBox)
        imgMain->setLeft(s.DisplayBoxLeft);
    if (!s.BatchRunning) {
        clearMainPicture();
        if (imgMainBox)
            imgMain->setVisible(false);
    }

    // Fit and centre
    const PhotoPlace place = showPhotoPlace(s, *context_.services.messages, path, mainPhotoBox(),
                                            manager().screen().twips());
    if (place.fitted)
        lblEstSizeMessage->setVisible(false);
    else if (!s.BatchRunning)
        lblEstSizeMessage->setVisible(true);
    moveToPlace(*imgMain, place);

    // Load: the control decodes the photo at the size it now has.
    FileSystem& files = *context_.services.files;
    const qint64 length = files.fileSize(path);
    if (length < 0) {
        if (slideShowStep) {
            lblInvalidPicture->setVisible(true);
            return 0;
        }
        return files.exists(path) ? EACCES : ENOENT;
    }
    if (length < 1) {
        lblInvalidPicture->setVisible(true);
        return 0;
    }
    bool failed = false;
    if (!s.BatchRunning) {
        if (imgMainBox) {
            std::optional<ImageCodecs::Decoded> ready;
            if (decodeAhead_)
                ready = decodeAhead_->take(path, place.pixels, DecodeAhead::Wait::ForRunningDecode);
            if (ready)
                imgMainBox->LoadDecoded(path, std::move(*ready));
            else
                failed = !imgMainBox->LoadFromFile(path);
            imgMainBox->AutoScale();
            const double t = manager().screen().twipsPerPixelX();
            const double w = imgMainBox->ImageWidth() * t;
            const double h = imgMainBox->ImageHeight() * t;
            imgMain->move(s.DisplayBoxCentreX - w / 2.0,
                          s.DisplayBoxTop + s.DisplayBoxHeight / 2.0 - h / 2.0, w, h);
            imgMain->setVisible(true);
        } else {
            failed = !imgMainPicture->loadPicture(path);
        }
    }
    lblInvalidPicture->setVisible(failed);
    if (s.AutoAssignOn) {
        // Brings the numbering panel back in front of the new picture.
        fraAutoAssign->setVisible(false);
        fraAutoAssign->setVisible(true);
    }
    if (!slideShowStep)
        prefetchNextPhoto();
    return 0;
}

// While the user looks at this photo and types its name, the one that Next, or the Enter that
// names this one, will show is decoded on another thread.
void MainWindow::prefetchNextPhoto() {
    const SharedState& s = state_;
    if (!imgMainBox || s.BatchRunning || s.AutoAssignRunning || s.SlideShowMode)
        return;
    const int count = List1->listCount();
    const display::TickSearch next = display::searchTicked(
        [this](int i) { return List1->selected(i); }, count, s.CurrentListIndex + 1, false);
    if (next.found < 0 || next.found == s.CurrentListIndex)
        return;
    const QString path = photoPath(next.found);
    if (!decodeAhead_)
        decodeAhead_ = std::make_shared<DecodeAhead>();
    const PhotoPlace place = photoPlace(s, path, mainPhotoBox(), manager().screen().twips());
    decodeAhead_->retain({decodeAhead_->request(path, place.pixels)});
}

// The picture area: the photo fitted into DisplayBoxWidth x DisplayBoxHeight, centred on
// DisplayBoxCentreX; its top stays where the picture before it left it until the picture is
// loaded.
PhotoBox MainWindow::mainPhotoBox() const {
    return {static_cast<double>(state_.DisplayBoxWidth),
            static_cast<double>(state_.DisplayBoxHeight), [this](double width, double) {
                return QPointF(state_.DisplayBoxCentreX - width / 2.0, imgMain->top());
            }};
}

void MainWindow::enableListCommands() {
    cmdClear->setEnabled(true);
    if (state_.ToolTipsOn) {
        lblSteps[0]->setVisible(true);
        lblSteps[1]->setVisible(true);
    }
    cmdStart->setEnabled(true);
    cmdBypassPrefix->setEnabled(true);
    cmdSelectAll->setEnabled(true);
}

void MainWindow::takeCurrentPhoto() {
    SharedState& s = state_;
    const int index = List1->listIndex();
    s.CurrentPhotoName = List1->text();
    s.CurrentFileName = photoFileName(index);
    s.CurrentPhotoPath = photoPath(index);
}

bool MainWindow::sourceListingHasFiles() const {
    return context_.listing.count() > 0;
}

bool MainWindow::someAlbumHighlighted() const {
    for (const ui::Shape* box : shpBox)
        if (box->borderStyle() != 0)
            return true;
    return false;
}

} // namespace ld
