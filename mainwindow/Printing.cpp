// Printing the photo shown.

#include "mainwindow/MainWindow.h"

#include "common/Context.h"
#include "common/PrintTransfer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MessageService.h"

namespace ld {

void MainWindow::cmdPrint_Click() {
    MessageService& messages = *context_.services.messages;
    if (!revised_) {
        messages.ok(QStringLiteral("Print Function under development and not available from "
                                   "\"Main Processing\" Screen at this time."));
        FocusNewNameBox();
        return;
    }
    SharedState& s = state_;
    if (!s.PrinterPresent) {
        messages.ok(QString::fromLatin1(kNoPrinterText));
        return;
    }
    ImageBox& control = *imgMainBox;
    putPrintSettings(s, control);
    control.setUsePrintDialog(chkExpressPrint->value() != 1);
    control.setPrinterService(context_.services.printer);
    const PrintResult result = control.PrintImage();
    takePrintSettings(control, s);
    // A print that failed says so; a cancelled dialog needs no word.
    if (!result.ok && !result.cancelled)
        messages.ok(QStringLiteral("The photo could not be printed: %1").arg(result.text));
    FocusNewNameBox();
}

} // namespace ld
