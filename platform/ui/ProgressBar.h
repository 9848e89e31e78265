#pragma once
// Progress bar with Min, Max, Value; no events.

#include "platform/ui/Control.h"

namespace ld::ui {

class ProgressBar : public Control {
public:
    ProgressBar(const ControlSpec& spec, QWidget* parent);

    int value() const;
    void setValue(int value); // kept within Min..Max
    int min() const;
    int max() const;
    void setMin(int value);
    void setMax(int value);

protected:
    void applyDesign(const ControlSpec& spec) override;
};

} // namespace ld::ui
