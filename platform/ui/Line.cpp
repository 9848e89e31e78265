/*
 * Draws a straight line between two ends kept in twips, on a child widget of its own. Each setter
 * of an end stores it and passes the bounding box to Control::move through place().
 * geometryChanged() then works from the stored ends, not from that box, because the box no longer
 * tells which diagonal the line runs along. It leaves the ends in widget pixels for paintEvent().
 */
#include "platform/ui/Line.h"

#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/ScreenInfo.h"

#include <QPainter>
#include <QWidget>

namespace ld::ui {

class LineWidget : public QWidget {
public:
    LineWidget(Line* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    QPoint a, b; // ends in this widget's pixels

protected:
    void paintEvent(QPaintEvent*) override {
        const Line& l = *owner_;
        QPainter p(this);
        QPen pen(l.borderColor_.isValid() ? l.borderColor_ : QColor(Qt::black));
        pen.setWidth(std::max(1, l.borderWidth_));
        // Style 0 draws nothing; values other than 0, 2 and 3 come out solid.
        pen.setStyle(l.borderStyle_ == 2   ? Qt::DashLine
                     : l.borderStyle_ == 3 ? Qt::DotLine
                     : l.borderStyle_ == 0 ? Qt::NoPen
                                           : Qt::SolidLine);
        p.setPen(pen);
        p.drawLine(a, b);
    }

private:
    Line* owner_;
};

Line::Line(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new LineWidget(this, parent)) {}

void Line::place() {
    const double l = std::min(x1_, x2_);
    const double t = std::min(y1_, y2_);
    // The bounding box in twips; the widget gets a margin for the pen.
    Control::move(l, t, std::abs(x2_ - x1_), std::abs(y2_ - y1_));
}

void Line::setX1(double twips) {
    x1_ = twips;
    place();
}

void Line::setY1(double twips) {
    y1_ = twips;
    place();
}

void Line::setX2(double twips) {
    x2_ = twips;
    place();
}

void Line::setY2(double twips) {
    y2_ = twips;
    place();
}

// Stores all four before placing, so no box is computed from a mix of old and new ends.
void Line::setEnds(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    place();
}

void Line::geometryChanged() {
    auto* w = static_cast<LineWidget*>(widget_);
    const Twips t = form() ? form()->manager().screen().twips() : Twips();
    const QPoint a(t.xToPixels(x1_), t.yToPixels(y1_));
    const QPoint b(t.xToPixels(x2_), t.yToPixels(y2_));
    const int m = std::max(1, borderWidth_);
    // The margin keeps a thick pen from being clipped and gives a level line some height: ends
    // (10,20) and (40,20) with width 1 give a box at (9,19), 33 by 3, and a = (1,1), b = (31,1).
    const QRect box = QRect(a, b).normalized().adjusted(-m, -m, m, m);
    w->setGeometry(box);
    w->a = a - box.topLeft();
    w->b = b - box.topLeft();
    w->update();
}

void Line::setBorderStyle(int style) {
    borderStyle_ = style;
    widget_->update();
}

void Line::setBorderWidth(int pixels) {
    borderWidth_ = pixels;
    // The margin depends on the width, so a repaint alone would not do.
    geometryChanged();
}

void Line::setBorderColor(const QColor& color) {
    borderColor_ = color;
    widget_->update();
}

void Line::applyDesign(const ControlSpec& spec) {
    borderStyle_ = spec.BorderStyle < 0 ? 1 : spec.BorderStyle;
    borderWidth_ = spec.BorderWidth;
    borderColor_ = spec.BorderColor;
    x1_ = spec.Left;
    y1_ = spec.Top;
    // For a line the design's Width and Height hold the second end, not a size: Left 300 and Width
    // 100 give a box from 100, 200 wide.
    x2_ = spec.Width;
    y2_ = spec.Height;
    place();
}

} // namespace ld::ui
