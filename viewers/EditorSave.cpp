// The photo editor's writes: Save, the save under a new name, and the questions on closing.
// A write goes through a temporary file that replaces the photo only when complete; a write
// that cannot happen or fails says why and changes nothing in the window.

#include "viewers/EditorWindow.h"

#include "common/Context.h"
#include "common/Helpers.h"
#include "common/MainWindowFace.h"
#include "common/TextHelpers.h"
#include "common/TypedName.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Runs.h"

#include <QDir>

namespace ld {

QString EditorWindow::replaceQuestion(const QString& name) {
    return QStringLiteral("Photo \"%1\"  already exists.  Do you want to replace that photo with "
                          "this one???")
        .arg(name);
}

// The reason must end with its own full stop, which writePhoto() adds when missing. arg() fills
// both places in one pass, so a path that holds "%2" is left as it is.
QString EditorWindow::saveFailedMessage(const QString& path, const QString& reason) {
    return QStringLiteral("The photo could not be saved as \"%1\": %2 The photo on the disk is "
                          "as it was.")
        .arg(path, reason);
}

// Here the reason stands in mid-sentence and the text supplies the full stop, so the reason must
// come without one.
QString EditorWindow::refusedNameMessage(const QString& name, const QString& reason) {
    return QStringLiteral("The name \"%1\" cannot be used: %2. Nothing was saved; please type "
                          "another name.")
        .arg(name, reason);
}

QString EditorWindow::folderGoneMessage(const QString& folder) {
    return QStringLiteral("The folder \"%1\" is no longer there: another program may have moved, "
                          "renamed or deleted it. Nothing was saved.")
        .arg(folder);
}

QString EditorWindow::notAPhotoMessage(const QString& path, bool folder) {
    const QString name = Paths::lastComponent(path);
    const QString where = Paths::parentFolder(path);
    if (folder)
        return QStringLiteral("A folder named \"%1\" already exists in \"%2\". Nothing was "
                              "saved and nothing was replaced; please type another name.")
            .arg(name, where);
    return QStringLiteral("\"%1\" in \"%2\" is not a photo file. Nothing was saved and nothing "
                          "was replaced; please type another name.")
        .arg(name, where);
}

QString EditorWindow::hardLinksMessage(const QString& path, qint64 links) {
    return QStringLiteral("The photo \"%1\" has %2 names on the disk (hard links). Saving would "
                          "give this name a new file and leave the other names on the old photo, "
                          "so nothing was saved; the photo is as it was. SaveAs can save the "
                          "changes under a new name.")
        .arg(Paths::lastComponent(path))
        .arg(links);
}

QString EditorWindow::photoChangedQuestion(const QString& path) {
    return QStringLiteral("The photo \"%1\" was changed by another program after it was opened "
                          "here. Saving now would replace those changes with the picture shown "
                          "here. Do you want to save it all the same?")
        .arg(Paths::lastComponent(path));
}

QString EditorWindow::photoGoneQuestion(const QString& path) {
    return QStringLiteral("The photo \"%1\" is no longer there: another program moved, renamed "
                          "or deleted it after it was opened here. Do you want to save the "
                          "picture shown here as \"%1\" all the same?")
        .arg(Paths::lastComponent(path));
}

QString EditorWindow::photoNowALinkQuestion(const QString& path, const QString& target) {
    return QStringLiteral("The photo \"%1\" was replaced by another program after it was opened "
                          "here: \"%1\" is now a link to \"%2\". Saving now would put the "
                          "picture shown here in the place of the link; \"%2\" would stay as "
                          "it is. Do you want to save it all the same?")
        .arg(Paths::lastComponent(path), target);
}

QString EditorWindow::undoFailedMessage(const QString& path, bool gone) {
    const QString name = Paths::lastComponent(path);
    if (gone)
        return QStringLiteral("The photo \"%1\" is no longer there: another program moved, "
                              "renamed or deleted it after it was opened here, so Undo cannot "
                              "read it again. The picture shown here stays; Save or SaveAs can "
                              "still write it.")
            .arg(name);
    return QStringLiteral("\"%1\" can no longer be read as a photo: another program changed or "
                          "replaced it after it was opened here, so Undo cannot read it again. "
                          "The picture shown here stays; Save or SaveAs can still write it.")
        .arg(name);
}

QString EditorWindow::savedWithoutMessage(const QString& path, const QStringList& leftOut) {
    return QStringLiteral("The photo was saved as \"%1\", but without some of what it carried: "
                          "%2")
        .arg(Paths::lastComponent(path), leftOut.join(QLatin1Char(' ')));
}

QString EditorWindow::notSurelyOnDiskMessage(const QString& path, const QString& reason) {
    return QStringLiteral("The photo was saved as \"%1\", but %2. Until the system writes it "
                          "out, a power cut or a card pulled out may bring the old photo back.")
        .arg(Paths::lastComponent(path), reason);
}

// Picks the question for what now stands under the path. For the photo the editor read, it is one
// of link, changed or gone. For another name it is the replace question, or empty when nothing is
// there, which tells the caller that nothing needs asking.
QString EditorWindow::changedOnDiskQuestion(const QString& path, bool photoRead,
                                            const FileStamp& now, bool asLink) {
    if (photoRead && asLink)
        return photoNowALinkQuestion(path, now.linkTarget);
    if (photoRead)
        return now.exists ? photoChangedQuestion(path) : photoGoneQuestion(path);
    if (!now.exists)
        return QString();
    const QString name = Paths::lastComponent(path);
    // Cuts the last extension only: "beach.old.jpg" gives "beach.old". A dot in first place does
    // not count, so ".jpg" keeps its whole name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return replaceQuestion(dot > 0 ? name.left(dot) : name);
}

// The photo as the editor read it, to tell later whether another program changed it.
void EditorWindow::rememberPhoto(const QString& path, const FileStamp& stamp) {
    readPath_ = path;
    readStamp_ = stamp;
}

// True means refused, with the user already told; false covers both an ordinary file and a name
// nothing has yet.
bool EditorWindow::refuseNonFile(const QString& path, const FileStamp& stamp) {
    if (!stamp.exists || stamp.isFile)
        return false;
    context_.services.messages->ok(notAPhotoMessage(path, context_.services.files->isFolder(path)));
    return true;
}

// Returns true when the file was written, even if a warning was shown, and false after a refusal,
// a no from the user or a failure. The refusals come before the question, and the picture is
// handed over for saving only when all of them have passed. A caller should move its own flags and
// names on only after true.
bool EditorWindow::writePhoto(const QString& path) {
    FileSystem& files = *context_.services.files;
    MessageService& messages = *context_.services.messages;
    if (!files.isFolder(Paths::parentFolder(path))) {
        messages.ok(folderGoneMessage(Paths::parentFolder(path)));
        return false;
    }
    const FileStamp now = files.fileStamp(path);
    // Both paths are cleaned so that "a//b.jpg" and "a/b.jpg" count as the same photo. The result
    // decides whether a difference on the disk is a change to the photo read here or just another
    // file under the chosen name.
    const bool photoRead = QDir::cleanPath(path) == QDir::cleanPath(readPath_);
    // A link is written through only when the photo was read through that same link. Any
    // other link under the name is itself replaced: what it leads to is no photo of ours.
    const bool throughLink =
        now.isLink && photoRead && readStamp_.isLink && readStamp_.linkTarget == now.linkTarget;
    // When the link itself is replaced, the checks on kind, write permission and hard links are
    // skipped, because what it leads to stays untouched.
    const bool replacesLink = now.isLink && !throughLink;
    const QString written = throughLink ? now.linkTarget : path;
    if (!replacesLink && refuseNonFile(path, now))
        return false;
    // A photo or folder nobody may write is read-only whoever runs the program, root too;
    // the folder, where the temporary file is made, must take a new file.
    const QString folder = Paths::parentFolder(written);
    // A name nothing has yet passes this test, as there is no file whose permission could count;
    // the folder test below still applies.
    const bool photoReadOnly = !replacesLink && now.exists && !files.isWritable(written);
    if (photoReadOnly || !files.isWritable(folder)) {
        messages.ok(ReadOnlyMessage);
        return false;
    }
    if (!replacesLink && now.links > 1) {
        messages.ok(hardLinksMessage(path, now.links));
        return false;
    }
    if (photoRead && !now.sameAs(readStamp_) &&
        !messages.yesNo(changedOnDiskQuestion(path, true, now, replacesLink), QString(), false))
        return false;
    // A large photo takes seconds to encode: the write looks again just before it replaces
    // the file, and asks when another program was at it meanwhile.
    ChangeCheck check;
    // Through a link the write lands on the target, so the stamp to compare with is the target's
    // own and not the one taken of path above.
    check.expected = throughLink ? files.fileStamp(written) : now;
    // The lambda holds the locals by reference, so it may be called only while writePhoto() runs.
    // An empty question means that nothing stands under the chosen name, and the write goes on.
    check.goOn = [&](const FileStamp& changed) {
        const QString question = changedOnDiskQuestion(path, photoRead, changed, changed.isLink);
        return question.isEmpty() || messages.yesNo(question, QString(), false);
    };
    const FsResult result = imageBox->SaveToFile(written, check);
    // The user said no in goOn. This test must come before the general one, or a failure message
    // would follow that answer.
    if (result.error == FsError::Declined)
        return false;
    if (!result) {
        QString reason = result.text.trimmed();
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        messages.ok(saveFailedMessage(path, reason));
        return false;
    }
    // The stamp on record becomes that of the file just written; without this the next Save would
    // take the editor's own write for another program's change. It is taken of path, not of
    // written, so that a link is again recorded as a link.
    rememberPhoto(path, files.fileStamp(path));
    if (result.cautioned())
        messages.ok(notSurelyOnDiskMessage(path, result.text));
    if (!imageBox->savedWithout().isEmpty())
        messages.ok(savedWithoutMessage(path, imageBox->savedWithout()));
    return true;
}

void EditorWindow::cmdSave_Click() {
    CancelSelection();
    // A no, like a write that fails, leaves Altered and the unsaved mark as they are, so Save can
    // be pressed again.
    if (Altered && !context_.services.messages->yesNo(AlteredQuestion, QString(), false))
        return;
    if (!writePhoto(context_.state.CurrentPhotoPath))
        return;
    Altered = false;
    setUnsaved(false);
}

// Closing is never refused: after the questions, and whatever the write gave, the window
// closes.
void EditorWindow::closeWindow() {
    MessageService& messages = *context_.services.messages;
    if (unsaved_ && messages.yesNo(SaveQuestion, SaveQuestionTitle, true)) {
        CancelSelection();
        if (!Altered || messages.yesNo(AlteredQuestion, QString(), false))
            writePhoto(context_.state.CurrentPhotoPath);
    }
    unload();
}

// ---- The new-name bar ----

void EditorWindow::txtNewName_KeyPress(int& keyAscii) {
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    SharedState& s = context_.state;
    MessageService& messages = *context_.services.messages;
    QString typed = txtNewName->text();
    // If characters had to go, the cleaned name is put back for the user to see, and nothing is
    // saved until Enter or Accept comes again.
    const QString cleaned = RemovePathCharacters(typed);
    if (cleaned != txtNewName->text()) {
        txtNewName->setText(cleaned);
        messages.ok(PathCharactersRemoved);
        selectNewName();
        return;
    }
    // This can rewrite the box, so name is read from it only afterwards.
    applyCaseRules();

    QString name = txtNewName->text();
    QString blankTest = name;
    const NameProblem problem = IsBlank(blankTest) ? NameProblem::Empty : typedNameProblem(name);
    if (problem != NameProblem::None) {
        messages.ok(refusedNameMessage(name, typedNameReason(problem)));
        selectNewName();
        return;
    }

    FileSystem& files = *context_.services.files;
    // The dot is added here and FileTypeExt comes without one; SourceFolder must end in its
    // separator, since nothing is put between folder and file name.
    QString fileName = name + QLatin1Char('.') + s.FileTypeExt;
    QString target = s.SourceFolder + fileName;
    // The name exactly as typed comes first; only when nothing has it does an entry in
    // another letter case count (a camera card cannot hold both).
    QString taken;
    if (files.exists(target))
        taken = fileName;
    else if (!files.existsIgnoringCase(s.SourceFolder, fileName, &taken))
        taken.clear();
    if (!taken.isEmpty()) {
        const QString takenPath = s.SourceFolder + taken;
        if (refuseNonFile(takenPath, files.fileStamp(takenPath))) {
            selectNewName();
            return;
        }
        // The question names the photo that would be replaced.
        const qsizetype dot = taken.lastIndexOf(QLatin1Char('.'));
        const QString takenName = dot > 0 ? taken.left(dot) : taken;
        if (!messages.yesNo(replaceQuestion(takenName), QString(), false)) {
            selectNewName();
            return;
        }
        // From here on the spelling on the disk counts: "Beach" typed where "beach.JPG" stands
        // writes to "beach.JPG" and shows "beach", instead of adding a second entry that differs
        // only in case.
        fileName = taken;
        name = takenName;
        target = takenPath;
    }
    // The whole picture is saved, whatever was selected.
    CancelSelection();
    if (!writePhoto(target))
        return;

    // Save writes to CurrentPhotoPath, so from now on it goes to the new file and not to the photo
    // first opened.
    s.CurrentPhotoPath = target;
    s.CurrentPhotoName = name;
    s.CurrentFileName = fileName;
    s.PhotoListChanged = true;
    showCommandBar();
    setCaption(CaptionPrefix + name);
    Altered = false;
    setUnsaved(false);
    cmdAccept->setEnabled(false);
    clearNewName();
}

// The rule comes from the main window; without one, with the box ticked (value 1) or with a rule
// that changes nothing, the text stays as typed.
void EditorWindow::applyCaseRules() {
    const MainWindowFace* main = context_.state.MainForm;
    if (chkIgnoreCaseChange->value() == 1 || !main)
        return;
    const AutomaticCase rule = main->automaticCase();
    if (!rule.changes())
        return;
    // The guard keeps TextBusy set until the end of the function, so txtNewName_Change() ignores
    // this setText(). It needs a name: an unnamed guard would be gone before the next line.
    const auto busy = ui::GuardFlag::setThenClear(context_.state.TextBusy);
    txtNewName->setText(applyAutomaticCase(txtNewName->text(), rule));
}

// Selects the whole text so that the next key typed replaces it. A disabled box is left alone.
void EditorWindow::selectNewName() {
    if (!txtNewName->enabled())
        return;
    txtNewName->setFocus();
    txtNewName->setSelStart(0);
    txtNewName->setSelLength(int(txtNewName->text().size()));
}

void EditorWindow::clearNewName() {
    const auto busy = ui::GuardFlag::setThenClear(context_.state.TextBusy);
    txtNewName->setText(QString());
}

// Text set while TextBusy holds does not enable Accept. clearNewName() relies on this: its callers
// have just switched Accept off, and emptying the box must not switch it on again.
void EditorWindow::txtNewName_Change() {
    if (!context_.state.TextBusy)
        cmdAccept->setEnabled(true);
}

void EditorWindow::chkIgnoreCaseChange_Click() {
    selectNewName();
}

// Runs the Enter path, so button and key go through the same checks. The code sits in a variable
// because the handler takes it by reference and sets it to 0.
void EditorWindow::cmdAccept_Click() {
    int enter = 13;
    txtNewName_KeyPress(enter);
}

// Leaves the bar without writing: the shared photo names, Altered and the unsaved mark are not
// touched here.
void EditorWindow::cmdSkipRename_Click() {
    cmdAccept->setEnabled(false);
    clearNewName();
    showCommandBar();
}

} // namespace ld
