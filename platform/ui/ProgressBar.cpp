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

void ProgressBar::setValue(int value) {
    auto* p = static_cast<QProgressBar*>(widget_);
    p->setValue(std::clamp(value, p->minimum(), p->maximum()));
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
