/*
 * Keeps fake time as one number of seconds, now_, beside a multimap of actions sorted by due time.
 * wait() and advance() both move now_ to the next due time, let runDue() fire what is due, and
 * repeat until the end is reached.
 */
#include "FakeClock.h"

#include "platform/Program.h"

#include <QCoreApplication>
#include <cmath>

namespace ld::test {

// The member holds the offset between the two scales, not the time of day: start 100 and 43200
// store 43100, so at now_ 160 the day stands at 43260.
FakeClock::FakeClock(double start, double timeOfDayAtStart)
    : now_(start), timeOfDayAtStart_(timeOfDayAtStart - start) {}

qint64 FakeClock::msecs() const {
    return static_cast<qint64>(std::llround(now_ * 1000.0));
}

double FakeClock::secondsSinceMidnight() const {
    return std::fmod(timeOfDayAtStart_ + now_, 86400.0);
}

QTime FakeClock::timeOfDay() const {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(secondsSinceMidnight() * 1000.0));
}

void FakeClock::at(double time, std::function<void()> action) {
    actions_.emplace(time, std::move(action));
}

void FakeClock::after(double delay, std::function<void()> action) {
    at(now_ + delay, std::move(action));
}

void FakeClock::runDue() {
    while (!actions_.empty() && actions_.begin()->first <= now_) {
        // Taken out of the map before it runs, so the action can schedule more.
        auto action = std::move(actions_.begin()->second);
        actions_.erase(actions_.begin());
        if (action)
            action();
    }
}

void FakeClock::advance(double seconds) {
    const double end = now_ + seconds;
    while (!actions_.empty() && actions_.begin()->first <= end) {
        now_ = std::max(now_, actions_.begin()->first);
        runDue();
    }
    now_ = end;
}

void FakeClock::wait(double seconds, const bool& abortFlag) {
    const double start = now_;
    const double end = now_ + seconds;
    asked_.push_back(seconds);
    QCoreApplication::processEvents();
    runDue();
    // abortFlag is a reference read again after each step: wait(10) from 0 with an action at 5
    // that sets it lasts 5.
    while (!abortFlag && !Program::ended() && now_ < end) {
        // Jump to the next scheduled action, or to the end.
        double next = end;
        if (!actions_.empty() && actions_.begin()->first < end)
            next = actions_.begin()->first;
        now_ = std::max(now_, next);
        runDue();
        QCoreApplication::processEvents();
    }
    lasted_.push_back(now_ - start);
}

} // namespace ld::test
