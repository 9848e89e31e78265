#pragma once
// The one primitive that gives a file its name without ever replacing another.

#include <QByteArray>

namespace ld {

// Renames from to to, failing with EEXIST when to exists: renameat2(RENAME_NOREPLACE); where
// the filesystem lacks that flag, link + unlink for a file; where it has no hard links
// either, a check just before rename(2). Returns 0 or an errno value.
int renameNoReplace(const QByteArray& from, const QByteArray& to);

// Flushes a folder's entries to disk (after a name was made or changed in it): 0, or the errno
// value of the failure. A file system that cannot sync a folder has nothing to flush there: 0.
int syncFolder(const QByteArray& folder);

} // namespace ld
