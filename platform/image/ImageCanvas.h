#pragma once
// The window of the image control: draws an ImagePicture, hands it the mouse (selections are
// dragged here) and reports a mouse release in the image control's own codes.

#include <QWidget>
#include <functional>

namespace ld {

class ImagePicture;

class ImageCanvas : public QWidget {
public:
    // Button: 1 left, 2 right, 4 middle. Shift: Shift 8, Ctrl 16, Alt 32, plus the buttons
    // still held (1, 2, 4). Position in the control's pixels.
    using MouseUpHandler = std::function<void(int button, int shift, int x, int y)>;

    ImageCanvas(ImagePicture& picture, QWidget* parent);

    MouseUpHandler onMouseUp;

    static int buttonCode(Qt::MouseButton button);
    static int shiftCode(Qt::KeyboardModifiers modifiers, Qt::MouseButtons held);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ImagePicture& picture_;
};

} // namespace ld
