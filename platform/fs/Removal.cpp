#include "platform/fs/Removal.h"

#include <cerrno>

namespace ld {

namespace {

FsResult refused(int error, const QString& text) {
    return FsResult::failure(FsError::ReadOnly, text, error);
}

} // namespace

FsResult removalVerdict(const RemovalFacts& f) {
    if (f.immutable)
        return refused(EPERM,
                       QStringLiteral("\"%1\" is marked unchangeable (immutable)").arg(f.name));
    if (f.appendOnly)
        return refused(EPERM, QStringLiteral("\"%1\" is marked append-only").arg(f.name));
    if (f.folderImmutable)
        return refused(EPERM, QStringLiteral("the folder \"%1\" is marked unchangeable (immutable)")
                                  .arg(f.folderName));
    if (f.folderAppendOnly)
        return refused(EPERM,
                       QStringLiteral("the folder \"%1\" is marked append-only").arg(f.folderName));
    if (f.folderWriteError != 0)
        return refused(f.folderWriteError,
                       QStringLiteral("the folder \"%1\" cannot be written to (%2)")
                           .arg(f.folderName, qt_error_string(f.folderWriteError)));
    if (f.folderSticky && !f.privileged && f.user != f.owner && f.user != f.folderOwner)
        return refused(EPERM, QStringLiteral("the folder \"%1\" lets only an entry's owner remove "
                                             "it, and \"%2\" belongs to another user")
                                  .arg(f.folderName, f.name));
    return FsResult::success();
}

} // namespace ld
