#pragma once
// GIF encoding with giflib (Qt reads GIF but cannot write it).

#include "platform/image/GifAnimation.h"

#include <QByteArray>
#include <QImage>

namespace ld::GifWriter {

// One-frame GIF of the picture. A picture of at most 256 colours keeps them exactly; a
// richer one is reduced to 256 by median cut. Empty on failure (empty picture, a side above
// 65535 pixels, an encoder error).
QByteArray encode(const QImage& picture);

// A GIF of every frame, each with its delay, and the loop count when the animation has one.
// Each frame is written whole, over the whole canvas, with colours as encode() gives them.
// When some frame is transparent, every frame keeps one colour index for transparency
// (leaving 255 for its colours), used where its mask is below half, and is cleared to the
// background (transparent) once shown, so that the next one shows over nothing but its own
// pixels; otherwise each frame is left in place, to be covered whole by the next. Empty on
// failure, as encode().
QByteArray encodeAnimation(const GifAnimation& animation);

} // namespace ld::GifWriter
