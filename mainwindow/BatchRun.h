#pragma once
// What the two runs that pump events while they work ("Move Selected" and the numbering run's
// "Start") share: keeping the user's hands off the main window while they run, putting back
// what they set however they end, and the progress display they show.

#include <QListView>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ld {

class Clock;
class MainWindow;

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

// While it lives, the user's mouse buttons, keys, wheel, drops, context menus and the close
// box reach no widget of one window: a run that pumps events can repaint and move its
// progress bar, but its photo list, destination and options cannot change under it, and it
// cannot be started a second time. Message boxes and other windows are left alone.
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

// Marks a run as under way for its whole life and blocks the window's input meanwhile.
// Whoever holds `underWay` set refuses to start a second run.
class RunUnderWay {
public:
    RunUnderWay(MainWindow& window, bool& underWay);
    ~RunUnderWay();
    RunUnderWay(const RunUnderWay&) = delete;
    RunUnderWay& operator=(const RunUnderWay&) = delete;

private:
    bool& underWay_;
    InputBlock block_;
};

// For the length of a run the photo list lays its entries out in batches: after each removal
// Qt lays the whole list out again at the next look at an entry's place, which would make a
// run over a long list cost time that grows with the list's length for every photo. At the
// end the list is laid out whole again and its highlighted entry brought into view.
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

// How both runs begin: the picture, its size message and the date caption hidden; the
// progress caption ("Bulk Copy in Progress" or "Bulk Move in Progress" by the keep option)
// shown 50 twips above the bar, the bar from 0 to MetricsSelectedCount at 0.
void showRunProgress(MainWindow& window);

// The progress caption and bar hidden, the date caption shown again.
void hideRunProgress(MainWindow& window);

// Lets the window repaint and take the events that are due (input stays blocked), at the
// first call and then once the clock says a frame's time has passed: a repaint costs far more
// than one photo's turn, so painting after every photo would make a long run many times
// slower without showing the user anything more.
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

} // namespace ld
