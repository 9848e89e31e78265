// "Select Source", "ReName Source" and "User Manual": the commands that change the source
// folder or leave the program for its manual.

#include "common/Context.h"
#include "common/Helpers.h"
#include "common/Registry.h"
#include "folders/RenameFolder.h"
#include "folders/StartupWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RenameLogic.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/MessageService.h"

namespace ld {

namespace {

// installLocation opens this key under HKEY_LOCAL_MACHINE; its InstallLocation value is the folder
// searched for the manual.
const QString UninstallKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumo Dexel");
const QString ManualFileName = QStringLiteral("LumoDexel User Manual.PDF");

// The marker %1 stands twice in the text, and the single arg call fills both places with the
// folder.
QString manualNotFound(const QString& folder) {
    return QStringLiteral(
               "\"User Manual\" not found in location \"%1\". It may have been moved to another "
               "folder or deleted by mistake. The document cannot be displayed. To correct the "
               "problem, download a new version of the file called \"LUMO DEXEL USER "
               "MANUAL.PDF\" to this location. If you know the file is located in another "
               "folder, then move the document to the proper location (%1). ")
        .arg(folder);
}

// Shown whenever installLocation gives an empty string, so a key that does not open and an empty
// InstallLocation value look the same to the user.
const QString NoRegistryEntry = QStringLiteral(
    "\"User Manual\" not found. No Registry entry is available to indicate where it has been "
    "stored. As such, the document cannot be displayed. To correct the problem, you need to "
    "re-install Lumo Dexel by running the program called \"setupld.exe\".  None of your data or "
    "settings will be lost by doing this.");

// The installation folder the setup step recorded; empty when there is no record or the key
// cannot be opened.
QString installLocation(Context& context) {
    CRegistry registry(context);
    registry.setRoot(HKEY_LOCAL_MACHINE);
    if (!registry.setKey(UninstallKey).ok())
        return QString();
    return registry.GetValue(QStringLiteral("InstallLocation"));
}

} // namespace

// Puts the destination back to the source folder before the startup window opens: the caption,
// SelectedAlbum and HighlightedAlbumSlot change together, since -1 lies outside the slots 0..5 and
// so means that no album is chosen. These resets stand whatever the user then does in the window,
// and also when the form is not found and nothing is shown.
void MainWindow::cmdSelectFolder_Click() {
    SharedState& s = state_;
    setMousePointer(ui::Pointer::Hourglass);
    s.CurrentListIndex = 0;
    lblDestination->setCaption(QStringLiteral("DESTINATION ALBUM:  \"Same As Source\""));
    s.SelectedAlbum = -1;
    HighlightedAlbumSlot = -1;
    if (ui::Form* startup = context_.services.forms->find(StartupWindow::FormName))
        startup->showModal();
    // The pointer is put back only while it is still the hourglass, so another pointer set while
    // the window was open is kept.
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void MainWindow::cmdRenameFolder_Click() {
    SharedState& s = state_;
    // An album slot may be empty, and an empty path is skipped rather than compared. isSameFolder
    // decides by the disk when only letter case differs: /x/Trip/ and /x/trip/ block the rename
    // only where both name one folder. The refusal returns before the hourglass and
    // ReturningFromChild are set, so it has nothing to undo.
    for (const QString& album : s.AlbumFolders) {
        if (!album.isEmpty() && isSameFolder(album, s.SourceFolder)) {
            context_.services.messages->ok(
                QStringLiteral("The Folder cannot be renamed because it is currently assigned "
                               "to a Destination Album"));
            FocusNewNameBox();
            return;
        }
    }
    setMousePointer(ui::Pointer::Hourglass);
    ReturningFromChild = true;
    RenameFolder dialog(context_);
    dialog.showModal();
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

// Ends in one of three ways: no recorded folder, a recorded folder from which the manual could not
// be opened, or the manual opened. Each of them gives the focus back to the new-name box.
void MainWindow::cmdUserManual_Click() {
    const QString folder = installLocation(context_);
    if (folder.isEmpty()) {
        context_.services.messages->ok(NoRegistryEntry);
    } else {
        // The desktop may accept a file that is not there and show nothing: look first.
        const QString manual = Paths::join(folder, ManualFileName);
        // The order matters: OpenDocument is not called unless isFile has found the manual. A
        // missing file and a failed opening both leave opened false and lead to the same message.
        const bool opened = context_.services.files->isFile(manual) &&
                            OpenDocument(context_, manual, QStringLiteral("Open"),
                                         QStringLiteral("0"), QStringLiteral("0"), 0);
        if (!opened)
            context_.services.messages->ok(manualNotFound(folder));
    }
    FocusNewNameBox();
}

void MainWindow::picUserManual_Click() {
    cmdUserManual_Click();
}

} // namespace ld
