#pragma once
// The stored print settings (offsets in centimetres all the time) and the image control's print
// properties (offsets in the units the control works in, which it keeps from one print to the
// next): what goes into the control before a print and what comes back after it. The main
// window's Print and the editor's both print this way; the editor first sets the control to
// centimetres.

namespace ld {

// Shown by Print when the system named no default printer at start.
inline constexpr char kNoPrinterText[] =
    "There is no printer installed on this PC. Print functions will be limited.";

struct SharedState;
class ImagePicture;

// Offsets (converted to the control's units), scale, landscape when set (portrait is never
// written: the control keeps the orientation it has), centre and fit; then inches when the
// user does not work in centimetres (the units are never set back to centimetres here).
void putPrintSettings(const SharedState& state, ImagePicture& control);

// The control's offsets (turned into centimetres when it reports inches), scale, orientation,
// centre and fit into the stored settings; a control in inches clears PrintMetricSetting, one
// in centimetres leaves it as it was.
void takePrintSettings(const ImagePicture& control, SharedState& state);

} // namespace ld
