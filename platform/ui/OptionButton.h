#pragma once
// Option buttons. The buttons of one container form one group (OptionGroup): turning one on
// turns the others off. Click is raised for the button turned on only (by the user or by
// setValue(true)); a button that is already on raises nothing. setValue(false) turns a button
// off without turning another on, so a group may have none on. Drawn as the platform's (see
// ChoiceLook.h).

#include "platform/ui/Control.h"

#include <vector>

namespace ld::ui {

class OptionGroup;

class OptionButton : public Control {
public:
    OptionButton(const ControlSpec& spec, QWidget* parent);
    ~OptionButton() override;

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    bool value() const;
    void setValue(bool on);

    OptionGroup* group() const { return group_; }

protected:
    void applyDesign(const ControlSpec& spec) override;
    void fontChanged() override { fitCaption(); }
    void geometryChanged() override { fitCaption(); }

private:
    void fitCaption();
    friend class OptionGroup;
    void userTurnedOn();
    QString caption_;
    OptionGroup* group_ = nullptr;
};

class OptionGroup {
public:
    void add(OptionButton* button);
    void remove(OptionButton* button);
    const std::vector<OptionButton*>& buttons() const { return buttons_; }
    OptionButton* selected() const; // the button that is on, or null

private:
    friend class OptionButton;
    void turnOn(OptionButton* button, bool raiseClick);
    std::vector<OptionButton*> buttons_;
};

} // namespace ld::ui
