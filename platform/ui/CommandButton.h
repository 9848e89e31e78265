#pragma once
// Command button. Click on a click with the mouse, Space, or Enter while it has the focus,
// and on click() from code. Two quick clicks are two Clicks (a button has no DblClick).
//
// The caption is plain text ("&&" shows one "&"; a single "&" marks an access key: the next
// character, underlined, and Alt with it clicks the button) drawn by the button itself: a
// caption wider than the button wraps at blanks into centred lines, as on the platform, and a
// single word wider than the button breaks between characters (a tall narrow "CLEAR" shows
// its letters stacked).

#include "platform/ui/Control.h"

#include <QPixmap>
#include <QStringList>

class QFontMetrics;

namespace ld::ui {

class CommandButton : public Control {
public:
    CommandButton(const ControlSpec& spec, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& text);

    // A graphical button: the picture above the caption, which then takes one line at the
    // bottom. A null picture makes it a plain button again.
    void setPicture(const QPixmap& picture);
    // Presses the button from code: raises Click when the button is enabled.
    void click();

    // The caption's lines as the button shows them at its present size and font.
    QStringList shownLines() const;
    // The lines of a shown text in a width of `width` pixels: breaks at blanks, and inside a
    // word only when the word alone is wider than the line.
    static QStringList wrapLines(const QString& text, const QFontMetrics& metrics, int width);

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    friend class ButtonWidget;
    QString caption_;
    QPixmap picture_;
};

} // namespace ld::ui
