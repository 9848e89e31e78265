// Printing the photo shown.

#include "mainwindow/MainWindow.h"

#include "common/Context.h"
#include "common/PrintCommand.h"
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
    // Without a printer the focus stays where it was.
    if (printPhoto(context_, *imgMainBox))
        FocusNewNameBox();
}

} // namespace ld
