#pragma once
// Turns a control widget's Qt events into the control's events (mouse in twips, keys with
// the program's codes, focus, click-on-release for controls that click by mouse).

#include <QObject>

class QKeyEvent;
class QMouseEvent;

namespace ld::ui {

class Control;

class EventBridge : public QObject {
public:
    explicit EventBridge(Control* control);
    // Also listen to a child widget (a list's viewport, a combo box's line edit).
    void watch(QObject* object);
    // The control is going away: raise nothing more.
    void detach() { control_ = nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Key codes of a Qt key event: the platform's key code and the typed character
    // (13 for Return and keypad Enter, 0 when the key types nothing).
    static int keyCode(const QKeyEvent* event);
    static int keyAscii(const QKeyEvent* event);
    static int shiftState(Qt::KeyboardModifiers modifiers);
    static int buttonCode(Qt::MouseButton button);
    static int buttonsCode(Qt::MouseButtons buttons);

    bool dblClicks = true;
    bool mouseUps = true; // false: the control raises MouseUp itself (the image control)

private:
    bool mouse(QObject* watched, QMouseEvent* event);
    bool key(QObject* watched, QKeyEvent* event);
    bool keyRelease(QKeyEvent* event);

    Control* control_;
    bool swallowRelease_ = false;
    bool injecting_ = false;
};

} // namespace ld::ui
