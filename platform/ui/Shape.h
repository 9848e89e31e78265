#pragma once
// Rectangle shape: a frame drawn with BorderStyle 0 (no border) or 1 (solid), BorderWidth
// pixels in BorderColor, optionally filled. It takes no mouse input.

#include "platform/ui/Control.h"

namespace ld::ui {

class Shape : public Control {
public:
    Shape(const ControlSpec& spec, QWidget* parent);

    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);
    QColor fillColor() const { return fillColor_; }
    void setFillColor(const QColor& color); // invalid: not filled
    void setBackColor(const QColor& color) override;

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    friend class ShapeWidget;
    int borderStyle_ = 1;
    int borderWidth_ = 1;
    QColor borderColor_;
    QColor fillColor_;
};

} // namespace ld::ui
