#pragma once
// The rules of naming a photo that need no window: the new base name with its common prefix,
// the target path, the typed-name check, the same-path test, the pattern of similar names, and
// the choice of what the rename does with the facts it has gathered. The automatic case is
// common/TextHelpers.h.

#include "common/TypedName.h"

#include <QString>

namespace ld {

class FileSystem;
struct SharedState;

// Whether the common prefix joins the typed name: the prefix box holds text, "Use Common
// Prefix" is on and "No Prefix" is not running.
bool prefixAttached(const QString& prefix, bool useCommonText, bool bypassPrefix);

// The new base name: the prefix, one blank when addSpace, and the typed name; or the typed
// name alone when no prefix is attached.
QString joinNewBaseName(const QString& typed, const QString& prefix, bool attachPrefix,
                        bool addSpace);

// The folder a named photo goes to: the chosen album's folder, or the source folder when no
// album (or a slot outside 0..5, or a free slot) is chosen.
QString destinationFolder(const SharedState& state);
// True when an album slot 0..5 holding a folder is the destination.
bool albumChosen(const SharedState& state);

// folder (ending in "/") + base name + "." + extension.
QString renameTargetPath(const QString& folder, const QString& baseName, const QString& extension);

// The same photo file: the same folder and names equal without regard to case. Folders are
// compared exactly, since two folders that differ in case are two folders here.
bool isSamePhotoPath(const QString& a, const QString& b);

// How a target stands to the photo's own path.
enum class OwnName {
    No,        // another name, or another folder
    Same,      // the photo's own name as it is (only its extension may differ in case: the
               // user types the name, never the extension)
    OtherCase, // the photo's own name in other letter case: the file is to take that case
};
OwnName ownNameOf(const QString& target, const QString& source);

// True once the photo at source bears the name of target, which differs from it only in
// letter case: its folder lists the new name and no longer the old one.
bool renamedToOtherCase(const FileSystem& fs, const QString& source, const QString& target);

// Whether two folder paths name one folder. Paths that differ in more than letter case are two
// folders; paths that differ only in case are one folder only where the disk says so (the same
// device and inode, as on a camera card): on a case-sensitive disk /x/Trip/ and /x/trip/ are
// two folders.
bool isSameFolder(const QString& a, const QString& b);

// True when path lies directly in folder (both compared once cleaned, case counting).
bool inFolder(const QString& path, const QString& folder);

// The photo cannot be renamed where it is: the file or its folder is read-only
// (FileSystem::isWritable, which takes one nobody may write as read-only for root too).
bool photoIsReadOnly(const FileSystem& fs, const QString& path);

// The message that refuses a typed name (kind: "name" or "prefix"); the photo keeps its name.
QString refusedNameMessage(const QString& kind, const QString& name, NameProblem problem);

// The file-list pattern of the names that begin with baseName and end in "." + extension.
// Characters that a pattern would read as wildcards or as a separator of patterns match only
// themselves (or, for ";", any one character).
QString similarNamesPattern(const QString& baseName, const QString& extension);

// What the rename does once it has the facts.
enum class RenameAction {
    Accept,          // the target is the photo's own file: no file operation, the name is done
    Clash,           // the name is taken: list similar names, say so, keep the typed name
    CountDuplicate,  // the name is taken during a bulk run: count it, no message
    Skip,            // numbering: the number is taken, try the next one (no message)
    ReadOnlyRefused, // the photo cannot leave a read-only place: say so
    AlbumReadOnly,   // the album folder takes no new file: nothing is tried there
    Copy,
    Move,
};

struct RenameFacts {
    bool autoAssign = false;     // numbering mode
    bool samePath = false;       // target is the photo's own name as it is
    bool caseOnly = false;       // target is the photo's own name in other letter case
    bool targetTaken = false;    // another entry holds the target's name (any case, hidden too)
    bool sourceReadOnly = false; // the photo cannot be renamed where it is
    bool albumChosen = false;    // an album is the destination
    bool albumReadOnly = false;  // the destination folder is read-only (with albumChosen)
    bool keepOriginal = false;   // "Keep a Copy of Original Photo"
    bool batchRunning = false;   // a bulk run
};

RenameAction planRename(const RenameFacts& facts);

} // namespace ld
