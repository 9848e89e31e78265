#pragma once
// Time: a monotonic clock for waits and measurements, and the time of day. Wait() keeps the
// windows alive (pumps events) without spinning a core. Tests use a FakeClock, whose waits
// take no real time.

#include <QTime>

namespace ld {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time since an arbitrary start.
    virtual double seconds() const = 0;
    virtual qint64 msecs() const = 0;
    // Seconds since midnight, local time (the platform's Timer).
    virtual double secondsSinceMidnight() const = 0;
    virtual QTime timeOfDay() const = 0;
    // Pumps events until the time has passed or abortFlag is set (checked between events).
    virtual void wait(double seconds, const bool& abortFlag) = 0;
};

inline void Wait(Clock& clock, double seconds, const bool& abortFlag) {
    clock.wait(seconds, abortFlag);
}

class SystemClock : public Clock {
public:
    SystemClock();
    double seconds() const override;
    qint64 msecs() const override;
    double secondsSinceMidnight() const override;
    QTime timeOfDay() const override;
    // Also returns when the program has ended.
    void wait(double seconds, const bool& abortFlag) override;

private:
    qint64 start_;
};

} // namespace ld
