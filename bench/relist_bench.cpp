// Rebuilding the photo list from the source folder, against listing the folder with Qt.
//   Relist_vs_EntryInfoList: ours = "ReFresh Source" on the newer layout (the source-folder
//       listing read again, the photo list refilled and ticked, the display refreshed with the
//       first photo shown); baseline = QDir::entryInfoList of the same folder with each
//       file's size. Target: ratio at most 3.
// The fixture is made here: a folder of 10,000 small JPEGs.

#include "bench/support/Comparison.h"
#include "bench/support/MainWindowRig.h"
#include "platform/ui/Controls.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kFiles = 10000;

// The newer main window after "Use Folder" on a folder of kFiles small photos.
struct ListedFolder {
    QTemporaryDir dir;
    ld::bench::MainWindowRig rig;

    ListedFolder() {
        const QString folder = dir.path() + QLatin1Char('/');
        QStringList names;
        for (int i = 0; i < kFiles; ++i)
            names << QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        ld::bench::writeSmallPhotos(folder, names);
        rig.context.state.SourceDirListPath = dir.path();
        rig.showFolder(folder, {});
        rig.window->cmdRefreshList_Click();
        rig.forms.settle();
    }
};

void Relist_vs_EntryInfoList(benchmark::State& state) {
    ListedFolder folder;
    ld::MainWindow& w = *folder.rig.window;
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
    if (folder.rig.context.state.CurrentPhotoName != QLatin1String("IMG_00000"))
        state.SkipWithError("ReFresh Source did not show the first photo");
}

} // namespace

BENCHMARK(Relist_vs_EntryInfoList)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ld::bench::runBenchmarks(argc, argv);
}
