// The composition root: builds the platform services and the context, owns the main window
// that the start-up window's "Use Folder" has made, and opens the start-up window. No command
// line or environment is read.
#include "common/Context.h"
#include "folders/ProgramStart.h"
#include "folders/Settings.h"
#include "folders/StartupWindow.h"
#include "mainwindow/MainWindow.h"
#include "platform/Clock.h"
#include "platform/fs/RealFileSystem.h"
#include "platform/image/ThumbnailCache.h"
#include "platform/print/PrinterService.h"
#include "platform/shell/Shell.h"
#include "platform/store/FileRegistryStore.h"
#include "platform/store/IniSettingsStore.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenInfo.h"

#include <QApplication>
#include <QThreadPool>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoDexel"));
    // The program ends only through an Exit command; hiding its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    ld::ScreenInfo screen;
    ld::FormManager forms(screen);
    ld::QtMessageService messages(&forms);
    ld::SystemClock clock;
    ld::RealFileSystem files;
    ld::FileRegistryStore registry;
    ld::IniSettingsStore settings;
    ld::DesktopShell shell(clock);
    ld::QtPrinterService printer;
    ld::DesktopThumbnailCache thumbnails;

    ld::Context context;
    context.services.forms = &forms;
    context.services.messages = &messages;
    context.services.clock = &clock;
    context.services.screen = &screen;
    context.services.files = &files;
    context.services.registry = &registry;
    context.services.settings = &settings;
    context.services.shell = &shell;
    context.services.printer = &printer;
    context.services.thumbnails = &thumbnails;

    ld::ReportSettingsProblems(context, {registry.startProblem(), settings.startProblem()});
    ld::StartProgram(context);

    // The main window is made when "Use Folder" first binds it, in the layout chosen there.
    std::unique_ptr<ld::MainWindow> mainWindow;
    context.makeMainWindow = ld::mainWindowMaker(context, mainWindow);

    ld::StartupWindow startup(context);
    startup.showModeless();
    const int code = ld::ui::runEventLoop();
    // A thumbnail still being made uses the cache: let it finish before the services go.
    QThreadPool::globalInstance()->waitForDone();
    return code;
}
