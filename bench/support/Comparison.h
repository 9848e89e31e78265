#pragma once
// A benchmark that compares our code with a baseline in the same process: both run in every
// iteration, one after the other (the order alternates, so neither always finds the caches
// warm), the iteration time is ours, and the counters say how the two compare.

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>

namespace ld::bench {

// Runs `ours` and `baseline` (each handling `items` items) in every iteration and reports
// `ratio` = our time / the baseline's time, and the time per item of each in microseconds
// (`ours_us`, `baseline_us`). Register the benchmark with UseManualTime().
void compareWithBaseline(benchmark::State& state, int items, const std::function<void()>& ours,
                         const std::function<void()>& baseline);

// The same, with an untimed step before every iteration: `prepare` makes the input both sides
// consume (fresh files to move, say).
void compareWithBaseline(benchmark::State& state, int items, const std::function<void()>& prepare,
                         const std::function<void()>& ours, const std::function<void()>& baseline);

// The files in `folder` whose names end in one of `suffixes`, sorted, as full paths.
QStringList filesIn(const QString& folder, const QStringList& suffixes);

} // namespace ld::bench
