/*
 * Shows a caption in a QLabel and, with AutoSize, fits the control to it. A caption is read in one
 * of two ways: from the design a single & marks an access key, from code it is plain text in which
 * only && shrinks to &. designed_ tells which, and showCaption() brings the widget in line after a
 * change of caption or buddy. fitToText() measures the text as shown, without key marks.
 */
#include "platform/ui/Label.h"

#include <QFontMetrics>
#include <QLabel>

namespace ld::ui {

Label::Label(const ControlSpec& spec, QWidget* parent) : Control(spec, new QLabel(parent)) {
    auto* l = static_cast<QLabel*>(widget_);
    // Plain text only: a caption is never parsed as markup or as a shortcut.
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setFocusPolicy(Qt::NoFocus);
    l->setMargin(0);
    l->setIndent(0);
    setMouseClicks(true);
}

// A pair becomes one and a single & stays: "A && B" gives "A & B", and "&File" is unchanged.
QString Label::displayText(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        out += caption.at(i);
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size() &&
            caption.at(i + 1) == QLatin1Char('&'))
            ++i;
    }
    return out;
}

// The first mark sets the key: "&Save && Exit" gives "Save & Exit" with key 0. Later marks are
// dropped without effect, and a lone & at the very end is kept as text.
AccessKeyText accessKeyText(const QString& caption) {
    AccessKeyText shown;
    shown.text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
            if (caption.at(i) != QLatin1Char('&') && shown.key < 0)
                shown.key = shown.text.size();
        }
        shown.text += caption.at(i);
    }
    return shown;
}

// Turns the result of accessKeyText() back into QLabel's notation: "Save & Exit" with key 0
// becomes "&Save && Exit".
QString mnemonicText(const AccessKeyText& shown) {
    QString marked;
    for (qsizetype i = 0; i < shown.text.size(); ++i) {
        if (i == shown.key)
            marked += QLatin1Char('&');
        marked += shown.text.at(i);
        if (shown.text.at(i) == QLatin1Char('&'))
            marked += QLatin1Char('&');
    }
    return marked;
}

void Label::setCaption(const QString& text) {
    caption_ = text;
    designed_ = false;
    showCaption();
}

QString Label::shownText() const {
    return designed_ ? accessKeyText(caption_).text : displayText(caption_);
}

void Label::setBuddy(QWidget* buddy) {
    buddy_ = buddy;
    showCaption();
}

void Label::showCaption() {
    auto* l = static_cast<QLabel*>(widget_);
    // QLabel underlines the key and takes Alt with it only with a buddy to hand the focus to.
    if (hasAccessKey() && buddy_) {
        l->setText(mnemonicText(accessKeyText(caption_)));
        l->setBuddy(buddy_);
    } else {
        // Without a buddy QLabel draws & as it stands, so the old buddy goes before the plain text
        // is set.
        l->setBuddy(nullptr);
        l->setText(shownText());
    }
    if (autoSize_)
        fitToText();
}

void Label::setAlignment(Alignment a) {
    alignment_ = a;
    Qt::Alignment h = Qt::AlignLeft;
    if (a == Alignment::Right)
        h = Qt::AlignRight;
    else if (a == Alignment::Center)
        h = Qt::AlignHCenter;
    static_cast<QLabel*>(widget_)->setAlignment(h | Qt::AlignTop);
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    if (on)
        fitToText();
}

void Label::setWordWrap(bool on) {
    wordWrap_ = on;
    static_cast<QLabel*>(widget_)->setWordWrap(on);
    if (autoSize_)
        fitToText();
}

void Label::setTransparent(bool on) {
    transparent_ = on;
    applyLook();
}

void Label::setBorderStyle(int style) {
    borderStyle_ = style;
    applyLook();
    if (autoSize_)
        fitToText();
}

void Label::setBackColor(const QColor& color) {
    Control::setBackColor(color);
    applyLook();
}

void Label::applyLook() {
    auto* l = static_cast<QLabel*>(widget_);
    l->setAutoFillBackground(!transparent_ && backColor().isValid());
    l->setFrameStyle(borderStyle_ == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    l->setLineWidth(1);
}

void Label::fitToText() {
    auto* l = static_cast<QLabel*>(widget_);
    const QFontMetrics fm(l->font());
    // One pixel of border line on each side.
    const int frame = borderStyle_ == 1 ? 2 : 0;
    const QString shown = shownText();
    int w = 0;
    int h = 0;
    if (wordWrap_) {
        // The width is kept and the height follows: a bordered label 102 wide wraps at 100, and
        // wrapped text 48 high makes it 50 high. The minimum of 1 keeps the wrap width positive in
        // a very narrow label.
        w = std::max(1, l->width() - frame);
        h = fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, shown).height() + frame;
        w = l->width();
    } else {
        const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, shown);
        w = r.width() + frame;
        // Empty text still gets the height of one line.
        h = std::max(r.height(), fm.height()) + frame;
    }
    move(left(), top(), w * twipsPerPixelX(), h * twipsPerPixelY());
}

void Label::fontChanged() {
    if (autoSize_)
        fitToText();
}

void Label::afterDesign() {
    if (autoSize_)
        fitToText();
}

void Label::applyDesign(const ControlSpec& spec) {
    transparent_ = spec.Transparent;
    borderStyle_ = spec.BorderStyle < 0 ? 0 : spec.BorderStyle;
    // Off until the end, so the steps below do not resize the label to a half-applied design;
    // afterDesign() does the fitting.
    autoSize_ = false;
    setWordWrap(spec.WordWrap);
    setAlignment(spec.TextAlign);
    applyLook();
    // Set directly, since setCaption() would clear designed_ and with it the reading of & as a key
    // mark.
    caption_ = spec.Caption;
    designed_ = true;
    showCaption();
    autoSize_ = spec.AutoSize;
}

} // namespace ld::ui
