/*
 * Paints the two container controls and places the picture box's content inside its edge. Each
 * control holds the state, and its widget reads it through a back pointer when it paints, so a
 * setter stores the value and asks for an update. A picture box puts its children on an inner
 * client widget, which placeClient() must fit again after a change of size or border. Docking is
 * left to the form, through dockControls().
 */
#include "platform/ui/Frame.h"

#include "platform/image/ImageCodecs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

namespace ld::ui {

class FrameWidget : public QWidget {
public:
    // Runs while the Frame is still being constructed, so it may store owner but not read through
    // it.
    FrameWidget(Frame* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Without a border the platform shows no caption either; code still reads it.
        if (owner_->borderStyle_ == 0)
            return;
        QPainter p(this);
        const QString text = accessKeyText(owner_->caption_).text;
        const QFontMetrics fm(font());
        // The top line runs through the middle of the caption: a font 16 pixels high puts it at y
        // 8.
        const int top = text.isEmpty() ? 0 : fm.height() / 2;
        const QRect r = rect().adjusted(0, top, -1, -1);
        p.setPen(palette().color(QPalette::Dark));
        // Two outlines one pixel apart give the etched look. In a frame 100 pixels wide the dark
        // one spans x 0 to 98 and the light one 1 to 99, the last column.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(r.adjusted(1, 1, 0, 0));
        if (!text.isEmpty()) {
            const int x = 8;
            const QRect tr(x, 0, fm.horizontalAdvance(text) + 4, fm.height());
            // Wipes the border behind the caption, so it must follow the lines. A text 40 pixels
            // wide clears 44, two on each side.
            p.fillRect(tr, palette().color(QPalette::Window));
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(tr.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }

private:
    Frame* owner_;
};

Frame::Frame(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new FrameWidget(this, parent)) {
    setMouseClicks(true);
    widget_->setAutoFillBackground(true);
}

void Frame::setCaption(const QString& text) {
    caption_ = text;
    widget_->update();
}

void Frame::setBorderStyle(int style) {
    borderStyle_ = style;
    widget_->update();
}

void Frame::setBackColor(const QColor& color) {
    Control::setBackColor(color);
    // A frame always paints its own background (the window's when it has none).
    widget_->setAutoFillBackground(true);
}

void Frame::applyDesign(const ControlSpec& spec) {
    caption_ = spec.Caption;
    borderStyle_ = spec.BorderStyle < 0 ? 1 : spec.BorderStyle;
    widget_->update();
}

class PictureBoxWidget : public QWidget {
public:
    PictureBoxWidget(PictureBox* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int edge = owner_->edgePixels();
        if (!owner_->image_.isNull()) {
            p.save();
            // The picture is drawn at its own size; the clip keeps a larger one off the edge and
            // is lifted again before the edge is drawn.
            p.setClipRect(rect().adjusted(edge, edge, -edge, -edge));
            p.drawImage(QPoint(edge, edge), owner_->image_);
            p.restore();
        }
        if (edge > 0)
            qDrawWinPanel(&p, rect(), palette(), true);
    }

private:
    PictureBox* owner_;
};

PictureBox::PictureBox(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new PictureBoxWidget(this, parent)) {
    setMouseClicks(true);
    widget_->setAutoFillBackground(true);
    // Transparent to paint; its mouse events go on to the box.
    client_ = new QWidget(widget_);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFocusPolicy(Qt::NoFocus);
}

QWidget* PictureBox::childHost(int) {
    return client_;
}

// With the 2-pixel edge a box of 100 by 80 gets a client of 96 by 76 at (2, 2).
void PictureBox::placeClient() {
    const int edge = edgePixels();
    client_->setGeometry(widget_->rect().adjusted(edge, edge, -edge, -edge));
}

void PictureBox::setBorderStyle(int style) {
    borderStyle_ = style;
    placeClient();
    widget_->update();
}

void PictureBox::setAlign(Dock edge) {
    align_ = edge;
    if (form())
        form()->dockControls();
}

bool PictureBox::loadPicture(const QString& path) {
    ImageCodecs::ReadRequest request;
    request.png = true;
    std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::read(path, request);
    if (!decoded) {
        clearPicture();
        return false;
    }
    setPicture(decoded->image);
    return true;
}

void PictureBox::setPicture(const QImage& image) {
    image_ = image;
    // AutoSize adds the edge on both sides: a 100 by 50 picture makes a bordered box 104 by 54
    // pixels, converted to twips. An empty image leaves the size alone.
    if (autoSize_ && !image_.isNull()) {
        const int edges = 2 * edgePixels();
        move(left(), top(), (image_.width() + edges) * twipsPerPixelX(),
             (image_.height() + edges) * twipsPerPixelY());
    }
    widget_->update();
}

void PictureBox::clearPicture() {
    image_ = QImage();
    widget_->update();
}

void PictureBox::setBackColor(const QColor& color) {
    Control::setBackColor(color);
    widget_->setAutoFillBackground(true);
}

void PictureBox::geometryChanged() {
    placeClient();
    // A docked box that changed its size moves the boxes docked after it.
    if (align_ != Dock::None && form())
        form()->dockControls();
}

void PictureBox::applyDesign(const ControlSpec& spec) {
    // Border and AutoSize must both be set before loadPicture(), which ends in setPicture() and
    // sizes the box from them. A negative style gives the default border.
    borderStyle_ = spec.BorderStyle < 0 ? 1 : spec.BorderStyle;
    placeClient();
    align_ = spec.Align;
    autoSize_ = spec.AutoSize;
    image_ = QImage();
    if (!spec.Picture.isEmpty())
        loadPicture(spec.Picture);
}

} // namespace ld::ui
