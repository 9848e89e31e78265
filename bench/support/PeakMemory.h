#pragma once
// The most resident memory a process holds while a piece of work runs, over what it held
// before: VmRSS read every millisecond on a thread of its own, and VmHWM (started afresh
// through /proc/self/clear_refs) at the end. Measured in a process of its own, since memory
// the allocator kept from earlier work would be used again and hide what is taken.

#include <QString>
#include <atomic>
#include <thread>

namespace ld::bench {

class PeakMemory {
public:
    PeakMemory();
    ~PeakMemory();
    PeakMemory(const PeakMemory&) = delete;
    PeakMemory& operator=(const PeakMemory&) = delete;

    // Megabytes above what the process held before; negative when that cannot be read.
    double growthMb();

private:
    void stop();
    bool reset_;
    long before_;
    std::atomic<long> most_;
    std::atomic<bool> stop_{false};
    std::thread sampler_;
};

// The peak a process of its own reports: this program started again with the environment
// variable `variable` set to `value`, which is to print "peak_mb <megabytes> 1" on success.
// Negative when it cannot be measured or the work failed.
double peakInOwnProcess(const char* variable, const QString& value);

} // namespace ld::bench
