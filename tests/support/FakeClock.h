#pragma once
// A Clock for tests: time moves only when a wait or advance() moves it, instantly. Actions
// can be scheduled at fake times ("at t = 5 s set AbortWait"); they run when the clock passes
// that time, in time order. A wait pumps pending events once per step, as the real wait would.

#include "platform/Clock.h"

#include <functional>
#include <map>
#include <vector>

namespace ld::test {

class FakeClock : public Clock {
public:
    // start: monotonic seconds at the beginning; midnightOffset: the time of day at start.
    explicit FakeClock(double start = 0.0, double timeOfDayAtStart = 12 * 3600.0);

    double seconds() const override { return now_; }
    qint64 msecs() const override;
    double secondsSinceMidnight() const override;
    QTime timeOfDay() const override;
    void wait(double seconds, const bool& abortFlag) override;

    // Moves the time on, running the actions that fall due.
    void advance(double seconds);
    // Runs action when the clock reaches `time` (absolute fake seconds).
    void at(double time, std::function<void()> action);
    // Runs action `delay` seconds from now.
    void after(double delay, std::function<void()> action);

    // Every wait asked for, in order (seconds asked), and how long each really lasted in fake
    // time (shorter when aborted).
    const std::vector<double>& waitsAsked() const { return asked_; }
    const std::vector<double>& waitsLasted() const { return lasted_; }
    int waitCount() const { return static_cast<int>(asked_.size()); }

private:
    void runDue();
    double now_;
    double timeOfDayAtStart_;
    std::multimap<double, std::function<void()>> actions_;
    std::vector<double> asked_;
    std::vector<double> lasted_;
};

} // namespace ld::test
