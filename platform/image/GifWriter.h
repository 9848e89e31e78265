#pragma once
// GIF encoding with giflib (Qt reads GIF but cannot write it).

#include <QByteArray>
#include <QImage>

namespace ld::GifWriter {

// One-frame GIF of the picture. A picture of at most 256 colours keeps them exactly; a
// richer one is reduced to 256 by median cut. Empty on failure (empty picture, a side above
// 65535 pixels, an encoder error).
QByteArray encode(const QImage& picture);

} // namespace ld::GifWriter
