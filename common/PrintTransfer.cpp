/*
 * Carries the print settings between the shared state and an image control, converting the offsets
 * on the way. putPrintSettings belongs before a print and takePrintSettings after it; each reads
 * the control's units for itself.
 */
#include "common/PrintTransfer.h"

#include "common/SharedState.h"
#include "platform/image/ImagePicture.h"
#include "platform/print/PrinterService.h"

namespace ld {
namespace {

bool inInches(const ImagePicture& control) {
    return control.PrintUnits() == ImagePicture::kUnitsInches;
}

} // namespace

void putPrintSettings(const SharedState& s, ImagePicture& control) {
    // Fixed before setPrintUnits below can change the units; a control in inches gets 2.54
    // centimetres as 1.
    const double toControl = inInches(control) ? 1.0 / kCentimetresPerInch : 1.0;
    control.setPrintLeft(s.PrintLeftSetting * toControl);
    control.setPrintTop(s.PrintTopSetting * toControl);
    control.setPrintScale(s.PrintScaleSetting);
    if (s.PrintLandscapeSetting)
        control.setPrintOrientation(ImagePicture::kLandscape);
    control.setPrintCentre(s.PrintCentreSetting);
    control.setPrintFit(s.PrintFitSetting);
    if (!s.PrintMetricSetting)
        control.setPrintUnits(ImagePicture::kUnitsInches);
}

void takePrintSettings(const ImagePicture& control, SharedState& s) {
    // Asked for anew, as the control may have gone to inches since the settings were put in.
    const double toCentimetres = inInches(control) ? kCentimetresPerInch : 1.0;
    s.PrintLeftSetting = control.PrintLeft() * toCentimetres;
    s.PrintTopSetting = control.PrintTop() * toCentimetres;
    s.PrintScaleSetting = control.PrintScale();
    s.PrintLandscapeSetting = control.PrintOrientation() == ImagePicture::kLandscape;
    s.PrintCentreSetting = control.PrintCentre();
    s.PrintFitSetting = control.PrintFit();
    if (inInches(control))
        s.PrintMetricSetting = false;
}

} // namespace ld
