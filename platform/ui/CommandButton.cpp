#include "platform/ui/CommandButton.h"

#include "platform/ui/EventBridge.h"
#include "platform/ui/Label.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace ld::ui {

// A push button that draws its own caption, since QPushButton does not wrap it.
class ButtonWidget : public QPushButton {
public:
    ButtonWidget(CommandButton* owner, QWidget* parent) : QPushButton(parent), owner_(owner) {}

    // The platform's button keeps its caption inside the 2-pixel bevel and a pixel more.
    static constexpr int CaptionInset = 3;

    QStringList lines() const {
        return CommandButton::wrapLines(accessKeyText(owner_->caption_).text, fontMetrics(),
                                        std::max(1, width() - 2 * CaptionInset));
    }

    // The lines marked for drawing: the access key underlined in the line that holds it.
    QStringList markedLines() const {
        const AccessKeyText caption = accessKeyText(owner_->caption_);
        const QStringList shown = lines();
        QStringList marked;
        // The lines hold the caption's characters in order, less the blanks a wrap drops.
        qsizetype at = 0;
        for (const QString& line : shown) {
            AccessKeyText part{line, -1};
            for (qsizetype i = 0; i < line.size(); ++i) {
                while (at < caption.text.size() && caption.text.at(at) != line.at(i))
                    ++at;
                if (at == caption.key)
                    part.key = i;
                ++at;
            }
            marked << mnemonicText(part);
        }
        return marked;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // The button's own text is empty: this draws the bevel and the focus mark only.
        p.drawControl(QStyle::CE_PushButton, opt);

        QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        if (opt.state & (QStyle::State_Sunken | QStyle::State_On))
            area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
        const QStringList shown = markedLines();
        const QFontMetrics fm = fontMetrics();
        const int lineHeight = fm.height();
        int y = area.top() + (area.height() - lineHeight * int(shown.size())) / 2;
        p.setClipRect(area);
        if (!owner_->picture_.isNull()) {
            // The picture fills what the caption's line leaves, centred.
            y = area.bottom() + 1 - lineHeight;
            const QRect room(area.left(), area.top(), area.width(), y - area.top());
            const QPixmap& picture = owner_->picture_;
            QSize size = picture.size();
            if (size.width() > room.width() || size.height() > room.height())
                size.scale(room.size(), Qt::KeepAspectRatio);
            const QRect place(room.left() + (room.width() - size.width()) / 2,
                              room.top() + (room.height() - size.height()) / 2, size.width(),
                              size.height());
            p.drawPixmap(place, isEnabled()
                                    ? picture
                                    : style()->generatedIconPixmap(QIcon::Disabled, picture, &opt));
        }
        for (const QString& line : shown) {
            const QRect row(area.left(), y, area.width(), lineHeight);
            style()->drawItemText(
                &p, row, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip | Qt::TextShowMnemonic,
                opt.palette, isEnabled(), line, QPalette::ButtonText);
            y += lineHeight;
        }
    }

private:
    CommandButton* owner_;
};

CommandButton::CommandButton(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new ButtonWidget(this, parent)) {
    auto* b = static_cast<QPushButton*>(widget_);
    bridge_->dblClicks = false; // the platform's control has no DblClick
    // Never a dialog's auto-default: Enter is handled by the form's own rules.
    b->setAutoDefault(false);
    b->setDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] { raiseClick(); });
}

void CommandButton::setCaption(const QString& text) {
    caption_ = text;
    const AccessKeyText shown = accessKeyText(text);
    widget_->setAccessibleName(shown.text);
    // Alt with the access key clicks the button (QPushButton does so only while it is enabled).
    static_cast<QPushButton*>(widget_)->setShortcut(
        shown.key < 0 ? QKeySequence() : QKeySequence::mnemonic(mnemonicText(shown)));
    widget_->update();
}

void CommandButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    widget_->update();
}

void CommandButton::click() {
    if (enabled())
        raiseClick();
}

QStringList CommandButton::shownLines() const {
    return static_cast<const ButtonWidget*>(widget_)->lines();
}

namespace {
// A word wider than the line, cut into pieces that fit (at least one character each).
QStringList breakWord(const QString& word, const QFontMetrics& metrics, int width) {
    QStringList pieces;
    QString piece;
    for (const QChar ch : word) {
        if (!piece.isEmpty() && metrics.horizontalAdvance(piece + ch) > width) {
            pieces << piece;
            piece.clear();
        }
        piece += ch;
    }
    pieces << piece;
    return pieces;
}
} // namespace

QStringList CommandButton::wrapLines(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    QStringList out;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            out << line;
        line = word;
        if (metrics.horizontalAdvance(word) > width) {
            // The platform breaks such a word between characters; what is left of it starts
            // the next line, which the following words may join.
            QStringList pieces = breakWord(word, metrics, width);
            line = pieces.takeLast();
            out << pieces;
        }
    }
    out << line;
    return out;
}

void CommandButton::applyDesign(const ControlSpec& spec) {
    setCaption(spec.Caption);
}

} // namespace ld::ui
