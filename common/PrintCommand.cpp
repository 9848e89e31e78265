/*
 * Runs one print from start to finish: checks for a printer, loads the stored settings into the
 * image control, prints, and reads the settings back. The shared state holds the settings between
 * prints, so what the control reports afterwards is what the next print starts from.
 */
#include "common/PrintCommand.h"

#include "common/Context.h"
#include "common/MainWindowFace.h"
#include "platform/image/ImagePicture.h"
#include "platform/print/PrinterService.h"
#include "platform/ui/MessageService.h"

namespace ld {
namespace {

bool inInches(const ImagePicture& control) {
    return control.PrintUnits() == ImagePicture::kUnitsInches;
}

void putPrintSettings(const SharedState& s, ImagePicture& control) {
    // Taken from the units the control has on entry, before the last step may switch it to inches.
    // At 2.54 centimetres to the inch, a stored 5.08 goes to a control in inches as 2.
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
    // The units are asked for again, since putPrintSettings may have changed them after its own
    // conversion.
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

} // namespace

QString printFailedText(const QString& reason) {
    return QStringLiteral("The photo could not be printed: %1").arg(reason);
}

bool printPhoto(Context& context, ImagePicture& control, const std::function<void()>& prepare) {
    SharedState& s = context.state;
    MessageService& messages = *context.services.messages;
    if (!s.PrinterPresent) {
        messages.ok(QString::fromLatin1(kNoPrinterText));
        return false;
    }
    // Must come before the settings go in, because their conversion depends on the units prepare
    // leaves in the control.
    if (prepare)
        prepare();
    putPrintSettings(s, control);
    const MainWindowFace* main = s.MainForm;
    // With no main window the dialog is used.
    control.setUsePrintDialog(!(main && main->optionBox(OptionBox::ExpressPrint) == 1));
    control.setPrinterService(context.services.printer);
    const PrintResult printed = control.PrintImage();
    // Done after a failed or cancelled print as well.
    takePrintSettings(control, s);
    if (!printed.ok && !printed.cancelled)
        messages.ok(printFailedText(printed.text));
    return true;
}

} // namespace ld
