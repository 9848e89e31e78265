#pragma once
// The source-folder listing: the folder the user picked on the start-up window and the files
// of the chosen picture type in it. The program has one, `Context::listing`, for its whole run:
// the start-up window fills it and shows it in its folder list (`Folders`) and file list
// (`Files`); the main window's delete, "ReFresh Source" and rename, and the viewers, read it
// and keep it in step without the start-up window.
//
// The listing holds regular files whose name ends in "." and the type's extension, matched
// without regard to case ("*.jpg" lists IMG_1.JPG), leaving out hidden files and dot-files,
// folders and links that lead nowhere. Each entry keeps its real name as on disk and the size
// it had when the folder was read. Entries are sorted as a file dialog sorts them
// (ui::naturalCompare, the order of every list of names in the program).

#include "platform/fs/FileSystem.h"

#include <QString>
#include <deque>
#include <functional>

namespace ld {

struct Services;

struct ListedFile {
    QString name;     // as on disk
    qint64 size = -1; // bytes, when the folder was read
};

class SourceListing {
public:
    // A listing of one's own, read through `files`.
    explicit SourceListing(FileSystem& files);
    // The program's listing: reads through whatever `services.files` is at the time, so it can
    // be made before the services are filled in.
    explicit SourceListing(const Services& services);
    SourceListing(const SourceListing&) = delete;
    SourceListing& operator=(const SourceListing&) = delete;

    // `Folders`: the folder path as the folder list gives it (no trailing "/" but at the
    // root). Setting it reads the folder; the entries are empty when that fails.
    QString folderPath() const { return folder_; }
    FsResult setFolderPath(const QString& folder);

    // `Files` pattern: the type's extension without the dot ("jpg"). Setting it reads the
    // folder again when one is set.
    QString extension() const { return extension_; }
    FsResult setExtension(const QString& extension);
    QString pattern() const { return QStringLiteral("*.") + extension_; }

    // Reads the folder again. On failure the entries are empty and the result says why.
    FsResult refresh();
    const FsResult& lastResult() const { return lastResult_; }

    int count() const { return static_cast<int>(entries_.size()); }
    // Real name of entry i (0-based, list order); "" outside the list.
    QString name(int index) const;
    qint64 size(int index) const;
    // Index of the entry of exactly that name, or -1.
    int indexOf(const QString& name) const;
    const std::deque<ListedFile>& entries() const { return entries_; }

    // Full path of entry i (folder + "/" + name); "" outside the list.
    QString filePath(int index) const;

    // Updates after this program's own changes, so that a rename, move or delete need not
    // read the whole folder again. addFile() ignores a name that does not match the pattern
    // and keeps the order; removeFile() of a name not listed does nothing.
    void addFile(const QString& name, qint64 size);
    void removeFile(const QString& name);
    void renameFile(const QString& from, const QString& to);

    // The list that shows the listed folder's subfolders (the start-up window's `Folders`).
    // A window that made or removed a folder calls refreshFolders() so that the list reads
    // them again. One list at a time: its owner sets it and clears it when it goes.
    void setFolderView(const void* owner, std::function<void()> refresh);
    void clearFolderView(const void* owner);
    void refreshFolders() const;

    // Whether a file name belongs in a listing of this extension.
    static bool matches(const QString& name, const QString& extension);
    // The order of a file dialog: natural, without regard to case; ties by exact name.
    static bool lessThan(const QString& a, const QString& b);

private:
    FileSystem& files() const;

    FileSystem* ownFiles_ = nullptr;
    const Services* services_ = nullptr;
    QString folder_;
    QString extension_ = QStringLiteral("jpg");
    // A run that files photos one by one takes them from the front: a deque gives them up
    // without moving the rest.
    std::deque<ListedFile> entries_;
    FsResult lastResult_;
    const void* folderViewOwner_ = nullptr;
    std::function<void()> refreshFolderView_;
};

} // namespace ld
