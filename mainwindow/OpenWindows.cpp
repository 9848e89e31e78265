// Commands that open the other windows.

#include "mainwindow/MainWindow.h"

#include "common/Context.h"
#include "folders/NumberingDialog.h"
#include "platform/ui/Control.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenInfo.h"
#include "viewers/AboutBox.h"
#include "viewers/CameraSettings.h"

#include <cmath>

namespace ld {

// Shows each child window as a local object through showModal, so the window is destroyed when its
// handler returns. The last handler opens no window and reports the screen size in a message.
void MainWindow::cmdEXIF_Click() {
    CameraSettingsWindow settings(context_);
    settings.showModal();
}

void MainWindow::cmdAbout_Click() {
    setMousePointer(ui::Pointer::Hourglass);
    AboutBox about(context_);
    about.showModal();
    // Only an hourglass that is still showing is replaced, so a pointer set in the meantime is
    // kept.
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(state_.SavedMousePointer);
}

void MainWindow::cmdAutoOptions_Click() {
    setMousePointer(ui::Pointer::Hourglass);
    ReturningFromChild = true;
    NumberingDialog dialog(context_);
    dialog.showModal();
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(state_.SavedMousePointer);
}

void MainWindow::cmdGetRes_Click() {
    const ScreenInfo& screen = *context_.services.screen;
    // Twips divided by twips per pixel give pixels: 28800 twips at 15 per pixel are 1920.
    const long width = std::lround(screen.widthTwips() / screen.twipsPerPixelX());
    const long height = std::lround(screen.heightTwips() / screen.twipsPerPixelY());
    context_.services.messages->ok(QStringLiteral("%1 x %2").arg(width).arg(height));
}

} // namespace ld
