/*
 * Shows one of several stacked pages under a tab bar. Page i belongs to tab i, and applyDesign()
 * creates both. A change of tab, by the user or by setTab(), goes through the bar's currentChanged
 * signal, which switches the page and then raises Click. applyDesign() blocks that signal and
 * calls showPage() itself, so loading a design raises no Click.
 */
#include "platform/ui/TabControl.h"

#include <QPainter>
#include <QTabBar>
#include <QWidget>
#include <vector>

namespace ld::ui {

// The tab strip on top and one page per tab, each covering the whole control, so that the
// children's positions are relative to the control's own corner.
class TabControlWidget : public QWidget {
public:
    explicit TabControlWidget(QWidget* parent) : QWidget(parent), bar(new QTabBar(this)) {
        bar->setDrawBase(false);
        bar->setExpanding(false);
    }
    QTabBar* bar;
    std::vector<QWidget*> pages;

    void layoutPages() {
        const int h = bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), h);
        for (QWidget* p : pages)
            p->setGeometry(rect());
        // The pages also cover the strip's area, so the bar has to lie on top to be seen and
        // clicked.
        bar->raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int h = bar->sizeHint().height();
        p.setPen(palette().color(QPalette::Dark));
        // The frame starts on the strip's last pixel row. drawRect paints one pixel beyond the
        // given width and height, hence the -1: a 200 x 100 control with a strip of 24 gets lines
        // at x 0 and 199, y 23 and 99.
        p.drawRect(rect().adjusted(0, h - 1, -1, -1));
    }
};

TabControl::TabControl(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new TabControlWidget(parent)) {
    auto* w = static_cast<TabControlWidget*>(widget_);
    QObject::connect(w->bar, &QTabBar::currentChanged, w, [this](int page) {
        // The page is switched first, so a Click handler finds the new page showing.
        showPage(page);
        raiseClick();
    });
}

int TabControl::tabs() const {
    return static_cast<TabControlWidget*>(widget_)->bar->count();
}

int TabControl::tab() const {
    return static_cast<TabControlWidget*>(widget_)->bar->currentIndex();
}

void TabControl::setTab(int page) {
    auto* w = static_cast<TabControlWidget*>(widget_);
    // An index out of range is ignored, and choosing the current tab again raises no Click.
    if (page < 0 || page >= w->bar->count() || page == w->bar->currentIndex())
        return;
    w->bar->setCurrentIndex(page); // currentChanged raises Click
}

QString TabControl::tabCaption(int page) const {
    return static_cast<TabControlWidget*>(widget_)->bar->tabText(page);
}

void TabControl::setTabCaption(int page, const QString& text) {
    static_cast<TabControlWidget*>(widget_)->bar->setTabText(page, text);
}

void TabControl::showPage(int page) {
    auto* w = static_cast<TabControlWidget*>(widget_);
    for (size_t i = 0; i < w->pages.size(); ++i)
        w->pages[i]->setVisible(static_cast<int>(i) == page);
    w->bar->raise();
    // Order matters: lastPage_ still holds the page being left.
    previous_ = lastPage_;
    lastPage_ = page;
}

QWidget* TabControl::childHost(int tab) {
    auto* w = static_cast<TabControlWidget*>(widget_);
    // An unknown tab falls back to the first page; before any page exists, the control itself is
    // the host.
    if (tab < 0 || tab >= static_cast<int>(w->pages.size()))
        tab = 0;
    return w->pages.empty() ? widget_ : w->pages[tab];
}

void TabControl::geometryChanged() {
    static_cast<TabControlWidget*>(widget_)->layoutPages();
}

void TabControl::applyDesign(const ControlSpec& spec) {
    auto* w = static_cast<TabControlWidget*>(widget_);
    // Adding the first tab to an empty bar already makes it current and would signal.
    const bool blocked = w->bar->blockSignals(true);
    // At least one tab exists, with an empty caption if the list is empty. Tabs are added but not
    // removed here.
    const int wanted = std::max<int>(1, static_cast<int>(spec.List.size()));
    while (w->bar->count() < wanted)
        w->bar->addTab(QString());
    for (int i = 0; i < wanted; ++i)
        w->bar->setTabText(i, i < spec.List.size() ? spec.List.at(i) : QString());
    while (static_cast<int>(w->pages.size()) < wanted) {
        auto* page = new QWidget(w);
        w->pages.push_back(page);
    }
    // With three tabs, a Value of 5 selects index 2 and -1 selects index 0.
    const int first = std::clamp(spec.Value, 0, wanted - 1);
    w->bar->setCurrentIndex(first);
    w->bar->blockSignals(blocked);
    // Set before showPage() and followed by previous_, so that both start at the first page shown
    // and no earlier page is remembered.
    lastPage_ = first;
    showPage(first);
    previous_ = first;
    // New pages have no useful geometry until they are laid out here.
    w->layoutPages();
}

} // namespace ld::ui
