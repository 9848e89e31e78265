/*
 * Lets a picture paint itself over the widget and passes it mouse presses, moves and releases in
 * widget pixels. A release is also reported to onMouseUp, if set, with button and modifiers turned
 * into number codes.
 */
#include "platform/image/ImageCanvas.h"

#include "platform/image/ImagePicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace ld {

ImageCanvas::ImageCanvas(ImagePicture& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    // Qt then skips clearing the background, so the picture's paint() has to cover the whole size
    // it is given, or old pixels stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int ImageCanvas::buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int ImageCanvas::shiftCode(Qt::KeyboardModifiers modifiers, Qt::MouseButtons held) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code += 8;
    if (modifiers & Qt::ControlModifier)
        code += 16;
    if (modifiers & Qt::AltModifier)
        code += 32;
    // Held buttons add to the modifiers: Ctrl with the right button still down gives 16 + 2 = 18.
    // Qt leaves the button just released out of buttons().
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (held & button)
            code += buttonCode(button);
    }
    return code;
}

void ImageCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_.paint(painter, size());
}

void ImageCanvas::mousePressEvent(QMouseEvent* event) {
    picture_.mousePressed(event->position().toPoint(), event->button());
}

void ImageCanvas::mouseMoveEvent(QMouseEvent* event) {
    picture_.mouseMoved(event->position().toPoint(), event->buttons());
}

void ImageCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The picture handles the release first, so the handler below finds it already up to date.
    picture_.mouseReleased(at, event->button());
    if (!onMouseUp)
        return;
    onMouseUp(buttonCode(event->button()), shiftCode(event->modifiers(), event->buttons()), at.x(),
              at.y());
}

} // namespace ld
