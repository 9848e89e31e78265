/*
 * Joins a picture to the canvas widget that draws it. Mouse releases from the canvas reach the
 * box's own handler unless events are muted, and applying a design resets the picture before
 * setting scale, zoom and background.
 */
#include "platform/image/ImageBox.h"

#include "platform/image/ImageCanvas.h"

namespace ld {

// The ImagePicture base is built before ui::Control, so the canvas gets a reference to a finished
// picture.
ImageBox::ImageBox(const ui::ControlSpec& spec, QWidget* parent, const ImageBoxDesign& design)
    : ImagePicture(), ui::Control(spec, new ImageCanvas(*this, parent)), design_(design) {
    canvas()->onMouseUp = [this](int button, int shift, int x, int y) {
        if (OnMouseUp && !eventsMuted())
            OnMouseUp(button, shift, x, y);
    };
    canvas()->onDblClick = [this] {
        if (OnDblClick && !eventsMuted())
            OnDblClick();
    };
}

ui::Maker ImageBox::maker(const ImageBoxDesign& design) {
    // The lambda keeps its own copy of the design, so a temporary argument may be gone by the time
    // a control is made.
    return [design](const ui::ControlSpec& spec, QWidget* parent) -> std::unique_ptr<ui::Control> {
        return std::make_unique<ImageBox>(spec, parent, design);
    };
}

ImageCanvas* ImageBox::canvas() const {
    // The cast holds because the constructor hands ui::Control an ImageCanvas.
    return static_cast<ImageCanvas*>(widget_);
}

QSize ImageBox::pixelSize() const {
    return widget_ ? widget_->size() : QSize();
}

void ImageBox::viewChanged() {
    if (widget_)
        widget_->update();
}

void ImageBox::applyDesign(const ui::ControlSpec& spec) {
    ui::Control::applyDesign(spec);
    restoreDefaults();
    setAutoScale(design_.autoScale);
    setZoom(design_.zoom);
    setAutoZoom(design_.autoZoom);
    if (spec.BackColor.isValid())
        setBGColor(spec.BackColor);
}

} // namespace ld
