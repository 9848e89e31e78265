// The automatic numbering run ("Start") and the double-clicks that leave automatic naming.
// Every ticked photo gets the lowest number from the start value up whose name is free in the
// destination, through the same rename as a typed name. The free numbers come from one listing
// of the destination, kept up to date with the names the run takes and frees.

#include "common/Context.h"
#include "mainwindow/BatchRun.h"
#include "mainwindow/FreeNumbers.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RenameLogic.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Runs.h"

#include <QListWidget>

namespace ld {

namespace {

constexpr int EnterKey = 13;

const QString ReadOnlyMessage = QStringLiteral(
    "Cannot move the photo to this destination. Probably because the destination is a device "
    "that cannot be written to, such as a CD or DVD Drive.  Choose an appropriate destination "
    "folder before proceeding");

QString noFreeNumberMessage(const FreeNumbers& numbers, int start, const QString& photo,
                            const QString& folder) {
    return QStringLiteral("No free number is left for the photo \"%1\": every name from \"%2\" "
                          "to \"%3\" is already taken in the folder \"%4\". The numbering stops "
                          "here. The photos numbered so far keep their new names; this photo "
                          "and the ones after it are untouched.")
        .arg(photo, numbers.fileName(start), numbers.fileName(HighestSequenceNumber), folder);
}

// Follows the message of a failure that stopped the run.
QString stoppedMessage(int notNumbered) {
    return QStringLiteral("\n\nThe numbering stops here, since the same would happen to every "
                          "photo left. The photos numbered so far keep their new names; %1 "
                          "photos were not numbered and stay ticked in the photo list.")
        .arg(notNumbered);
}

} // namespace

void MainWindow::cmdStart_Click() {
    // "Start" belongs to automatic naming: outside it the rename would take each number for a
    // typed name and the run would never see one accepted.
    if (runUnderWay_ || !state_.AutoAssignOn)
        return;
    SharedState& s = state_;
    ui::Run run(*context_.services.clock, runUnderWay_, widget());
    runStopMessage_.clear();

    run.setThenClear(s.AutoAssignRunning);
    setMousePointer(ui::Pointer::Hourglass);
    s.NameAccepted = false;
    run.atEnd([this, &s] {
        if (mousePointer() == ui::Pointer::Hourglass)
            setMousePointer(s.SavedMousePointer);
    });

    // The automatic case reaches the prefix before any name is built from it.
    int key = EnterKey;
    txtCommon_KeyPress(key);

    {
        const auto quiet = ui::GuardFlag::setThenClear(s.SuppressEvents);
        showRunProgress(*this);
        const auto batch = ui::GuardFlag::setThenClear(s.BatchRunning);
        const ui::ScopeExit closing([this] {
            if (!revised_)
                imgMain->setVisible(true);
            hideRunProgress(*this);
        });
        s.CurrentListIndex = 0;
        std::vector<int> numbered;
        const int stoppedAt = numberTickedPhotos(run, numbered);
        // Only the photos that got their number leave the list, also when the run stopped
        // early: the former name of a photo moved under its number no longer names a file.
        removeNumberedEntries(numbered);
        if (stoppedAt >= 0)
            s.CurrentListIndex = stoppedAt - static_cast<int>(numbered.size());
        else
            s.CurrentListIndex = std::max(List1->listCount() - 1, 0);
    }
    RefreshMainDisplay();
}

int MainWindow::numberTickedPhotos(ui::Run& run, std::vector<int>& numbered) {
    SharedState& s = state_;
    FileSystem& fs = *context_.services.files;
    MessageService& messages = *context_.services.messages;

    const QString folder = destinationFolder(s);
    const QString prefix = txtCommon->text();
    const bool attach = prefixAttached(prefix, s.UseCommonTextOn, s.BypassPrefix);
    FreeNumbers numbers(joinNewBaseName(QString(), prefix, attach, s.AddSpaceAfterPrefix),
                        s.SequenceFormat, s.FileTypeExt, s.SequenceStart);
    // A folder that cannot be listed gives no names: the rename itself then reports why
    // nothing can be put there.
    QStringList names;
    fs.listNames(folder, names);
    numbers.takeAll(names);

    const int count = List1->listCount();
    for (int i = 0; i < count; ++i) {
        s.CurrentListIndex = i;
        if (!List1->selected(i))
            continue;
        s.SuppressEvents = true;
        List1->setListIndex(i);
        s.CurrentPhotoName = List1->list(i);
        s.CurrentFileName = photoFileName(i);
        s.CurrentPhotoPath = photoPath(i);
        s.RenameSourcePath = s.CurrentPhotoPath;
        const QString source = s.RenameSourcePath;

        const auto stop = [&s](int at) {
            s.NameAccepted = false;
            s.SuppressEvents = false;
            return at;
        };
        if (!albumChosen(s) && photoIsReadOnly(fs, source)) {
            messages.ok(ReadOnlyMessage);
            return stop(i);
        }

        const bool inPlace = inFolder(source, folder);
        std::optional<int> own =
            inPlace ? numbers.numberOf(s.CurrentFileName) : std::optional<int>();
        for (;;) {
            const std::optional<int> number = numbers.lowestFree(own);
            if (!number) {
                messages.ok(
                    noFreeNumberMessage(numbers, s.SequenceStart, s.CurrentFileName, folder));
                return stop(i);
            }
            s.SequenceNext = *number;
            txtNewName->setText(sequenceText(*number, s.SequenceFormat));
            RenameCurrentPhoto();
            if (s.NameAccepted)
                break;
            // The photo's own number in other letter case, which it cannot take (it is kept
            // as it is, or another file holds that case): not free for this photo after all.
            if (own && *number == *own) {
                own.reset();
                continue;
            }
            // Taken by a name the listing did not hold (made since by another program).
            numbers.take(numbers.fileName(*number));
        }
        if (!runStopMessage_.isEmpty()) {
            messages.ok(runStopMessage_ + stoppedMessage(tickedFrom(i)));
            return stop(i);
        }

        // The name counts once the photo bears it; a failed file operation was reported by
        // the rename and leaves the photo as it was.
        const QString target = s.TargetPhotoPath;
        if (const OwnName ownName = ownNameOf(target, source); ownName != OwnName::No) {
            if (ownName == OwnName::Same || renamedToOtherCase(fs, source, target))
                numbered.push_back(i);
        } else if (fs.isFile(target)) {
            numbered.push_back(i);
            numbers.take(Paths::lastComponent(target));
            if (inPlace && !fs.exists(source))
                numbers.release(s.CurrentFileName);
        }

        s.NameAccepted = false;
        if (!run.pump())
            return i + 1;
        pbProgress->setValue(pbProgress->value() + 1);
        RefreshMainDisplay();
    }
    return -1;
}

void MainWindow::removeNumberedEntries(const std::vector<int>& numbered) {
    const ui::BatchedListLayout layout(List1->listWidget());
    for (auto entry = numbered.rbegin(); entry != numbered.rend(); ++entry) {
        state_.WorkListIndex = *entry;
        List1->removeItem(*entry);
    }
}

void MainWindow::fraAutoAssign_DblClick() {
    chkAutoAssign->setValue(0);
}

void MainWindow::lblStartAt_DblClick() {
    chkAutoAssign->setValue(0);
}

void MainWindow::lblAAmetrics_DblClick() {
    chkAutoAssign->setValue(0);
}

} // namespace ld
