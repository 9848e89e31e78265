#pragma once
// Print, as the main window and the editor both run it on the image control that holds the
// photo. The stored print settings keep their offsets in centimetres all the time; the
// control works in its own units, which it keeps from one print to the next.

#include <QString>
#include <functional>

namespace ld {

struct Context;
class ImagePicture;

// Shown by Print when the system named no default printer at start.
inline constexpr char kNoPrinterText[] =
    "There is no printer installed on this PC. Print functions will be limited.";

// What Print says when the print failed, with the reason the print service gave.
QString printFailedText(const QString& reason);

// Without a default printer (state.PrinterPresent) says so and gives false. Otherwise runs
// `prepare`, then puts the stored settings into the control: the offsets converted to the
// control's units, scale, landscape when set (portrait is never written: the control keeps
// the orientation it has), centre and fit, then inches when the user does not work in
// centimetres (the units are never set back to centimetres here). Prints the control's whole
// picture through the print-settings dialog unless "Xpress Print" is ticked on the main
// window, and takes the settings back (offsets in centimetres; a control in inches clears
// PrintMetricSetting, one in centimetres leaves it). A print that failed says why; a cancelled
// dialog needs no word. True once a printer was there.
bool printPhoto(Context& context, ImagePicture& control, const std::function<void()>& prepare = {});

} // namespace ld
