#pragma once
// The about box's pictures, drawn here so the program needs no picture files of its own.

#include <QImage>

namespace ld::viewers {

// The program's icon: a framed photo of hills under a sun, `pixels` square.
QImage programIcon(int pixels);

// The picture behind the scrolling message: a flag of stripes with a field of stars.
QImage flagPicture();

} // namespace ld::viewers
