#pragma once
// Toolbar docked to the top of the window: buttons, each with a key and a caption (List and
// ListCaptions of its spec), left to right. ButtonClick(key) when one is pressed. Other
// controls may sit on it (Container = the toolbar).

#include "platform/ui/Control.h"

class QIcon;

namespace ld::ui {

class Toolbar : public Control {
public:
    Toolbar(const ControlSpec& spec, QWidget* parent);

    int buttonCount() const;
    QString buttonKey(int index) const;
    void setButtonEnabled(const QString& key, bool on);
    bool buttonEnabled(const QString& key) const;
    void setButtonIcon(const QString& key, const QIcon& icon);
    void pressButton(const QString& key); // as the user would

    std::function<void(const QString& key)> ButtonClick;

protected:
    void applyDesign(const ControlSpec& spec) override;
    void geometryChanged() override;
};

} // namespace ld::ui
