#pragma once
// Useful tips: sets or clears the tool tips and step labels of one window, named by its
// screen key ("SelectFolder", "Main", "RenameFolder", "AutoOptions", "SelectAlbum",
// "FilmStripDisplay", "About", "SlideShow", "Manipulate"; exact case). Any other key changes
// nothing. The window passes itself; a control the table names but the window lacks is
// skipped. The tips check boxes keep their own fixed tip and are never touched.

#include <QString>

namespace ld {

struct Context;
namespace ui {
class Form;
}

// on: writes the screen's tip texts and shows its step labels as listed; off: empties every
// listed tip and hides every step label. For "Main" also sets lblWIP's caption, and writes
// List2's tip only while state.MainWindowChoice is "1" (the older layout).
void SetToolTips(Context& context, bool on, const QString& screenKey, ui::Form& form);

} // namespace ld
