#pragma once
// Command button. Click on a click with the mouse, Space, or Enter while it has the focus,
// and on click() from code. Two quick clicks are two Clicks (a button has no DblClick).

#include "platform/ui/Control.h"

namespace ld::ui {

class CommandButton : public Control {
public:
    CommandButton(const ControlSpec& spec, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    // Presses the button from code: raises Click when the button is enabled.
    void click();

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    QString caption_;
};

} // namespace ld::ui
