// "Delete Album": removes the folder named in the name box with the plain files in it, after
// two questions. The source folder, a folder that holds it, a folder reached through a link,
// the root and a file are refused before the first question. A folder that cannot go whole
// (subfolders, hidden files, a file that cannot be removed) loses nothing; should a removal
// fail all the same, the deletion stops there and says what went and what is left.
#include "folders/AlbumWindow.h"

#include "common/Context.h"
#include "folders/AlbumWindowPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

namespace ld {

namespace {

bool sameFolder(const QString& a, const QString& b) {
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

} // namespace

void AlbumWindow::cmdDeleteAlbum_Click() {
    SharedState& s = context_.state;
    FileSystem& files = *context_.services.files;
    MessageService& messages = *context_.services.messages;
    // A relative name is the folder the user sees now: the folder list moves below.
    const QString path = albums::absoluteAlbumPath(txtAlbumName->text(), files.currentFolder());

    if (albums::namesSourceFolder(path, s.SourceDirListPath)) {
        messages.ok(albums::sourceFolderRefusal(s.SourceDirListPath));
        return;
    }
    const qsizetype cut = albums::lastSeparatorBeforeEnd(path);
    if (cut < 0) {
        messages.ok(albums::InvalidFolderName + Folders->path());
        return;
    }

    const QString source = s.SourceFolder.isEmpty() ? s.SourceDirListPath : s.SourceFolder;
    const FsResult allowed = files.checkAlbumFolder(path, source);
    if (allowed.error == FsError::Protected) {
        messages.ok(sameFolder(path, source) ? albums::sourceFolderRefusal(s.SourceDirListPath)
                                             : albums::holdsSourceRefusal(path, source));
        return;
    }
    if (allowed.error == FsError::ThroughLink) {
        messages.ok(albums::throughLinkRefusal(path));
        return;
    }
    const QString entry = Paths::withoutTrailingSeparator(path);
    if (files.exists(entry) && !files.isFolder(entry)) {
        messages.ok(albums::notAFolderRefusal(entry));
        return;
    }

    if (!messages.yesNo(albums::deleteQuestion(albums::deleteName(path), path), QString(), false))
        return;

    Folders->setPath(path.left(cut + 1));
    refreshFolderLists();

    if (!removeAlbum(path))
        return;
    messages.ok(albums::AlbumDeleted);
    freeDeletedSlot(path);
    focusNameBox();
}

bool AlbumWindow::removeAlbum(const QString& path) {
    SharedState& s = context_.state;
    FileSystem& files = *context_.services.files;
    MessageService& messages = *context_.services.messages;
    if (files.removeFolder(path).ok()) {
        refreshFolderLists();
        return true;
    }
    if (!messages.yesNo(albums::dataInAlbumQuestion(path), QString(), false))
        return false;
    // Every cause that shows beforehand is checked before the first file goes.
    const QString source = s.SourceFolder.isEmpty() ? s.SourceDirListPath : s.SourceFolder;
    const AlbumRemoval removal = files.removeAlbumFolder(path, source);
    if (removal.ok()) {
        refreshFolderLists();
        return true;
    }
    if (!removal.removed.isEmpty()) {
        messages.ok(
            albums::partlyDeletedMessage(path, removal.text, removal.removed, removal.remaining));
        refreshFolderLists();
    } else if (removal.error == FsError::NotEmpty) {
        messages.ok(albums::DeleteDifficulty);
    } else {
        messages.ok(albums::notRemovableRefusal(path, removal.text));
    }
    return false;
}

void AlbumWindow::freeDeletedSlot(const QString& path) {
    SharedState& s = context_.state;
    for (int i = 0; i < 6; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (s.AlbumFolders[slot] != path)
            continue;
        s.AlbumFolders[slot].clear();
        s.AlbumNames[slot].clear();
        lblAlbumName[slot]->setCaption(albums::Available);
        if (s.LastAlbumClicked == i + 1)
            s.LastAlbumClicked = 0;
        if (shpBox[slot]->borderStyle() != 0) {
            shpBox[slot]->setBorderStyle(0);
            for (int j = 0; j < 6; ++j) {
                if (!s.AlbumNames[static_cast<size_t>(j)].isEmpty()) {
                    imgAlbum_Click(j);
                    break;
                }
            }
        }
        return;
    }
}

} // namespace ld
