// The photo editor's Print: the stored print settings go into the image control, the picture
// as edited is printed at full resolution, and the settings come back, the offsets always in
// centimetres.

#include "viewers/ManipulateWindow.h"

#include "common/Context.h"
#include "common/MainWindowFace.h"
#include "common/PrintTransfer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MessageService.h"

namespace ld {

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
    // Centimetres first: a print earlier in this opening may have left the control in inches.
    imageBox->setPrintUnits(ImagePicture::kUnitsCentimetres);
    putPrintSettings(s, *imageBox);
    const MainWindowFace* main = s.MainForm;
    imageBox->setUsePrintDialog(!(main && main->optionBox(OptionBox::ExpressPrint) == 1));
    const PrintResult printed = imageBox->PrintImage();
    takePrintSettings(*imageBox, s);
    if (!printed.ok && !printed.cancelled)
        context_.services.messages->ok(printFailedMessage(printed.text));
}

} // namespace ld
