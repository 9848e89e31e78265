#pragma once
// Runs that pump events while they work (the bulk and numbering runs, a slide show, a page
// of thumbnails loading, a timed wait) and the guard flags that tell handlers to keep still.
// A run keeps the user from starting it a second time or changing what it works on, and puts
// back everything it set however it ends: normally, by an exception, or because the program
// ended meanwhile (Program::end()), after which it only unwinds.
//
//     ui::Run run(*ctx.services.clock, runUnderWay_, widget()); // input to the window blocked
//     run.setThenClear(state.BatchRunning);
//     run.atEnd([this] { hideProgress(); });
//     for (...) {
//         if (!run.pump()) // repaints once a frame; false once stopped or the program ended
//             break;
//         ...
//     }

#include <QObject>
#include <QPointer>
#include <functional>
#include <limits>
#include <vector>

class QListView;
class QWidget;

namespace ld {
class Clock;
}

namespace ld::ui {

// Runs an action when the scope ends, also when it ends by an exception.
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> action) : action_(std::move(action)) {}
    ~ScopeExit() {
        if (action_)
            action_();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> action_;
};

// A guard flag (SuppressEvents, TextBusy, BatchRunning...) set for one scope, in one of two
// forms:
//  - setForScope: the end puts back the value the flag had, for a change that may happen
//    while a caller already holds the flag;
//  - setThenClear: the end clears it, as the program's own procedures do ("set ... clear").
//     const auto quiet = ui::GuardFlag::setForScope(state.SuppressEvents);
class GuardFlag {
public:
    [[nodiscard]] static GuardFlag setForScope(bool& flag, bool value = true) {
        return GuardFlag(flag, value, flag);
    }
    [[nodiscard]] static GuardFlag setThenClear(bool& flag) { return GuardFlag(flag, true, false); }
    ~GuardFlag() { flag_ = after_; }
    GuardFlag(const GuardFlag&) = delete;
    GuardFlag& operator=(const GuardFlag&) = delete;

private:
    GuardFlag(bool& flag, bool value, bool after) : flag_(flag), after_(after) { flag_ = value; }
    bool& flag_;
    bool after_;
};

// While it lives, the user's mouse buttons, keys, wheel, drops, context menus and the close
// box reach no widget of one window: a run that pumps events can repaint and move its
// progress bar, but what it works on cannot change under it, and it cannot be started a
// second time. Message boxes and other windows are left alone.
class InputBlock : public QObject {
public:
    explicit InputBlock(QWidget* window);
    ~InputBlock() override;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

    // Input events kept from the window so far.
    int blocked() const { return blocked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    int blocked_ = 0;
};

// For the length of a run a list lays its entries out in batches: after each removal Qt lays
// the whole list out again at the next look at an entry's place, which would make a run over
// a long list cost time that grows with the list's length for every entry. At the end the
// list is laid out whole again and its highlighted entry brought into view.
class BatchedListLayout {
public:
    explicit BatchedListLayout(QListView* list);
    ~BatchedListLayout();
    BatchedListLayout(const BatchedListLayout&) = delete;
    BatchedListLayout& operator=(const BatchedListLayout&) = delete;

private:
    QPointer<QListView> list_;
    int mode_;
};

// Lets the windows repaint and take the events that are due, at the first call and then once
// the clock says a frame's time has passed: a repaint costs far more than one photo's turn,
// so painting after every photo would make a long run many times slower without showing the
// user anything more.
class EventPump {
public:
    explicit EventPump(const Clock& clock, double intervalSeconds = 0.04)
        : clock_(clock), interval_(intervalSeconds) {}
    void operator()();

private:
    const Clock& clock_;
    double interval_;
    double last_ = 0;
    bool pumped_ = false;
};

// Takes events as they come, sleeping while none is due (no core spins), until done() says
// so, the program has ended, or the clock reaches `deadline` (seconds on that clock). done()
// is asked after each batch of events and at least every 10 ms. Wait is made of it.
inline constexpr double NoDeadline = std::numeric_limits<double>::infinity();
void takeEventsUntil(const Clock& clock, double deadline, const std::function<bool()>& done);

// A run that pumps events. While it lives `underWay` is set (whoever finds it set refuses to
// start a second run) and, when a window is given, the user's input to that window is
// blocked. Its guard flags and closing steps are undone when it ends, the last first, and
// then `underWay` is cleared and the window takes input again.
class Run {
public:
    Run(Clock& clock, bool& underWay, QWidget* blockInputOf = nullptr);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Guard flags for the run's length (GuardFlag's two forms) and closing steps.
    void setForRun(bool& flag, bool value = true);
    void setThenClear(bool& flag);
    void atEnd(std::function<void()> action);

    // The run stops once this flag is set (a stop button, AbortWait); it always stops when
    // the program ends.
    void stopWhen(const bool& flag) { stop_ = &flag; }
    bool stopped() const;

    // Lets the windows repaint and take due events, once a frame (EventPump). False when the
    // run should stop.
    bool pump();
    // Takes every due event now.
    bool pumpNow();
    // Waits on the run's clock (Wait), taking events; ends at once when the run is stopped.
    bool wait(double seconds);
    // Takes events until done() says so (work finished elsewhere: a decoded thumbnail has
    // arrived) or the run is stopped.
    bool waitUntil(const std::function<bool()>& done);

private:
    void guard(bool& flag, bool value, bool after);

    Clock& clock_;
    bool& underWay_;
    InputBlock block_;
    EventPump pump_;
    const bool* stop_ = nullptr;
    std::vector<std::function<void()>> endings_;
};

} // namespace ld::ui
