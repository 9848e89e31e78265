#pragma once
// Line from (X1, Y1) to (X2, Y2), twips relative to the container. BorderStyle 1 solid,
// 2 dash, 3 dot. It takes no mouse input. left/top/width/height give its bounding box.

#include "platform/ui/Control.h"

namespace ld::ui {

class Line : public Control {
public:
    Line(const ControlSpec& spec, QWidget* parent);

    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    void setX1(double twips);
    void setY1(double twips);
    void setX2(double twips);
    void setY2(double twips);
    void setEnds(double x1, double y1, double x2, double y2);

    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);

protected:
    void applyDesign(const ControlSpec& spec) override;
    void geometryChanged() override;

private:
    friend class LineWidget;
    void place();
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderStyle_ = 1;
    int borderWidth_ = 1;
    QColor borderColor_;
};

} // namespace ld::ui
