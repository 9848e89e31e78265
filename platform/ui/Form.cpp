// A window's life (load, show, hide, unload) and its own properties (caption, colour, pointer).
// Its top-level widget is FormWidget.h; its frame, places and docking are in FormGeometry.cpp;
// its controls in FormBuild.cpp.
#include "platform/ui/Form.h"

#include "platform/Program.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/FormWidget.h"
#include "platform/ui/OptionButton.h"

#include <QGuiApplication>
#include <QWidget>

namespace ld::ui {

namespace {
// Brings a window to the front where the platform can (offscreen cannot).
void raiseWindow(QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        w->raise();
}
} // namespace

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
    // The flags first: the frame the window manager gives depends on them.
    applyWindowFlags();
    resetGeometryToDesign();
    mousePointer_ = Pointer::Default;
    widget_->unsetCursor();
    setBackColor(spec_.BackColor);
    if (widget_->windowState() != Qt::WindowNoState)
        widget_->setWindowState(Qt::WindowNoState);
    applyGeometry();
    for (Control* c : order_)
        c->resetToDesign();
    dockControls();
    tabOrder();
}

// ---- window properties ----

void Form::setCaption(const QString& text) {
    caption_ = text;
    widget_->setWindowTitle(text);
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
