// The image control's print properties and its printing.

#include "platform/image/ImagePicture.h"

#include <QFileInfo>

namespace ld {

void ImagePicture::setPrintUnits(int units) {
    // Setting the units already in use must return here, or the offsets would be converted a
    // second time.
    if ((units != kUnitsCentimetres && units != kUnitsInches) || units == printUnits_)
        return;
    // The offsets keep their place on the page: they are reported in the new units.
    const double factor = units == kUnitsInches ? 1.0 / kCentimetresPerInch : kCentimetresPerInch;
    // An offset of 5.08 cm becomes 5.08 / 2.54 = 2 inches, and switching back multiplies it to
    // 5.08 again.
    printLeft_ *= factor;
    printTop_ *= factor;
    printUnits_ = units;
}

PrintSettings ImagePicture::printSettings() const {
    PrintSettings settings;
    settings.landscape = printOrientation_ == kLandscape;
    settings.left = printLeft_;
    settings.top = printTop_;
    settings.units = printUnits_ == kUnitsInches ? PrintUnits::Inches : PrintUnits::Centimetres;
    settings.copies = printCopies_;
    settings.scalePercent = printScale_;
    settings.fit = printFit_;
    settings.centre = printCentre_;
    return settings;
}

// Sets the units directly and not through setPrintUnits: the offsets in `settings` are already in
// its units, and converting them would move the picture on the page.
void ImagePicture::setPrintSettings(const PrintSettings& settings) {
    printOrientation_ = settings.landscape ? kLandscape : kPortrait;
    printLeft_ = settings.left;
    printTop_ = settings.top;
    printUnits_ = settings.units == PrintUnits::Inches ? kUnitsInches : kUnitsCentimetres;
    printCopies_ = settings.copies;
    printScale_ = settings.scalePercent;
    printFit_ = settings.fit;
    printCentre_ = settings.centre;
}

PrintResult ImagePicture::PrintImage() {
    if (isEmpty())
        return {false, QStringLiteral("There is no picture to print.")};
    if (!printer_)
        return {false, QStringLiteral("No printer service is set up.")};
    // A cancelled dialog leaves the settings as they were.
    PrintSettings settings = printSettings();
    // The service works on the local copy of the settings, so the members stay untouched until the
    // result is known. The file's name, without its folder, goes along with the picture.
    const PrintResult result = printer_->printImage(
        fullResolutionPicture(), settings, usePrintDialog_, QFileInfo(sourcePath_).fileName());
    // Only a cancel discards the choices; a print that failed for another reason still keeps them
    // for the next try.
    if (!result.cancelled)
        setPrintSettings(settings);
    return result;
}

} // namespace ld
