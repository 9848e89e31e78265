#pragma once
// One run of the program on the real stores of a temporary config folder, with scripted
// message boxes, a fake clock and the real file system: what a test of settings kept from one
// start to the next needs.

#include "common/Context.h"
#include "folders/ProgramStart.h"
#include "folders/StartupWindow.h"
#include "mainwindow/MainWindow.h"
#include "platform/Program.h"
#include "platform/fs/RealFileSystem.h"
#include "platform/store/FileRegistryStore.h"
#include "platform/store/IniSettingsStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/ScreenInfo.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ModalHook.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace ld::test {

struct ProgramRun {
    explicit ProgramRun(const QString& configFolder)
        : registry(configFolder + "/LumoDexel/registry.json", QString()),
          settings(configFolder + "/LumoDexel/settings.ini") {
        Program::reset();
        Program::setEndAction([this] { ++ends; });
        screen.setOverride(800, 800);
        context.services = {&forms,    &messages, &clock, &screen, &files,
                            &registry, &settings, &shell, &printer};
        context.makeMainWindow = mainWindowMaker(context, mainWindow);
    }
    ~ProgramRun() {
        if (startup)
            startup->unload();
        Program::reset();
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Every new-feature notice that opens is refused ("do not show" ticked, then Continue).
    void refuseNotices() {
        notices.emplace(forms);
        notices->checkUnusedOnDestroy(false);
        notices->always("frmNewFeatureNotice", [](ui::Form& f) {
            f.ctl<ui::CheckBox>("chkDoNotShow")->setValue(1);
            f.ctl<ui::CommandButton>("cmdContinue")->click();
        });
    }

    // The start-up window, shown as at the program's start (the start itself runs once).
    StartupWindow& open() {
        if (!started) {
            StartProgram(context);
            started = true;
        }
        startup = std::make_unique<StartupWindow>(context);
        startup->showModeless();
        forms.settle();
        return *startup;
    }

    // Starts the program in folder and uses it: the main window is up and active.
    MainWindow& useFolder(const QString& folder) {
        EXPECT_TRUE(files.setCurrentFolder(folder).ok());
        open().cmdUseFolder->click();
        forms.settle();
        return *mainWindow;
    }

    int ends = 0;
    bool started = false;
    ScreenInfo screen;
    FormManager forms{screen};
    ScriptedMessages messages;
    FakeClock clock;
    RealFileSystem files;
    FileRegistryStore registry;
    IniSettingsStore settings;
    RecordingShell shell;
    FakePrinterService printer;
    std::optional<ModalScript> notices;
    Context context;
    // The main window "Use Folder" made, kept as the composition root keeps it.
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<StartupWindow> startup;
};

} // namespace ld::test
