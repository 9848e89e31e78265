#include "platform/ui/CommandButton.h"

#include "platform/ui/EventBridge.h"

#include <QPushButton>

namespace ld::ui {

CommandButton::CommandButton(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new QPushButton(parent)) {
    auto* b = static_cast<QPushButton*>(widget_);
    bridge_->dblClicks = false; // the platform's control has no DblClick
    // Never a dialog's auto-default: Enter is handled by the form's own rules.
    b->setAutoDefault(false);
    b->setDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] { raiseClick(); });
}

void CommandButton::setCaption(const QString& text) {
    caption_ = text;
    static_cast<QPushButton*>(widget_)->setText(text);
}

void CommandButton::click() {
    if (enabled())
        raiseClick();
}

void CommandButton::applyDesign(const ControlSpec& spec) {
    setCaption(spec.Caption);
}

} // namespace ld::ui
