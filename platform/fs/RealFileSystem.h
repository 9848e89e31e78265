#pragma once
// The file-system service on the disk (POSIX calls; renameat2 with RENAME_NOREPLACE).

#include "platform/fs/FileSystem.h"
#include "platform/fs/FolderNameIndex.h"

#include <sys/stat.h>
#include <sys/types.h>

namespace ld {

class RealFileSystem : public FileSystem {
public:
    bool exists(const QString& path) const override;
    bool isFile(const QString& path) const override;
    bool isFolder(const QString& path) const override;
    bool existsIgnoringCase(const QString& folder, const QString& name,
                            QString* realName = nullptr) const override;
    FsResult list(const QString& folder, std::vector<DirEntry>& entries) const override;
    FsResult listNames(const QString& folder, QStringList& names) const override;
    qint64 fileSize(const QString& path) const override;
    FileStamp fileStamp(const QString& path) const override;
    bool isWritable(const QString& path) const override;
    FsResult rename(const QString& from, const QString& to) override;
    FsResult copy(const QString& from, const QString& to) override;
    FsResult removeFile(const QString& path) override;
    FsResult createFolder(const QString& path) override;
    FsResult removeFolder(const QString& path) override;
    FsResult checkRemovable(const QString& path) const override;
    FsResult checkAlbumFolder(const QString& folder, const QString& protectedPath) const override;
    FsResult replaceWholeFile(const QString& path, const QByteArray& bytes,
                              const WholeFileOptions& options = {}) override;
    FsResult readHead(const QString& path, qint64 maxBytes, QByteArray& bytes) const override;
    QString currentFolder() const override;
    FsResult setCurrentFolder(const QString& path) override;

protected:
    // Seams for tests of the real code paths (a subclass may override them):
    // called just before a file gets its final name (after every check), so a test can
    // create the target there and prove the naming step itself never replaces;
    virtual void beforeNaming(const QString& target);
    // every write of a copy goes through here (returns what write(2) returns);
    virtual ssize_t writeBlock(int fd, const char* data, size_t size);
    // every naming step goes through here (renameNoReplace: 0 or an errno value), and the
    // look-ups a rename makes of one entry (lstat), so a test can stand in a file system that
    // is blind to letter case.
    virtual int nameEntry(const QByteArray& from, const QByteArray& to);
    virtual bool lookUpEntry(const QString& path, struct stat& st) const;
    // and each extended attribute, owner and group, and mode a whole-file write keeps (0 or an
    // errno value), so a test can stand in a file system that refuses one;
    virtual int setAttribute(int fd, const QByteArray& name, const QByteArray& value);
    virtual int changeOwner(int fd, uid_t owner, gid_t group);
    virtual int changeMode(int fd, mode_t mode);
    // the naming step of a whole-file write, which replaces what had the name (rename(2));
    virtual int replaceEntry(const QByteArray& from, const QByteArray& to);
    // and each flush of a folder after a name in it was made or changed (syncFolder).
    virtual int syncFolderEntries(const QString& folder);

private:
    FsResult copyToTemporary(const QString& from, const QString& targetFolder,
                             QString& temporaryPath, qint64& copiedSize);
    FsResult nameWithoutReplacing(const QString& from, const QString& to);
    bool foundItselfUnder(const QString& from, const QString& to) const;
    FsResult renameThroughUnusedName(const QString& from, const QString& to);
    FsResult moveAcrossFilesystems(const QString& from, const QString& to);
    FsResult clashCheck(const QString& from, const QString& to) const;

    mutable FolderNameIndex names_;
};

} // namespace ld
