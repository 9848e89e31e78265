/*
 * Gives the shared state its defaults, lets LoadSettings overwrite them, then derives the screen
 * factor.
 */
#include "folders/ProgramStart.h"

#include "common/Context.h"
#include "common/ScreenFit.h"
#include "folders/Settings.h"
#include "platform/print/PrinterService.h"

namespace ld {

void StartProgram(Context& context) {
    SharedState& s = context.state;
    s.AppId = QStringLiteral("LD");
    s.ReferenceScreenWidth = 800;
    s.PrinterPresent =
        context.services.printer && context.services.printer->defaultPrinterPresent();
    s.ToolTipsOn = true;
    s.AutoScreenFit = 0;
    s.FolderUsed = false;
    s.OptExpressPrint = 0;
    // AppId must be set by now, as the store is read under it; defaults set later would undo
    // loaded values.
    LoadSettings(context);
    s.AutoScreenFit = s.AutoScreenFit == 1 ? 1 : 0;
    s.ScreenFactor = screenFitFactor(context);
    s.NoticeShown.fill(false);
}

} // namespace ld
