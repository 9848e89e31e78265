/*
 * Sits as an event filter on a control's widget, and on child widgets given to watch(), and turns
 * Qt events into calls of the control's handlers. eventFilter() sorts events by type and hands
 * them to mouse(), key() or keyRelease(), while focus changes are raised on the spot. A result of
 * true keeps the event from the widget; false lets Qt handle it as usual. swallowRelease_ carries
 * a double click over to its release, and injecting_ marks a key event sent from here.
 */
#include "platform/ui/EventBridge.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ld::ui {

// The widget is the QObject parent, so the bridge is deleted along with it.
EventBridge::EventBridge(Control* control) : QObject(control->widget()), control_(control) {
    watch(control->widget());
}

void EventBridge::watch(QObject* object) {
    if (!object)
        return;
    object->installEventFilter(this);
    // Without tracking, Qt sends mouse moves only while a button is held.
    if (auto* w = qobject_cast<QWidget*>(object))
        w->setMouseTracking(true);
}

int EventBridge::shiftState(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= ShiftMask::Shift;
    if (m & Qt::ControlModifier)
        s |= ShiftMask::Ctrl;
    if (m & Qt::AltModifier)
        s |= ShiftMask::Alt;
    return s;
}

int EventBridge::buttonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return Button::Left;
    case Qt::RightButton:
        return Button::Right;
    case Qt::MiddleButton:
        return Button::Middle;
    default:
        return 0;
    }
}

// A move has no button of its own, so the codes of all held buttons are combined; a press or
// release reports one through buttonCode().
int EventBridge::buttonsCode(Qt::MouseButtons b) {
    int c = 0;
    if (b & Qt::LeftButton)
        c |= Button::Left;
    if (b & Qt::RightButton)
        c |= Button::Right;
    if (b & Qt::MiddleButton)
        c |= Button::Middle;
    return c;
}

int EventBridge::keyCode(const QKeyEvent* e) {
    const int k = e->key();
    switch (k) {
    case Qt::Key_Backspace:
        return Key::Back;
    // Qt reports Shift+Tab as Backtab; the handler tells the two apart by the shift state.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Return;
    case Qt::Key_Shift:
        return Key::Shift;
    case Qt::Key_Control:
        return Key::Control;
    case Qt::Key_Alt:
        return Key::Menu;
    case Qt::Key_Escape:
        return Key::Escape;
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_End:
        return Key::End;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Insert:
        return Key::Insert;
    case Qt::Key_Delete:
        return Key::Delete;
    default:
        break;
    }
    // Relies on the function keys being numbered in sequence on both sides: F5 becomes Key::F1 +
    // 4.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return Key::F1 + (k - Qt::Key_F1);
    // Qt gives letters as capitals whatever Shift is, so "a" and "A" both yield 65.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k;
    // Qt numbers its special keys far above 255, so those not listed above give 0, and neither
    // KeyDown nor KeyUp is raised for them.
    return k < 256 ? k : 0;
}

int EventBridge::keyAscii(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    // Zero means no KeyPress, so moving the focus by Tab types nothing.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    // Ctrl with a letter gives its control code: Ctrl+A is 1, Ctrl+Z is 26.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const char16_t c = t.at(0).unicode();
    // Control characters not already chosen above count as typing nothing.
    return c >= 32 ? c : 0;
}

bool EventBridge::eventFilter(QObject* watched, QEvent* event) {
    // After detach() the filter is still installed, so events can keep arriving without a control.
    if (!control_ || !control_->widget())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouse(watched, static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
        return key(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return keyRelease(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Switching windows or a message box is not a change of focus within the window.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // A watched child, such as a viewport, must not raise focus events of its own; a focus
        // proxy counts, as it takes the focus in the widget's place.
        if (watched != control_->widget() && watched != control_->widget()->focusProxy())
            return false;
        control_->raise(event->type() == QEvent::FocusIn ? control_->GotFocus
                                                         : control_->LostFocus);
        return false;
    }
    default:
        return false;
    }
}

// Raises mouse events in twips relative to the control's widget, and returns false in each case so
// the widget also reacts. At 15 twips to a pixel, the point (10, 4) is reported as (150, 60).
bool EventBridge::mouse(QObject* watched, QMouseEvent* e) {
    QWidget* w = control_->widget();
    auto* from = qobject_cast<QWidget*>(watched);
    QPointF p = e->position();
    // A child reports positions from its own corner: with a frame 2 pixels wide, the viewport's
    // (0, 0) is the widget's (2, 2).
    if (from && from != w)
        p = QPointF(from->mapTo(w, p.toPoint()));
    const double x = p.x() * control_->twipsPerPixelX();
    const double y = p.y() * control_->twipsPerPixelY();
    const int shift = shiftState(e->modifiers());
    // Qt sends the release to the widget that was pressed, even when the pointer has left it; such
    // a release makes no click.
    const bool inside = w->rect().contains(p.toPoint());
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (control_->MouseDown && !control_->eventsMuted())
            control_->MouseDown(buttonCode(e->button()), shift, x, y);
        break;
    case QEvent::MouseButtonDblClick:
        // The platform's order: MouseDown, MouseUp, Click, DblClick, MouseUp (no second Click).
        swallowRelease_ = true;
        if (dblClicks && e->button() == Qt::LeftButton && inside)
            control_->raiseDblClick();
        break;
    case QEvent::MouseButtonRelease:
        if (mouseUps && control_->MouseUp && !control_->eventsMuted())
            control_->MouseUp(buttonCode(e->button()), shift, x, y);
        if (e->button() == Qt::LeftButton) {
            // Copied and cleared before raising Click, so the flag is already reset if the handler
            // lets other events run.
            const bool swallow = swallowRelease_;
            swallowRelease_ = false;
            if (control_->mouseClicks_ && inside && !swallow)
                control_->raiseClick();
        }
        break;
    case QEvent::MouseMove:
        if (control_->MouseMove && !control_->eventsMuted())
            control_->MouseMove(buttonsCode(e->buttons()), shift, x, y);
        break;
    default:
        break;
    }
    return false;
}

// Buttons come first, then KeyDown, then KeyPress; a stage that uses up the key ends the chain.
// True means the widget does not see the original key.
bool EventBridge::key(QObject* watched, QKeyEvent* e) {
    // The replacement sent below passes through this same filter and must reach the widget without
    // raising KeyDown and KeyPress again.
    if (injecting_)
        return false;
    Form* form = control_->form();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool escape = e->key() == Qt::Key_Escape;
    auto* button = dynamic_cast<CommandButton*>(control_);
    auto* text = dynamic_cast<TextBox*>(control_);
    const bool multiLine = text && text->multiLine();

    // Enter on a focused button presses it; otherwise Enter and Esc go to the window's
    // default and cancel buttons, when it names them.
    if (enter && button && control_->enabled()) {
        button->click();
        return true;
    }
    // A multi-line text box keeps Enter for its line breaks.
    if (form && enter && !button && !multiLine && form->defaultButton()) {
        CommandButton* d = form->defaultButton();
        // A disabled or hidden button is not clicked, yet Enter is still used up; Esc below works
        // the same way.
        if (d->enabled() && d->visible())
            d->click();
        return true;
    }
    if (form && escape && form->cancelButton()) {
        CommandButton* c = form->cancelButton();
        if (c->enabled() && c->visible())
            c->click();
        return true;
    }

    // Tested only now, so Enter and Esc still reach the buttons while the control's events are
    // muted.
    if (control_->eventsMuted())
        return false;
    if (control_->KeyDown) {
        // The handler may change the code, but only 0 has an effect: it cancels the key, and
        // KeyPress is not raised.
        int code = keyCode(e);
        if (code != 0) {
            control_->KeyDown(code, shiftState(e->modifiers()));
            if (code == 0)
                return true;
        }
    }
    if (!control_->KeyPress)
        return false;
    const int ascii = keyAscii(e);
    if (ascii == 0)
        return false;
    int changed = ascii;
    control_->KeyPress(changed);
    if (changed == ascii)
        return false;
    // Zero from the handler cancels the character.
    if (changed == 0)
        return true;
    // The handler asked for another character: type that one instead.
    int qtKey = Qt::Key_unknown;
    QString typed;
    if (changed == 13) {
        qtKey = Qt::Key_Return;
    } else if (changed == 8) {
        qtKey = Qt::Key_Backspace;
    } else {
        typed = QString(QChar(changed));
        // Qt's key codes use capitals: a replacement "b" (98) is sent as key 66 with the text "b".
        // Beyond ASCII the key stays unknown and the text alone carries the character.
        const QChar up = QChar(changed).toUpper();
        if (up.unicode() < 128)
            qtKey = up.unicode();
    }
    // Ctrl is removed so that the widget types the character instead of taking it for a shortcut.
    QKeyEvent replacement(QEvent::KeyPress, qtKey, e->modifiers() & ~Qt::ControlModifier, typed);
    injecting_ = true;
    // sendEvent() returns after delivery, so the flag covers just this event and the local object
    // lives long enough.
    QCoreApplication::sendEvent(watched, &replacement);
    injecting_ = false;
    return true;
}

bool EventBridge::keyRelease(QKeyEvent* e) {
    if (injecting_ || control_->eventsMuted() || !control_->KeyUp)
        return false;
    int code = keyCode(e);
    if (code == 0)
        return false;
    control_->KeyUp(code, shiftState(e->modifiers()));
    // As with KeyDown, a handler that sets the code to 0 keeps the release from the widget.
    return code == 0;
}

} // namespace ld::ui
