// A page of the thumbnail grid, against decoding the same photos in full.
//   ThumbPage_vs_FullDecode: ours = opening the grid in Film Strip mode on a folder of 24
//       photos of 12 megapixels, up to the page loaded and painted, with the thumbnail box of
//       the screen-fit factor 2.4 and an empty thumbnail cache (first opening): each photo's
//       size probe, its decode at the cache's size on other threads, several at once, the
//       cache entry written, the thumbnail placed. Baseline = QImageReader decoding the same
//       24 JPEGs at full size, one after another. Target: ratio at most 0.15. The counter
//       peak_mb is the growth of the process's resident memory while one such page loads and
//       shows, over what it held before (target: at most 200).
//   ThumbPageCached_vs_FullDecode: the same page opened again, the cache filled. Target:
//       ratio at most 0.03.
// The fixture is made here: 24 JPEGs of 4000 x 3000 (bench/support/PhotoFixture) and a
// thumbnail cache in a temporary folder.

#include "bench/support/Comparison.h"
#include "bench/support/MainWindowRig.h"
#include "bench/support/PhotoFixture.h"
#include "platform/image/ThumbnailCache.h"
#include "platform/ui/Controls.h"
#include "viewers/FilmStrip.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr int kPhotos = 24;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kFactor = 2.4;

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); -1 when unreadable.
long statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Starts the peak of resident memory afresh (VmHWM back to VmRSS).
bool resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

struct GridFolder {
    QTemporaryDir photos;
    QTemporaryDir cacheHome;
    QStringList paths;
    ld::bench::MainWindowRig rig;
    std::unique_ptr<ld::DesktopThumbnailCache> cache;

    GridFolder() {
        QStringList names;
        for (int i = 0; i < kPhotos; ++i)
            names << QStringLiteral("IMG_%1.JPG").arg(2000 + i);
        const QString folder = photos.path() + QLatin1Char('/');
        paths = ld::bench::writePhotos(folder, names, kWidth, kHeight);
        cache = std::make_unique<ld::DesktopThumbnailCache>(cacheHome.filePath("thumbnails"));
        rig.context.services.thumbnails = cache.get();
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

    void emptyCache() {
        QThreadPool::globalInstance()->waitForDone();
        QDir(cache->folder()).removeRecursively();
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

void ThumbPage_vs_FullDecode(benchmark::State& state) {
    GridFolder grid;
    // Memory first, in a process that has not decoded a photo in full yet.
    grid.emptyCache();
    malloc_trim(0);
    const bool reset = resetPeak();
    const long before = statusKb("VmRSS");
    const bool whole = grid.openPage();
    const long peak = statusKb("VmHWM");
    if (!reset || before < 0 || peak < 0)
        state.SkipWithError("the process's resident memory cannot be read");
    if (!whole)
        state.SkipWithError("a thumbnail of the page was not shown");

    ld::bench::compareWithBaseline(
        state, kPhotos, [&] { grid.emptyCache(); }, [&] { grid.openPage(); },
        [&] { grid.decodeInFull(); });
    state.counters["peak_mb"] = static_cast<double>(peak - before) / 1024.0;
}

void ThumbPageCached_vs_FullDecode(benchmark::State& state) {
    GridFolder grid;
    grid.emptyCache();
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
BENCHMARK(ThumbPageCached_vs_FullDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ld::bench::runBenchmarks(argc, argv);
}
