#pragma once
// Plain picture control. With Stretch on (the default) the picture is drawn stretched to the
// control's size and decoded at that size; with Stretch off the control takes the picture's
// size. Click and DblClick come from the mouse.

#include "platform/ui/Control.h"

#include <QImage>

namespace ld::ui {

class Image : public Control {
public:
    Image(const ControlSpec& spec, QWidget* parent);

    // Loads a picture file (JPEG, BMP, GIF, PNG) upright, through ImageCodecs. A file that does
    // not load leaves the control empty and gives false.
    bool loadPicture(const QString& path);
    void setPicture(const QImage& image);
    void clear();
    bool hasPicture() const { return !image_.isNull(); }
    const QImage& picture() const { return image_; }
    QString picturePath() const { return path_; }

    bool stretch() const { return stretch_; }
    void setStretch(bool on);

    void setWidth(double twips) override;
    void setHeight(double twips) override;

protected:
    void applyDesign(const ControlSpec& spec) override;
    void geometryChanged() override;

private:
    friend class ImageWidget;
    bool decode();
    QImage image_;
    QString path_;
    bool stretch_ = true;
};

} // namespace ld::ui
