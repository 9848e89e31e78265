#include "platform/ui/Form.h"

#include "platform/Program.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/EventBridge.h"
#include "platform/ui/FileList.h"
#include "platform/ui/FolderList.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScreenInfo.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WindowHints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMargins>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <iterator>
#include <map>

namespace ld::ui {

namespace {
// Brings a window to the front where the platform can (offscreen cannot).
void raiseWindow(QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        w->raise();
}

// The frame (borders and title bar, in pixels) a window of this border is assumed to get
// until a window manager has framed one: a window's Width and Height keep meaning the outer
// size.
QMargins frameAllowance(FormBorder border) {
    const auto frame = [](int side, int titleBar) {
        return QMargins(side, side + titleBar, side, side);
    };
    switch (border) {
    case FormBorder::None:
        return {};
    case FormBorder::Sizable:
        return frame(4, 20);
    case FormBorder::FixedToolWindow:
        return frame(3, 16);
    case FormBorder::SizableToolWindow:
        return frame(4, 16);
    default:
        return frame(3, 20);
    }
}

// The frames the window manager gave, by border: a window of a border seen before is sized
// right from its first showing.
std::map<FormBorder, QMargins>& framesTaken() {
    static std::map<FormBorder, QMargins> frames;
    return frames;
}

QMargins knownFrame(FormBorder border) {
    const auto& taken = framesTaken();
    const auto found = taken.find(border);
    return found != taken.end() ? found->second : frameAllowance(border);
}
} // namespace

// The top-level widget of a form: hands its window events to the form.
class FormWidget : public QWidget {
public:
    explicit FormWidget(Form* form) : QWidget(nullptr, Qt::Window), form_(form) {
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }
    void detach() { form_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override {
        // The close box never closes the widget by itself: the form decides.
        e->ignore();
        if (form_)
            form_->closeBoxPressed();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (form_)
            form_->widgetResized();
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (form_)
            form_->widgetMoved();
    }
    void showEvent(QShowEvent* e) override {
        // Sent before the native window is mapped: the window manager reads the hints then.
        QWidget::showEvent(e);
        if (form_)
            form_->widgetShowing();
    }
    void paintEvent(QPaintEvent* e) override {
        // The first paint comes once the window manager has framed the window.
        QWidget::paintEvent(e);
        if (form_) {
            form_->takeFrameFromWindowManager();
            form_->placeOnceFramed();
        }
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (form_ && e->type() == QEvent::WindowStateChange)
            form_->widgetStateChanged();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (live())
            forward(&Form::onMouseDown, EventBridge::buttonCode(e->button()), e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!live())
            return;
        forward(&Form::onMouseUp, EventBridge::buttonCode(e->button()), e);
        if (e->button() == Qt::LeftButton) {
            const bool swallow = swallowRelease_;
            swallowRelease_ = false;
            if (!swallow && live() && rect().contains(e->position().toPoint()))
                form_->onClick();
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        swallowRelease_ = true;
        if (live() && e->button() == Qt::LeftButton)
            form_->onDblClick();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (live())
            forward(&Form::onMouseMove, EventBridge::buttonsCode(e->buttons()), e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Keys no control took: Enter and Esc reach the default and cancel buttons only.
        if (form_) {
            const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
            CommandButton* b = enter                        ? form_->defaultButton()
                               : e->key() == Qt::Key_Escape ? form_->cancelButton()
                                                            : nullptr;
            if (b && b->enabled() && b->visible()) {
                b->click();
                return;
            }
        }
        QWidget::keyPressEvent(e);
    }

private:
    bool live() const { return form_ && form_->isLoaded() && !Program::ended(); }
    // Hands a mouse event to one of the form's mouse handlers, the position in twips.
    void forward(void (Form::*handler)(int, int, double, double), int buttons, QMouseEvent* e) {
        const ScreenInfo& s = form_->manager().screen();
        (form_->*handler)(buttons, EventBridge::shiftState(e->modifiers()),
                          e->position().x() * s.twipsPerPixelX(),
                          e->position().y() * s.twipsPerPixelY());
    }
    Form* form_;
    bool swallowRelease_ = false;
};

Form::Form(FormManager& manager, const FormSpec& spec)
    : manager_(manager), spec_(spec), widget_(new FormWidget(this)) {
    if (spec_.Font.Name.isEmpty())
        spec_.Font.Name = QStringLiteral("MS Sans Serif");
    if (spec_.Font.Size <= 0)
        spec_.Font.Size = 8.25;
    widget_->setObjectName(spec_.Name);
    manager_.add(this);
    resetToDesign();
}

Form::~Form() {
    manager_.remove(this);
    widget_->detach();
    // Children first, in reverse table order, so no container goes before its controls.
    while (!owned_.empty())
        owned_.pop_back();
    groups_.clear();
    delete widget_;
}

QWidget* Form::widget() const {
    return widget_;
}

bool Form::isVisible() const {
    return widget_->isVisible();
}

// ---- lifecycle ----

void Form::load() {
    if (loaded_ || Program::ended())
        return;
    resetToDesign();
    loaded_ = true;
    everLoaded_ = true;
    onLoad();
}

void Form::showModeless() {
    if (Program::ended())
        return;
    load();
    if (!loaded_ || Program::ended())
        return;
    if (!placed_)
        applyGeometry();
    placed_ = true;
    widget_->show();
    raiseWindow(widget_);
    manager_.shown(this);
}

void Form::showModal() {
    if (Program::ended() || modalDepth_ > 0)
        return;
    load();
    if (!loaded_ || Program::ended())
        return;
    if (widget_->isVisible())
        widget_->hide();
    widget_->setWindowModality(Qt::ApplicationModal);
    if (!placed_)
        applyGeometry();
    placed_ = true;
    manager_.runModal(this);
    widget_->setWindowModality(Qt::NonModal);
}

void Form::hideForm() {
    if (!widget_->isVisible() && modalDepth_ == 0)
        return;
    widget_->hide();
    manager_.hidden(this);
}

void Form::unload() {
    if (!loaded_ || unloading_)
        return;
    unloading_ = true;
    widget_->hide();
    manager_.hidden(this);
    if (!Program::ended())
        onUnload();
    loaded_ = false;
    placed_ = false;
    unloading_ = false;
}

void Form::runActivate() {
    if (loaded_ && !Program::ended())
        onActivate();
}

void Form::closeBoxPressed() {
    if (!loaded_ || Program::ended() || !spec_.ControlBox)
        return;
    onCloseBox();
}

// ---- design ----

void Form::resetToDesign() {
    caption_ = spec_.Caption;
    widget_->setWindowTitle(caption_);
    left_ = spec_.Left;
    top_ = spec_.Top;
    frame_ = knownFrame(spec_.BorderStyle);
    width_ = spec_.Width + (spec_.SizeIsClient ? ncWidth() : 0.0);
    height_ = spec_.Height + (spec_.SizeIsClient ? ncHeight() : 0.0);
    mousePointer_ = Pointer::Default;
    widget_->unsetCursor();
    applyWindowFlags();
    setBackColor(spec_.BackColor);
    if (widget_->windowState() != Qt::WindowNoState)
        widget_->setWindowState(Qt::WindowNoState);
    applyGeometry();
    for (Control* c : order_)
        c->resetToDesign();
    dockControls();
    tabOrder();
}

void Form::applyWindowFlags() {
    Qt::WindowFlags f = Qt::Window;
    if (!spec_.ShowInTaskbar)
        f = Qt::Dialog;
    switch (spec_.BorderStyle) {
    case FormBorder::None:
        f |= Qt::FramelessWindowHint;
        break;
    default: {
        const TitleBar bar = titleBarOf(spec_);
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (bar.closeBox)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (bar.minimiseBox)
            f |= Qt::WindowMinimizeButtonHint;
        if (bar.maximiseBox)
            f |= Qt::WindowMaximizeButtonHint;
        break;
    }
    }
    if (widget_->windowFlags() != f) {
        const bool shown = widget_->isVisible();
        widget_->setWindowFlags(f);
        if (shown)
            widget_->show();
    }
}

double Form::ncWidth() const {
    return (frame_.left() + frame_.right()) * manager_.screen().twipsPerPixelX();
}

double Form::ncHeight() const {
    return (frame_.top() + frame_.bottom()) * manager_.screen().twipsPerPixelY();
}

void Form::takeFrameFromWindowManager() {
    if (spec_.BorderStyle == FormBorder::None || settingGeometry_ || !widget_->isVisible() ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QWindow* window = widget_->windowHandle();
    const QMargins frame = window ? window->frameMargins() : QMargins();
    if (frame.isNull())
        return; // not framed yet
    framesTaken()[spec_.BorderStyle] = frame;
    if (frame == frame_)
        return;
    // The outer size stays what the window asked for (its inside follows), except for a
    // window designed by its inside.
    if (spec_.SizeIsClient) {
        const double oldWidth = ncWidth();
        const double oldHeight = ncHeight();
        frame_ = frame;
        width_ += ncWidth() - oldWidth;
        height_ += ncHeight() - oldHeight;
    } else {
        frame_ = frame;
    }
    if (widget_->windowState() == Qt::WindowNoState)
        applyGeometry();
}

double Form::scaleWidth() const {
    return std::max(0.0, width_ - ncWidth());
}

double Form::scaleHeight() const {
    return std::max(0.0, height_ - ncHeight());
}

void Form::applyGeometry() {
    const Twips t = manager_.screen().twips();
    const int w = std::max(1, t.xToPixels(scaleWidth()));
    const int h = std::max(1, t.yToPixels(scaleHeight()));
    if (left_ < 0 || top_ < 0) {
        // Not placed by the window: centred on the screen.
        const ScreenInfo& s = manager_.screen();
        if (left_ < 0)
            left_ = std::max(0.0, (s.widthTwips() - width_) / 2);
        if (top_ < 0)
            top_ = std::max(0.0, (s.heightTwips() - height_) / 2);
    }
    settingGeometry_ = true;
    const bool fixed = spec_.BorderStyle != FormBorder::Sizable &&
                       spec_.BorderStyle != FormBorder::SizableToolWindow;
    if (fixed) {
        widget_->setFixedSize(w, h);
    } else {
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget_->resize(w, h);
    }
    widget_->move(t.xToPixels(left_), t.yToPixels(top_));
    settingGeometry_ = false;
    placePending_ = widget_->isVisible() && !framed();
    dockControls();
}

void Form::widgetResized() {
    // A size the program did not set (the user dragged a border): take it.
    const Twips t = manager_.screen().twips();
    if (!settingGeometry_ && widget_->windowState() == Qt::WindowNoState) {
        const QSize s = widget_->size();
        if (s.width() != std::max(1, t.xToPixels(scaleWidth())))
            width_ = t.xFromPixels(s.width()) + ncWidth();
        if (s.height() != std::max(1, t.yToPixels(scaleHeight())))
            height_ = t.yFromPixels(s.height()) + ncHeight();
    }
    dockControls();
    if (loaded_ && !Program::ended())
        onResize();
}

bool Form::framed() const {
    // Only a window manager on X11 adds a frame after the window is shown.
    if (spec_.BorderStyle == FormBorder::None ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const QWindow* window = widget_->windowHandle();
    return !window || !window->frameMargins().isNull();
}

void Form::placeOnceFramed() {
    // Moved while it was shown but not yet framed, a window lands with its client area at the
    // place instead of its frame: put the frame there once the window manager framed it.
    if (!placePending_ || settingGeometry_ || !framed())
        return;
    placePending_ = false;
    QWindow* window = widget_->windowHandle();
    if (!window || widget_->windowState() != Qt::WindowNoState)
        return;
    const Twips t = manager_.screen().twips();
    const QPoint wanted(t.xToPixels(left_), t.yToPixels(top_));
    if (window->framePosition() != wanted) {
        // Given as the client area's place: a frame place asked for here is not carried out.
        const QMargins m = window->frameMargins();
        window->setPosition(wanted + QPoint(m.left(), m.top()));
    }
}

void Form::widgetMoved() {
    takeFrameFromWindowManager();
    placeOnceFramed();
    // A place the program did not set (the user moved the window): take it.
    if (settingGeometry_ || placePending_ || widget_->windowState() != Qt::WindowNoState ||
        !widget_->isVisible())
        return;
    const Twips t = manager_.screen().twips();
    // The frame's place, asked of the window: the widget's own can still leave the frame out.
    const QWindow* window = widget_->windowHandle();
    const QPoint p = window ? window->framePosition() : widget_->pos();
    if (p.x() != t.xToPixels(left_))
        left_ = t.xFromPixels(p.x());
    if (p.y() != t.yToPixels(top_))
        top_ = t.yFromPixels(p.y());
}

void Form::widgetShowing() {
    if (spec_.BorderStyle == FormBorder::None)
        return;
    tellWindowManager(widget_, titleBarOf(spec_));
    if (framed() || widget_->windowState() != Qt::WindowNoState)
        return;
    // Placed before it was shown, a window not yet framed lands with its inside at the place:
    // put the inside where the frame the window manager gives will leave the frame at the
    // place, and set it right once framed should that frame differ.
    QWindow* window = widget_->windowHandle();
    if (!window)
        return;
    const Twips t = manager_.screen().twips();
    window->setPosition(QPoint(t.xToPixels(left_), t.yToPixels(top_)) +
                        QPoint(frame_.left(), frame_.top()));
    placePending_ = true;
}

void Form::widgetStateChanged() {
    // Some window managers draw every title-bar button whatever a window asks for: the user
    // cannot minimise or maximise a window without a minimise or maximise box through them.
    const Qt::WindowStates state = widget_->windowState();
    Qt::WindowStates refused;
    const TitleBar bar = titleBarOf(spec_);
    if (!bar.minimiseBox)
        refused |= Qt::WindowMinimized;
    if (!bar.maximiseBox)
        refused |= Qt::WindowMaximized;
    if (!settingState_ && (state & refused)) {
        widget_->setWindowState(state & ~refused);
        return;
    }
    if (loaded_ && !Program::ended())
        onResize();
}

void Form::dockControls() {
    // Moving a docked box calls back here: one pass at a time.
    if (docking_)
        return;
    docking_ = true;
    const Twips t = manager_.screen().twips();
    const double cw = t.xFromPixels(widget_->width());
    const double ch = t.yFromPixels(widget_->height());
    double top = 0;
    double bottom = ch;
    double left = 0;
    double right = cw;
    for (Control* c : order_) {
        if (c->container())
            continue;
        if (auto* bar = dynamic_cast<Toolbar*>(c)) {
            bar->move(0, top, cw, bar->height());
            top += bar->height();
            continue;
        }
        auto* box = dynamic_cast<PictureBox*>(c);
        if (!box)
            continue;
        switch (box->align()) {
        case Dock::Top:
            box->move(0, top, cw, box->height());
            top += box->height();
            break;
        case Dock::Bottom:
            box->move(0, bottom - box->height(), cw, box->height());
            bottom -= box->height();
            break;
        case Dock::Left:
            box->move(left, top, box->width(), bottom - top);
            left += box->width();
            break;
        case Dock::Right:
            box->move(right - box->width(), top, box->width(), bottom - top);
            right -= box->width();
            break;
        case Dock::None:
            break;
        }
    }
    docking_ = false;
}

// ---- controls ----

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

void Form::buildControls(const std::vector<ControlSpec>& table) {
    std::map<Control*, OptionGroup*> groupOf;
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
        QWidget* parent = container ? container->childHost(s.Tab) : widget_;
        Control* c = makeControl(s, parent);
        c->attach(this, container);
        order_.push_back(c);
        table_.push_back(s);
        if (auto* option = dynamic_cast<OptionButton*>(c)) {
            OptionGroup*& g = groupOf[container];
            if (!g) {
                groups_.push_back(std::make_unique<OptionGroup>());
                g = groups_.back().get();
            }
            g->add(option);
        }
        c->resetToDesign();
    }
    dockControls();
    tabOrder();
}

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

void Form::setBindingFailureHandler(BindingFailureHandler handler) {
    bindingFailureHandler() = std::move(handler);
}

void Form::bindingFailed(const QString& name, int index) const {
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
    std::sort(v.begin(), v.end(), [](Control* a, Control* b) { return a->index() < b->index(); });
    return v;
}

void Form::tabOrder() {
    std::vector<Control*> v;
    for (Control* c : order_)
        if (c->widget() && c->widget()->focusPolicy() != Qt::NoFocus)
            v.push_back(c);
    std::stable_sort(v.begin(), v.end(), [](Control* a, Control* b) {
        const int ia = a->tabIndex() < 0 ? INT_MAX : a->tabIndex();
        const int ib = b->tabIndex() < 0 ? INT_MAX : b->tabIndex();
        return ia < ib;
    });
    for (size_t i = 1; i < v.size(); ++i)
        QWidget::setTabOrder(v[i - 1]->widget(), v[i]->widget());
    // A label's access key focuses the control after it in the window's table.
    for (auto it = order_.begin(); it != order_.end(); ++it) {
        auto* label = dynamic_cast<Label*>(*it);
        if (!label || !label->hasAccessKey())
            continue;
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
            if (!best || best->widget()->isAncestorOf(w))
                best = c;
        }
    }
    return best;
}

// ---- window properties ----

void Form::setCaption(const QString& text) {
    caption_ = text;
    widget_->setWindowTitle(text);
}

void Form::setLeft(double twips) {
    left_ = twips;
    applyGeometry();
}

void Form::setTop(double twips) {
    top_ = twips;
    applyGeometry();
}

void Form::setWidth(double twips) {
    width_ = twips;
    applyGeometry();
}

void Form::setHeight(double twips) {
    height_ = twips;
    applyGeometry();
}

void Form::move(double left, double top) {
    left_ = left;
    top_ = top;
    applyGeometry();
}

void Form::move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
}

WindowState Form::windowState() const {
    const Qt::WindowStates s = widget_->windowState();
    if (s & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (s & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setWindowState(WindowState state) {
    // The program's own change is kept whatever buttons the window has.
    settingState_ = true;
    switch (state) {
    case WindowState::Normal:
        widget_->setWindowState(Qt::WindowNoState);
        break;
    case WindowState::Minimized:
        widget_->setWindowState(Qt::WindowMinimized);
        break;
    case WindowState::Maximized:
        widget_->setWindowState(Qt::WindowMaximized);
        break;
    }
    settingState_ = false;
}

void Form::setBackColor(const QColor& color) {
    backColor_ = color;
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, color.isValid() ? color : QPalette().color(QPalette::Window));
    widget_->setPalette(p);
    widget_->setAutoFillBackground(color.isValid());
}

void Form::setMousePointer(int code) {
    mousePointer_ = code;
    if (code == Pointer::Default) {
        widget_->unsetCursor();
        return;
    }
    widget_->setCursor(cursorShape(code));
}

} // namespace ld::ui
