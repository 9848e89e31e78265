#pragma once
// The image control as a control of a window's table (Kind::ImageBox): twips geometry, name,
// index and visibility from the control base; the picture, its operations and the image
// control's own events from ImagePicture and ImageCanvas.
//
//   ui::spec(ui::Kind::ImageBox, "imgMain").at(5040, 1680, 6000, 4500)
//       .maker(ImageBox::maker({.autoScale = true}))
//
// Every load of the window puts the control back to its design: empty, the design's
// settings, print properties at their start values.

#include "platform/image/ImagePicture.h"
#include "platform/ui/Control.h"

#include <functional>

namespace ld {

class ImageCanvas;

// What the window's designer set on the control.
struct ImageBoxDesign {
    bool autoScale = false; // decode pictures larger than the control at the control's size
    bool autoZoom = false;
    double zoom = 100.0;
};

class ImageBox : public ImagePicture, public ui::Control {
public:
    ImageBox(const ui::ControlSpec& spec, QWidget* parent, const ImageBoxDesign& design = {});

    // The maker of a control-table row of kind ImageBox.
    static ui::Maker maker(const ImageBoxDesign& design = {});

    // Button: 1 left, 2 right, 4 middle. Shift: Shift 8, Ctrl 16, Alt 32, plus the buttons
    // still held (1, 2, 4). Position in the control's pixels.
    std::function<void(int button, int shift, int x, int y)> OnMouseUp;
    std::function<void()> OnDblClick;

    ImageCanvas* canvas() const;

protected:
    QSize pixelSize() const override;
    void viewChanged() override;
    void applyDesign(const ui::ControlSpec& spec) override;

private:
    ImageBoxDesign design_;
};

} // namespace ld
