// "Move Selected" ("Copy Selected" while the keep option is on): every ticked photo goes
// through the naming step under its own proposed name, into the chosen album or the source
// folder. A photo whose name is taken there is counted, left untouched and left ticked.

#include "common/Context.h"
#include "mainwindow/BatchRun.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RenameLogic.h"
#include "platform/Program.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Runs.h"

#include <QListWidget>

namespace ld {

namespace {

constexpr int EnterKey = 13;

QString bulkQuestion(const SharedState& s) {
    const QString quote = QStringLiteral("\"");
    const QString kind =
        s.KeepOriginalOn ? QStringLiteral("BULK COPY") : QStringLiteral("BULK Move");
    if (!albumChosen(s))
        return QStringLiteral("You are about to do a ") + kind +
               QStringLiteral(" of all selected photos from this SOURCE FOLDER ") + quote +
               s.SourceFolderName + quote +
               QStringLiteral(" into the same folder. Do you want to continue? ");
    return QStringLiteral("You are about to do a ") + kind +
           QStringLiteral(" of all selected photos from the SOURCE FOLDER: ") + quote +
           s.SourceFolderName + quote + QStringLiteral(" to the DESTINATION ALBUM: ") + quote +
           s.AlbumNames[static_cast<size_t>(s.SelectedAlbum)] + quote +
           QStringLiteral(". Do you want to continue? ");
}

QString notProcessedMessage(int count) {
    return QStringLiteral("There were ") + QString::number(count) +
           QStringLiteral(" photos that WERE NOT PROCESSED (copied or moved) because a photo "
                          "with the same name was already on the Destination Album");
}

// Follows the message of a failure that stopped the run.
QString stoppedMessage(int notProcessed) {
    return QStringLiteral("\n\nThe bulk run stops here, since the same would happen to every "
                          "photo left: %1 photos WERE NOT PROCESSED (copied or moved) and stay "
                          "ticked in the photo list.")
        .arg(notProcessed);
}

} // namespace

void MainWindow::cmdMoveSelected_Click() {
    if (runUnderWay_)
        return;
    SharedState& s = state_;
    ui::Run run(*context_.services.clock, runUnderWay_, widget());
    runStopMessage_.clear();

    const bool pictureShown = imgMain->visible();
    const bool sizeMessageShown = lblEstSizeMessage->visible();
    showRunProgress(*this);
    // The closing steps, whatever the answer and however the run ends.
    run.atEnd([this] {
        if (!revised_)
            imgMain->setVisible(true);
        hideRunProgress(*this);
        FocusNewNameBox();
    });

    if (!context_.services.messages->yesNo(bulkQuestion(s), QString(), false)) {
        // Nothing ran: the picture comes back as it was, so the photo that the name box
        // proposes is on screen when the user presses Enter.
        imgMain->setVisible(pictureShown);
        lblEstSizeMessage->setVisible(sizeMessageShown);
        return;
    }

    const int showNewName = chkShowNewName->value();
    const ui::ScopeExit putBack([this, showNewName] { chkShowNewName->setValue(showNewName); });
    {
        const auto batch = ui::GuardFlag::setThenClear(s.BatchRunning);
        s.DuplicateCount = 0;
        chkShowNewName->setValue(0);
        const auto quiet = ui::GuardFlag::setThenClear(s.SuppressEvents);
        walkTickedPhotos(run);
    }
    if (Program::ended())
        return;
    // The refreshes inside the run loaded no picture: the one shown now is the photo that the
    // name box and the highlight name, so the user names what they see.
    if (List1->listIndex() >= 0)
        s.CurrentListIndex = List1->listIndex();
    RefreshMainDisplay();
    if (s.DuplicateCount > 0) {
        context_.services.messages->ok(notProcessedMessage(s.DuplicateCount));
        fraDupes->setVisible(false);
    }
}

// Each ticked entry gets one turn. A photo that was named leaves the list and the next entry
// moves up into its place; a photo that stays (name taken, refused, failed) is passed over.
void MainWindow::walkTickedPhotos(ui::Run& run) {
    SharedState& s = state_;
    const ui::BatchedListLayout layout(List1->listWidget());
    int position = 0;
    bool named = false; // the last turn named its photo
    s.CurrentListIndex = 0;
    while (position < List1->listCount()) {
        // When the photo moved up into the place of the one just named, the refresh that
        // ended that turn already shows it: a second refresh would change nothing.
        const bool shown = named && s.CurrentListIndex == position &&
                           List1->listIndex() == position &&
                           s.RenameSourcePath == photoPath(position);
        named = false;
        s.CurrentListIndex = position;
        if (!List1->selected(position)) {
            ++position;
            continue;
        }
        const QString fileName = photoFileName(position);
        pbProgress->setValue(pbProgress->value() + 1);
        if (shown) {
            s.SuppressEvents = false;
        } else {
            s.SuppressEvents = true;
            List1->setListIndex(position);
            RefreshMainDisplay();
        }
        if (!run.pump())
            return;
        // The refresh names the photo it shows; one it could not show (its file gone, say)
        // is not named in its place.
        if (List1->listIndex() == position && s.RenameSourcePath == photoPath(position)) {
            int key = EnterKey;
            txtNewName_KeyPress(key);
        }
        if (!runStopMessage_.isEmpty()) {
            context_.services.messages->ok(runStopMessage_ + stoppedMessage(tickedFrom(position)));
            return;
        }
        named = position >= List1->listCount() || photoFileName(position) != fileName;
        if (!named)
            ++position;
    }
}

} // namespace ld
