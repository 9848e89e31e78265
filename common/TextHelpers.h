#pragma once
// Text helpers for names the user types. A blank is the space character alone: tabs and other
// white space are ordinary characters here. Some helpers change the caller's variable, as the
// windows expect; callers that need their text intact pass a copy.

#include <QString>

namespace ld {

// True when the text is empty or blanks only. Removes the leading blanks from `text`: it ends
// empty when the result is true.
bool IsBlank(QString& text);

// Removes the trailing blanks from `text` and returns what is left.
QString TrimTrailingBlanks(QString& text);

// Returns the text without any "/", "\" or "."; leaves `text` empty.
QString RemovePathCharacters(QString& text);

// Upper-cases the first character of each blank-separated word; with `lowerRest` the rest of
// each word is lower-cased, else left as typed. Every blank stays where it was.
QString CapitaliseWords(const QString& text, bool lowerRest);

// The automatic case of a typed name, as the main window's "All Upper Case" and "First Letter
// Caps" boxes ask. Names typed in the main window, the album window, the folder rename and the
// editor all follow it.
struct AutomaticCase {
    bool allUpperCase = false;
    bool firstLetterCaps = false;
    // Whether a name can change at all.
    bool changes() const { return allUpperCase || firstLetterCaps; }
};

// The text in the automatic case: all upper case wins over first letter caps; with neither the
// text as typed.
QString applyAutomaticCase(const QString& text, AutomaticCase rule);

} // namespace ld
