#pragma once
// Where the program keeps its per-user files, and how an unreadable one is kept aside.

#include <QString>

namespace ld {

// $XDG_CONFIG_HOME/LumoDexel (by default ~/.config/LumoDexel), without a trailing "/".
QString configFolder();

// Renames file to "<file>.corrupt-N" with the first free N from 1, never replacing anything.
// Returns the new path, or an empty text when the file could not be moved.
QString keepCorruptFileAside(const QString& file);

} // namespace ld
