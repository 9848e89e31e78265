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

// The GIF the animation describes: its screen (size, colour table, background index, colour
// resolution, aspect), its loop count, and each frame as it is held: its place, own colour
// table, palette indexes (interlaced again when the frame was), graphic control (transparent
// index, disposal, delay, waiting for input; written when the frame had one or needs one)
// and the extension blocks before it, and those after the last frame. A frame with nothing
// on the canvas is written as one transparent pixel that changes nothing, so that its delay
// stays. Empty on failure (no frame, a side above 65535 pixels, an encoder error).
QByteArray encodeAnimation(const GifAnimation& animation);

} // namespace ld::GifWriter
