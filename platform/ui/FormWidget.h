#pragma once
// The top-level widget of a form (the forms' own, not for windows): hands its window events to
// the form.

#include "platform/Program.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EventBridge.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/ScreenInfo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QShowEvent>
#include <QWidget>

namespace ld::ui {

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
        if (form_)
            form_->takeFrameFromWindowManager();
    }
    bool event(QEvent* e) override {
        // A window whose native window is made again (a browser view that needs another kind of
        // surface) tells the window manager its buttons again: the new one has none of them.
        if (e->type() == QEvent::WinIdChange && form_ && isVisible())
            form_->widgetShowing();
        return QWidget::event(e);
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

} // namespace ld::ui
