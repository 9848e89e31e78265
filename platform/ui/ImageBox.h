#pragma once
// The image control as a control of a window's table (Kind::ImageBox): twips geometry, name,
// index, visibility and events from the control base; the picture and its operations from
// ImagePicture, drawn by ImageCanvas. It lives with the controls: the picture and its canvas
// know nothing of windows.
//
// Its events are the control base's, wired like any control's: Click on a left release
// inside, DblClick (and no second Click), and MouseUp in the image control's own codes:
// button 1 left, 2 right, 4 middle; shift Shift 8, Ctrl 16, Alt 32 plus the buttons still held
// (1, 2, 4); the position in the control's pixels. SelectionChange when a selection is made
// or dropped (by a drag, a click, or code): hasSelection() tells which.
//
//   ui::spec(ui::Kind::ImageBox, "imgMain").at(5040, 1680, 6000, 4500)
//       .maker(ImageBox::maker({.autoScale = true}))
//
// Every load of the window puts the control back to its design: empty, the design's
// settings, print properties at their start values.

#include "platform/image/ImagePicture.h"
#include "platform/ui/Control.h"

namespace ld {

class ImageCanvas;

// What the window's designer set on the control.
struct ImageBoxDesign {
    bool autoScale = false; // decode pictures larger than the control at the control's size
    bool autoZoom = false;
    double zoom = 100.0;
    bool keepMetadata = false; // a JPEG saved from a loaded one keeps its camera data
};

class ImageBox : public ImagePicture, public ui::Control {
public:
    ImageBox(const ui::ControlSpec& spec, QWidget* parent, const ImageBoxDesign& design = {});

    // The maker of a control-table row of kind ImageBox.
    static ui::Maker maker(const ImageBoxDesign& design = {});

    ImageCanvas* canvas() const;

    std::function<void()> SelectionChange;

protected:
    QSize pixelSize() const override;
    void viewChanged() override;
    void selectionChanged() override { raise(SelectionChange); }
    void applyDesign(const ui::ControlSpec& spec) override;

private:
    ImageBoxDesign design_;
};

} // namespace ld
