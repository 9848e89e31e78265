// The photo editor's Print: the stored print settings go into the image control, the picture
// as edited is printed at full resolution, and the settings come back, the offsets always in
// centimetres.

#include "viewers/ManipulateWindow.h"

#include "common/Context.h"
#include "mainwindow/MainWindow.h"
#include "platform/image/ImageBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"

namespace ld {

namespace {

constexpr double CentimetresPerInch = 2.54;

} // namespace

QString ManipulateWindow::printFailedMessage(const QString& reason) {
    return QStringLiteral("The photo could not be printed: %1").arg(reason);
}

void ManipulateWindow::cmdPrint_Click() {
    SharedState& s = context_.state;
    if (!s.PrinterPresent) {
        context_.services.messages->ok(NoPrinter);
        return;
    }
    CancelSelection();
    // The control prints its whole picture whatever is shown, so it has no display to fit
    // first; fitting would change what its zoom steps count from.
    ImageBox& box = *imageBox;
    box.setPrintUnits(ImagePicture::kUnitsCentimetres);
    box.setPrintLeft(s.PrintLeftSetting);
    box.setPrintTop(s.PrintTopSetting);
    box.setPrintScale(s.PrintScaleSetting);
    if (s.PrintLandscapeSetting)
        box.setPrintOrientation(ImagePicture::kLandscape);
    box.setPrintCentre(s.PrintCentreSetting);
    box.setPrintFit(s.PrintFitSetting);
    if (!s.PrintMetricSetting)
        box.setPrintUnits(ImagePicture::kUnitsInches);
    const MainWindow* main = s.MainForm;
    box.setUsePrintDialog(!(main && main->chkExpressPrint->value() == 1));

    const PrintResult printed = box.PrintImage();
    if (!printed.ok && !printed.cancelled)
        context_.services.messages->ok(printFailedMessage(printed.text));

    const bool inches = box.PrintUnits() == ImagePicture::kUnitsInches;
    const double toCentimetres = inches ? CentimetresPerInch : 1.0;
    s.PrintLeftSetting = box.PrintLeft() * toCentimetres;
    s.PrintTopSetting = box.PrintTop() * toCentimetres;
    s.PrintScaleSetting = box.PrintScale();
    s.PrintLandscapeSetting = box.PrintOrientation() == ImagePicture::kLandscape;
    s.PrintCentreSetting = box.PrintCentre();
    s.PrintFitSetting = box.PrintFit();
    if (inches)
        s.PrintMetricSetting = false;
}

} // namespace ld
