/*
 * Puts one text-box interface over two Qt editors, a QLineEdit for a single line and a
 * QPlainTextEdit for several. The constructor picks the editor once; methods whose calls differ
 * between the two ask qobject_cast which one widget_ is. Typed and programmed edits alike come
 * back through Qt's textChanged into textChangedByWidget(), which raises Change only when the text
 * differs from lastText_. applyDesign() loads the design's values and ends by recording the
 * resulting text as already known.
 */
#include "platform/ui/TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace ld::ui {

namespace {
QWidget* makeEditor(const ControlSpec& spec, QWidget* parent) {
    if (spec.MultiLine)
        return new QPlainTextEdit(parent);
    return new QLineEdit(parent);
}
} // namespace

TextBox::TextBox(const ControlSpec& spec, QWidget* parent)
    : Control(spec, makeEditor(spec, parent)), multiLine_(spec.MultiLine) {
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
        QObject::connect(e, &QLineEdit::textChanged, e, [this] { textChangedByWidget(); });
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
        // Tab moves the focus to the next widget instead of typing a tab character.
        p->setTabChangesFocus(true);
        QObject::connect(p, &QPlainTextEdit::textChanged, p, [this] { textChangedByWidget(); });
    }
}

// Qt can signal a change that leaves the text equal, as setPlainText() does with the text already
// held; the comparison drops those. lastText_ is stored before raise(), so a Change handler that
// sets the same text again causes no second Change.
void TextBox::textChangedByWidget() {
    const QString now = text();
    if (now == lastText_)
        return;
    lastText_ = now;
    raise(Change);
}

QString TextBox::text() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget_))
        return e->text();
    return static_cast<QPlainTextEdit*>(widget_)->toPlainText();
}

void TextBox::setText(const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
        e->setText(text);
        // QLineEdit::setText() leaves the caret at the end, which would scroll a long text to its
        // tail.
        e->setCursorPosition(0);
    } else {
        static_cast<QPlainTextEdit*>(widget_)->setPlainText(text);
    }
}

int TextBox::selStart() const {
    // QLineEdit gives -1 as the selection start when nothing is selected, so the caret position
    // stands in.
    if (auto* e = qobject_cast<QLineEdit*>(widget_))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    return static_cast<QPlainTextEdit*>(widget_)->textCursor().selectionStart();
}

void TextBox::setSelStart(int position) {
    // In "abc", position 10 becomes 3 and -1 becomes 0.
    const int p = std::clamp(position, 0, static_cast<int>(text().size()));
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
        e->deselect();
        e->setCursorPosition(p);
        return;
    }
    auto* p2 = static_cast<QPlainTextEdit*>(widget_);
    QTextCursor c = p2->textCursor();
    c.setPosition(p);
    p2->setTextCursor(c);
}

int TextBox::selLength() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget_))
        return e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
    const QTextCursor c = static_cast<QPlainTextEdit*>(widget_)->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TextBox::setSelLength(int length) {
    const int start = selStart();
    // Only text after the start can be selected: in "abcdef" with start 4, a length of 10 becomes
    // 2.
    const int n = std::clamp(length, 0, static_cast<int>(text().size()) - start);
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
        if (n == 0) {
            e->deselect();
            // The caret may stand at the far end of the old selection. With 2 to 5 selected and
            // the caret at 5, deselect() alone would move selStart() from 2 to 5.
            e->setCursorPosition(start);
        } else {
            e->setSelection(start, n);
        }
        return;
    }
    auto* p = static_cast<QPlainTextEdit*>(widget_);
    QTextCursor c = p->textCursor();
    // The first call moves anchor and caret together; the second moves the caret alone, so the
    // anchor stays at the start and the span between them is selected.
    c.setPosition(start);
    c.setPosition(start + n, QTextCursor::KeepAnchor);
    p->setTextCursor(c);
}

QString TextBox::selText() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget_))
        return e->selectedText();
    return static_cast<QPlainTextEdit*>(widget_)->textCursor().selectedText();
}

// Both editors replace the selected text, or insert at the caret when nothing is selected.
void TextBox::setSelText(const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
        e->insert(text);
        return;
    }
    static_cast<QPlainTextEdit*>(widget_)->insertPlainText(text);
}

void TextBox::setLocked(bool on) {
    locked_ = on;
    if (auto* e = qobject_cast<QLineEdit*>(widget_))
        e->setReadOnly(on);
    else
        static_cast<QPlainTextEdit*>(widget_)->setReadOnly(on);
}

void TextBox::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
    // Zero stands for no limit of the caller's own and gives the editor 32767, QLineEdit's
    // default.
    if (auto* e = qobject_cast<QLineEdit*>(widget_))
        e->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TextBox::setAlignment(Alignment a) {
    alignment_ = a;
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
        Qt::Alignment h = Qt::AlignLeft;
        if (a == Alignment::Right)
            h = Qt::AlignRight;
        else if (a == Alignment::Center)
            h = Qt::AlignHCenter;
        e->setAlignment(h | Qt::AlignVCenter);
    }
}

void TextBox::setForeColor(const QColor& color) {
    Control::setForeColor(color);
}

void TextBox::setBackColor(const QColor& color) {
    Control::setBackColor(color);
    // The editors paint their text area with the Base role, so the colour has to go there too. An
    // invalid colour brings back Base from the application's default palette.
    QPalette p = widget_->palette();
    p.setColor(QPalette::Base, color.isValid() ? color : QPalette().color(QPalette::Base));
    widget_->setPalette(p);
    widget_->setAutoFillBackground(false);
}

void TextBox::applyDesign(const ControlSpec& spec) {
    setLocked(spec.Locked);
    setMaxLength(spec.MaxLength);
    setAlignment(spec.TextAlign);
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
        const auto bar = [](bool on) {
            return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        };
        // Bit 0 asks for the horizontal bar and bit 1 for the vertical one, so 3 shows both. Lines
        // wrap at the widget's width unless there is a horizontal bar to reach their ends.
        const int s = static_cast<int>(spec.Scroll);
        p->setHorizontalScrollBarPolicy(bar(s & 1));
        p->setVerticalScrollBarPolicy(bar(s & 2));
        p->setLineWrapMode((s & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
    if (auto* e = qobject_cast<QLineEdit*>(widget_))
        e->setFrame(spec.BorderStyle != 0);
    setText(spec.Caption);
    // Read back from the editor, not copied from Caption, because a single-line editor cuts the
    // text to the maximum length set above: "abcdef" with a limit of 3 is held as "abc".
    lastText_ = text();
}

} // namespace ld::ui
