#pragma once
// Label. Shows its caption as plain text: "&&" shows as one "&", markup is never interpreted.
// A single "&" in the window's design caption marks an access key (the next character,
// underlined; Alt with it moves the focus to the control after the label in the window's
// table); in a caption set from code it shows as it stands, since such captions name files
// and folders. Click and DblClick come from the mouse. AutoSize makes the label fit its
// caption (with WordWrap it keeps its width and grows downwards).

#include "platform/ui/Control.h"

#include <QString>

namespace ld::ui {

// A caption with access-key marks as shown: "&&" is one "&", a single "&" is not shown and
// the first one marks the character after it (`key`, its index in `text`; -1 for none).
struct AccessKeyText {
    QString text;
    qsizetype key = -1;
};
AccessKeyText accessKeyText(const QString& caption);
// The same text marked for Qt's drawing with Qt::TextShowMnemonic (one "&", the key's only).
QString mnemonicText(const AccessKeyText& shown);

class Label : public Control {
public:
    Label(const ControlSpec& spec, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    // What the label shows for a caption set from code.
    static QString displayText(const QString& caption);
    // The text shown, without access-key marks.
    QString shownText() const;
    // The control that Alt with the access key focuses (the form sets it).
    void setBuddy(QWidget* buddy);
    bool hasAccessKey() const { return designed_ && accessKeyText(caption_).key >= 0; }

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
    void showCaption();
    QString caption_;
    bool designed_ = false; // the caption is the design's: "&" marks an access key
    QWidget* buddy_ = nullptr;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool transparent_ = false;
    int borderStyle_ = 0;
};

} // namespace ld::ui
