#pragma once
// File-system doubles for tests.
// FaultyFileSystem wraps another FileSystem (usually a RealFileSystem on a temporary folder),
// records every call and fails chosen calls without passing them on, or runs an action just
// before passing one on (to create a target between a check and the rename, for instance).
// DiskFaultFileSystem is the real file system with its two seams driven: writes that fail
// with "disk full" after a number of bytes, and an action just before a file gets its name.

#include "platform/fs/RealFileSystem.h"

#include <functional>
#include <map>
#include <vector>

namespace ld::test {

enum class FsOp {
    Exists,
    IsFile,
    IsFolder,
    ExistsIgnoringCase,
    List,
    FileSize,
    FileStamp,
    IsWritable,
    Rename,
    Copy,
    RemoveFile,
    CreateFolder,
    RemoveFolder,
    CheckRemovable,
    CheckAlbumFolder,
    ReadHead,
    CurrentFolder,
    SetCurrentFolder,
    ReplaceWholeFile,
};

struct FsCall {
    FsOp op;
    QString path;  // the first path argument (the folder for existsIgnoringCase)
    QString path2; // the second (rename/copy target, the name for existsIgnoringCase,
                   // the protected path for album removal)
};

class FaultyFileSystem : public FileSystem {
public:
    explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

    // The nth call of op from now (1 = the next one) fails with error.
    void failNth(FsOp op, int n, FsError error = FsError::Other, const QString& text = QString());
    // Every call of op whose first or second path is path fails with error.
    void failPath(FsOp op, const QString& path, FsError error = FsError::Other,
                  const QString& text = QString());
    // Every call of op fails with error.
    void failAll(FsOp op, FsError error = FsError::Other, const QString& text = QString());
    // isWritable(path) answers false, and checkRemovable refuses the entries of path (tests
    // run as root, where permissions stop nothing).
    void setReadOnly(const QString& path, bool readOnly = true);
    // Runs action once, just before the next call of op is passed on.
    void beforeNext(FsOp op, std::function<void(const FsCall&)> action);
    void clearFaults();

    const std::vector<FsCall>& calls() const { return calls_; }
    int count(FsOp op) const;
    void clearCalls() { calls_.clear(); }

    // A failing query answers false / -1 / empty; a failing operation returns the failure.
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

private:
    struct Rule {
        FsOp op;
        int callNumber = 0; // 0: any
        QString path;       // empty: any
        FsResult failure;
    };
    // Records the call and gives the injected failure, if any (ok() when none).
    FsResult enter(FsOp op, const QString& path, const QString& path2 = QString()) const;

    FileSystem& inner_;
    mutable std::vector<FsCall> calls_;
    mutable std::map<FsOp, int> counts_;
    std::vector<Rule> rules_;
    std::vector<QString> readOnly_;
    mutable std::map<FsOp, std::function<void(const FsCall&)>> before_;
};

// How a file system blind to letter case numbers an entry found under another case of its name.
enum class CaseBlind {
    No,
    SameInode,    // by the entry itself, as the kernel's exFAT and FAT drivers do
    InodePerName, // by the name looked up, as a FUSE mount without its own inode numbers does
};

// One step of DiskFaultFileSystem that names an entry or flushes a folder, as it came.
struct DiskStep {
    enum Kind {
        Naming,     // a name made without replacing (rename, copy, each step of a case-only rename)
        Replacing,  // a whole-file write's new file taking the name
        FolderSync, // a folder flushed to the disk (from: the folder)
    };
    Kind kind;
    QString from;
    QString to;
    int result = 0; // 0 or the errno value given
};

class DiskFaultFileSystem : public RealFileSystem {
public:
    // Writes of copies fail with ENOSPC once this many bytes were written in one copy
    // (-1: never).
    void failWritesAfter(qint64 bytes) { limit_ = bytes; }
    // Runs just before each file gets its final name (after every check).
    void onNaming(std::function<void(const QString& target)> action) {
        naming_ = std::move(action);
    }
    // The nth naming step from now (1 = the next one) fails with errnoValue.
    void failNamingStep(int n, int errnoValue) { namingFaults_[namingSteps_ + n] = errnoValue; }
    // Folders behave as on a camera card: a name finds an entry that differs from it only in
    // letter case, and the no-replace naming refuses a name that finds anything.
    void blindToCase(CaseBlind how) { blind_ = how; }
    // Every extended attribute a whole-file write keeps whose name starts with prefix fails
    // with errnoValue, as on a file system that does not hold it.
    void failAttributes(const QByteArray& prefix, int errnoValue) {
        attributeFaults_[prefix] = errnoValue;
    }
    // A whole-file write can change no owner, group or mode (fchown and fchmod fail with
    // errnoValue), as on a FAT volume through FUSE, a phone or some network shares; 0: it can.
    void refuseOwnerAndMode(int errnoValue) { ownerAndModeFault_ = errnoValue; }
    // Every flush of a folder fails with errnoValue (0: none does).
    void failFolderSync(int errnoValue) { folderSyncFault_ = errnoValue; }
    // The namings and folder flushes so far, in order.
    const std::vector<DiskStep>& steps() const { return steps_; }
    void clearSteps() { steps_.clear(); }

protected:
    void beforeNaming(const QString& target) override;
    ssize_t writeBlock(int fd, const char* data, size_t size) override;
    int nameEntry(const QByteArray& from, const QByteArray& to) override;
    bool lookUpEntry(const QString& path, struct stat& st) const override;
    int setAttribute(int fd, const QByteArray& name, const QByteArray& value) override;
    int changeOwner(int fd, uid_t owner, gid_t group) override;
    int changeMode(int fd, mode_t mode) override;
    int replaceEntry(const QByteArray& from, const QByteArray& to) override;
    int syncFolderEntries(const QString& folder) override;

private:
    // The real name of the entry of path's folder that path's name finds without regard to
    // case; empty when none does.
    QString foldedName(const QString& path) const;

    qint64 limit_ = -1;
    std::function<void(const QString&)> naming_;
    int namingSteps_ = 0;
    std::map<int, int> namingFaults_;
    CaseBlind blind_ = CaseBlind::No;
    std::map<QByteArray, int> attributeFaults_;
    int ownerAndModeFault_ = 0;
    int folderSyncFault_ = 0;
    std::vector<DiskStep> steps_;
};

} // namespace ld::test
