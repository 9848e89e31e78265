#pragma once
// Whether one entry of a folder can be removed, decided from what can be read beforehand: the
// inode flags of the entry and of its folder, the folder's write permission, and the sticky
// bit against the owners. The decision is a plain function, so every case is tested without
// the privileges some of them need; the facts are read from the disk apart from it.

#include "platform/fs/FileSystem.h"

#include <sys/types.h>

struct stat;

namespace ld {

struct RemovalFacts {
    QString name;            // the entry, for the message
    QString folderName;      // its folder, for the message
    bool immutable = false;  // the entry is marked immutable
    bool appendOnly = false; // the entry is marked append-only
    bool folderImmutable = false;
    bool folderAppendOnly = false;
    int folderWriteError = 0;  // errno of a write-and-search access test of the folder, or 0
    bool folderSticky = false; // only an entry's owner, the folder's owner or a privileged user
                               // may remove an entry
    bool privileged = false;   // ownership stops nothing (root)
    uid_t user = 0;            // the program's effective user
    uid_t owner = 0;           // the entry's owner
    uid_t folderOwner = 0;
};

// Success, or the first reason the removal would be refused (FsError::ReadOnly, with the
// errno the removal would give and a sentence naming the entry or the folder).
FsResult removalVerdict(const RemovalFacts& facts);

// The facts of removing entry (no trailing "/") from its folder, as the disk has them now;
// found is the entry's lstat as the caller just read it, or null when nothing is there, which
// stands for a file the program is about to make there itself: no marks, the program's own.
// Fails only when the folder cannot be looked at.
FsResult readRemovalFacts(const QString& entry, const struct stat* found, RemovalFacts& facts);

} // namespace ld
