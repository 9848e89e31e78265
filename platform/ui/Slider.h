#pragma once
// Horizontal slider with Min, Max, Value. Click is raised when the left mouse button is
// released over it, also after a click in its track. Change is raised when the value changes
// (by the user or by setValue()).

#include "platform/ui/Control.h"

namespace ld::ui {

class Slider : public Control {
public:
    Slider(const ControlSpec& spec, QWidget* parent);

    int value() const;
    void setValue(int value);
    int min() const;
    int max() const;
    void setMin(int value);
    void setMax(int value);
    void setSmallChange(int step);
    void setLargeChange(int step);

    std::function<void()> Change;

protected:
    void applyDesign(const ControlSpec& spec) override;
};

} // namespace ld::ui
