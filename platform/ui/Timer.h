#pragma once
// Timer: raises Tick every Interval milliseconds while enabled (Interval 0 never ticks).
// It has no widget. Ticks stop after the program ended.

#include "platform/ui/Control.h"

class QTimer;

namespace ld::ui {

class Timer : public Control {
public:
    Timer(const ControlSpec& spec, QWidget* parent);
    ~Timer() override;

    int interval() const { return interval_; }
    void setInterval(int ms);
    void setEnabled(bool on) override;

    std::function<void()> Tick;

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    void restart();
    QTimer* timer_;
    int interval_ = 0;
};

} // namespace ld::ui
