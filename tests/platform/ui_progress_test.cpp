// The progress bar: its value stays inside its range, and a new value reaches the screen with
// the rest of the window instead of being painted at once.
#include "ui_fixture.h"

#include <QEvent>
#include <QProgressBar>

namespace ld::test {
namespace {

using ui::Kind;
using ui::spec;

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(UiTest, ProgressBarValueStaysInItsRangeAndIsPaintedWithTheWindow) {
    ProbeForm form(forms, {spec(Kind::ProgressBar, "pb").at(120, 120, 3000, 300).range(0, 10)});
    form.showModeless();
    forms.settle();
    auto* bar = form.ctl<ui::ProgressBar>("pb");
    QWidget* widget = bar->widget();
    PaintCounter counter;
    widget->installEventFilter(&counter);

    const struct {
        int given, shown;
    } cases[] = {{5, 5}, {11, 10}, {-3, 0}, {10, 10}};
    for (const auto& c : cases) {
        counter.paints = 0;
        bar->setValue(c.given);
        EXPECT_EQ(bar->value(), c.shown) << c.given;
        EXPECT_EQ(counter.paints, 0) << "painted at once for " << c.given;
        EXPECT_TRUE(widget->updatesEnabled());
        forms.settle();
    }
    counter.paints = 0;
    bar->setValue(3);
    forms.settle();
    EXPECT_GT(counter.paints, 0);

    // Inside a window that holds its painting, the bar is left holding it too.
    form.widget()->setUpdatesEnabled(false);
    bar->setValue(7);
    EXPECT_EQ(bar->value(), 7);
    form.widget()->setUpdatesEnabled(true);
    EXPECT_TRUE(widget->updatesEnabled());
}

} // namespace
} // namespace ld::test
