/*
 * Wraps a QCheckBox as a control whose 0, 1 or 2 is read back from Qt's own check state, so no
 * second copy can drift; the caption is refitted when its text, the font or the geometry changes.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/ChoiceLook.h"

#include "platform/ui/EventBridge.h"

#include <QCheckBox>

namespace ld::ui {

CheckBox::CheckBox(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new QCheckBox(parent)) {
    auto* b = static_cast<QCheckBox*>(widget_);
    b->setStyle(choiceStyle());
    bridge_->dblClicks = false; // the platform's control has no DblClick
    // Every change of the value, by the user or by code, is one Click; no change, no Click.
    QObject::connect(b, &QCheckBox::stateChanged, b, [this, b](int state) {
        // Three-state mode lasts no longer than the grey state. A user's click on a greyed box
        // ticks it, and with the mode now off the next click unticks it instead of cycling back to
        // grey.
        if (state != Qt::PartiallyChecked && b->isTristate())
            b->setTristate(false);
        raiseClick();
    });
}

void CheckBox::setCaption(const QString& text) {
    caption_ = text;
    static_cast<QCheckBox*>(widget_)->setText(text);
    // Comes after setText() because the fit measures the button's own text.
    fitCaption();
}

void CheckBox::fitCaption() {
    fitChoiceFont(static_cast<QCheckBox*>(widget_), qtFont());
}

int CheckBox::value() const {
    switch (static_cast<QCheckBox*>(widget_)->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setValue(int value) {
    auto* b = static_cast<QCheckBox*>(widget_);
    if (value == 2) {
        b->setTristate(true);
        b->setCheckState(Qt::PartiallyChecked);
    } else {
        b->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void CheckBox::applyDesign(const ControlSpec& spec) {
    setCaption(spec.Caption);
    setValue(spec.Value);
}

} // namespace ld::ui
