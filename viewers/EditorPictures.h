#pragma once
// The editor's pictures, drawn here so the program needs no picture files: one for each
// button of the command bar, and the magnifying glass of the zoom pointer.

#include "viewers/EditorLogic.h"

#include <QCursor>
#include <QPixmap>

namespace ld::editor {

// The picture above a command button's caption, `pixels` square.
QPixmap commandPicture(Command command, int pixels);

// The zoom pointer: a 32 x 32 magnifying glass whose hot spot (9, 8) is the middle of its
// lens.
QPixmap magnifyingGlassPicture();
QCursor magnifyingGlassPointer();

} // namespace ld::editor
