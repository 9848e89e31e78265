/*
 * Joins an ImagePicture and a control in one object: the canvas widget shows the picture and
 * reports mouse releases, while viewChanged() sets the pointer and repaints. Applying a design
 * starts from the picture's defaults and then puts design_ on top.
 */
#include "platform/ui/ImageBox.h"

#include "platform/image/ImageCanvas.h"
#include "platform/ui/EventBridge.h"

namespace ld {

ImageBox::ImageBox(const ui::ControlSpec& spec, QWidget* parent, const ImageBoxDesign& design)
    : ImagePicture(), ui::Control(spec, new ImageCanvas(*this, parent)), design_(design) {
    canvas()->onMouseUp = [this](int button, int shift, int x, int y) {
        if (MouseUp && !eventsMuted())
            MouseUp(button, shift, x, y);
    };
    // Click and DblClick as every picture raises them; MouseUp in the image control's codes.
    setMouseClicks(true);
    // MouseUp comes from the canvas callback above, so the bridge must not raise it too.
    bridge_->mouseUps = false;
}

ui::Maker ImageBox::maker(const ImageBoxDesign& design) {
    // The design is captured by value, as the maker may run long after the caller's own copy is
    // gone.
    return [design](const ui::ControlSpec& spec, QWidget* parent) -> std::unique_ptr<ui::Control> {
        return std::make_unique<ImageBox>(spec, parent, design);
    };
}

ImageCanvas* ImageBox::canvas() const {
    return static_cast<ImageCanvas*>(widget_);
}

QSize ImageBox::pixelSize() const {
    return widget_ ? widget_->size() : QSize();
}

void ImageBox::viewChanged() {
    if (!widget_)
        return;
    // A selection is drawn with the cross; otherwise the window's pointer shows.
    if (selecting())
        widget_->setCursor(Qt::CrossCursor);
    else
        widget_->unsetCursor();
    widget_->update();
}

void ImageBox::applyDesign(const ui::ControlSpec& spec) {
    ui::Control::applyDesign(spec);
    // Must come before the setters, or it would undo them. Without a valid BackColor the default
    // background stays.
    restoreDefaults();
    setAutoScale(design_.autoScale);
    setZoom(design_.zoom);
    setAutoZoom(design_.autoZoom);
    setKeepMetadata(design_.keepMetadata);
    if (spec.BackColor.isValid())
        setBGColor(spec.BackColor);
}

} // namespace ld
