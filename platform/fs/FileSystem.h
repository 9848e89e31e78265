#pragma once
// The file-system service every window uses. No operation ever replaces an existing file: a
// rename, move or copy onto a taken name (in any letter case, hidden files included) fails
// with FsError::Exists, and a failed operation leaves the source intact and no partial target.
// The real service is RealFileSystem; tests wrap it in FaultyFileSystem (tests/support).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ld {

enum class FsError {
    None,
    Exists,      // the target name is taken
    NotFound,    // the source, the folder or a parent folder is missing
    ReadOnly,    // not writable by the program (permissions, read-only medium)
    DiskFull,    // no space left (or quota exceeded)
    NotEmpty,    // a folder still holds entries (subfolders or hidden files for an album)
    Protected,   // refused on purpose: the source folder, a folder that holds it, the root;
                 // a file with other names (hard links) that a new file would split from
    ThroughLink, // refused on purpose: the folder is reached through a symbolic link
    InvalidName, // the name cannot be a file name
    Declined,    // not done: the caller, asked, said not to go on
    Other,
};

// The outcome of an operation: the reason and a short text for a message (the system's text
// where there is one). A success may carry a caution: done, but with a doubt the user should
// hear of (text says which, systemError why).
struct FsResult {
    FsError error = FsError::None;
    QString text;
    int systemError = 0; // errno when the system gave one, else 0

    bool ok() const { return error == FsError::None; }
    explicit operator bool() const { return ok(); }
    bool cautioned() const { return ok() && !text.isEmpty(); }

    static FsResult success() { return {}; }
    static FsResult successWith(const QString& caution, int systemError = 0) {
        return FsResult{FsError::None, caution, systemError};
    }
    static FsResult failure(FsError error, const QString& text, int systemError = 0) {
        return FsResult{error, text, systemError};
    }
    // From an errno value: EEXIST -> Exists, ENOENT/ENOTDIR -> NotFound, EACCES/EPERM/EROFS ->
    // ReadOnly, ENOSPC/EDQUOT -> DiskFull, ENOTEMPTY -> NotEmpty, else Other.
    static FsResult fromErrno(int errnoValue, const QString& context = QString());
};

// One entry of a folder listing.
struct DirEntry {
    QString name;     // as on disk
    qint64 size = -1; // bytes; -1 when it could not be read (a dangling link)
    bool isFolder = false;
    bool isHidden = false; // a dot-file
    bool isLink = false;   // a symbolic link (size and isFolder are those of its target)
};

// What a file looked like at one moment: enough to tell whether another program changed,
// replaced or removed it since (size, modification and change times to the nanosecond, inode,
// device, whether the name was a link and where it led), and what protects it (permission
// bits, owner, group, names on the disk). Links are followed for everything but isLink and
// linkTarget.
struct FileStamp {
    bool exists = false;   // the path names an entry (even a dangling link)
    bool isFile = false;   // a regular file
    bool isFolder = false; // a folder
    bool isLink = false;   // the name itself is a symbolic link
    // Where the link leads: the path every link on the way ends at, or, when it leads
    // nowhere, the path the link names. Empty when the name is no link.
    QString linkTarget;
    qint64 size = -1;
    qint64 modifiedNs = 0; // nanoseconds since the epoch
    // When the file's contents or attributes last changed: unlike the modification time, no
    // program can put it back.
    qint64 changedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    uint mode = 0; // permission bits (07777)
    uint owner = 0;
    uint group = 0;
    qint64 links = 0; // hard links: names of this file on the disk

    // A file or folder with no write permission for anyone: read-only, whoever runs the
    // program (root included).
    bool writeProtected() const { return (isFile || isFolder) && (mode & 0222) == 0; }
    // The same file with the same contents under the same kind of name, as far as the stamp
    // can tell.
    bool sameAs(const FileStamp& other) const {
        return exists == other.exists && isFile == other.isFile && size == other.size &&
               modifiedNs == other.modifiedNs && changedNs == other.changedNs &&
               inode == other.inode && device == other.device && isLink == other.isLink &&
               linkTarget == other.linkTarget;
    }
};

// A last look at the name a whole-file write replaces, just before the new file takes it: a
// change by another program since the caller looked is not written over unasked.
struct ChangeCheck {
    // The name as the caller last saw it (links followed as the write follows them; exists
    // false: nothing was there).
    FileStamp expected;
    // Asked when the name no longer matches expected (sameAs), with what is there now: true
    // writes all the same, false writes nothing (FsError::Declined). Empty: no look.
    std::function<bool(const FileStamp& now)> goOn;
};

// How replaceWholeFile treats the name it writes.
struct WholeFileOptions {
    // A new file takes this file's permission bits (read and write only, and never more than
    // the umask allows); without one, or when it is not there, 0666 less the umask.
    QString model;
    // True: a link under the name is followed, and the file it leads to is replaced. False:
    // the link itself is replaced by the new file; what it led to is left as it was.
    bool throughLinks = true;
    ChangeCheck changeCheck;
};

// What removeAlbumFolder did: its outcome, and the files it removed and left.
struct AlbumRemoval : FsResult {
    QStringList removed;
    QStringList remaining;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // True when the exact path names an entry (file, folder, link, even a dangling one).
    // Never a pattern: "*", "?" and "[" are ordinary characters.
    virtual bool exists(const QString& path) const = 0;
    virtual bool isFile(const QString& path) const = 0;   // a regular file (through links)
    virtual bool isFolder(const QString& path) const = 0; // a folder (through links)

    // Looks for an entry of folder whose name equals name without regard to case, hidden
    // entries included. Returns true and its real name when there is one. A folder that
    // cannot be read gives false.
    virtual bool existsIgnoringCase(const QString& folder, const QString& name,
                                    QString* realName = nullptr) const = 0;

    // Every entry of folder but "." and "..", in the order the folder gives them, with one
    // read of the folder.
    virtual FsResult list(const QString& folder, std::vector<DirEntry>& entries) const = 0;
    // The names alone, as list() gives them: where only names count, a long folder is read
    // without a look at each entry.
    virtual FsResult listNames(const QString& folder, QStringList& names) const {
        std::vector<DirEntry> entries;
        FsResult result = list(folder, entries);
        names.clear();
        names.reserve(static_cast<qsizetype>(entries.size()));
        for (DirEntry& entry : entries)
            names.push_back(std::move(entry.name));
        return result;
    }

    // Size in bytes of a file; -1 when it cannot be read.
    virtual qint64 fileSize(const QString& path) const = 0;

    // The file's stamp now (exists false when there is nothing, or it cannot be looked at).
    virtual FileStamp fileStamp(const QString& path) const = 0;

    // Writable by the program: the system lets it write (QFileInfo::isWritable), and the file
    // or folder has a write permission for someone. One with none is read-only whoever runs
    // the program, root included, as the user who took them away meant. A rename in place
    // also needs isWritable(folder).
    virtual bool isWritable(const QString& path) const = 0;

    // Renames or moves a file or folder (a folder may be given with its trailing "/"); never
    // replaces. A target that differs from the source only in letter case, in the same
    // folder, is allowed (it is the same entry); where the file system is blind to case
    // (exFAT, FAT) the entry goes through an unused name in its folder, each step without
    // replacing, and back to its own name when the second step fails.
    // A file moved to another filesystem is copied to a temporary file in the target folder,
    // flushed, named without replacing and checked before the source is removed.
    virtual FsResult rename(const QString& from, const QString& to) = 0;

    // Copies a file; never replaces; the copy is flushed to disk before it gets its name.
    virtual FsResult copy(const QString& from, const QString& to) = 0;

    // Removes one file (never a folder, never a pattern).
    virtual FsResult removeFile(const QString& path) = 0;

    // Creates one folder (its parent must exist).
    virtual FsResult createFolder(const QString& path) = 0;

    // Removes an empty folder.
    virtual FsResult removeFolder(const QString& path) = 0;

    // Whether removing path (a file, or an empty folder) would be refused for a reason that
    // can be seen beforehand: path or its folder marked immutable or append-only, its folder
    // not writable, or its folder's sticky bit while the program's user owns neither path nor
    // the folder. Success does not promise the removal: another program may change things.
    virtual FsResult checkRemovable(const QString& path) const = 0;

    // Where an album folder stands and what it holds. Refused: the root; a folder that is, or
    // holds, protectedPath (canonical paths compared); a folder reached through a link; a
    // missing folder or anything but a folder; a folder holding subfolders, hidden files or
    // anything but plain files.
    virtual FsResult checkAlbumFolder(const QString& folder,
                                      const QString& protectedPath) const = 0;

    // Whether removeAlbumFolder would go ahead: checkAlbumFolder, then checkRemovable for every
    // file and for the folder itself. The reason it would refuse, or success. files, when
    // given, receives the names of the folder's files, sorted.
    FsResult checkAlbumFolderRemoval(const QString& folder, const QString& protectedPath,
                                     QStringList* files = nullptr) const;

    // Removes an album folder with the plain files in it. When checkAlbumFolderRemoval refuses,
    // deletes nothing and says why. When a removal fails all the same, stops at once: the
    // result says why, and which files were removed and which remain (the first of them is
    // the one that could not go; none remain when only the folder itself would not go).
    AlbumRemoval removeAlbumFolder(const QString& folder, const QString& protectedPath);

    // Writes bytes as the whole of the file path, creating it or replacing what it holds: the
    // one operation that writes over a file, for an edited photo the user chose to save. It
    // goes through a temporary file in the same folder that takes the name only when it is
    // complete, so on any failure the old file is untouched and the result says why. The new
    // file keeps the old one's owner, group and permissions (when it cannot, nothing is
    // written; a file system that cannot set them is no matter when the new file already has
    // them, as on FAT volumes through FUSE); a file with more than one name on the disk (hard
    // links) is refused, since a new file would leave its other names on the old contents. The
    // extended attributes of the user's namespace (desktop tags, comments) and the access list
    // (ACL) go with the owner and mode; when they cannot, nothing is written and the result says
    // why. A new file (or one that takes a link's place) gets its permission bits from
    // options.model. A write the folder or the file would refuse to complete (append-only or
    // immutable marks, a folder that cannot be written to) is refused before anything is made; a
    // temporary file that cannot be removed after a failure is named in the result. When the new
    // file has its name, the folder is flushed to the disk; should that fail, the result is a
    // success with a caution (the file is replaced, but a power cut may bring back the old).
    // options.changeCheck looks at the name once more just before it is replaced.
    virtual FsResult replaceWholeFile(const QString& path, const QByteArray& bytes,
                                      const WholeFileOptions& options = {}) = 0;

    // Up to maxBytes from the start of a file, in one buffered read.
    virtual FsResult readHead(const QString& path, qint64 maxBytes, QByteArray& bytes) const = 0;

    // The process's current folder (no trailing "/" but for the root).
    virtual QString currentFolder() const = 0;
    virtual FsResult setCurrentFolder(const QString& path) = 0;
};

} // namespace ld
