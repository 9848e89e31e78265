// Showing the next photo on the main window, against decoding the same photo in full.
//   ShowNext_vs_FullDecode: ours = "Next" on the newer layout (the display refresh: the size
//       probe, the picture decoded at the size it is shown or taken from the decode made ahead
//       on another thread, the EXIF block, the name proposal) up to the picture painted; when
//       the decode ahead has not finished (every other Next here follows the previous one at
//       once) Next waits for it. Baseline = QImageReader decoding the same 12-megapixel JPEG at
//       its full size. Target: ratio at most 0.35.
// The fixture is made when it starts: a folder of 4000 x 3000 JPEGs with a small EXIF block
// (capture date and camera make), as a camera writes them (bench/support/ShownPhotos).

#include "bench/support/Comparison.h"
#include "bench/support/ShownPhotos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"

#include <QImage>
#include <QImageReader>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotos = 4;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

void ShowNext_vs_FullDecode(benchmark::State& state) {
    ld::bench::ShownPhotos shown(kPhotos, kWidth, kHeight);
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
