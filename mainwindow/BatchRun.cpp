/*
 * Swaps the picture for a progress display during a run, judges whether a failure must end that
 * run, and counts the ticked photos left. A stop is only recorded in runStopMessage_. The loop in
 * walkTickedPhotos reads it after naming a photo, shows it with the count and returns.
 */
#include "mainwindow/BatchRun.h"

#include "common/Context.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RenameLogic.h"
#include "platform/fs/FileSystem.h"
#include "platform/ui/Controls.h"

namespace ld {

void showRunProgress(MainWindow& w) {
    const SharedState& s = w.context().state;
    w.lblEstSizeMessage->setVisible(false);
    w.imgMain->setVisible(false);
    w.lblDateTime->setVisible(false);
    w.lblProgress->setTop(w.pbProgress->top() - w.lblProgress->height() - 50);
    w.lblProgress->setVisible(true);
    w.pbProgress->setVisible(true);
    w.lblProgress->setCaption(s.KeepOriginalOn ? QStringLiteral("Bulk Copy in Progress")
                                               : QStringLiteral("Bulk Move in Progress"));
    w.pbProgress->setMin(0);
    w.pbProgress->setMax(s.MetricsSelectedCount);
    w.pbProgress->setValue(0);
}

void hideRunProgress(MainWindow& w) {
    w.lblProgress->setVisible(false);
    w.pbProgress->setVisible(false);
    w.lblDateTime->setVisible(true);
}

bool MainWindow::stopRunFor(const FsResult& failure, const QString& message, bool moved) {
    if (!runUnderWay_)
        return false;
    const FileSystem& fs = *context_.services.files;
    const auto usable = [&fs](const QString& folder) {
        return fs.isFolder(folder) && fs.isWritable(folder);
    };
    // A full disk always ends the run; another failure does so only if the destination, or with
    // moved set the source, is not a writable folder.
    if (failure.error != FsError::DiskFull && usable(destinationFolder(state_)) &&
        (!moved || usable(state_.SourceFolder)))
        return false;
    runStopMessage_ = message;
    return true;
}

int MainWindow::tickedFrom(int entry) const {
    int ticked = 0;
    // With entries 0 and 3 ticked, a start at 2 gives 1; a negative start counts from 0.
    for (int i = std::max(entry, 0); i < List1->listCount(); ++i)
        ticked += List1->selected(i) ? 1 : 0;
    return ticked;
}

} // namespace ld
