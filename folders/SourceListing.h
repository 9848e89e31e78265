#pragma once
// The source-folder listing: the folder the user picked on the start-up window and the files
// of the chosen picture type in it. It outlives the start-up window: the main window's
// delete, "ReFresh Source" and rename, the album window and the folder rename use it until
// the program ends. The start-up window's folder list (`Folders`) and file list (`Files`)
// show it.
//
// The listing holds regular files whose name ends in "." and the type's extension, matched
// without regard to case ("*.jpg" lists IMG_1.JPG), leaving out hidden files and dot-files,
// folders and links that lead nowhere. Each entry keeps its real name as on disk and the size
// it had when the folder was read. Entries are sorted as a file dialog sorts them.

#include "platform/fs/FileSystem.h"

#include <QString>
#include <deque>

namespace ld {

struct ListedFile {
    QString name;     // as on disk
    qint64 size = -1; // bytes, when the folder was read
};

class SourceListing {
public:
    explicit SourceListing(FileSystem& files);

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

    // Whether a file name belongs in a listing of this extension.
    static bool matches(const QString& name, const QString& extension);
    // The order of a file dialog: natural, without regard to case; ties by exact name.
    static bool lessThan(const QString& a, const QString& b);

private:
    FileSystem& files_;
    QString folder_;
    QString extension_ = QStringLiteral("jpg");
    // A run that files photos one by one takes them from the front: a deque gives them up
    // without moving the rest.
    std::deque<ListedFile> entries_;
    FsResult lastResult_;
};

} // namespace ld
