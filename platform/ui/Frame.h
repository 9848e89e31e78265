#pragma once
// Containers. Controls whose Container names a frame or picture box are its children and are
// positioned relative to its top-left corner. Mouse moves over a container stay with it
// (they never reach the window behind).
//
// Frame: BorderStyle 1 (default) draws the border with the caption in its top edge; a frame
// with BorderStyle 0 draws neither (caption() still holds the text).
// PictureBox: a plain area with BorderStyle 0 or 1 (a sunken 2-pixel edge, as the platform's)
// and an optional picture; with Align it is docked to an edge of the window and follows the
// window's width (top, bottom) or height. Its children and picture sit inside the edge, so a
// child never covers it.

#include "platform/ui/Control.h"

#include <QImage>

namespace ld::ui {

class Frame : public Control {
public:
    Frame(const ControlSpec& spec, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    // The width of the border drawn along each edge: its children placed nearer the edge lie
    // over it.
    int edgePixels() const { return borderStyle_ != 0 ? 2 : 0; }
    void setBackColor(const QColor& color) override;

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    friend class FrameWidget;
    QString caption_;
    int borderStyle_ = 1;
};

class PictureBox : public Control {
public:
    PictureBox(const ControlSpec& spec, QWidget* parent);

    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    Dock align() const { return align_; }
    void setAlign(Dock edge);
    bool loadPicture(const QString& path);
    void setPicture(const QImage& image);
    void clearPicture();
    bool hasPicture() const { return !image_.isNull(); }
    void setBackColor(const QColor& color) override;

protected:
    void applyDesign(const ControlSpec& spec) override;
    void geometryChanged() override;
    QWidget* childHost(int tab) override;

private:
    friend class PictureBoxWidget;
    int edgePixels() const { return borderStyle_ != 0 ? 2 : 0; }
    void placeClient();
    QWidget* client_ = nullptr;
    int borderStyle_ = 1;
    Dock align_ = Dock::None;
    bool autoSize_ = false;
    QImage image_;
};

} // namespace ld::ui
