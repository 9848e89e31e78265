// Showing the next photo on the main window, against decoding the same photo in full.
//   ShowNext_vs_FullDecode: ours = "Next" on the newer layout (the display refresh: the size
//       probe, the picture decoded at the size it is shown or taken from the decode made ahead
//       on another thread, the EXIF block, the name proposal) up to the picture painted; when
//       the decode ahead has not finished (every other Next here follows the previous one at
//       once) Next waits for it. Baseline = QImageReader decoding the same 12-megapixel JPEG at
//       its full size. Target: ratio at most 0.35.
// The fixture is made here: a folder of 4000 x 3000 JPEGs with a small EXIF block (capture
// date and camera make), as a camera writes them.

#include "bench/support/Comparison.h"
#include "bench/support/MainWindowRig.h"
#include "bench/support/PhotoFixture.h"
#include "platform/image/ImageBox.h"
#include "platform/ui/Controls.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotos = 4;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// The main window of the newer layout after "Use Folder" on the fixture folder.
struct ShownFolder {
    QTemporaryDir dir;
    QStringList paths;
    ld::bench::MainWindowRig rig;

    ShownFolder() {
        QStringList names;
        for (int i = 0; i < kPhotos; ++i)
            names << QStringLiteral("IMG_%1.JPG").arg(1000 + i);
        paths = ld::bench::writePhotos(dir.path() + QLatin1Char('/'), names, kWidth, kHeight);
        rig.showFolder(dir.path() + QLatin1Char('/'), names);
        rig.forms.settle();
    }
};

void ShowNext_vs_FullDecode(benchmark::State& state) {
    ShownFolder shown;
    ld::MainWindow& w = *shown.rig.window;
    int nexts = 0;
    int decodes = 0;
    // Iteration j shows photo j (mod the count) and decodes the same one, whichever runs first.
    const auto ours = [&] {
        w.cmdNext->click();
        w.imgMain->widget()->repaint();
        ++nexts;
    };
    const auto baseline = [&] {
        ++decodes;
        QImageReader reader(shown.paths[decodes % kPhotos]);
        reader.setAutoTransform(false);
        QImage full = reader.read();
        benchmark::DoNotOptimize(full);
    };
    ld::bench::compareWithBaseline(state, 1, ours, baseline);
    if (shown.rig.context.state.CurrentPhotoPath != shown.paths[nexts % kPhotos])
        state.SkipWithError("Next did not show the photo the baseline decoded");
    if (w.imgMainBox->ImageWidth() >= kWidth)
        state.SkipWithError("the photo was not decoded at the size it is shown");
}

} // namespace

BENCHMARK(ShowNext_vs_FullDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ld::bench::runBenchmarks(argc, argv);
}
