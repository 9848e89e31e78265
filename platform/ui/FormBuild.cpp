// A window's controls: made from its table, bound to the window's members by name, looked up,
// and put in tab order.
#include "platform/ui/Form.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/FolderList.h"
#include "platform/ui/FormWidget.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <iterator>
#include <map>

namespace ld::ui {

// Turns a window's control table into live controls and finds them again afterwards. For each row,
// buildControls looks up the container, has makeControl create the control, attaches it and sets
// its design values; docking and tab order follow once, when the whole table stands. owned_ keeps
// the controls alive, while order_ holds plain pointers to them in table order. Lookup by name,
// tab order and the search for the focused control all walk order_, so a row can only name a
// container that was added before it.
Control* Form::makeControl(const ControlSpec& s, QWidget* parent) {
    std::unique_ptr<Control> c;
    switch (s.Type) {
    case Kind::Label:
        c = std::make_unique<Label>(s, parent);
        break;
    case Kind::CommandButton:
        c = std::make_unique<CommandButton>(s, parent);
        break;
    case Kind::CheckBox:
        c = std::make_unique<CheckBox>(s, parent);
        break;
    case Kind::OptionButton:
        c = std::make_unique<OptionButton>(s, parent);
        break;
    case Kind::TextBox:
        c = std::make_unique<TextBox>(s, parent);
        break;
    case Kind::ListBox:
        c = std::make_unique<ListBox>(s, parent);
        break;
    case Kind::ComboBox:
        c = std::make_unique<ComboBox>(s, parent);
        break;
    case Kind::Image:
        c = std::make_unique<Image>(s, parent);
        break;
    case Kind::Shape:
        c = std::make_unique<Shape>(s, parent);
        break;
    case Kind::Line:
        c = std::make_unique<Line>(s, parent);
        break;
    case Kind::Frame:
        c = std::make_unique<Frame>(s, parent);
        break;
    case Kind::PictureBox:
        c = std::make_unique<PictureBox>(s, parent);
        break;
    case Kind::Slider:
        c = std::make_unique<Slider>(s, parent);
        break;
    case Kind::ProgressBar:
        c = std::make_unique<ProgressBar>(s, parent);
        break;
    case Kind::DriveList:
        c = std::make_unique<DriveList>(s, parent);
        break;
    case Kind::FolderList:
        c = std::make_unique<FolderList>(s, parent);
        break;
    case Kind::FileList:
        c = std::make_unique<FileList>(s, parent);
        break;
    case Kind::TabControl:
        c = std::make_unique<TabControl>(s, parent);
        break;
    case Kind::Toolbar:
        c = std::make_unique<Toolbar>(s, parent);
        break;
    case Kind::Timer:
        c = std::make_unique<Timer>(s, parent);
        break;
    case Kind::ImageBox:
    case Kind::Custom:
        // The row brings its own maker for these kinds. A maker that is unset and one that returns
        // null both end in the plain PictureBox, so the caller can use the result unchecked.
        if (s.Make)
            c = s.Make(s, parent);
        if (!c) {
            qWarning("Control %s has no maker; a plain area stands in", qPrintable(s.Name));
            c = std::make_unique<PictureBox>(s, parent);
        }
        break;
    }
    Control* raw = c.get();
    owned_.push_back(std::move(c));
    return raw;
}

// Adds to what the window already holds: rows of a second table may name containers from the
// first, and their option buttons join the groups already there.
void Form::buildControls(const std::vector<ControlSpec>& table) {
    std::map<Control*, OptionGroup*> groupOf;
    // Groups are found by container, with null standing for the window itself. The map lives only
    // for this call, so it is filled again from the buttons of the existing groups.
    for (const auto& g : groups_)
        for (OptionButton* b : g->buttons())
            groupOf[b->container()] = g.get();
    for (const ControlSpec& s : table) {
        Control* container = nullptr;
        if (!s.Container.isEmpty()) {
            container = control(s.Container, s.ContainerIndex);
            if (!container)
                qWarning("Control %s: container %s is not defined before it", qPrintable(s.Name),
                         qPrintable(s.Container));
        }
        // A row whose container was not found lands directly on the window, and is attached with
        // no container.
        QWidget* parent = container ? container->childHost(s.Tab) : widget_;
        Control* c = makeControl(s, parent);
        c->attach(this, container);
        order_.push_back(c);
        table_.push_back(s);
        if (auto* option = dynamic_cast<OptionButton*>(c)) {
            // A reference into the map: the group made below is thereby stored for the next option
            // button of the same container. Two options in one frame and one on the window give
            // two groups.
            OptionGroup*& g = groupOf[container];
            if (!g) {
                groups_.push_back(std::make_unique<OptionGroup>());
                g = groups_.back().get();
            }
            g->add(option);
        }
        c->resetToDesign();
    }
    // Docking hands out the space left by earlier boxes, so it needs every row in order_.
    dockControls();
    tabOrder();
}

// The control must not be null, and its widget already has its parent: the container found here is
// only passed to attach. Docking and option grouping are not run.
Control* Form::addControl(std::unique_ptr<Control> c, const ControlSpec& spec) {
    Control* container =
        spec.Container.isEmpty() ? nullptr : control(spec.Container, spec.ContainerIndex);
    Control* raw = c.get();
    owned_.push_back(std::move(c));
    raw->attach(this, container);
    order_.push_back(raw);
    table_.push_back(spec);
    raw->resetToDesign();
    tabOrder();
    return raw;
}

namespace {
Form::BindingFailureHandler& bindingFailureHandler() {
    static Form::BindingFailureHandler handler;
    return handler;
}
} // namespace

// An empty handler brings back the warning and assertion.
void Form::setBindingFailureHandler(BindingFailureHandler handler) {
    bindingFailureHandler() = std::move(handler);
}

void Form::bindingFailed(const QString& name, int index) const {
    // Index 3 of "key" is reported as "key(3)", a negative index as "key" alone.
    const QString control = index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
    if (const BindingFailureHandler& handler = bindingFailureHandler()) {
        handler(formName(), control);
        return;
    }
    const QString text =
        QStringLiteral("%1: no control %2 of the kind bound").arg(formName(), control);
    qWarning("%s", qPrintable(text));
    Q_ASSERT_X(false, "Form::bind", qPrintable(text));
}

// The index must match exactly, so the default -1 does not find an element numbered 0 or above.
// Among duplicates the first in table order wins.
Control* Form::control(const QString& name, int index) const {
    for (Control* c : order_)
        if (c->index() == index && c->name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

std::vector<Control*> Form::controlArray(const QString& name) const {
    std::vector<Control*> v;
    for (Control* c : order_)
        if (c->index() >= 0 && c->name().compare(name, Qt::CaseInsensitive) == 0)
            v.push_back(c);
    // Positions are not indexes: elements 5, 1 and 2 come back as 1, 2, 5 at positions 0 to 2.
    std::sort(v.begin(), v.end(), [](Control* a, Control* b) { return a->index() < b->index(); });
    return v;
}

void Form::tabOrder() {
    std::vector<Control*> v;
    for (Control* c : order_)
        if (c->widget() && c->widget()->focusPolicy() != Qt::NoFocus)
            v.push_back(c);
    // Negative tab indexes go last, and ties keep table order: 2, -1, 0, -1 becomes 0, 2, then
    // both -1 as they stood.
    std::stable_sort(v.begin(), v.end(), [](Control* a, Control* b) {
        const int ia = a->tabIndex() < 0 ? INT_MAX : a->tabIndex();
        const int ib = b->tabIndex() < 0 ? INT_MAX : b->tabIndex();
        return ia < ib;
    });
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back.
    for (size_t i = 1; i < v.size(); ++i)
        QWidget::setTabOrder(v[i - 1]->widget(), v[i]->widget());
    // A label's access key focuses the control after it in the window's table.
    for (auto it = order_.begin(); it != order_.end(); ++it) {
        auto* label = dynamic_cast<Label*>(*it);
        if (!label || !label->hasAccessKey())
            continue;
        // Skips whatever cannot take focus, such as a second label in between; tab indexes play no
        // part.
        const auto next = std::find_if(std::next(it), order_.end(), [](Control* c) {
            return c->widget() && c->widget()->focusPolicy() != Qt::NoFocus;
        });
        label->setBuddy(next == order_.end() ? nullptr : (*next)->widget());
    }
}

Control* Form::activeControl() const {
    QWidget* f = QApplication::focusWidget();
    if (!f || (f != widget_ && !widget_->isAncestorOf(f)))
        return nullptr;
    Control* best = nullptr;
    for (Control* c : order_) {
        QWidget* w = c->widget();
        if (w && (w == f || w->isAncestorOf(f))) {
            // Containers of the focused widget match too, so a match gives way only to one nested
            // inside it: a frame yields to its text box.
            if (!best || best->widget()->isAncestorOf(w))
                best = c;
        }
    }
    return best;
}

} // namespace ld::ui
