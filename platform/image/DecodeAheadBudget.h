#pragma once
// How many decodes ahead run at once: no more than the global thread pool has threads, and
// only as many as fit together in a memory budget. A page of progressive 12-megapixel JPEGs
// decoded all at once took 800 MB on eight cores, as each holds every coefficient of its
// picture (about 36 MB, 72 MB without colour subsampling) while a baseline JPEG decoded small
// takes a few.
//
// The gate is one for the whole process, as memory is: every decode ahead, of every window,
// waits in one queue and starts in the order asked when it fits. A decode larger than the
// whole budget runs alone. The decodes run on the global thread pool, so that
// QThreadPool::globalInstance()->waitForDone() also waits for those still queued here.

#include "platform/image/ImageCodecs.h"

#include <QString>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace ld {

// The bytes a decode of `path` for `request` holds at its peak, estimated from the file's
// header: the file read whole, the pictures at the size decoded, and for a JPEG whose
// decoder keeps every coefficient (progressive) those coefficients; a baseline JPEG decodes
// a few rows at a time. A file whose header cannot be read counts as its size alone (its
// decode fails before it takes more).
qint64 decodeMemoryEstimate(const QString& path, const ImageCodecs::ReadRequest& request);

class DecodeGate {
public:
    static constexpr qint64 DefaultBudget = qint64(128) * 1024 * 1024;

    // The gate of the process.
    static DecodeGate& shared();

    // Whether a decode of `cost` bytes may start beside `running` others holding `inFlight`.
    static bool admits(int running, qint64 inFlight, qint64 cost, qint64 budget, int maxRunning);

    struct Task {
        qint64 cost = 0;
        std::function<bool()> wanted; // false: dropped when its turn comes, never run
        std::function<void()> run;    // on a thread of the global pool
    };
    // Queues the task and starts what fits. Any thread.
    void submit(Task task);

    void setBudget(qint64 bytes);
    qint64 budget() const;
    // What runs now (tests and measurements).
    qint64 bytesInFlight() const;
    int running() const;

private:
    DecodeGate();
    // Takes the tasks that may start now out of the queue; under mutex_.
    std::vector<Task> admitted();
    void startAll(std::vector<Task> tasks);
    void finished(qint64 cost);

    mutable std::mutex mutex_;
    std::deque<Task> queue_;
    qint64 budget_ = DefaultBudget;
    qint64 inFlight_ = 0;
    int running_ = 0;
};

} // namespace ld
