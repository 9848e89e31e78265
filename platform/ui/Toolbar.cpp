/*
 * Lays out a row of tool buttons on a plain widget and reports presses by key. There is no
 * separate button list: the child widgets are the record, each with its key in the "key" property,
 * and buttonsOf() reads them back for every lookup. applyDesign() builds the row from the design.
 * A user's click and pressButton() both end in ButtonClick, unless events are muted.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/Form.h"

#include <QIcon>
#include <QToolButton>
#include <QWidget>

namespace ld::ui {

namespace {
// Direct children only, so a tool button nested inside another control on the bar is not taken for
// one of the bar's own.
QList<QToolButton*> buttonsOf(QWidget* bar) {
    return bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
}
} // namespace

Toolbar::Toolbar(const ControlSpec& spec, QWidget* parent) : Control(spec, new QWidget(parent)) {
    widget_->setAutoFillBackground(true);
}

int Toolbar::buttonCount() const {
    return static_cast<int>(buttonsOf(widget_).size());
}

QString Toolbar::buttonKey(int index) const {
    const auto b = buttonsOf(widget_);
    return index >= 0 && index < b.size() ? b.at(index)->property("key").toString() : QString();
}

void Toolbar::setButtonEnabled(const QString& key, bool on) {
    for (QToolButton* b : buttonsOf(widget_))
        if (b->property("key").toString() == key)
            b->setEnabled(on);
}

bool Toolbar::buttonEnabled(const QString& key) const {
    for (QToolButton* b : buttonsOf(widget_))
        if (b->property("key").toString() == key)
            return b->isEnabled();
    return false;
}

void Toolbar::setButtonIcon(const QString& key, const QIcon& icon) {
    for (QToolButton* b : buttonsOf(widget_))
        if (b->property("key").toString() == key) {
            b->setIcon(icon);
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        }
}

void Toolbar::pressButton(const QString& key) {
    for (QToolButton* b : buttonsOf(widget_))
        if (b->property("key").toString() == key && b->isEnabled()) {
            if (ButtonClick && !eventsMuted())
                ButtonClick(key);
            // One call raises at most one event, even when two buttons share the key.
            return;
        }
}

void Toolbar::geometryChanged() {
    if (form())
        form()->dockControls();
}

void Toolbar::applyDesign(const ControlSpec& spec) {
    // Old buttons go first, so applying a design again does not add a second row.
    for (QToolButton* b : buttonsOf(widget_))
        delete b;
    // The bar's height in pixels less 2 above and 2 below, but at least 16: a Height of 600 at 15
    // twips per pixel gives 40 - 4 = 36.
    const int h = std::max(16, static_cast<int>(spec.Height / twipsPerPixelY()) - 4);
    int x = 2;
    for (int i = 0; i < spec.List.size(); ++i) {
        const QString key = spec.List.at(i);
        auto* b = new QToolButton(widget_);
        b->setProperty("key", key);
        b->setText(i < spec.ListCaptions.size() ? spec.ListCaptions.at(i) : key);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        // Pressing a button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        // A button is at least as wide as it is high and grows with its caption. With h = 36 and a
        // hint of 50, the first covers 50 pixels from x = 2 and the next starts at 54.
        b->setGeometry(x, 2, std::max(h, b->sizeHint().width()), h);
        x += b->width() + 2;
        QObject::connect(b, &QToolButton::clicked, b, [this, key] {
            if (ButtonClick && !eventsMuted())
                ButtonClick(key);
        });
        b->show();
    }
}

} // namespace ld::ui
