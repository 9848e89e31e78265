#include "platform/ui/ProgressBar.h"

#include <QProgressBar>

namespace ld::ui {

ProgressBar::ProgressBar(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new QProgressBar(parent)) {
    static_cast<QProgressBar*>(widget_)->setTextVisible(false);
}

int ProgressBar::value() const {
    return static_cast<QProgressBar*>(widget_)->value();
}

// Qt paints the bar there and then when its value moves a step; here it is painted with the
// rest of the window, so a run that moves it once per photo does not paint once per photo.
void ProgressBar::setValue(int value) {
    auto* p = static_cast<QProgressBar*>(widget_);
    const bool hold = p->updatesEnabled();
    if (hold)
        p->setUpdatesEnabled(false);
    p->setValue(std::clamp(value, p->minimum(), p->maximum()));
    if (hold)
        p->setUpdatesEnabled(true);
}

int ProgressBar::min() const {
    return static_cast<QProgressBar*>(widget_)->minimum();
}

int ProgressBar::max() const {
    return static_cast<QProgressBar*>(widget_)->maximum();
}

void ProgressBar::setMin(int value) {
    static_cast<QProgressBar*>(widget_)->setMinimum(value);
}

void ProgressBar::setMax(int value) {
    static_cast<QProgressBar*>(widget_)->setMaximum(value);
}

void ProgressBar::applyDesign(const ControlSpec& spec) {
    auto* p = static_cast<QProgressBar*>(widget_);
    p->setRange(spec.Min, spec.Max);
    p->setValue(std::clamp(spec.Value, spec.Min, spec.Max));
}

} // namespace ld::ui
