#pragma once
// The first frame of a GIF for showing: read by the editor's reader (GifDecoder), drawn on
// white, straight at the size it is shown. A canvas larger than the size asked is never held
// whole: each pixel shown is the mean of the canvas pixels it covers, summed row by row as
// the frame is decoded, so a small file that claims a huge canvas costs no more than its
// picture at the size shown.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace ld::GifFirstFrame {

// The canvas its frames are drawn on (GifDecoder::canvasFor), from the headers alone: the
// screen's size, or, for a screen without one, the first frame's reach; an invalid size when
// it is no GIF.
QSize canvas(const QByteArray& gif);

// The first frame at `size` (the canvas's own when `size` is invalid), opaque RGB32, what is
// transparent white. A null picture when there is no frame, or its data is damaged before a
// row of it could be read (rows after damage are left white).
QImage decode(const QByteArray& gif, QSize size = {});

} // namespace ld::GifFirstFrame
