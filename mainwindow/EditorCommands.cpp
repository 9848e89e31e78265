// "Manipulate": the photo editor on the current photo.

#include "mainwindow/MainWindow.h"

#include "common/Context.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/ui/MessageService.h"
#include "viewers/EditorWindow.h"

namespace ld {

void MainWindow::cmdManipulatePhoto_Click() {
    ReturningFromChild = true;
    {
        EditorWindow editor(context_);
        editor.showModal();
    }
    // The photo or its folder went while the editor was open (another program moved or
    // deleted it): say so plainly and read the folder again, rather than report the missing
    // file as an internal fault.
    const FileSystem& files = *context_.services.files;
    if (!files.isFile(state_.CurrentPhotoPath)) {
        const QString folder = Paths::parentFolder(state_.CurrentPhotoPath);
        context_.services.messages->ok(
            files.isFolder(folder)
                ? QStringLiteral("The photo \"%1\" is no longer in the folder \"%2\": another "
                                 "program may have moved, renamed or deleted it. The list of "
                                 "photos has been read again.")
                      .arg(Paths::lastComponent(state_.CurrentPhotoPath), folder)
                : QStringLiteral("The folder \"%1\" is no longer there: another program may "
                                 "have moved, renamed or deleted it. The list of photos has "
                                 "been read again.")
                      .arg(folder));
        state_.PhotoListChanged = true;
    }
    // A save under a new name added a photo to the folder: the list is read again.
    if (state_.PhotoListChanged) {
        cmdRefreshList_Click();
        state_.PhotoListChanged = false;
    } else {
        RefreshMainDisplay();
    }
}

} // namespace ld
