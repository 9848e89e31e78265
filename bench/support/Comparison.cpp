/*
 * Times two callables in one benchmark loop with a monotonic clock and turns the two sums into
 * counters. The overload without a preparing step passes an empty function to the other, which
 * does the work. The folder helper stands apart and shares no state with them.
 */
#include "bench/support/Comparison.h"

#include <QDir>
#include <chrono>

namespace ld::bench {

namespace {

double secondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void compareWithBaseline(benchmark::State& state, int items, const std::function<void()>& ours,
                         const std::function<void()>& baseline) {
    compareWithBaseline(state, items, {}, ours, baseline);
}

void compareWithBaseline(benchmark::State& state, int items, const std::function<void()>& prepare,
                         const std::function<void()>& ours, const std::function<void()>& baseline) {
    double oursTotal = 0;
    double baselineTotal = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        // An empty function tests false and is skipped; otherwise it runs before either clock
        // starts.
        if (prepare)
            prepare();
        double o = 0;
        if (oursFirst) {
            o = secondsOf(ours);
            baselineTotal += secondsOf(baseline);
        } else {
            baselineTotal += secondsOf(baseline);
            o = secondsOf(ours);
        }
        oursTotal += o;
        oursFirst = !oursFirst;
        state.SetIterationTime(o);
    }
    // 10 iterations of 24 items are 240 runs, so a total of 1.2 s is reported as 5000 us per item.
    // An item count of zero or less is taken as 1.
    const double runs = static_cast<double>(state.iterations()) * (items > 0 ? items : 1);
    state.counters["ratio"] = baselineTotal > 0 ? oursTotal / baselineTotal : 0;
    state.counters["ours_us"] = oursTotal / runs * 1e6;
    state.counters["baseline_us"] = baselineTotal / runs * 1e6;
    state.SetItemsProcessed(static_cast<int64_t>(runs));
}

QStringList filesIn(const QString& folder, const QStringList& suffixes) {
    QStringList out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        for (const QString& suffix : suffixes) {
            if (name.endsWith(suffix)) {
                out << dir.filePath(name);
                // Without this, a name that ends in two of the suffixes would be listed twice.
                break;
            }
        }
    }
    return out;
}

} // namespace ld::bench
