#pragma once
// Label. Shows its caption as plain text: "&&" shows as one "&", a single "&" shows as it
// stands, markup is never interpreted (a file name is never parsed). Click and DblClick come
// from the mouse. AutoSize makes the label fit its caption (with WordWrap it keeps its width
// and grows downwards).

#include "platform/ui/Control.h"

namespace ld::ui {

class Label : public Control {
public:
    Label(const ControlSpec& spec, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    // What the label shows for a caption.
    static QString displayText(const QString& caption);

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool transparent() const { return transparent_; }
    void setTransparent(bool on);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

    void setBackColor(const QColor& color) override;

protected:
    void applyDesign(const ControlSpec& spec) override;
    void fontChanged() override;
    void afterDesign() override;

private:
    void fitToText();
    void applyLook();
    QString caption_;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool transparent_ = false;
    int borderStyle_ = 0;
};

} // namespace ld::ui
