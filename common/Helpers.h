#pragma once
// Small helpers the windows share: file existence, the timed wait and opening a document.
// Text helpers live in TextHelpers.h.

#include <QString>

namespace ld {

struct Context;

// True when the path names an entry of its folder, found without regard to case and hidden
// entries included (a name that differs only in case, or a dot-file, is taken all the same);
// a path ending in "/" is true when that folder holds at least one file. The path is never a
// pattern: "*" and "?" are ordinary characters. A folder that cannot be read gives false.
bool FileExists(Context& context, const QString& path);

// Handles pending window events until `seconds` have passed on the monotonic clock, or until
// state.AbortWait is set. The time test comes first, then the abort test, before any event
// is handled: 0 seconds or less, or AbortWait already set, returns at once. AbortWait is read,
// never changed.
void Wait(Context& context, double seconds);

// Opens a document or web address with the program registered for it, through the shell.
// The operation is "Open" (any letter case, or empty for the same); parameters, directory
// and show command have no meaning for that request and are not used. True when the desktop
// took the request, false when it said it could not; nothing is shown. The program's active
// window takes no input while the desktop's answer is awaited.
bool OpenDocument(Context& context, const QString& file, const QString& operation,
                  const QString& parameters, const QString& directory, int showCommand);

} // namespace ld
