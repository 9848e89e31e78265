#pragma once
// Check box. Value 0 unticked, 1 ticked, 2 greyed. Click is raised whenever the value
// changes, by the user or by setValue(); setting the value it already has raises nothing.
// Drawn as the platform's (see ChoiceLook.h).

#include "platform/ui/Control.h"

namespace ld::ui {

class CheckBox : public Control {
public:
    CheckBox(const ControlSpec& spec, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    int value() const;
    void setValue(int value);
    bool checked() const { return value() == 1; }

protected:
    void applyDesign(const ControlSpec& spec) override;
    void fontChanged() override { fitCaption(); }
    void geometryChanged() override { fitCaption(); }

private:
    void fitCaption();
    QString caption_;
};

} // namespace ld::ui
