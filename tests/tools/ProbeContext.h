#pragma once
// The program's context as the probes that run under a real window manager build it: real
// services on a temporary folder that holds a copy of one photo in src/, message boxes printed
// instead of shown.

#include "common/Context.h"
#include "platform/Clock.h"
#include "platform/fs/RealFileSystem.h"
#include "platform/print/PrinterService.h"
#include "platform/shell/Shell.h"
#include "platform/store/FileRegistryStore.h"
#include "platform/store/IniSettingsStore.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace ld::probe {

// Boxes are printed ("message<TAB>TEXT"), not shown: nobody is there to close them.
class PrintedMessages : public MessageService {
public:
    void ok(const QString& text, const QString&) override { print(text); }
    bool yesNo(const QString& text, const QString&, bool defaultYes) override {
        print(text);
        return defaultYes;
    }

private:
    static void print(const QString& text) {
        std::printf("message\t%s\n", text.toUtf8().constData());
    }
};

struct ProbeContext {
    ProbeContext() {
        context.services = {.forms = &forms,
                            .messages = &messages,
                            .clock = &clock,
                            .screen = &screen,
                            .files = &files,
                            .registry = &registry,
                            .settings = &settings,
                            .shell = &shell,
                            .printer = &printer};
    }
    ProbeContext(const ProbeContext&) = delete;
    ProbeContext& operator=(const ProbeContext&) = delete;

    // Copies the photo into the folder; false, with the reason printed, when it cannot.
    bool holdPhoto(const char* probe, const char* photo) {
        QDir(folder.path()).mkpath(QStringLiteral("src"));
        if (QFile::copy(QString::fromLocal8Bit(photo), photoPath()))
            return true;
        std::fprintf(stderr, "%s: cannot copy %s\n", probe, photo);
        return false;
    }
    QString sourceFolder() const { return folder.filePath(QStringLiteral("src")); }
    QString photoPath() const { return folder.filePath(QStringLiteral("src/photo.jpg")); }

    QTemporaryDir folder;
    ScreenInfo screen;
    FormManager forms{screen};
    PrintedMessages messages;
    SystemClock clock;
    RealFileSystem files;
    FileRegistryStore registry{folder.filePath(QStringLiteral("registry.json")), QString()};
    IniSettingsStore settings{folder.filePath(QStringLiteral("settings.ini"))};
    DesktopShell shell{clock};
    QtPrinterService printer;
    Context context;
};

} // namespace ld::probe
