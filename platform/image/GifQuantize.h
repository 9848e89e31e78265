#pragma once
// Pictures made into palette indexes for GIF: exactly when they have few enough colours,
// else by median cut (giflib's). Used to write a picture as a GIF and by the edits that give
// a GIF's frame colours its palette does not have.

#include "platform/image/GifAnimation.h"

#include <QImage>
#include <vector>

namespace ld::GifQuantize {

struct Indexed {
    GifPalette palette;         // only the colours used (not padded)
    std::vector<uchar> indexes; // one a pixel, row after row
    int transparent = -1;       // the index after the colours, when one was kept
};

// The picture's pixels as indexes. `mask` (Grayscale8, the picture's size), when given, says
// which are opaque (from 128 up); with `keepTransparent` the others get one index of their
// own after the colours (which then number at most 255), else they get index 0. False when
// giflib fails.
bool index(const QImage& picture, const QImage* mask, bool keepTransparent, Indexed& out);

// The index of the colour of `palette` nearest to `colour` (summed squares), passing over
// `skip`; -1 when there is none.
int nearest(const GifPalette& palette, QRgb colour, int skip = -1);

} // namespace ld::GifQuantize
