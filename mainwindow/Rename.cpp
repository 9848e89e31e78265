// Renaming, moving or copying the current photo under the name typed. Every file operation
// goes through the FileSystem service, which never replaces a file; a refusal there is told
// to the user and leaves the photo where it was and in the photo list.

#include "mainwindow/MainWindow.h"

#include "common/Context.h"
#include "common/Helpers.h"
#include "common/NumberedMessage.h"
#include "common/SourceListing.h"
#include "common/TextHelpers.h"
#include "mainwindow/RenameLogic.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Runs.h"

#include <cerrno>

namespace ld {

namespace {

const QString ConfirmTitle = QStringLiteral("New Picture Name Assigned - Acceptable?    ");

const QString ClashMessage = QStringLiteral(
    "A File With This Name Already Exists.  Other files with similar names are listed above. "
    "Choose a file different from those above.");

const QString ReadOnlyMessage = QStringLiteral(
    "Cannot move the photo to this destination. Probably because the destination is a device "
    "that cannot be written to, such as a CD Drive.  Choose an appropriate destination folder "
    "before proceeding");

const QString AutoNamingMessage = QStringLiteral(
    "Automatic naming is on: the ticked photos are named by \"Start\". To type a name for the "
    "photo shown, first untick \"Auto Assign Names\". Nothing was renamed.");

const QString NotShownMessage = QStringLiteral(
    "The photo to be named (\"%1\") is not the one selected in the photo list. Nothing was "
    "renamed; please select the photo again.");

QString reasonText(const FsResult& result) {
    QString reason;
    switch (result.error) {
    case FsError::DiskFull:
        reason = QStringLiteral("there is not enough free space at the destination");
        break;
    case FsError::ReadOnly:
        reason = QStringLiteral("the folder or the medium cannot be written to");
        break;
    case FsError::NotFound:
        reason = QStringLiteral("the photo or the destination folder no longer exists");
        break;
    case FsError::Exists:
        reason = QStringLiteral("a file of that name already exists");
        break;
    case FsError::InvalidName:
        reason = QStringLiteral("the name cannot be given to a file");
        break;
    default:
        reason = QStringLiteral("the file system refused it");
        break;
    }
    if (!result.text.isEmpty())
        reason += QStringLiteral(" (") + result.text + QLatin1Char(')');
    return reason;
}

FsResult albumReadOnlyResult(const QString& folder) {
    return FsResult::failure(FsError::ReadOnly,
                             QStringLiteral("the album folder \"%1\" is write-protected")
                                 .arg(Paths::withoutTrailingSeparator(folder)),
                             EACCES);
}

// LD006 as the program words it, and then what actually stopped the operation and where the
// photo is now.
QString failureText(const FileSystem& fs, const FsResult& result, const QString& source) {
    const QString name = Paths::lastComponent(source);
    const QString text =
        numberedMessageText(MessageCode::LD006, QString::number(result.systemError)) +
        QStringLiteral("\n\n");
    if (fs.isFile(source)) {
        const QString reason = result.error == FsError::NotFound
                                   ? QStringLiteral("the destination folder no longer exists")
                                   : reasonText(result);
        return text + QStringLiteral("The photo \"%1\" was not renamed, moved or copied: %2. It "
                                     "is still in its folder under its own name.")
                          .arg(name, reason);
    }
    const QString now =
        fs.isFolder(source)
            ? QStringLiteral("is now a folder, not a photo")
            : (fs.exists(source) ? QStringLiteral("is no longer a photo file")
                                 : QStringLiteral("is no longer there: another program has "
                                                  "moved or deleted it"));
    return text + QStringLiteral("\"%1\" %2. Nothing was renamed, moved or copied.").arg(name, now);
}

// Keeps the source-folder listing in step with one done name, without reading the folder.
void updateSourceListing(Context& context, bool moved, const QString& source,
                         const QString& target) {
    SourceListing& listing = context.listing;
    if (listing.folderPath().isEmpty())
        return;
    const bool fromListed = moved && inFolder(source, listing.folderPath());
    const bool toListed = inFolder(target, listing.folderPath());
    const QString from = Paths::lastComponent(source);
    const QString to = Paths::lastComponent(target);
    if (fromListed && toListed) {
        listing.renameFile(from, to);
        return;
    }
    if (fromListed)
        listing.removeFile(from);
    if (toListed)
        listing.addFile(to, context.services.files->fileSize(target));
}

} // namespace

void MainWindow::RenameCurrentPhoto() {
    SharedState& s = state_;
    FileSystem& fs = *context_.services.files;
    MessageService& messages = *context_.services.messages;

    setMousePointer(ui::Pointer::Hourglass);
    fraDupes->setVisible(false);

    // Outside a numbering run the refresh names no photo in automatic-naming mode, so the
    // photo the rename would act on is not the one shown.
    if (s.AutoAssignOn && !s.AutoAssignRunning) {
        messages.ok(AutoNamingMessage);
        return;
    }

    QString typed = txtNewName->text();
    TrimTrailingBlanks(typed);
    txtNewName->setText(typed);
    if (typed.isEmpty())
        return;

    const QString prefix = txtCommon->text();
    const bool attach = prefixAttached(prefix, s.UseCommonTextOn, s.BypassPrefix);
    const QString baseName = joinNewBaseName(typed, prefix, attach, s.AddSpaceAfterPrefix);
    if (!checkTypedNames(typed, attach ? prefix : QString(), baseName))
        return;

    const QString source = s.RenameSourcePath;
    int entry = -1;
    if (!s.AutoAssignOn) {
        entry = List1->listIndex();
        if (entry < 0 || photoPath(entry) != source) {
            messages.ok(NotShownMessage.arg(Paths::lastComponent(source)));
            if (!s.BatchRunning)
                s.DuplicateRefused = true;
            FocusNewNameBox();
            return;
        }
    }

    s.TargetPhotoPath = renameTargetPath(destinationFolder(s), baseName, s.FileTypeExt);

    if (chkShowNewName->value() == 1 && !s.AutoAssignOn &&
        !messages.yesNo(s.TargetPhotoPath, ConfirmTitle, true)) {
        FocusNewNameBox();
        return;
    }

    if (!fs.isFile(source)) {
        // The number the system gives for what is there instead: nothing, or a folder.
        const int error = fs.isFolder(source) ? EISDIR : ENOENT;
        reportRenameFailure(failureText(fs, FsResult::fromErrno(error), source));
        return;
    }

    RenameFacts facts;
    facts.autoAssign = s.AutoAssignOn;
    const OwnName own = ownNameOf(s.TargetPhotoPath, source);
    facts.samePath = own == OwnName::Same;
    facts.caseOnly = own == OwnName::OtherCase;
    // For a change of case the file system tells whether another entry holds the new name.
    facts.targetTaken = own == OwnName::No && FileExists(context_, s.TargetPhotoPath);
    facts.sourceReadOnly = photoIsReadOnly(fs, source);
    facts.albumChosen = albumChosen(s);
    facts.albumReadOnly = facts.albumChosen && !fs.isWritable(destinationFolder(s));
    facts.keepOriginal = s.KeepOriginalOn;
    facts.batchRunning = s.BatchRunning;

    const RenameAction action = planRename(facts);
    switch (action) {
    case RenameAction::Accept:
        if (s.AutoAssignOn)
            s.NameAccepted = true;
        break;
    case RenameAction::Clash:
        showSimilarNames(baseName);
        return;
    case RenameAction::CountDuplicate:
        ++s.DuplicateCount;
        return;
    case RenameAction::Skip:
        return;
    case RenameAction::ReadOnlyRefused:
        if (!stopRunFor(FsResult::failure(FsError::ReadOnly, QString()), ReadOnlyMessage, true))
            messages.ok(ReadOnlyMessage);
        return;
    case RenameAction::AlbumReadOnly:
    case RenameAction::Copy:
    case RenameAction::Move: {
        if (s.AutoAssignOn)
            s.NameAccepted = true;
        const bool moved = action == RenameAction::Move;
        // Refused as the system refuses a folder the program's user may not write to.
        const FsResult done = action == RenameAction::AlbumReadOnly
                                  ? albumReadOnlyResult(destinationFolder(s))
                              : moved ? fs.rename(source, s.TargetPhotoPath)
                                      : fs.copy(source, s.TargetPhotoPath);
        if (!done) {
            if (done.error == FsError::Exists)
                nameTakenMeanwhile(baseName);
            else if (const QString text = failureText(fs, done, source);
                     !stopRunFor(done, text, moved))
                reportRenameFailure(text);
            return;
        }
        updateSourceListing(context_, moved, source, s.TargetPhotoPath);
        break;
    }
    }

    FocusNewNameBox();
    if (List2) {
        const auto quiet = ui::GuardFlag::setForScope(s.SuppressEvents);
        List2->addItem(baseName);
        s.WorkListIndex = List2->newIndex();
        List2->setSelected(s.WorkListIndex, true);
    }
    if (!s.AutoAssignOn) {
        s.WorkListIndex = entry;
        List1->removeItem(entry);
        s.CurrentListIndex = std::max(List1->listIndex(), 0);
    }
}

bool MainWindow::checkTypedNames(const QString& typed, const QString& prefix,
                                 const QString& baseName) {
    QString kind = QStringLiteral("name");
    QString refused = typed;
    NameProblem problem = typedNameProblem(typed);
    if (problem == NameProblem::None && !prefix.isEmpty()) {
        kind = QStringLiteral("prefix");
        refused = prefix;
        problem = typedNameProblem(prefix);
    }
    if (problem == NameProblem::None) {
        kind = QStringLiteral("name");
        refused = baseName;
        problem = typedNameProblem(baseName);
    }
    if (problem == NameProblem::None)
        return true;
    context_.services.messages->ok(refusedNameMessage(kind, refused, problem));
    if (state_.AutoAssignOn)
        keepInPhotoListAfterRun();
    else if (!state_.BatchRunning)
        state_.DuplicateRefused = true;
    FocusNewNameBox();
    return false;
}

void MainWindow::showSimilarNames(const QString& baseName) {
    SharedState& s = state_;
    // Whatever takes the name is listed: a folder, a hidden file or a link as well as a photo.
    FileDupes->setAllEntries(true);
    FileDupes->setPattern(similarNamesPattern(baseName, s.FileTypeExt));
    FileDupes->setPath(Paths::parentFolder(s.TargetPhotoPath));
    fraDupes->setVisible(true);
    if (s.UseImageBox)
        imgMain->setVisible(false);
    context_.services.messages->ok(ClashMessage);
    s.DuplicateRefused = true;
    FocusNewNameBox();
}

// Another program took the name between the test and the operation: the same outcome as a
// name found taken by the test.
void MainWindow::nameTakenMeanwhile(const QString& baseName) {
    SharedState& s = state_;
    if (s.AutoAssignOn)
        s.NameAccepted = false;
    else if (s.BatchRunning)
        ++s.DuplicateCount;
    else
        showSimilarNames(baseName);
}

void MainWindow::reportRenameFailure(const QString& text) {
    context_.services.messages->ok(text);
    if (state_.AutoAssignOn)
        keepInPhotoListAfterRun();
}

// The numbering run goes on with the next photo when a file operation failed, and at its end
// takes every ticked entry off the list: the photo that kept its name keeps its entry.
void MainWindow::keepInPhotoListAfterRun() {
    SharedState& s = state_;
    s.NameAccepted = true;
    int entry = List1->listIndex();
    if (entry < 0 || photoPath(entry) != s.RenameSourcePath)
        entry = Paths::parentFolder(s.RenameSourcePath) == s.SourceFolder
                    ? findPhoto(Paths::lastComponent(s.RenameSourcePath))
                    : -1;
    if (entry < 0)
        return;
    const auto quiet = ui::GuardFlag::setForScope(s.SuppressEvents);
    List1->setSelected(entry, false);
}

} // namespace ld
