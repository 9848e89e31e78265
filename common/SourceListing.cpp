/*
 * Keeps a copy in memory, sorted by name, of one folder's files of one picture type. refresh()
 * rebuilds it from disk, and setFolderPath and setExtension store their value and then go through
 * it. Adding, removing and renaming change this copy alone, not the disk. Lookups by name bisect,
 * so whatever changes the entries must keep them sorted.
 */
#include "common/SourceListing.h"

#include "platform/Services.h"
#include "platform/fs/Paths.h"
#include "platform/ui/NaturalOrder.h"

#include <algorithm>

namespace ld {

SourceListing::SourceListing(FileSystem& files) : ownFiles_(&files) {}

SourceListing::SourceListing(const Services& services) : services_(&services) {}

FileSystem& SourceListing::files() const {
    // Each constructor sets just one of the two pointers, so the one that is not null decides.
    return services_ ? *services_->files : *ownFiles_;
}

void SourceListing::setFolderView(const void* owner, std::function<void()> refresh) {
    folderViewOwner_ = owner;
    refreshFolderView_ = std::move(refresh);
}

void SourceListing::clearFolderView(const void* owner) {
    // A late call from a former owner is ignored, so it cannot drop the callback a newer owner has
    // set.
    if (owner != folderViewOwner_)
        return;
    folderViewOwner_ = nullptr;
    refreshFolderView_ = nullptr;
}

void SourceListing::refreshFolders() const {
    if (refreshFolderView_)
        refreshFolderView_();
}

bool SourceListing::matches(const QString& name, const QString& extension) {
    if (name.startsWith(QLatin1Char('.')) || extension.isEmpty())
        return false;
    // Something must stand before the dot, and the index below must not go negative. "a.jpg" has 5
    // characters, more than 3 + 1, and its dot is looked for at index 1.
    if (name.size() <= extension.size() + 1)
        return false;
    return name.at(name.size() - extension.size() - 1) == QLatin1Char('.') &&
           name.endsWith(extension, Qt::CaseInsensitive);
}

bool SourceListing::lessThan(const QString& a, const QString& b) {
    return ui::naturalLess(a, b);
}

FsResult SourceListing::setFolderPath(const QString& folder) {
    folder_ = folder;
    return refresh();
}

FsResult SourceListing::setExtension(const QString& extension) {
    extension_ = extension;
    // Without a folder the extension is only remembered; it takes effect when setFolderPath reads
    // one.
    if (folder_.isEmpty())
        return FsResult::success();
    return refresh();
}

FsResult SourceListing::refresh() {
    // Cleared before reading, so a failed read cannot leave the previous folder's files listed.
    entries_.clear();
    if (folder_.isEmpty()) {
        lastResult_ = FsResult::success();
        return lastResult_;
    }
    std::vector<DirEntry> all;
    lastResult_ = files().list(folder_, all);
    if (!lastResult_.ok())
        return lastResult_;
    for (DirEntry& entry : all) {
        if (entry.isHidden || entry.isFolder || entry.size < 0)
            continue;
        if (!matches(entry.name, extension_))
            continue;
        // The name is moved out of the entry here, so the checks above have to read it first.
        entries_.push_back(ListedFile{std::move(entry.name), entry.size});
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const ListedFile& a, const ListedFile& b) { return lessThan(a.name, b.name); });
    return lastResult_;
}

QString SourceListing::name(int index) const {
    if (index < 0 || index >= count())
        return QString();
    return entries_[static_cast<size_t>(index)].name;
}

qint64 SourceListing::size(int index) const {
    // -1 and not 0, because an empty file has a size of 0.
    if (index < 0 || index >= count())
        return -1;
    return entries_[static_cast<size_t>(index)].size;
}

QString SourceListing::filePath(int index) const {
    if (index < 0 || index >= count())
        return QString();
    return Paths::join(folder_, entries_[static_cast<size_t>(index)].name);
}

int SourceListing::indexOf(const QString& name) const {
    // Sorted by name, so the search can bisect; exact equality decides.
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), name,
                         [](const ListedFile& e, const QString& n) { return lessThan(e.name, n); });
    if (it != entries_.end() && it->name == name)
        return static_cast<int>(it - entries_.begin());
    return -1;
}

void SourceListing::addFile(const QString& name, qint64 size) {
    // A name already listed keeps its entry and the size recorded for it.
    if (!matches(name, extension_) || indexOf(name) >= 0)
        return;
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), name,
                         [](const ListedFile& e, const QString& n) { return lessThan(e.name, n); });
    entries_.insert(it, ListedFile{name, size});
}

void SourceListing::removeFile(const QString& name) {
    const int index = indexOf(name);
    if (index >= 0)
        entries_.erase(entries_.begin() + index);
}

void SourceListing::renameFile(const QString& from, const QString& to) {
    const int index = indexOf(from);
    if (index < 0)
        return;
    // The size is saved before its entry goes. The entry is removed and added anew because the new
    // name may sort elsewhere; if that name has another extension, the file drops out of the
    // listing.
    const qint64 size = entries_[static_cast<size_t>(index)].size;
    entries_.erase(entries_.begin() + index);
    addFile(to, size);
}

} // namespace ld
