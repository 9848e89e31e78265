#pragma once
// The album picture: the main window's album bar and the album window show it on every slot.
// Drawn here, so the program needs no picture files of its own.

#include <QImage>

namespace ld {

QImage albumPicture();

} // namespace ld
