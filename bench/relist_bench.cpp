// Rebuilding the photo list from the source folder, against listing the folder with Qt.
//   Relist_vs_EntryInfoList: ours = "ReFresh Source" on the newer layout (the source-folder
//       listing read again, the photo list refilled and ticked, the display refreshed with the
//       first photo shown); baseline = QDir::entryInfoList of the same folder with each
//       file's size. Target: ratio at most 3.
// The fixture is made here: a folder of 10,000 small JPEGs.

#include "bench/support/Comparison.h"
#include "common/Context.h"
#include "folders/StartupWindow.h"
#include "mainwindow/MainWindow.h"
#include "platform/Clock.h"
#include "platform/fs/RealFileSystem.h"
#include "platform/store/MemoryRegistryStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenInfo.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kFiles = 10000;

QByteArray smallJpeg() {
    QImage image(48, 36, QImage::Format_RGB32);
    image.fill(qRgb(90, 140, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg");
    return jpeg;
}

class QuietMessages : public ld::MessageService {
public:
    void ok(const QString& text, const QString&) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    bool yesNo(const QString&, const QString&, bool defaultYes) override { return defaultYes; }
};

class NoSettings : public ld::SettingsStore {
public:
    QString get(const QString&, const QString&) const override { return {}; }
    ld::StoreStatus set(const QString&, const QString&, const QString&) override {
        return ld::StoreStatus::success();
    }
    ld::StoreStatus remove(const QString&, const QString&) override {
        return ld::StoreStatus::success();
    }
};

// The newer main window after "Use Folder" on the fixture folder, with the start-up window
// that keeps the source-folder listing.
struct ListedFolder {
    QTemporaryDir dir;
    ld::ScreenInfo screen;
    ld::FormManager forms{screen};
    QuietMessages messages;
    ld::SystemClock clock;
    ld::RealFileSystem files;
    NoSettings settings;
    ld::MemoryRegistryStore registry;
    ld::Context context;
    std::unique_ptr<ld::StartupWindow> startup;
    std::unique_ptr<ld::MainWindow> window;

    ListedFolder() {
        const QByteArray photo = smallJpeg();
        for (int i = 0; i < kFiles; ++i) {
            QFile file(dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'))));
            file.open(QIODevice::WriteOnly);
            file.write(photo);
        }
        ld::Services& services = context.services;
        services.forms = &forms;
        services.messages = &messages;
        services.clock = &clock;
        services.screen = &screen;
        services.files = &files;
        services.settings = &settings;
        services.registry = &registry;

        ld::SharedState& s = context.state;
        s.AppId = QStringLiteral("LD");
        s.ScreenFactor = 1.0;
        s.NoticeDoNotShow[2] = 1;
        s.MainWindowChoice = QStringLiteral("2");
        s.UseImageBox = true;
        s.DisplayBoxWidth = 6000;
        s.DisplayBoxHeight = 4500;
        s.SourceFolder = dir.path() + QLatin1Char('/');
        s.SourceDirListPath = dir.path();
        s.FileTypeExt = QStringLiteral("jpg");
        s.FileTypeIndex = 0;

        startup = std::make_unique<ld::StartupWindow>(context);
        startup->listing().setExtension(s.FileTypeExt);
        startup->listing().setFolderPath(dir.path());
        window = std::make_unique<ld::MainWindow>(context, QStringLiteral("2"));
        s.MainForm = window.get();
        window->load();
        window->cmdRefreshList_Click();
        forms.settle();
    }
};

void Relist_vs_EntryInfoList(benchmark::State& state) {
    ListedFolder folder;
    ld::MainWindow& w = *folder.window;
    const QString path = folder.dir.path();
    const auto ours = [&] { w.cmdRefreshList->click(); };
    const auto baseline = [&] {
        qint64 bytes = 0;
        const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files);
        for (const QFileInfo& entry : entries)
            bytes += entry.size();
        benchmark::DoNotOptimize(bytes);
    };
    ld::bench::compareWithBaseline(state, kFiles, ours, baseline);
    if (w.List1->listCount() != kFiles || w.List1->selCount() != kFiles)
        state.SkipWithError("ReFresh Source did not list and tick every photo");
    if (folder.context.state.CurrentPhotoName != QLatin1String("IMG_00000"))
        state.SkipWithError("ReFresh Source did not show the first photo");
}

} // namespace

BENCHMARK(Relist_vs_EntryInfoList)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
