#pragma once
// The most resident memory a process holds while a piece of work runs, over what it held
// before: VmRSS read every millisecond on a thread of its own, and VmHWM (started afresh
// through /proc/self/clear_refs) at the end. Measured in a process of its own, since memory
// the allocator kept from earlier work would be used again and hide what is taken.

#include <QString>
#include <functional>

namespace ld::bench {

// The peak a process of its own reports: this program started again with the environment
// variable `variable` set to `value`, which is to answer with reportPeak. Negative when it
// cannot be measured or the work failed.
double peakInOwnProcess(const char* variable, const QString& value);

// The started-again process's answer: `work` run once (true when it did what it was to do),
// the growth of resident memory it made written on stdout for peakInOwnProcess. Returns the
// process's exit code.
int reportPeak(const std::function<bool()>& work);

} // namespace ld::bench
