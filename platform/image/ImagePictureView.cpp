// The image control's view and the editing done with the mouse: zoom, drawing, selections,
// crop, red eye and the live preview of an adjustment.

#include "platform/image/ImageOps.h"
#include "platform/image/ImagePicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace ld {
namespace {

// The smallest whole-pixel rectangle that holds both points.
QRect spanned(QPointF a, QPointF b) {
    const int left = int(std::floor(std::min(a.x(), b.x())));
    const int top = int(std::floor(std::min(a.y(), b.y())));
    const int right = int(std::ceil(std::max(a.x(), b.x())));
    const int bottom = int(std::ceil(std::max(a.y(), b.y())));
    return QRect(left, top, right - left, bottom - top);
}

QSize atLeastOnePixel(QSizeF size) {
    return QSize(std::max(1, int(std::lround(size.width()))),
                 std::max(1, int(std::lround(size.height()))));
}

} // namespace

double ImagePicture::Zoom() const {
    return autoZoom_ ? shownScale(pixelSize()) * 100.0 : zoom_;
}

void ImagePicture::setZoom(double percent) {
    if (autoZoom_ || !(percent > 0.0))
        return;
    zoom_ = percent;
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

double ImagePicture::shownScale(QSize area) const {
    if (shownSize_.isEmpty())
        return 1.0;
    if (!autoZoom_)
        return zoom_ / 100.0;
    return std::min({1.0, double(area.width()) / shownSize_.width(),
                     double(area.height()) / shownSize_.height()});
}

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
        painter.save();
        painter.scale(scale, scale);
        painter.translate(-origin_);
        painter.drawImage(source.topLeft(), picture_, source);
        painter.restore();
    }
    if (selectionShape_ == Shape::None || selection_.isEmpty())
        return;
    const QRectF outline = target(QRectF(selection_)).adjusted(0.5, 0.5, -0.5, -0.5);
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

void ImagePicture::CancelSelection() {
    selectionShape_ = Shape::None;
    selection_ = QRect();
    dragging_ = false;
    viewChanged();
}

bool ImagePicture::CropToSelection() {
    const QRect bounds = selection_ & picture_.rect();
    if (selectionShape_ == Shape::None || bounds.isEmpty())
        return false;
    QImage cut = ImageOps::cropped(picture_, bounds);
    if (selectionShape_ == Shape::Ellipse) {
        QPainterPath outside;
        outside.addRect(QRectF(cut.rect()));
        QPainterPath inside;
        inside.addEllipse(QRectF(cut.rect()));
        QPainter painter(&cut);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(outside.subtracted(inside), background_);
    }
    pictureEdited(std::move(cut));
    return true;
}

bool ImagePicture::ReduceRedEye() {
    const QRect bounds = selection_ & picture_.rect();
    if (!useSelection_ || selectionShape_ == Shape::None || bounds.isEmpty())
        return false;
    pictureEdited(ImageOps::redEyeReduced(picture_, bounds));
    return true;
}

ImagePicture::Part ImagePicture::shownPart() const {
    Part part;
    if (isEmpty())
        return part;
    const QSize area = pixelSize();
    const double scale = drawnScale(area);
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

void ImagePicture::mousePressed(QPoint at, Qt::MouseButton button) {
    if (!selecting() || button != Qt::LeftButton || isEmpty())
        return;
    dragging_ = true;
    dragStart_ = toPicture(at);
    selection_ = QRect();
    viewChanged();
}

void ImagePicture::mouseMoved(QPoint at, Qt::MouseButtons held) {
    if (!dragging_)
        return;
    selection_ = spanned(dragStart_, toPicture(at)) & picture_.rect();
    if (!(held & Qt::LeftButton))
        dragging_ = false;
    viewChanged();
}

void ImagePicture::mouseReleased(QPoint at, Qt::MouseButton button) {
    anchorWidget_ = QPointF(at);
    anchorPicture_ = toPicture(at);
    anchored_ = true;
    if (dragging_ && button == Qt::LeftButton)
        mouseMoved(at, Qt::NoButton);
}

} // namespace ld
