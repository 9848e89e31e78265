// The full-screen viewer on a 1280 x 1024 screen, over a folder of 12-megapixel camera photos
// listed in the main window of the newer layout (bench/support/ShownPhotos).
//   ViewerStep_vs_FullDecode: ours = the viewer's Next (the step, the size probe, the picture
//       decoded ahead at its shown size while the one before was on screen, the main window's
//       highlight and new-name box) up to the picture painted. Between two steps the photo
//       stays on screen for the show's shortest delay, 1 second, untimed. Baseline =
//       QImageReader decoding the same photo at its full size. Target: ratio at most 0.10.
//   SlideShowLateness: a show with a delay of 1 second; the counter worst_late_ms is the most
//       that the time from one photo on screen to the next exceeded the delay, over 20 steps.
//       Target: at most 100.

#include "bench/support/Comparison.h"
#include "bench/support/ShownPhotos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Runs.h"
#include "viewers/LargePicture.h"

#include <QImage>
#include <QImageReader>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kPhotos = 4;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kShortestDelay = 1.0;
constexpr int kShowSteps = 20;

// The main window over the fixture folder, the viewer's state as "Slide Show" over all photos
// sets it.
struct ViewerFolder : ld::bench::ShownPhotos {
    ViewerFolder() : ShownPhotos(kPhotos, kWidth, kHeight) {
        rig.screen.setOverride(1280, 1024);
        ld::SharedState& s = rig.context.state;
        s.ViewSelectedOnly = false;
        s.SlideShowMode = true;
        s.PhotoCount = kPhotos;
        s.CurrentIndex = 0;
    }
};

void ViewerStep_vs_FullDecode(benchmark::State& state) {
    ViewerFolder folder;
    ld::SharedState& s = folder.rig.context.state;
    ld::LargePicture viewer(folder.rig.context);
    viewer.showModeless();
    folder.rig.forms.settle();

    int steps = 0;
    int decodes = 0;
    // Iteration j shows photo j + 1 (mod the count) and decodes the same one.
    const auto onScreen = [&] {
        ld::ui::takeEventsUntil(folder.rig.clock, folder.rig.clock.seconds() + kShortestDelay,
                                [] { return false; });
    };
    const auto ours = [&] {
        viewer.cmdNext->click();
        viewer.imgLarge->widget()->repaint();
        ++steps;
    };
    const auto baseline = [&] {
        ++decodes;
        QImageReader reader(folder.paths[decodes % kPhotos]);
        reader.setAutoTransform(false);
        QImage full = reader.read();
        benchmark::DoNotOptimize(full);
    };
    ld::bench::compareWithBaseline(state, 1, onScreen, ours, baseline);
    if (s.CurrentPhotoPath != folder.paths[steps % kPhotos])
        state.SkipWithError("the viewer did not show the photo the baseline decoded");
    if (viewer.imgLarge->picture().width() >= kWidth ||
        viewer.imgLarge->picture().size() != viewer.imgLarge->widget()->size())
        state.SkipWithError("the photo was not decoded at the size it is shown");
    viewer.unload();
}

void SlideShowLateness(benchmark::State& state) {
    ViewerFolder folder;
    ld::SharedState& s = folder.rig.context.state;
    for (auto _ : state) {
        s.SlideShowRunning = true;
        s.CurrentIndex = -1;
        s.AbortWait = false;
        ld::LargePicture viewer(folder.rig.context);

        // Notes when each photo is on screen: the first time the show's wait takes events
        // after a step. "Less" during the first wait makes the delay 1 second from the next.
        std::vector<double> shownAt;
        int last = -1;
        QTimer watch;
        watch.setTimerType(Qt::PreciseTimer);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (s.CurrentIndex == last)
                return;
            last = s.CurrentIndex;
            shownAt.push_back(folder.rig.clock.seconds());
            if (shownAt.size() == 1)
                viewer.cmdFast->click();
            if (static_cast<int>(shownAt.size()) > kShowSteps + 1)
                viewer.cmdStop->click();
        });
        watch.start(1);
        viewer.showModal();
        watch.stop();

        double worst = 0;
        for (std::size_t k = 2; k < shownAt.size(); ++k)
            worst = std::max(worst, shownAt[k] - shownAt[k - 1] - kShortestDelay);
        state.SetIterationTime(shownAt.empty() ? 0 : shownAt.back() - shownAt.front());
        state.counters["worst_late_ms"] = worst * 1000;
        state.counters["steps"] = static_cast<double>(shownAt.size()) - 2;
    }
}

} // namespace

BENCHMARK(ViewerStep_vs_FullDecode)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(SlideShowLateness)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    return ld::bench::runBenchmarks(argc, argv);
}
