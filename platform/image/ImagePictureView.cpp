// The image control's view and the editing done with the mouse: zoom, drawing, selections,
// crop, red eye and the live preview of an adjustment.

#include "platform/image/ImageOps.h"
#include "platform/image/ImagePicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ld {
namespace {

// The whole-pixel rectangle between two points: its edges are the pixel edges nearest to
// them, so a click (two points in one pixel) spans nothing.
QRect spanned(QPointF a, QPointF b) {
    // Each edge is rounded by itself: points at 2.6 and 5.4 give left 3 and right 5, so a width of
    // 2. The right edge is the one past the last pixel taken.
    const int left = int(std::lround(std::min(a.x(), b.x())));
    const int top = int(std::lround(std::min(a.y(), b.y())));
    const int right = int(std::lround(std::max(a.x(), b.x())));
    const int bottom = int(std::lround(std::max(a.y(), b.y())));
    return QRect(left, top, right - left, bottom - top);
}

// The limit is the size itself and not the last pixel, since these are positions of edges: in a
// picture 100 wide, a drag out past the right side stops at 100 and so takes in column 99.
QPointF clampedTo(QPointF at, QSize size) {
    return QPointF(std::clamp(at.x(), 0.0, double(size.width())),
                   std::clamp(at.y(), 0.0, double(size.height())));
}

// A thin strip must not round away: 3000 x 4 at a scale of 0.1 gives 300 x 0.4, which becomes 300
// x 1; scaling to a height of 0 would give a null image.
QSize atLeastOnePixel(QSizeF size) {
    return QSize(std::max(1, int(std::lround(size.width()))),
                 std::max(1, int(std::lround(size.height()))));
}

} // namespace

double ImagePicture::Zoom() const {
    return autoZoom_ ? shownScale(pixelSize()) * 100.0 : zoom_;
}

// Ignored while the zoom is automatic. The negated test turns NaN away too, which a plain `percent
// <= 0.0` would let through.
void ImagePicture::setZoom(double percent) {
    if (autoZoom_ || !(percent > 0.0))
        return;
    zoom_ = percent;
    // This is toPicture solved for the origin, with the new zoom_ already in place. With picture
    // point 300 clicked at widget position 100 and a new scale of 2, the origin becomes 300 - 100
    // / 2 = 250. An anchor serves one zoom change, and keepOriginInside may still shift the result
    // near the borders.
    if (anchored_ && !isEmpty()) {
        // The point clicked stays under the pointer.
        origin_ = anchorPicture_ - anchorWidget_ / drawnScale(pixelSize());
        anchored_ = false;
    }
    keepOriginInside();
    invalidateView();
}

void ImagePicture::setAutoZoom(bool on) {
    autoZoom_ = on;
    keepOriginInside();
    invalidateView();
}

// View pixels for each pixel of shownSize_. Automatic zoom takes the tighter side and does not
// enlarge: 2000 x 1000 in an area of 500 x 500 gives min(1, 0.25, 0.5) = 0.25.
double ImagePicture::shownScale(QSize area) const {
    if (shownSize_.isEmpty())
        return 1.0;
    if (!autoZoom_)
        return zoom_ / 100.0;
    return std::min({1.0, double(area.width()) / shownSize_.width(),
                     double(area.height()) / shownSize_.height()});
}

// View pixels for each pixel of picture_, whose width may differ from that of shownSize_: a
// picture_ 1000 wide standing for 4000 at 25 % is drawn at 0.25 * 4000 / 1000 = 1. Positions in
// the picture go by this scale, not by shownScale.
double ImagePicture::drawnScale(QSize area) const {
    if (picture_.isNull())
        return 1.0;
    return shownScale(area) * shownSize_.width() / picture_.width();
}

QRectF ImagePicture::visibleSource(QSize area) const {
    const QRectF shown(origin_, QSizeF(area) / drawnScale(area));
    return shown.intersected(QRectF(picture_.rect()));
}

QPointF ImagePicture::toPicture(QPoint at) const {
    return QPointF(at) / drawnScale(pixelSize()) + origin_;
}

// The origin may move as far as keeps the view filled: a picture 1000 wide with 400 in view allows
// 0 to 600. Where the picture is smaller than the view the limit is 0, so it sits at the top left.
void ImagePicture::keepOriginInside() {
    if (autoZoom_ || isEmpty()) {
        origin_ = QPointF();
        return;
    }
    const QSizeF seen = QSizeF(pixelSize()) / drawnScale(pixelSize());
    const double maxX = std::max(0.0, picture_.width() - seen.width());
    const double maxY = std::max(0.0, picture_.height() - seen.height());
    origin_ = QPointF(std::clamp(origin_.x(), 0.0, maxX), std::clamp(origin_.y(), 0.0, maxY));
}

void ImagePicture::paint(QPainter& painter, QSize area) const {
    painter.fillRect(QRect(QPoint(0, 0), area), background_);
    if (isEmpty())
        return;
    const double scale = drawnScale(area);
    const auto target = [&](const QRectF& source) {
        return QRectF((source.topLeft() - origin_) * scale, source.size() * scale);
    };
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (previewShown()) {
        painter.drawImage(target(preview_.source), preview_.image);
    } else if (scale < 1.0) {
        // Reduced: a copy of the part on show at its drawn size, made once.
        const QRect source = visibleSource(area).toAlignedRect() & picture_.rect();
        const QSize pixels = atLeastOnePixel(QSizeF(source.size()) * scale);
        // The copy is made again when its size or its source rectangle changes; a repaint with
        // both unchanged skips the costly smooth scaling.
        if (view_.size() != pixels || viewSource_ != QRectF(source)) {
            const QImage part = source == picture_.rect() ? picture_ : picture_.copy(source);
            view_ = QPixmap::fromImage(
                part.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            viewSource_ = source;
        }
        painter.drawPixmap(target(source).topLeft(), view_);
    } else {
        // At full size or enlarged: drawn through the painter's scale.
        const QRectF source = visibleSource(area);
        // The transform takes a point p to (p - origin_) * scale, as target does. It is undone
        // before the outline is drawn, which is in widget coordinates already and needs a pen one
        // pixel wide.
        painter.save();
        painter.scale(scale, scale);
        painter.translate(-origin_);
        painter.drawImage(source.topLeft(), picture_, source);
        painter.restore();
    }
    if (selectionShape_ == Shape::None || selection_.isEmpty())
        return;
    const QRectF outline = target(QRectF(selection_)).adjusted(0.5, 0.5, -0.5, -0.5);
    // Solid white goes first and the black dashes over it, so the outline shows on light and dark
    // pictures alike.
    for (const QPen& pen : {QPen(Qt::white, 1), QPen(Qt::black, 1, Qt::DashLine)}) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (selectionShape_ == Shape::Ellipse)
            painter.drawEllipse(outline);
        else
            painter.drawRect(outline);
    }
}

void ImagePicture::MouseSelectRectangle() {
    CancelSelection();
    selectionShape_ = Shape::Rectangle;
    viewChanged();
}

void ImagePicture::MouseSelectEllipse() {
    CancelSelection();
    selectionShape_ = Shape::Ellipse;
    viewChanged();
}

// Whether a selection stood is asked before the fields are cleared, because hasSelection reads
// them; selectionChanged is then called just when one was lost.
void ImagePicture::CancelSelection() {
    const bool had = hasSelection();
    selectionShape_ = Shape::None;
    selection_ = QRect();
    dragging_ = false;
    viewChanged();
    if (had)
        selectionChanged();
}

bool ImagePicture::hasSelection() const {
    return selectionShape_ != Shape::None && !dragging_ && selection_.width() >= kMinSelection &&
           selection_.height() >= kMinSelection;
}

bool ImagePicture::CropToSelection() {
    const QRect bounds = selection_ & picture_.rect();
    if (!hasSelection() || bounds.width() < kMinSelection || bounds.height() < kMinSelection)
        return false;
    pictureCropped(croppedFrames(bounds, selectionShape_ == Shape::Ellipse), bounds);
    return true;
}

bool ImagePicture::ReduceRedEye() {
    const QRect bounds = selection_ & picture_.rect();
    if (!useSelection_ || !hasSelection() || bounds.isEmpty())
        return false;
    pictureEdited(editedFrames(
        [&bounds](const QImage& picture) { return ImageOps::redEyeReduced(picture, bounds); },
        [&bounds](GifAnimation& a) { GifEdits::editArea(a, bounds, ImageOps::redEyeReduced); }));
    return true;
}

ImagePicture::Part ImagePicture::shownPart() const {
    Part part;
    if (isEmpty())
        return part;
    const QSize area = pixelSize();
    const double scale = drawnScale(area);
    // Worked out as in paint, so that the view_ left by a reduced paint can be recognised and
    // reused instead of scaling a second time.
    const QRect source = visibleSource(area).toAlignedRect() & picture_.rect();
    if (source.isEmpty())
        return part;
    part.source = source;
    if (scale >= 1.0) {
        // Its own pixels: an enlarged copy would only be slower to adjust.
        part.image = source == picture_.rect() ? picture_ : picture_.copy(source);
    } else if (!view_.isNull() && viewSource_ == QRectF(source)) {
        part.image = view_.toImage();
    } else {
        const QImage piece = source == picture_.rect() ? picture_ : picture_.copy(source);
        part.image = piece.scaled(atLeastOnePixel(QSizeF(source.size()) * scale),
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return part;
}

void ImagePicture::ShowPreview(Part part) {
    preview_ = std::move(part);
    viewChanged();
}

void ImagePicture::EndPreview() {
    preview_ = Part();
    viewChanged();
}

// A press starts a new selection: the one before is dropped at once.
void ImagePicture::mousePressed(QPoint at, Qt::MouseButton button) {
    if (!selecting() || button != Qt::LeftButton || isEmpty())
        return;
    // Asked before dragging_ is set, since hasSelection is false during a drag.
    const bool had = hasSelection();
    dragging_ = true;
    dragStart_ = clampedTo(toPicture(at), picture_.size());
    dragStartAt_ = at;
    selection_ = QRect();
    viewChanged();
    if (had)
        selectionChanged();
}

void ImagePicture::mouseMoved(QPoint at, Qt::MouseButtons held) {
    if (!dragging_)
        return;
    // No left button means that the release did not arrive here, or that mouseReleased passes it
    // on as Qt::NoButton; either way the drag ends.
    if (!(held & Qt::LeftButton)) {
        endDrag(at);
        return;
    }
    selection_ = spanned(dragStart_, clampedTo(toPicture(at), picture_.size()));
    viewChanged();
}

// The drag ends: a selection when it went far enough each way, on the screen and in the
// picture (a click, or a jitter of the pointer over a much reduced picture, selects nothing).
void ImagePicture::endDrag(QPoint at) {
    dragging_ = false;
    const QPointF end = clampedTo(toPicture(at), picture_.size());
    const QPoint moved = at - dragStartAt_;
    const QPointF span = end - dragStart_;
    // Both measures are needed: at a scale of 0.1 a jitter of 3 screen pixels spans 30 of the
    // picture, and at a scale of 10 a drag of 30 screen pixels spans 3.
    const bool farEnough =
        std::abs(moved.x()) >= kMinSelection && std::abs(moved.y()) >= kMinSelection &&
        std::abs(span.x()) >= kMinSelection && std::abs(span.y()) >= kMinSelection;
    selection_ = farEnough ? spanned(dragStart_, end) : QRect();
    viewChanged();
    if (hasSelection())
        selectionChanged();
}

// The release of whichever button sets the anchor for the next setZoom.
void ImagePicture::mouseReleased(QPoint at, Qt::MouseButton button) {
    anchorWidget_ = QPointF(at);
    anchorPicture_ = toPicture(at);
    anchored_ = true;
    if (dragging_ && button == Qt::LeftButton)
        mouseMoved(at, Qt::NoButton);
}

} // namespace ld
