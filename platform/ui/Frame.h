#pragma once
// Containers. Controls whose Container names a frame or picture box are its children and are
// positioned relative to its top-left corner. Mouse moves over a container stay with it
// (they never reach the window behind).
//
// Frame: a caption drawn in its top border; BorderStyle 1 (default) draws the border.
// PictureBox: a plain area with BorderStyle 0 or 1 and an optional picture; with Align it is
// docked to an edge of the window and follows the window's width (top, bottom) or height.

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

private:
    friend class PictureBoxWidget;
    int borderStyle_ = 1;
    Dock align_ = Dock::None;
    bool autoSize_ = false;
    QImage image_;
};

} // namespace ld::ui
