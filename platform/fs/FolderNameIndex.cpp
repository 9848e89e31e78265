/*
 * Answers which real names in a folder match a given name without regard to case, from a short
 * list of folder listings kept in memory. find() has current() check a listing against a fresh
 * stat() and read the folder again when identity or time differ. added() and removed() patch a
 * listing through touch() instead, taking over the folder's new time. Both paths hold mutex_, and
 * current() relies on find() having locked it.
 */
#include "platform/fs/FolderNameIndex.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

namespace ld {

namespace {

// Spells a folder one way, so that "a", "a/" and "./a" share one entry; links are not resolved.
QString key(const QString& folder) {
    const QString path = folder.isEmpty() ? QStringLiteral(".") : folder;
    return QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path
                                                             : QDir::currentPath() + '/' + path);
}

bool statFolder(const QString& folder, struct stat& st) {
    return ::stat(QFile::encodeName(key(folder)).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

FolderNameIndex::Entry* FolderNameIndex::current(const QString& folder, bool rebuild) {
    struct stat st;
    if (!statFolder(folder, st)) {
        entries_.remove_if([&](const Entry& e) { return e.folder == key(folder); });
        return nullptr;
    }
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->folder != key(folder))
            continue;
        if (it->device == st.st_dev && it->inode == st.st_ino &&
            sameTime(it->modified, st.st_mtim)) {
            // splice() moves the node without copying it, so the entry becomes the front one and
            // pointers to it stay valid.
            entries_.splice(entries_.begin(), entries_, it);
            return &entries_.front();
        }
        entries_.erase(it);
        break;
    }
    if (!rebuild)
        return nullptr;

    // The time is taken before the read, so a change during it shows at the next check.
    Entry entry;
    entry.folder = key(folder);
    entry.device = st.st_dev;
    entry.inode = st.st_ino;
    entry.modified = st.st_mtim;
    DIR* dir = ::opendir(QFile::encodeName(entry.folder).constData());
    if (!dir)
        return nullptr;
    while (const dirent* item = ::readdir(dir)) {
        const char* raw = item->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        const QString name = QFile::decodeName(raw);
        // "A.jpg" and "a.jpg" both land under "a.jpg", each with its real spelling.
        entry.byFolded[name.toCaseFolded()].append(name);
    }
    ::closedir(dir);
    entries_.push_front(std::move(entry));
    // A fifth folder pushes out the one unused for longest.
    if (entries_.size() > kFolders)
        entries_.pop_back();
    return &entries_.front();
}

bool FolderNameIndex::find(const QString& folder, const QString& name, QStringList& realNames) {
    std::lock_guard lock(mutex_);
    realNames.clear();
    Entry* entry = current(folder, true);
    if (!entry)
        return false;
    // No match gives an empty list and still true: false is kept for a folder that cannot be read.
    realNames = entry->byFolded.value(name.toCaseFolded());
    return true;
}

void FolderNameIndex::touch(const QString& folder, const QString& name, bool add) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->folder != key(folder))
            continue;
        struct stat st;
        // The folder is gone or another stands at this path, so the old listing cannot be patched.
        if (!statFolder(folder, st) || st.st_dev != it->device || st.st_ino != it->inode) {
            entries_.erase(it);
            return;
        }
        QStringList& names = it->byFolded[name.toCaseFolded()];
        if (add) {
            if (!names.contains(name))
                names.append(name);
        } else {
            names.removeAll(name);
            if (names.isEmpty())
                it->byFolded.remove(name.toCaseFolded());
        }
        // Without the new time, the next current() would take our own change for a foreign one and
        // read the folder again.
        it->modified = st.st_mtim;
        return;
    }
}

void FolderNameIndex::added(const QString& folder, const QString& name) {
    touch(folder, name, true);
}

void FolderNameIndex::removed(const QString& folder, const QString& name) {
    touch(folder, name, false);
}

void FolderNameIndex::forget(const QString& folder) {
    std::lock_guard lock(mutex_);
    entries_.remove_if([&](const Entry& e) { return e.folder == key(folder); });
}

} // namespace ld
