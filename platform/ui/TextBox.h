#pragma once
// Text box, single- or multi-line. Change is raised on every change of the text, by the user
// or by setText() (setting the text it already holds raises nothing). KeyPress is raised for
// every character key; Return and keypad Enter give 13. A KeyPress handler may set the key to
// 0 to swallow it, or to another character to type that one instead.

#include "platform/ui/Control.h"

namespace ld::ui {

class TextBox : public Control {
public:
    TextBox(const ControlSpec& spec, QWidget* parent);

    QString text() const;
    void setText(const QString& text);

    // Caret and selection, in characters.
    int selStart() const;
    void setSelStart(int position);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    void setSelText(const QString& text);

    bool locked() const { return locked_; }
    void setLocked(bool on);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);
    bool multiLine() const { return multiLine_; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);

    void setForeColor(const QColor& color) override;
    void setBackColor(const QColor& color) override;

    std::function<void()> Change;

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    void textChangedByWidget();
    bool multiLine_ = false;
    bool locked_ = false;
    int maxLength_ = 0;
    Alignment alignment_ = Alignment::Left;
    QString lastText_;
};

} // namespace ld::ui
