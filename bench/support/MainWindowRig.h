#pragma once
// The main window as the program runs it, for benchmarks of its commands: the real file
// system, the program's source-folder listing, a newer-layout main window whose photo list
// holds a folder's photos, every one ticked. Message boxes answer Yes (and say on
// stderr what they showed); settings are empty.

#include "common/Context.h"
#include "mainwindow/MainWindow.h"
#include "platform/Clock.h"
#include "platform/fs/RealFileSystem.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenInfo.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>

namespace ld::bench {

class YesMessages : public MessageService {
public:
    void ok(const QString& text, const QString& title = QString()) override;
    bool yesNo(const QString& text, const QString& title, bool defaultYes) override;
    int okCount = 0;
};

struct MainWindowRig {
    MainWindowRig();
    ~MainWindowRig();

    // Lists folder (ending in "/") in the program's listing and puts these files of it in the
    // photo list, ticked; the display is refreshed as after "Use Folder".
    void showFolder(const QString& folder, const QStringList& fileNames);

    ScreenInfo screen;
    FormManager forms{screen};
    YesMessages messages;
    SystemClock clock;
    RealFileSystem files;
    std::unique_ptr<SettingsStore> settings;
    Context context;
    std::unique_ptr<MainWindow> window;
};

// Writes one small photo (a few hundred bytes) under each name into folder (ending in "/").
void writeSmallPhotos(const QString& folder, const QStringList& names);

// After compareWithBaseline: the counter syscall_ratio = our time per item / the time per item
// of bare renameat2 calls (bareSeconds over every iteration).
void addBareRatio(benchmark::State& state, int items, double bareSeconds);

// Runs the benchmarks of one program in a QApplication on the offscreen platform.
int runBenchmarks(int argc, char** argv);

} // namespace ld::bench
