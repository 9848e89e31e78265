/*
 * Keeps a long job responsive by taking events while it works, and keeps the user's input out of
 * its window meanwhile. Run ties the parts together: InputBlock filters input, EventPump limits
 * how often events are taken, and a list of endings undoes what was set. The pumping and waiting
 * calls check stopped() before and after taking events, because a handler may stop the run or end
 * the program in between.
 */
#include "platform/ui/Runs.h"

#include "platform/Clock.h"
#include "platform/Program.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QListView>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace ld::ui {

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The flag of a run that nothing but the program's end stops.
const bool NeverStopped = false;

} // namespace

InputBlock::InputBlock(QWidget* window) : window_(window) {
    QCoreApplication* app = QCoreApplication::instance();
    // Installed on the application, the filter sees events for the window's children too,
    // including those created later.
    if (window_ && app)
        app->installEventFilter(this);
}

InputBlock::~InputBlock() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
    // window_ becomes null when the window is destroyed; from then on everything passes.
    if (!window_ || !watched->isWidgetType() || !isUserInput(event->type()))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != window_ && widget->window() != window_)
        return false;
    // A close event starts out accepted, so swallowing it without ignore() would still let the
    // window close.
    if (event->type() == QEvent::Close)
        event->ignore();
    ++blocked_;
    return true;
}

BatchedListLayout::BatchedListLayout(QListView* list)
    : list_(list), mode_(list ? list->layoutMode() : QListView::SinglePass) {
    if (list_)
        list_->setLayoutMode(QListView::Batched);
}

BatchedListLayout::~BatchedListLayout() {
    if (!list_)
        return;
    // The mode goes back first, so that doItemsLayout() places the whole list in one pass and
    // scrollTo() finds final positions.
    list_->setLayoutMode(static_cast<QListView::LayoutMode>(mode_));
    list_->doItemsLayout();
    if (list_->currentIndex().isValid())
        list_->scrollTo(list_->currentIndex());
}

void EventPump::operator()() {
    const double now = clock_.seconds();
    if (pumped_ && now - last_ < interval_)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    pumped_ = true;
    // The clock is read again after the events, so the interval counts from the end of a repaint.
    // A pump from 1.00 to 1.03 s with an interval of 0.04 allows the next at about 1.07, which
    // leaves the work its share of time.
    last_ = clock_.seconds();
}

void takeEventsUntil(const Clock& clock, double deadline, const std::function<bool()>& done) {
    // A nested event loop that wakes at least every 10 ms to ask: the windows stay alive and
    // no core spins.
    constexpr int PollMs = 10;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setSingleShot(true);
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (!done() && !Program::ended()) {
        const double left = deadline - clock.seconds();
        if (left <= 0)
            break;
        // Clamped before the cast, since NoDeadline makes this infinite, which no int can hold.
        // With 0.0004 s left, 0.4 ms becomes 1 ms; a timer of 0 would spin.
        tick.start(static_cast<int>(std::clamp(left * 1000.0, 1.0, double(PollMs))));
        loop.exec();
    }
}

Run::Run(Clock& clock, bool& underWay, QWidget* blockInputOf)
    : clock_(clock), underWay_(underWay), block_(blockInputOf), pump_(clock) {
    underWay_ = true;
}

// Endings run while input is still blocked, as block_ is destroyed after this body. They must not
// throw: an exception leaving a destructor ends the program.
Run::~Run() {
    for (auto ending = endings_.rbegin(); ending != endings_.rend(); ++ending)
        (*ending)();
    underWay_ = false;
}

void Run::setForRun(bool& flag, bool value) {
    guard(flag, value, flag);
}

void Run::setThenClear(bool& flag) {
    guard(flag, true, false);
}

// `after` is a copy taken before the flag changes. Setting a false flag twice with setForRun()
// records false, then true; undoing in reverse ends at false again. The flag itself is held by
// reference and must outlive the run.
void Run::guard(bool& flag, bool value, bool after) {
    flag = value;
    endings_.push_back([&flag, after] { flag = after; });
}

void Run::atEnd(std::function<void()> action) {
    endings_.push_back(std::move(action));
}

bool Run::stopped() const {
    return Program::ended() || (stop_ && *stop_);
}

bool Run::pump() {
    if (!stopped())
        pump_();
    return !stopped();
}

bool Run::pumpNow() {
    if (!stopped())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !stopped();
}

bool Run::wait(double seconds) {
    if (!stopped())
        Wait(clock_, seconds, stop_ ? *stop_ : NeverStopped);
    return !stopped();
}

bool Run::waitUntil(const std::function<bool()>& done) {
    takeEventsUntil(clock_, NoDeadline, [&] { return stopped() || done(); });
    return !stopped();
}

} // namespace ld::ui
