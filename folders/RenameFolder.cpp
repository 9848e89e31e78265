/*
 * Renames the source folder on disk and then moves the program's stored paths along with it.
 * Activation fills the box from the shared state; Enter only tidies the typed name and previews
 * the path, while OK does the same and then checks, renames and follows. The shared name and the
 * main window's caption change just before the rename and are put back if it fails. TextBusy is
 * raised around the dialog's own writes to the box, so that they do not count as typing.
 */
#include "folders/RenameFolder.h"

#include "common/Context.h"
#include "common/MainWindowFace.h"
#include "common/NumberedMessage.h"
#include "common/ScreenFit.h"
#include "common/TextHelpers.h"
#include "common/ToolTips.h"
#include "common/TypedName.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/MessageService.h"

namespace ld {

using ui::Kind;
using ui::spec;

namespace {

constexpr int EnterKey = 13;
const QColor Grey(224, 224, 224);
const QString SansSerif = QStringLiteral("MS Sans Serif");

const QString DeviceMessage =
    QStringLiteral("Cannot rename folder as requested. Probably because the destination is a "
                   "device that cannot be written to, such as a CD Drive. ");

const QString EmptyNameMessage =
    QStringLiteral("The folder needs a name: the box is empty or holds blanks only. The folder "
                   "keeps its name; please type another name.");

ui::ControlSpec label(const char* name, const char* text, double left, double top, double width,
                      double height) {
    return spec(Kind::Label, name)
        .caption(text)
        .at(left, top, width, height)
        .centred()
        .wordWrap()
        .back(Grey);
}

// Only name, text and left edge vary; the fixed top and size keep the buttons in one row.
ui::ControlSpec button(const char* name, const char* text, double left) {
    return spec(Kind::CommandButton, name)
        .caption(text)
        .at(left, 2640, 1815, 495)
        .font(SansSerif, 8.25)
        .bold();
}

} // namespace

// Both folders are expected to end in a separator. With from "/p/Old/" and to "/p/New/",
// "/p/Old/a.jpg" becomes "/p/New/a.jpg", while "/p/Older/a.jpg" stays as it is because the
// separator does not match.
QString followRenamedFolder(const QString& path, const QString& from, const QString& to) {
    // Every text starts with an empty one, so without the first test an empty from would put the
    // new folder in front of any path.
    if (from.isEmpty() || !path.startsWith(from))
        return path;
    return to + path.mid(from.size());
}

ui::FormSpec RenameFolder::design() {
    return ui::formSpec(FormName)
        .caption(QStringLiteral("Rename Folder"))
        .clientSize(5850, 3225)
        .back(Grey)
        .fixedDialog();
}

std::vector<ui::ControlSpec> RenameFolder::controlTable() {
    return {
        label("lblPath", "Path", 165, 360, 5535, 495),
        label("lblFolderNameA", "Folder", 0, 1150, 495, 495),
        label("lblFolderNameB", "Name", 0, 1440, 495, 495),
        spec(Kind::TextBox, "txtNewFolderName").caption("New Folder Name").at(578, 1200, 4695, 375),
        label("lblResultingPath", "Resulting Path", 120, 1920, 5535, 495),
        button("cmdExit", "No Change && Return", 720),
        button("cmdOK", "OK && Return", 3360).disabled(),
    };
}

RenameFolder::RenameFolder(Context& context)
    : Form(*context.services.forms, design()), context_(context) {
    buildControls(controlTable());
    bind(lblPath, "lblPath");
    bind(lblFolderNameA, "lblFolderNameA");
    bind(lblFolderNameB, "lblFolderNameB");
    bind(txtNewFolderName, "txtNewFolderName");
    bind(lblResultingPath, "lblResultingPath");
    bind(cmdExit, "cmdExit");
    bind(cmdOK, "cmdOK");

    txtNewFolderName->Change = [this] { txtNewFolderName_Change(); };
    txtNewFolderName->KeyPress = [this](int& key) { txtNewFolderName_KeyPress(key); };
    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdExit->Click = [this] { cmdExit_Click(); };
}

void RenameFolder::Form_Load() {
    centreOnScreen(*this);
    cmdOK->setEnabled(false);
}

void RenameFolder::Form_Activate() {
    SharedState& s = context_.state;
    SetToolTips(context_, s.ToolTipsOn, QStringLiteral("RenameFolder"), *this);
    // Raised while the box is filled, so that txtNewFolderName_Change does not enable OK before
    // the user has typed anything.
    s.TextBusy = true;
    txtNewFolderName->setText(s.SourceFolderName);
    selectName();
    s.TextBusy = false;
    lblPath->setCaption(QStringLiteral("CURRENT PATH:  ") + s.SourceParentPath +
                        s.SourceFolderName);
    showResultingPath();
}

void RenameFolder::txtNewFolderName_Change() {
    if (!context_.state.TextBusy)
        cmdOK->setEnabled(true);
}

// Enter does not rename. It enables OK even for an unchanged name, applies the main window's
// automatic case and refreshes the resulting path, which does not follow single keystrokes.
void RenameFolder::txtNewFolderName_KeyPress(int& keyAscii) {
    if (keyAscii != EnterKey)
        return;
    SharedState& s = context_.state;
    cmdOK->setEnabled(true);
    // Without a main window there is no case setting to ask for, so the text stays as typed.
    if (const MainWindowFace* main = s.MainForm) {
        s.TextBusy = true;
        txtNewFolderName->setText(
            applyAutomaticCase(txtNewFolderName->text(), main->automaticCase()));
        s.TextBusy = false;
    }
    selectName();
    showResultingPath();
}

// The order matters: case is applied first, then trailing blanks go, and only the final text is
// checked and used. A refused name or a vanished folder leaves the dialog open; an unwritable
// place closes it.
void RenameFolder::cmdOK_Click() {
    int key = EnterKey;
    txtNewFolderName_KeyPress(key);

    SharedState& s = context_.state;
    FileSystem& files = *context_.services.files;
    const QString newName = trimmedName();
    const QString oldPath = context_.listing.folderPath();
    // The second check runs only if the first passes, so the user sees one message at a time.
    if (!nameUsable(newName) || !folderStillThere(oldPath))
        return;
    // Both the folder and its parent must be writable, since the folder's entry lives in the
    // parent.
    if (!files.isWritable(oldPath) || !files.isWritable(s.SourceParentPath)) {
        context_.services.messages->ok(DeviceMessage);
        unload();
        return;
    }

    setFolderCaption(newName);
    // Kept so that a failed rename can restore the name; SourceFolder is rebuilt from the same
    // parent.
    const QString oldName = s.SourceFolderName;
    s.SourceFolderName = newName;
    s.SourceFolder = s.SourceParentPath + newName + Paths::separator();
    const QString newPath = s.SourceParentPath + newName;

    // Neither path carries a trailing separator added here, unlike SourceFolder above.
    const FsResult renamed = files.rename(oldPath, newPath);
    if (!renamed.ok()) {
        showNumberedMessage(context_, MessageCode::LD029, QString::number(renamed.systemError),
                            renamed.text);
        // Undoes the three changes made ahead of the rename (name, folder path and main window
        // caption), so that the state matches the disk again. The dialog stays open for another
        // try.
        s.SourceFolderName = oldName;
        s.SourceFolder = s.SourceParentPath + oldName + Paths::separator();
        setFolderCaption(oldName);
        selectName();
        return;
    }

    // Reached only after the disk rename succeeded, so no stored path moves to a folder that was
    // not created.
    followFolder(oldPath, newPath);
    unload();
}

void RenameFolder::cmdExit_Click() {
    unload();
}

void RenameFolder::selectName() {
    txtNewFolderName->setFocus();
    txtNewFolderName->setSelStart(0);
    txtNewFolderName->setSelLength(static_cast<int>(txtNewFolderName->text().size()));
}

void RenameFolder::showResultingPath() {
    lblResultingPath->setCaption(QStringLiteral("NEW PATH:  ") + context_.state.SourceParentPath +
                                 txtNewFolderName->text());
}

void RenameFolder::setFolderCaption(const QString& name) {
    if (MainWindowFace* main = context_.state.MainForm)
        main->showSourceFolder(name);
}

QString RenameFolder::trimmedName() {
    // As for a photo's name: a folder called "Trip  " would look like "Trip" everywhere, and a
    // name of blanks alone is no name (it is refused as empty).
    QString name = txtNewFolderName->text();
    TrimTrailingBlanks(name);
    // The box is rewritten only when blanks were removed; otherwise the preview from the Enter
    // step already matches the text.
    if (name != txtNewFolderName->text()) {
        SharedState& s = context_.state;
        s.TextBusy = true;
        txtNewFolderName->setText(name);
        s.TextBusy = false;
        selectName();
        showResultingPath();
    }
    return name;
}

bool RenameFolder::nameUsable(const QString& name) {
    const NameProblem problem = typedNameProblem(name);
    if (problem == NameProblem::None)
        return true;
    // Both values go into one arg call, so a name that itself contains "%2" is not taken for a
    // placeholder.
    context_.services.messages->ok(
        problem == NameProblem::Empty
            ? EmptyNameMessage
            : QStringLiteral("The folder name \"%1\" cannot be used: %2. The folder keeps its "
                             "name; please type another name.")
                  .arg(name, typedNameReason(problem)));
    selectName();
    return false;
}

// Asked just before the rename, because the folder can disappear while the dialog is open.
bool RenameFolder::folderStillThere(const QString& folder) {
    if (context_.services.files->isFolder(folder))
        return true;
    context_.services.messages->ok(
        QStringLiteral("The folder \"%1\" is no longer there: another program may have moved, "
                       "renamed or deleted it. Nothing has been renamed.")
            .arg(folder));
    selectName();
    return false;
}

// Updates the listing, the start-up lists' path, the current folder, three photo paths and the
// album slots. SourceFolder and SourceFolderName are not touched here, as cmdOK_Click has already
// set them.
void RenameFolder::followFolder(const QString& oldPath, const QString& newPath) {
    SharedState& s = context_.state;
    // The start-up window is closed while the main window works; its lists start at
    // SourceDirListPath and show the listing when it opens again.
    context_.listing.setFolderPath(newPath);
    s.SourceDirListPath = newPath;
    context_.services.files->setCurrentFolder(newPath);

    // The separators make the prefix test stop at a whole folder name, and an album path equal to
    // the folder itself still matches, as album folders end in a separator too.
    const QString from = Paths::withTrailingSeparator(oldPath);
    const QString to = Paths::withTrailingSeparator(newPath);
    for (QString* path : {&s.CurrentPhotoPath, &s.RenameSourcePath, &s.TargetPhotoPath})
        *path = followRenamedFolder(*path, from, to);
    for (size_t slot = 0; slot < s.AlbumFolders.size(); ++slot) {
        QString& album = s.AlbumFolders[slot];
        const QString followed = followRenamedFolder(album, from, to);
        // An unchanged slot lies outside the renamed folder, so the main window is told only about
        // slots that moved.
        if (followed == album)
            continue;
        album = followed;
        // The album bar's tips name the album's folder.
        if (MainWindowFace* main = s.MainForm)
            main->showAlbumFolder(static_cast<int>(slot), followed);
    }
}

} // namespace ld
