#pragma once
// The one check of a name the user types for a file or a folder: a photo's new name, the
// common prefix, an album or folder name, the editor's new name. A refused name changes
// nothing on the disk.

#include <QString>

namespace ld {

// Why a typed name cannot be used.
enum class NameProblem {
    None,
    Empty,       // nothing to name it with
    Separator,   // holds "/"
    DotName,     // is "." or ".."
    ControlChar, // holds NUL or another control character
    Hidden,      // starts with ".": a hidden entry, which neither this program nor a folder
                 // view shows
};

NameProblem typedNameProblem(const QString& name);

// Why, as words that follow "cannot be used: " ("" for NameProblem::None).
QString typedNameReason(NameProblem problem);

} // namespace ld
