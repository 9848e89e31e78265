#pragma once
// Where the picture on show came from in the picture as read: the part of it that crops kept,
// then flipped and turned. Kept as fractions of the picture, so that a picture stored beside
// the photo's own at another scale (an HDR gain map, a stereo partner, a preview) is cut and
// turned the same way at its own size.

#include "platform/image/JpegTransform.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace ld {

class PictureGeometry {
public:
    // The picture on show was flipped or turned by `op`.
    void turn(JpegTransform::Op op);
    // The picture on show, of `size`, was cut to `bounds` (for an ellipse, its bounding box).
    void crop(const QRect& bounds, QSize size);

    JpegTransform::Op turned() const { return turned_; }
    bool cropped() const;
    // The part kept, in fractions of the picture as read (before the turns).
    QRectF kept() const { return kept_; }

    // The kept part of a picture of `size` as read, in whole pixels: every pixel it touches,
    // at least one.
    QRect keptPixels(QSize size) const;
    // `picture` (the picture as read, at any scale) cut and turned as the picture on show was.
    QImage applied(const QImage& picture) const;

private:
    JpegTransform::Op turned_ = JpegTransform::Op::None;
    QRectF kept_{0.0, 0.0, 1.0, 1.0};
};

namespace Geometry {

// The move that undoes `op`.
JpegTransform::Op inverse(JpegTransform::Op op);
// Where `op` puts the rectangle `part` of a picture, all in fractions of the picture.
QRectF moved(const QRectF& part, JpegTransform::Op op);
// The picture flipped and turned by `op`.
QImage moved(const QImage& picture, JpegTransform::Op op);

} // namespace Geometry
} // namespace ld
