/*
 * Passes a horizontal QSlider's activity on as two events. Its valueChanged signal raises Change,
 * whether the user or the code moved it, and the left button's release raises Click through the
 * callback given to SliderWidget. A drag can thus raise Change many times and Click once.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/EventBridge.h"

#include <QMouseEvent>
#include <QSlider>

namespace ld::ui {

namespace {
// Click on the left button's release, also after a click in the track (where Qt's
// sliderReleased stays silent).
class SliderWidget : public QSlider {
public:
    SliderWidget(std::function<void()> released, QWidget* parent)
        : QSlider(Qt::Horizontal, parent), released_(std::move(released)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt handles the release first, so the slider is no longer held down when Click is raised.
        QSlider::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && released_)
            released_();
    }

private:
    std::function<void()> released_;
};
} // namespace

Slider::Slider(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new SliderWidget([this] { raiseClick(); }, parent)) {
    auto* s = static_cast<QSlider*>(widget_);
    s->setTickPosition(QSlider::TicksBelow);
    bridge_->dblClicks = false;
    QObject::connect(s, &QSlider::valueChanged, s, [this] { raise(Change); });
}

int Slider::value() const {
    return static_cast<QSlider*>(widget_)->value();
}

// Qt limits the value to the range and signals nothing if it stays the same, so Change is not
// raised then.
void Slider::setValue(int value) {
    static_cast<QSlider*>(widget_)->setValue(value);
}

int Slider::min() const {
    return static_cast<QSlider*>(widget_)->minimum();
}

int Slider::max() const {
    return static_cast<QSlider*>(widget_)->maximum();
}

// Raising the minimum above the current value moves the value too: at 3, setMin(5) gives 5 and
// raises Change. setMax() does the same from above.
void Slider::setMin(int value) {
    static_cast<QSlider*>(widget_)->setMinimum(value);
}

void Slider::setMax(int value) {
    static_cast<QSlider*>(widget_)->setMaximum(value);
}

void Slider::setSmallChange(int step) {
    static_cast<QSlider*>(widget_)->setSingleStep(step);
}

void Slider::setLargeChange(int step) {
    static_cast<QSlider*>(widget_)->setPageStep(step);
}

void Slider::applyDesign(const ControlSpec& spec) {
    auto* s = static_cast<QSlider*>(widget_);
    // The range must come before the value. Under Qt's default range of 0 to 99, a value of 150
    // would be cut to 99 even if the design allows 200.
    s->setRange(spec.Min, spec.Max);
    s->setSingleStep(spec.SmallChange);
    s->setPageStep(spec.LargeChange);
    s->setTickInterval(spec.TickFrequency);
    s->setValue(spec.Value);
}

} // namespace ld::ui
