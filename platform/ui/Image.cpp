/*
 * Shows a picture stretched to the control or at its own size. path_ decides how a resize is
 * served: a stretched picture from a file is decoded again for the new size, while one handed over
 * by setPicture() has no path and is only scaled in painting. With Stretch off a newly loaded
 * picture resizes the control instead.
 */
#include "platform/ui/Image.h"

#include "platform/image/ImageCodecs.h"

#include <QPainter>
#include <QWidget>

namespace ld::ui {

class ImageWidget : public QWidget {
public:
    ImageWidget(Image* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QImage& img = owner_->image_;
        if (img.isNull())
            return;
        QPainter p(this);
        if (owner_->stretch_)
            p.drawImage(rect(), img);
        else
            p.drawImage(QPoint(0, 0), img);
    }

private:
    Image* owner_;
};

Image::Image(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new ImageWidget(this, parent)) {
    setMouseClicks(true);
}

bool Image::decode() {
    // Stretched: decoded at the size shown, never the full picture then scaled.
    ImageCodecs::ReadRequest request;
    request.box = stretch_ ? widget_->size() : QSize();
    request.stretch = true;
    request.png = true;
    std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::read(path_, request);
    if (!decoded) {
        // An empty image also keeps geometryChanged() from trying the same file again at the next
        // resize.
        image_ = QImage();
        widget_->update();
        return false;
    }
    image_ = std::move(decoded->image);
    if (!stretch_)
        move(left(), top(), image_.width() * twipsPerPixelX(), image_.height() * twipsPerPixelY());
    widget_->update();
    return true;
}

bool Image::loadPicture(const QString& path) {
    // decode() reads path_, so it is set before the call and cleared again on failure.
    path_ = path;
    if (path.isEmpty() || !decode()) {
        path_.clear();
        image_ = QImage();
        widget_->update();
        return false;
    }
    return true;
}

void Image::setPicture(const QImage& image) {
    path_.clear();
    image_ = image;
    if (!stretch_ && !image_.isNull())
        move(left(), top(), image_.width() * twipsPerPixelX(), image_.height() * twipsPerPixelY());
    widget_->update();
}

void Image::clear() {
    path_.clear();
    image_ = QImage();
    widget_->update();
}

void Image::setStretch(bool on) {
    stretch_ = on;
    // A picture without a path is only redrawn; the control keeps its size even when Stretch goes
    // off.
    if (!path_.isEmpty())
        decode();
    widget_->update();
}

void Image::setWidth(double twips) {
    Control::setWidth(twips);
}

void Image::setHeight(double twips) {
    Control::setHeight(twips);
}

// Cannot circle with decode(), which moves the control only when Stretch is off.
void Image::geometryChanged() {
    // A stretched picture from a file is decoded again at its new size.
    if (stretch_ && !path_.isEmpty() && !image_.isNull() && image_.size() != widget_->size())
        decode();
}

void Image::applyDesign(const ControlSpec& spec) {
    stretch_ = spec.Stretch;
    image_ = QImage();
    path_.clear();
    if (!spec.Picture.isEmpty()) {
        path_ = spec.Picture;
        // Decoded once the control has its size (geometryChanged).
        image_ = QImage(1, 1, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so this one is cleared. Not null and 1 by 1, it lets
        // geometryChanged() decode a stretched picture once the widget has another size.
        image_.fill(Qt::transparent);
    }
}

} // namespace ld::ui
