/*
 * Two file-system doubles working at different depths. In FaultyFileSystem the calls go through
 * enter(), which logs and counts them and then either gives an injected failure or lets them go on
 * to inner_. DiskFaultFileSystem overrides the low-level steps of the real file system instead, so
 * the code above those steps runs for real and meets the errno values a test chose. Its namings,
 * replacements and folder flushes are logged in steps_ with their results.
 */
#include "FaultyFileSystem.h"

#include "platform/fs/Paths.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace ld::test {

namespace {

// Brings paths to one spelling before they are compared, so "/a/b/" and "/a//b" match. Empty stays
// empty, which in a rule stands for any path.
QString clean(const QString& path) {
    return path.isEmpty() ? path : QDir::cleanPath(path);
}

FsResult injected(FsError error, const QString& text) {
    return FsResult::failure(error, text.isEmpty() ? QStringLiteral("Injected failure") : text);
}

} // namespace

// Turns the relative n into an absolute call number: after 3 renames, n = 1 stores 4. counts_ only
// ever grows, so such a rule fires once.
void FaultyFileSystem::failNth(FsOp op, int n, FsError error, const QString& text) {
    rules_.push_back({op, counts_[op] + n, QString(), injected(error, text)});
}

// An empty path makes the rule match every call of op, as failAll() does.
void FaultyFileSystem::failPath(FsOp op, const QString& path, FsError error, const QString& text) {
    rules_.push_back({op, 0, clean(path), injected(error, text)});
}

void FaultyFileSystem::failAll(FsOp op, FsError error, const QString& text) {
    rules_.push_back({op, 0, QString(), injected(error, text)});
}

void FaultyFileSystem::setReadOnly(const QString& path, bool readOnly) {
    const QString key = clean(path);
    // Erasing first keeps a path from being listed twice, so one call with false is enough to lift
    // it.
    std::erase(readOnly_, key);
    if (readOnly)
        readOnly_.push_back(key);
}

// Holds one action per operation: a second one set before the first has run replaces it.
void FaultyFileSystem::beforeNext(FsOp op, std::function<void(const FsCall&)> action) {
    before_[op] = std::move(action);
}

// The call log and counts_ stay, so a later failNth() still counts on from the calls already made.
void FaultyFileSystem::clearFaults() {
    rules_.clear();
    readOnly_.clear();
    before_.clear();
}

// Counts from the log, so clearCalls() brings this back to 0, while the counts_ that failNth()
// relies on run on.
int FaultyFileSystem::count(FsOp op) const {
    int n = 0;
    for (const FsCall& call : calls_)
        n += call.op == op ? 1 : 0;
    return n;
}

// Const because the queries go through it too, which is why the log, the counts and the pending
// actions are mutable. Rules are tried in the order they were added and the first match wins. A
// call that fails is still logged and counted, but leaves a pending beforeNext() action waiting
// for the next call that gets through.
FsResult FaultyFileSystem::enter(FsOp op, const QString& path, const QString& path2) const {
    const FsCall call{op, path, path2};
    calls_.push_back(call);
    const int number = ++counts_[op];
    for (const Rule& rule : rules_) {
        if (rule.op != op)
            continue;
        if (rule.callNumber != 0 && rule.callNumber != number)
            continue;
        // Either path may match. For existsIgnoringCase() the second is a bare name, so a rule can
        // name just that.
        if (!rule.path.isEmpty() && rule.path != clean(path) && rule.path != clean(path2))
            continue;
        return rule.failure;
    }
    const auto it = before_.find(op);
    if (it != before_.end()) {
        auto action = std::move(it->second);
        // Erased before it runs, so an action that makes the same kind of call on this object does
        // not start itself again.
        before_.erase(it);
        action(call);
    }
    return FsResult::success();
}

bool FaultyFileSystem::exists(const QString& path) const {
    return enter(FsOp::Exists, path) && inner_.exists(path);
}

bool FaultyFileSystem::isFile(const QString& path) const {
    return enter(FsOp::IsFile, path) && inner_.isFile(path);
}

bool FaultyFileSystem::isFolder(const QString& path) const {
    return enter(FsOp::IsFolder, path) && inner_.isFolder(path);
}

bool FaultyFileSystem::existsIgnoringCase(const QString& folder, const QString& name,
                                          QString* realName) const {
    // On a fault realName is left as the caller had it.
    return enter(FsOp::ExistsIgnoringCase, folder, name) &&
           inner_.existsIgnoringCase(folder, name, realName);
}

FsResult FaultyFileSystem::list(const QString& folder, std::vector<DirEntry>& entries) const {
    // A failure converts to false, so this branch is the injected fault. The entries are emptied
    // so that the caller cannot go on with those of an earlier listing.
    if (FsResult fault = enter(FsOp::List, folder); !fault) {
        entries.clear();
        return fault;
    }
    return inner_.list(folder, entries);
}

// Counted as a listing like list(): callers care that the folder is read once, not how.
FsResult FaultyFileSystem::listNames(const QString& folder, QStringList& names) const {
    if (FsResult fault = enter(FsOp::List, folder); !fault) {
        names.clear();
        return fault;
    }
    return inner_.listNames(folder, names);
}

qint64 FaultyFileSystem::fileSize(const QString& path) const {
    return enter(FsOp::FileSize, path) ? inner_.fileSize(path) : -1;
}

FileStamp FaultyFileSystem::fileStamp(const QString& path) const {
    return enter(FsOp::FileStamp, path) ? inner_.fileStamp(path) : FileStamp();
}

bool FaultyFileSystem::isWritable(const QString& path) const {
    // Comes before the read-only list, so a refused query is logged and counted as well.
    if (!enter(FsOp::IsWritable, path))
        return false;
    for (const QString& readOnly : readOnly_) {
        if (readOnly == clean(path))
            return false;
    }
    return inner_.isWritable(path);
}

FsResult FaultyFileSystem::rename(const QString& from, const QString& to) {
    if (FsResult fault = enter(FsOp::Rename, from, to); !fault)
        return fault;
    return inner_.rename(from, to);
}

FsResult FaultyFileSystem::copy(const QString& from, const QString& to) {
    if (FsResult fault = enter(FsOp::Copy, from, to); !fault)
        return fault;
    return inner_.copy(from, to);
}

FsResult FaultyFileSystem::removeFile(const QString& path) {
    if (FsResult fault = enter(FsOp::RemoveFile, path); !fault)
        return fault;
    return inner_.removeFile(path);
}

FsResult FaultyFileSystem::createFolder(const QString& path) {
    if (FsResult fault = enter(FsOp::CreateFolder, path); !fault)
        return fault;
    return inner_.createFolder(path);
}

FsResult FaultyFileSystem::removeFolder(const QString& path) {
    if (FsResult fault = enter(FsOp::RemoveFolder, path); !fault)
        return fault;
    return inner_.removeFolder(path);
}

FsResult FaultyFileSystem::checkRemovable(const QString& path) const {
    if (FsResult fault = enter(FsOp::CheckRemovable, path); !fault)
        return fault;
    // Removing an entry changes its folder, so the parent is what gets compared: with "/a/b"
    // read-only, "/a/b/c" is refused, while "/a/b" itself is judged by "/a".
    const QString folder = clean(Paths::parentFolder(Paths::withoutTrailingSeparator(path)));
    for (const QString& readOnly : readOnly_) {
        if (readOnly == folder)
            return FsResult::failure(FsError::ReadOnly,
                                     QStringLiteral("the folder \"%1\" cannot be written to")
                                         .arg(Paths::lastComponent(folder)),
                                     EACCES);
    }
    return inner_.checkRemovable(path);
}

FsResult FaultyFileSystem::checkAlbumFolder(const QString& folder,
                                            const QString& protectedPath) const {
    if (FsResult fault = enter(FsOp::CheckAlbumFolder, folder, protectedPath); !fault)
        return fault;
    return inner_.checkAlbumFolder(folder, protectedPath);
}

FsResult FaultyFileSystem::replaceWholeFile(const QString& path, const QByteArray& bytes,
                                            const WholeFileOptions& options) {
    if (FsResult fault = enter(FsOp::ReplaceWholeFile, path); !fault)
        return fault;
    // As a program that may not write there would find it (tests run as root).
    for (const QString& readOnly : readOnly_) {
        // The file or its folder being listed is enough to refuse, before inner_ can touch the old
        // contents.
        if (readOnly == clean(path) || readOnly == clean(Paths::parentFolder(path)))
            return FsResult::failure(FsError::ReadOnly, QStringLiteral("Permission denied"));
    }
    return inner_.replaceWholeFile(path, bytes, options);
}

FsResult FaultyFileSystem::readHead(const QString& path, qint64 maxBytes, QByteArray& bytes) const {
    if (FsResult fault = enter(FsOp::ReadHead, path); !fault) {
        bytes.clear();
        return fault;
    }
    return inner_.readHead(path, maxBytes, bytes);
}

QString FaultyFileSystem::currentFolder() const {
    return enter(FsOp::CurrentFolder, QString()) ? inner_.currentFolder() : QString();
}

FsResult FaultyFileSystem::setCurrentFolder(const QString& path) {
    if (FsResult fault = enter(FsOp::SetCurrentFolder, path); !fault)
        return fault;
    return inner_.setCurrentFolder(path);
}

// The action stays set and runs for each naming, unlike the one-shot of beforeNext().
void DiskFaultFileSystem::beforeNaming(const QString& target) {
    if (naming_)
        naming_(target);
}

// Gives a short write up to the limit and fails only on the next call. With a limit of 100 and 80
// bytes in the file, a request for 50 is cut to 20; the call after that finds 100 and gets ENOSPC.
// A limit of 0 fails the first write.
ssize_t DiskFaultFileSystem::writeBlock(int fd, const char* data, size_t size) {
    if (limit_ >= 0) {
        // Each copy writes a new file from its start, so its size is what was written.
        struct stat st;
        const qint64 already = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
        if (already >= limit_) {
            errno = ENOSPC;
            return -1;
        }
        size = std::min<size_t>(size, size_t(limit_ - already));
    }
    return RealFileSystem::writeBlock(fd, data, size);
}

// An injected fault comes first, then the case-blind refusal, then the real naming. Every call
// takes a number, whatever its outcome, so failNamingStep() counts refused steps too. When blind,
// renaming a.jpg straight to A.jpg gives EEXIST, because the old entry already answers to the new
// name.
int DiskFaultFileSystem::nameEntry(const QByteArray& from, const QByteArray& to) {
    const auto fault = namingFaults_.find(++namingSteps_);
    int e = 0;
    if (fault != namingFaults_.end())
        e = fault->second;
    else if (blind_ != CaseBlind::No && !foldedName(QFile::decodeName(to)).isEmpty())
        e = EEXIST;
    else
        e = RealFileSystem::nameEntry(from, to);
    steps_.push_back({DiskStep::Naming, QFile::decodeName(from), QFile::decodeName(to), e});
    return e;
}

// Logged only: replacements take no number from namingSteps_, so failNamingStep() does not reach
// them.
int DiskFaultFileSystem::replaceEntry(const QByteArray& from, const QByteArray& to) {
    const int e = RealFileSystem::replaceEntry(from, to);
    steps_.push_back({DiskStep::Replacing, QFile::decodeName(from), QFile::decodeName(to), e});
    return e;
}

int DiskFaultFileSystem::syncFolderEntries(const QString& folder) {
    // With a fault set the real flush is skipped, and the log holds the injected value.
    const int e = folderSyncFault_ ? folderSyncFault_ : RealFileSystem::syncFolderEntries(folder);
    steps_.push_back({DiskStep::FolderSync, folder, QString(), e});
    return e;
}

int DiskFaultFileSystem::changeOwner(int fd, uid_t owner, gid_t group) {
    return ownerAndModeFault_ ? ownerAndModeFault_ : RealFileSystem::changeOwner(fd, owner, group);
}

int DiskFaultFileSystem::changeMode(int fd, mode_t mode) {
    return ownerAndModeFault_ ? ownerAndModeFault_ : RealFileSystem::changeMode(fd, mode);
}

// The exact name is tried first and keeps its real inode number; only a name that misses is looked
// up again without regard to case.
bool DiskFaultFileSystem::lookUpEntry(const QString& path, struct stat& st) const {
    if (RealFileSystem::lookUpEntry(path, st))
        return true;
    const QString real = blind_ == CaseBlind::No ? QString() : foldedName(path);
    if (real.isEmpty() ||
        !RealFileSystem::lookUpEntry(Paths::join(Paths::parentFolder(path), real), st))
        return false;
    // The low bit of the mask is always set, so the number always differs from the real one: inode
    // 8 with hash 4 gives 8 ^ 5 = 13. The same name gives the same number each time.
    if (blind_ == CaseBlind::InodePerName)
        st.st_ino ^= qHash(Paths::lastComponent(path)) | 1u;
    return true;
}

int DiskFaultFileSystem::setAttribute(int fd, const QByteArray& name, const QByteArray& value) {
    // The map is sorted, so a shorter prefix is met before a longer one that begins with it: a
    // fault for "user." hides one for "user.xdg.".
    for (const auto& [prefix, error] : attributeFaults_) {
        if (name.startsWith(prefix))
            return error;
    }
    return RealFileSystem::setAttribute(fd, name, value);
}

// An identical name matches as well as one in another case. Where several entries differ only in
// case, the first one listed is taken.
QString DiskFaultFileSystem::foldedName(const QString& path) const {
    QStringList names;
    RealFileSystem::listNames(Paths::parentFolder(path), names);
    const QString name = Paths::lastComponent(path);
    for (const QString& real : names) {
        if (real.compare(name, Qt::CaseInsensitive) == 0)
            return real;
    }
    return QString();
}

} // namespace ld::test
