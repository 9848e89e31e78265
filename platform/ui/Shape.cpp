/*
 * Draws a rectangle with an optional fill and border. Shape holds the colors and border settings,
 * its widget reads them back through owner_ at each paint, and the setters store a value and ask
 * for a repaint.
 */
#include "platform/ui/Shape.h"

#include <QPainter>
#include <QWidget>

namespace ld::ui {

class ShapeWidget : public QWidget {
public:
    ShapeWidget(Shape* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const Shape& s = *owner_;
        // A valid fill color wins over the back color, and it is painted even when the design says
        // Transparent.
        if (s.fillColor_.isValid())
            p.fillRect(rect(), s.fillColor_);
        else if (s.backColor().isValid() && !s.design().Transparent)
            p.fillRect(rect(), s.backColor());
        if (s.borderStyle_ == 0 || s.borderWidth_ <= 0)
            return;
        const int w = s.borderWidth_;
        QPen pen(s.borderColor_.isValid() ? s.borderColor_ : QColor(Qt::black));
        pen.setWidth(w);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The border lies inside the shape's rectangle.
        const qreal half = w / 2.0;
        // A pen paints half its width on either side of the line. For a width of 3 the line moves
        // in by 1.5, so the stroke covers pixels 0 to 2 instead of being cut off at the edge.
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    Shape* owner_;
};

Shape::Shape(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new ShapeWidget(this, parent)) {}

void Shape::setBorderStyle(int style) {
    borderStyle_ = style;
    widget_->update();
}

void Shape::setBorderWidth(int pixels) {
    borderWidth_ = pixels;
    widget_->update();
}

void Shape::setBorderColor(const QColor& color) {
    borderColor_ = color;
    widget_->update();
}

void Shape::setFillColor(const QColor& color) {
    fillColor_ = color;
    widget_->update();
}

void Shape::setBackColor(const QColor& color) {
    Control::setBackColor(color);
    // With auto fill on, Qt would paint the background before paintEvent, even for a Transparent
    // shape.
    widget_->setAutoFillBackground(false);
    widget_->update();
}

void Shape::applyDesign(const ControlSpec& spec) {
    // A negative style counts as solid: -1 gives 1, while 0 stays borderless.
    borderStyle_ = spec.BorderStyle < 0 ? 1 : spec.BorderStyle;
    borderWidth_ = spec.BorderWidth;
    borderColor_ = spec.BorderColor;
    fillColor_ = spec.FillColor;
    widget_->update();
}

} // namespace ld::ui
