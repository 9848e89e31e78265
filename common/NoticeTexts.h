#pragma once
// The texts of the new-feature notices. Paragraphs are separated by carriage returns ("\r"),
// two in a row leaving an empty line.

#include <QString>

namespace ld {

// The notice of screen 0 (start-up window), 2 (main window) or 4 (editor); an empty text for
// every other screen, which has no notice.
QString newFeatureNoticeText(int screen);

} // namespace ld
