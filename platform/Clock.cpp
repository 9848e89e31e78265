#include "platform/Clock.h"

#include "platform/Program.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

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
    // A nested event loop that wakes at least every 10 ms to look at the flag: the windows
    // stay alive and no core spins.
    const double end = this->seconds() + seconds;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (!abortFlag && !Program::ended()) {
        const double left = end - this->seconds();
        if (left <= 0)
            break;
        tick.start(std::clamp(static_cast<int>(left * 1000.0), 1, 10));
        loop.exec();
    }
}

} // namespace ld
