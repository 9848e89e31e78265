/*
 * Wraps a radio button whose exclusion is done by OptionGroup instead of Qt. A click or
 * setValue(true) ends in the widget's toggled signal, which calls userTurnedOn(); that either
 * hands over to the group's turnOn() or, without a group, raises Click directly. Button and group
 * hold plain pointers to one another, so a group has to outlive the buttons still in it.
 */
#include "platform/ui/OptionButton.h"

#include "platform/ui/ChoiceLook.h"

#include <QRadioButton>
#include <algorithm>

namespace ld::ui {

namespace {
// A click on a button that is on leaves it on; the group does the exclusion itself, so a
// group may also have no button on.
class RadioWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {
        if (!isChecked())
            setChecked(true);
    }
};
} // namespace

OptionButton::OptionButton(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new RadioWidget(parent)) {
    auto* b = static_cast<QRadioButton*>(widget_);
    b->setStyle(choiceStyle());
    // Qt's own exclusion would refuse to uncheck the button that is on, so setValue(false) would
    // have no effect.
    b->setAutoExclusive(false);
    QObject::connect(b, &QRadioButton::toggled, b, [this](bool on) {
        if (on)
            userTurnedOn();
    });
}

OptionButton::~OptionButton() {
    if (group_)
        group_->remove(this);
}

void OptionButton::setCaption(const QString& text) {
    caption_ = text;
    static_cast<QRadioButton*>(widget_)->setText(text);
    fitCaption();
}

void OptionButton::fitCaption() {
    fitChoiceFont(static_cast<QRadioButton*>(widget_), qtFont());
}

bool OptionButton::value() const {
    return static_cast<QRadioButton*>(widget_)->isChecked();
}

void OptionButton::setValue(bool on) {
    static_cast<QRadioButton*>(widget_)->setChecked(on);
}

void OptionButton::userTurnedOn() {
    if (group_)
        group_->turnOn(this, true);
    else
        raiseClick();
}

void OptionButton::applyDesign(const ControlSpec& spec) {
    setCaption(spec.Caption);
    auto* b = static_cast<QRadioButton*>(widget_);
    if (spec.Value != 0) {
        setValue(true);
    } else {
        // blockSignals returns the former state, and putting that back keeps a block that a caller
        // had already set.
        const bool blocked = b->blockSignals(true);
        b->setChecked(false);
        b->blockSignals(blocked);
    }
}

void OptionGroup::add(OptionButton* button) {
    buttons_.push_back(button);
    button->group_ = this;
}

// Harmless for a button that is not in the list: erase then gets an empty range.
void OptionGroup::remove(OptionButton* button) {
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
    button->group_ = nullptr;
}

// add() switches nothing off, so if two buttons are on, the one added first is returned.
OptionButton* OptionGroup::selected() const {
    for (OptionButton* b : buttons_)
        if (b->value())
            return b;
    return nullptr;
}

void OptionGroup::turnOn(OptionButton* button, bool raiseClick) {
    // The others go off quietly: only the button turned on raises Click.
    for (OptionButton* b : buttons_) {
        if (b == button)
            continue;
        auto* w = static_cast<QRadioButton*>(b->widget());
        if (w->isChecked()) {
            const bool blocked = w->blockSignals(true);
            w->setChecked(false);
            w->blockSignals(blocked);
        }
    }
    // Click comes last, so its handler already finds the other buttons off.
    if (raiseClick)
        button->raiseClick();
}

} // namespace ld::ui
