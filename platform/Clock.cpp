/*
 * Measures elapsed time on one monotonic timer shared by the process, less the reading each clock
 * took when it was built; the time of day comes from the system's local time instead.
 */
#include "platform/Clock.h"

#include "platform/ui/Runs.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace ld {

namespace {
qint64 monotonicNs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed();
}
} // namespace

SystemClock::SystemClock() : start_(monotonicNs()) {}

double SystemClock::seconds() const {
    return static_cast<double>(monotonicNs() - start_) / 1e9;
}

qint64 SystemClock::msecs() const {
    return (monotonicNs() - start_) / 1000000;
}

double SystemClock::secondsSinceMidnight() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QTime SystemClock::timeOfDay() const {
    return QTime::currentTime();
}

void SystemClock::wait(double seconds, const bool& abortFlag) {
    // The parameter hides the method of the same name, hence this->. The lambda holds abortFlag by
    // reference, so a handler that sets it during the wait is noticed.
    ui::takeEventsUntil(*this, this->seconds() + seconds, [&abortFlag] { return abortFlag; });
}

} // namespace ld
