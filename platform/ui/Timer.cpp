/*
 * Turns a Qt timer into the Tick event. setInterval() and setEnabled() both end in restart(), the
 * one place that starts timer_; applyDesign() stores the interval and leaves the timer stopped.
 * timer_ has no parent, so the destructor must delete it.
 */
#include "platform/ui/Timer.h"

#include "platform/Program.h"

#include <QTimer>

namespace ld::ui {

Timer::Timer(const ControlSpec& spec, QWidget*) : Control(spec, nullptr), timer_(new QTimer) {
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
        if (Program::ended()) {
            timer_->stop();
            return;
        }
        raise(Tick);
    });
}

Timer::~Timer() {
    delete timer_;
}

void Timer::setInterval(int ms) {
    interval_ = std::max(0, ms);
    restart();
}

void Timer::setEnabled(bool on) {
    Control::setEnabled(on);
    restart();
}

void Timer::restart() {
    // A QTimer at 0 ms would fire on every pass of the event loop, so 0 stops it instead. Starting
    // a running timer begins its wait anew.
    if (enabled() && interval_ > 0 && !Program::ended())
        timer_->start(interval_);
    else
        timer_->stop();
}

void Timer::applyDesign(const ControlSpec& spec) {
    interval_ = std::max(0, spec.Interval);
    timer_->stop();
}

} // namespace ld::ui
