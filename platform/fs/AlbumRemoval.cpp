// Removing an album folder, built on the file system's own operations so that every check and
// every removal goes through the service a caller holds (a test double sees each of them).
#include "platform/fs/FileSystem.h"

#include "platform/fs/Paths.h"

#include <QDir>

namespace ld {

// The list behind files is emptied first and filled only at the very end, so after a refusal it is
// empty and never half filled.
FsResult FileSystem::checkAlbumFolderRemoval(const QString& folder, const QString& protectedPath,
                                             QStringList* files) const {
    if (files)
        files->clear();
    if (FsResult where = checkAlbumFolder(folder, protectedPath); !where)
        return where;
    const QString path = QDir::cleanPath(folder);
    std::vector<DirEntry> entries;
    if (FsResult listed = list(path, entries); !listed)
        return listed;
    QStringList names;
    for (const DirEntry& entry : entries) {
        // The folder is read again after checkAlbumFolder passed it, so an entry of these kinds
        // that appeared in between is still caught here.
        if (entry.isFolder || entry.isHidden || entry.isLink)
            return FsResult::failure(
                FsError::NotEmpty,
                QStringLiteral("\"%1\" changed while it was being checked").arg(path));
        names << entry.name;
    }
    // Sorted before the checks, so the first refusal and the later order of removal follow the
    // names, not the order of the disk.
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names) {
        if (FsResult removable = checkRemovable(Paths::join(path, name)); !removable)
            return removable;
    }
    if (FsResult removable = checkRemovable(path); !removable)
        return removable;
    if (files)
        *files = names;
    return FsResult::success();
}

AlbumRemoval FileSystem::removeAlbumFolder(const QString& folder, const QString& protectedPath) {
    AlbumRemoval removal;
    QStringList names;
    // The cast assigns the outcome part alone and leaves the removed and remaining lists as they
    // are.
    static_cast<FsResult&>(removal) = checkAlbumFolderRemoval(folder, protectedPath, &names);
    if (!removal.ok())
        return removal;
    const QString path = QDir::cleanPath(folder);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (FsResult gone = removeFile(Paths::join(path, names.at(i))); !gone) {
            static_cast<FsResult&>(removal) = gone;
            // With a, b and c in the folder and b failing, removed holds a and remaining holds b
            // and c.
            removal.remaining = names.mid(i);
            return removal;
        }
        removal.removed << names.at(i);
    }
    // Reached once every listed file is gone; a failure here therefore comes with an empty
    // remaining list.
    static_cast<FsResult&>(removal) = removeFolder(path);
    return removal;
}

} // namespace ld
