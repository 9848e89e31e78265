#include "platform/image/PictureGeometry.h"

#include "platform/image/ImageOps.h"

#include <algorithm>
#include <cmath>

namespace ld {
namespace {

using JpegTransform::Op;

// Fractions that differ by less than this are the same edge: crops are whole pixels of
// pictures of at most 65535 pixels a side.
constexpr double kSameEdge = 1e-9;

bool same(double a, double b) {
    return std::abs(a - b) < kSameEdge;
}

} // namespace

namespace Geometry {

Op inverse(Op op) {
    if (op == Op::TurnClockwise)
        return Op::TurnCounterClockwise;
    if (op == Op::TurnCounterClockwise)
        return Op::TurnClockwise;
    return op; // every flip, the half turn and the diagonal mirrors undo themselves
}

QRectF moved(const QRectF& part, Op op) {
    const double x = part.x();
    const double y = part.y();
    const double w = part.width();
    const double h = part.height();
    switch (op) {
    case Op::None:
        return part;
    case Op::FlipLeftRight:
        return {1 - x - w, y, w, h};
    case Op::FlipTopBottom:
        return {x, 1 - y - h, w, h};
    case Op::TurnHalf:
        return {1 - x - w, 1 - y - h, w, h};
    case Op::Transpose: // (x, y) to (y, x)
        return {y, x, h, w};
    case Op::TurnClockwise: // (x, y) to (1 - y, x)
        return {1 - y - h, x, h, w};
    case Op::TurnCounterClockwise: // (x, y) to (y, 1 - x)
        return {y, 1 - x - w, h, w};
    case Op::Transverse: // (x, y) to (1 - y, 1 - x)
        return {1 - y - h, 1 - x - w, h, w};
    }
    return part;
}

QImage moved(const QImage& picture, Op op) {
    // The EXIF Orientation whose upright turn is `op` does it.
    for (int orientation = 1; orientation <= 8; ++orientation)
        if (JpegTransform::forOrientation(orientation) == op)
            return ImageOps::upright(picture, orientation);
    return picture;
}

} // namespace Geometry

void PictureGeometry::turn(Op op) {
    turned_ = JpegTransform::then(turned_, op);
}

void PictureGeometry::crop(const QRect& bounds, QSize size) {
    if (size.isEmpty())
        return;
    const QRect inside = bounds.normalized() & QRect(QPoint(0, 0), size);
    // The cut in fractions of the picture on show, then of the kept part before its turns.
    const QRectF shown(double(inside.x()) / size.width(), double(inside.y()) / size.height(),
                       double(inside.width()) / size.width(),
                       double(inside.height()) / size.height());
    const QRectF part = Geometry::moved(shown, Geometry::inverse(turned_));
    kept_ = QRectF(kept_.x() + part.x() * kept_.width(), kept_.y() + part.y() * kept_.height(),
                   part.width() * kept_.width(), part.height() * kept_.height());
}

bool PictureGeometry::cropped() const {
    return !same(kept_.x(), 0) || !same(kept_.y(), 0) || !same(kept_.width(), 1) ||
           !same(kept_.height(), 1);
}

QRect PictureGeometry::keptPixels(QSize size) const {
    const auto span = [](double from, double length, int pixels) {
        const int first = std::clamp(int(std::floor(from * pixels + kSameEdge)), 0, pixels - 1);
        const int end =
            std::clamp(int(std::ceil((from + length) * pixels - kSameEdge)), first + 1, pixels);
        return std::pair(first, end - first);
    };
    if (size.isEmpty())
        return {};
    const auto [x, width] = span(kept_.x(), kept_.width(), size.width());
    const auto [y, height] = span(kept_.y(), kept_.height(), size.height());
    return {x, y, width, height};
}

QImage PictureGeometry::applied(const QImage& picture) const {
    const QImage part = cropped() ? picture.copy(keptPixels(picture.size())) : picture;
    return Geometry::moved(part, turned_);
}

} // namespace ld
