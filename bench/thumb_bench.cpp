// A page of the thumbnail grid, against decoding the same photos in full.
//   ThumbPage_vs_FullDecode: ours = opening the grid in Film Strip mode on a folder of 24
//       photos of 12 megapixels, up to the page loaded and painted, with the thumbnail box of
//       the screen-fit factor 2.4 and an empty thumbnail cache (first opening): each photo's
//       size probe, its decode at the cache's size on other threads, several at once, the
//       cache entry written, the thumbnail placed. Baseline = QImageReader decoding the same
//       24 JPEGs at full size, one after another. Target: ratio at most 0.15. The counter
//       peak_mb is the growth of resident memory while one such page loads and shows, over
//       what the process held before (target: at most 200).
//   ThumbPageProgressive_vs_FullDecode: the same first opening on 24 progressive JPEGs of 12
//       megapixels, each of which holds all its coefficients while it decodes. Targets: ratio
//       at most 0.15, peak_mb at most 200.
//   ThumbPageCached_vs_FullDecode: the same page opened again, the cache filled. Target:
//       ratio at most 0.03.
// The fixture is made here: 24 JPEGs of 4000 x 3000 (bench/support/PhotoFixture) and, for
// every first opening, a thumbnail cache in a new empty temporary folder.
//
// peak_mb is measured in a process of its own (this program, started again with
// LD_THUMB_PEAK_FOLDER naming the photos' folder) that opens the page once: memory the
// allocator keeps from earlier work in the same process (writing the photos, the full decodes
// of the baseline) would be used again by the page and hide what it takes.

#include "bench/support/Comparison.h"
#include "bench/support/MainWindowRig.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/PhotoFixture.h"
#include "platform/image/ThumbnailCache.h"
#include "platform/ui/Controls.h"
#include "viewers/FilmStrip.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotos = 24;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kFactor = 2.4;
constexpr const char* kPeakFolderVariable = "LD_THUMB_PEAK_FOLDER";

QStringList photoNames() {
    QStringList names;
    for (int i = 0; i < kPhotos; ++i)
        names << QStringLiteral("IMG_%1.JPG").arg(2000 + i);
    return names;
}

struct GridFolder {
    QTemporaryDir photos;
    QStringList paths;
    ld::bench::MainWindowRig rig;
    std::unique_ptr<QTemporaryDir> cacheHome;
    std::unique_ptr<ld::DesktopThumbnailCache> cache;

    // The photos written into a new temporary folder (progressive ones or not), or those of
    // `existing` (ending in "/").
    explicit GridFolder(bool progressive, const QString& existing = QString()) {
        const QStringList names = photoNames();
        const QString folder = existing.isEmpty() ? photos.path() + QLatin1Char('/') : existing;
        if (existing.isEmpty()) {
            paths = ld::bench::writePhotos(folder, names, kWidth, kHeight, progressive);
        } else {
            for (const QString& name : names)
                paths << folder + name;
        }
        emptyCache();
        rig.showFolder(folder, names);
        rig.forms.settle();

        ld::SharedState& s = rig.context.state;
        rig.screen.setOverride(1920, 1200);
        s.ScreenFactor = kFactor;
        s.ThumbMaxWidth = static_cast<int>(1275 * kFactor);
        s.ThumbMaxHeight = static_cast<int>(1000 * kFactor);
        s.SelectedAlbum = -1;
        s.SelectPhotosMode = false;
    }
    ~GridFolder() {
        QThreadPool::globalInstance()->waitForDone();
        rig.context.services.thumbnails = nullptr;
    }

    QString folder() const { return QFileInfo(paths.first()).path() + QLatin1Char('/'); }

    // The thumbnail cache in a new empty folder, as on a first opening.
    void emptyCache() {
        QThreadPool::globalInstance()->waitForDone();
        rig.context.services.thumbnails = nullptr;
        cache.reset();
        cacheHome = std::make_unique<QTemporaryDir>();
        cache = std::make_unique<ld::DesktopThumbnailCache>(cacheHome->filePath("thumbnails"));
        rig.context.services.thumbnails = cache.get();
    }

    // One opening of the grid up to its first page loaded and painted; false when a slot
    // holds no picture.
    bool openPage() {
        ld::FilmStrip grid(rig.context);
        grid.showModeless();
        rig.forms.settle();
        grid.widget()->repaint();
        bool whole = grid.PageFilled == kPhotos;
        for (const ld::ui::Image* thumb : grid.imgThumbNail)
            whole = whole && thumb->hasPicture();
        grid.unload();
        return whole;
    }

    void decodeInFull() {
        for (const QString& path : paths) {
            QImageReader reader(path);
            reader.setAutoTransform(false);
            QImage full = reader.read();
            benchmark::DoNotOptimize(full);
        }
    }
};

// The started-again process: one first opening of the page on the photos of `folder`, its
// peak memory growth written on stdout ("peak_mb <megabytes> <1 when every thumbnail
// showed>").
int measurePeak(int argc, char** argv, const QString& folder) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GridFolder grid(false, folder);
    grid.emptyCache();
    return ld::bench::reportPeak([&grid] {
        const bool whole = grid.openPage();
        QThreadPool::globalInstance()->waitForDone();
        return whole;
    });
}

// The first opening of a page, against the full decodes, and the memory it takes.
void firstOpening(benchmark::State& state, bool progressive) {
    GridFolder grid(progressive);
    // In a process of its own; negative when a thumbnail did not show.
    const double peakMb = ld::bench::peakInOwnProcess(kPeakFolderVariable, grid.folder());
    if (peakMb < 0)
        state.SkipWithError("the page's memory could not be measured, or a thumbnail did not show");
    bool whole = true;
    ld::bench::compareWithBaseline(
        state, kPhotos, [&] { grid.emptyCache(); }, [&] { whole = grid.openPage() && whole; },
        [&] { grid.decodeInFull(); });
    if (!whole)
        state.SkipWithError("a thumbnail of the page was not shown");
    state.counters["peak_mb"] = peakMb;
}

void ThumbPage_vs_FullDecode(benchmark::State& state) {
    firstOpening(state, false);
}

void ThumbPageProgressive_vs_FullDecode(benchmark::State& state) {
    firstOpening(state, true);
}

void ThumbPageCached_vs_FullDecode(benchmark::State& state) {
    GridFolder grid(false);
    grid.openPage();
    QThreadPool::globalInstance()->waitForDone();
    if (QDir(grid.cache->folder() + QStringLiteral("/large")).entryList(QDir::Files).size() !=
        kPhotos)
        state.SkipWithError("the first opening did not fill the cache");
    bool whole = true;
    ld::bench::compareWithBaseline(
        state, kPhotos, [&] { whole = grid.openPage() && whole; }, [&] { grid.decodeInFull(); });
    if (!whole)
        state.SkipWithError("a thumbnail of the page was not shown");
}

} // namespace

BENCHMARK(ThumbPage_vs_FullDecode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ThumbPageProgressive_vs_FullDecode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ThumbPageCached_vs_FullDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const QString peakFolder = qEnvironmentVariable(kPeakFolderVariable);
    if (!peakFolder.isEmpty())
        return measurePeak(argc, argv, peakFolder);
    return ld::bench::runBenchmarks(argc, argv);
}
