#include "platform/ui/ChoiceLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace ld::ui {

namespace {
constexpr int MarkSize = 13;
constexpr int MarkGap = 4;
constexpr int MostCondensed = 90;

class ChoiceStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return MarkSize;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return MarkGap;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

int captionRoom(QAbstractButton* button) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.rect = button->rect();
    opt.text = button->text();
    const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
    return button->style()
        ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt,
                         button)
        .width();
}
} // namespace

QStyle* choiceStyle() {
    // One for the program, owned by the application.
    static QPointer<QStyle> style;
    if (!style) {
        style = new ChoiceStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

QString shownChoiceText(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

void fitChoiceFont(QAbstractButton* button, const QFont& font) {
    const QString text = shownChoiceText(button->text());
    const int room = captionRoom(button);
    QFont fitted = font;
    const int wide = QFontMetrics(font).horizontalAdvance(text);
    if (!text.isEmpty() && room > 0 && wide > room) {
        // The widest stretch that fits: glyph advances round, so start a little above the
        // proportional guess.
        int stretch = std::clamp(100 * room / wide + 2, MostCondensed, 99);
        fitted.setStretch(stretch);
        while (stretch > MostCondensed && QFontMetrics(fitted).horizontalAdvance(text) > room)
            fitted.setStretch(--stretch);
    }
    if (button->font() != fitted)
        button->setFont(fitted);
}

} // namespace ld::ui
