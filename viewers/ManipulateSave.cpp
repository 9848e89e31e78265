// The photo editor's writes: Save, the save under a new name, and the questions on closing.
// A write goes through a temporary file that replaces the photo only when complete; a write
// that cannot happen or fails says why and changes nothing in the window.

#include "viewers/ManipulateWindow.h"

#include "common/Context.h"
#include "common/Helpers.h"
#include "common/TextHelpers.h"
#include "common/TypedName.h"
#include "mainwindow/MainWindow.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/image/ImageBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Runs.h"

namespace ld {

// The name is shown without its extension, as it stands in the box.
QString ManipulateWindow::replaceQuestion(const QString& name) {
    return QStringLiteral("Photo \"%1\"  already exists.  Do you want to replace that photo with "
                          "this one???")
        .arg(name);
}

// Both values go in through one arg call, which fills the places in a single pass, so a path that
// itself contains "%2" is left intact. The reason must bring its own full stop, as another
// sentence follows it.
QString ManipulateWindow::saveFailedMessage(const QString& path, const QString& reason) {
    return QStringLiteral("The photo could not be saved as \"%1\": %2 The photo on the disk is "
                          "as it was.")
        .arg(path, reason);
}

// Here the text supplies the full stop after the reason, unlike saveFailedMessage, so the reason
// must come without one.
QString ManipulateWindow::refusedNameMessage(const QString& name, const QString& reason) {
    return QStringLiteral("The name \"%1\" cannot be used: %2. Nothing was saved; please type "
                          "another name.")
        .arg(name, reason);
}

// Returns true only when the photo has been written. Each failure has already been shown to the
// user, so callers just stop, and they alone clear Altered and the unsaved mark.
bool ManipulateWindow::writePhoto(const QString& path) {
    FileSystem& files = *context_.services.files;
    // The file that will be written and its folder, where the temporary file is made.
    const bool writable = files.isWritable(Paths::parentFolder(path)) &&
                          (!files.exists(path) || files.isWritable(path));
    // A file that does not exist yet is judged by its folder alone; an existing one must be
    // writable as well.
    if (!writable) {
        context_.services.messages->ok(ReadOnlyMessage);
        return false;
    }
    const FsResult written = imageBox->SaveToFile(path);
    if (!written) {
        QString reason = written.text.trimmed();
        // Ends the reason as saveFailedMessage needs it: "Disk full" becomes "Disk full.", and a
        // reason that already has its full stop is unchanged.
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        context_.services.messages->ok(saveFailedMessage(path, reason));
        return false;
    }
    return true;
}

// Overwrites the current photo. The selection is dropped first, even if the user then answers No.
// After a No or a failed write both marks stay set, so closeWindow can still offer to save.
void ManipulateWindow::cmdSave_Click() {
    CancelSelection();
    if (Altered && !context_.services.messages->yesNo(AlteredQuestion, QString(), false))
        return;
    if (!writePhoto(context_.state.CurrentPhotoPath))
        return;
    Altered = false;
    setUnsaved(false);
}

// Closing is never refused: after the questions, and whatever the write gave, the window
// closes.
void ManipulateWindow::closeWindow() {
    MessageService& messages = *context_.services.messages;
    // A No to either question skips the write and goes straight on to unload. The second question
    // comes only after a Yes to the first, and only while Altered is set.
    if (unsaved_ && messages.yesNo(SaveQuestion, SaveQuestionTitle, true)) {
        CancelSelection();
        if (!Altered || messages.yesNo(AlteredQuestion, QString(), false))
            writePhoto(context_.state.CurrentPhotoPath);
    }
    unload();
}

// ---- The new-name bar ----

void ManipulateWindow::txtNewName_KeyPress(int& keyAscii) {
    // 13 is the Enter key; any other key passes through untouched.
    if (keyAscii != 13)
        return;
    // Zero swallows the key, so the text box does not act on Enter itself.
    keyAscii = 0;
    SharedState& s = context_.state;
    MessageService& messages = *context_.services.messages;
    QString typed = txtNewName->text();
    // The helper works on a copy and the result is compared with the box, so the test holds even
    // if the helper changes its argument.
    const QString cleaned = RemovePathCharacters(typed);
    if (cleaned != txtNewName->text()) {
        txtNewName->setText(cleaned);
        messages.ok(PathCharactersRemoved);
        selectNewName();
        // Nothing is saved under a name the user has not seen: the cleaned name waits in the box
        // for another Enter.
        return;
    }
    // This may rewrite the box, so the name is read from it only afterwards.
    applyCaseRules();

    QString name = txtNewName->text();
    QString blankTest = name;
    // A blank name is caught first, and typedNameProblem sees only names with something in them.
    const NameProblem problem = IsBlank(blankTest) ? NameProblem::Empty : typedNameProblem(name);
    if (problem != NameProblem::None) {
        messages.ok(refusedNameMessage(name, typedNameReason(problem)));
        selectNewName();
        return;
    }

    QString fileName = name + QLatin1Char('.') + s.FileTypeExt;
    // The parts are joined with no separator, so SourceFolder must already end with one. "Beach"
    // with the extension "jpg" gives "Beach.jpg".
    QString target = s.SourceFolder + fileName;
    if (FileExists(context_, target)) {
        if (!messages.yesNo(replaceQuestion(name), QString(), false)) {
            selectNewName();
            return;
        }
        // A taken name in another letter case is that photo: it is the one replaced.
        QString realName;
        if (context_.services.files->existsIgnoringCase(s.SourceFolder, fileName, &realName)) {
            fileName = realName;
            // If "beach" was typed and "Beach.jpg" is on the disk, the first five characters of
            // the real name give "Beach", and the target follows that spelling.
            name = realName.left(name.size());
            target = s.SourceFolder + fileName;
        }
    }
    // The whole picture is saved, whatever was selected.
    CancelSelection();
    // The shared state changes only below this point, so a failed write leaves the typed name and
    // the bar ready for another try.
    if (!writePhoto(target))
        return;

    // From here the window edits the new file: cmdSave_Click and closeWindow write to
    // CurrentPhotoPath. Path, name and file name must change together.
    s.CurrentPhotoPath = target;
    s.CurrentPhotoName = name;
    s.CurrentFileName = fileName;
    s.PhotoListChanged = true;
    showCommandBar();
    setCaption(CaptionPrefix + name);
    Altered = false;
    setUnsaved(false);
    cmdAccept->setEnabled(false);
    // Clearing under TextBusy keeps txtNewName_Change from enabling cmdAccept again.
    clearNewName();
}

// Capitals throughout win over capitalised words when both are ticked. Without a main window, or
// with chkIgnoreCaseChange ticked, the text stays as typed.
void ManipulateWindow::applyCaseRules() {
    const MainWindow* main = context_.state.MainForm;
    if (chkIgnoreCaseChange->value() == 1 || !main)
        return;
    // The guard lasts until the function returns, so txtNewName_Change does not take these setText
    // calls for typing. It needs a name: an unnamed one would end at once.
    const auto busy = ui::GuardFlag::setThenClear(context_.state.TextBusy);
    if (main->chkCapsA->value() == 1)
        txtNewName->setText(txtNewName->text().toUpper());
    else if (main->chkCaps1->value() == 1)
        txtNewName->setText(CapitaliseWords(txtNewName->text(), false));
}

// Selecting the whole text lets the next key typed replace it. A disabled box is left alone,
// without the focus.
void ManipulateWindow::selectNewName() {
    if (!txtNewName->enabled())
        return;
    txtNewName->setFocus();
    txtNewName->setSelStart(0);
    txtNewName->setSelLength(int(txtNewName->text().size()));
}

void ManipulateWindow::clearNewName() {
    const auto busy = ui::GuardFlag::setThenClear(context_.state.TextBusy);
    txtNewName->setText(QString());
}

void ManipulateWindow::txtNewName_Change() {
    if (!context_.state.TextBusy)
        cmdAccept->setEnabled(true);
}

// Only the focus moves here; applyCaseRules reads the tick when the name is accepted.
void ManipulateWindow::chkIgnoreCaseChange_Click() {
    selectNewName();
}

// Takes the same path as Enter. The code needs a variable because the handler sets it to zero.
void ManipulateWindow::cmdAccept_Click() {
    int enter = 13;
    txtNewName_KeyPress(enter);
}

// Leaves the bar without writing a file or changing the current photo.
void ManipulateWindow::cmdSkipRename_Click() {
    cmdAccept->setEnabled(false);
    clearNewName();
    showCommandBar();
}

} // namespace ld
