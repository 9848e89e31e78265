/*
 * Gives check boxes and option buttons a fixed mark size and narrows captions that would overflow.
 * A proxy style overrides the metrics and the tick box and passes the rest to its base style. The
 * fitting code asks the button's own style how much room the mark leaves, so the button needs its
 * style and its text before it is fitted. Nothing is kept between calls except the shared style
 * object.
 */
#include "platform/ui/ChoiceLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <qdrawutil.h>

namespace ld::ui {

namespace {
constexpr int MarkSize = 13;
constexpr int MarkGap = 4;
constexpr int MostCondensed = 90;
const QColor EdgeShadow(128, 128, 128);
const QColor EdgeDarkShadow(64, 64, 64);
const QColor EdgeLight(223, 223, 223);
const QColor ButtonFace(192, 192, 192);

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

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorCheckBox)
            drawTickBox(option, painter);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // A sunken white box with a black tick, greyed when disabled or pressed: clearly seen on
    // any background, a list's coloured one included.
    static void drawTickBox(const QStyleOption* option, QPainter* painter) {
        const bool enabled = option->state & State_Enabled;
        const bool greyed = option->state & State_NoChange;
        const bool ticked = option->state & State_On;
        const bool pressed = option->state & State_Sunken;
        // The mark is centred in the rectangle given, which may be larger: a width of 21 leaves 4
        // pixels on the left.
        const QRect box(option->rect.x() + (option->rect.width() - MarkSize) / 2,
                        option->rect.y() + (option->rect.height() - MarkSize) / 2, MarkSize,
                        MarkSize);
        QPalette edges;
        edges.setColor(QPalette::Dark, EdgeShadow);
        edges.setColor(QPalette::Light, Qt::white);
        edges.setColor(QPalette::Shadow, EdgeDarkShadow);
        edges.setColor(QPalette::Midlight, EdgeLight);
        const QBrush inside(enabled && !pressed && !greyed ? QColor(Qt::white) : ButtonFace);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        qDrawWinPanel(painter, box, edges, true, &inside);
        if (ticked || greyed) {
            // Seven columns three pixels tall, as the platform drew its tick.
            painter->setPen(enabled && !greyed ? QColor(Qt::black) : EdgeShadow);
            const int x = box.x() + 3;
            const int y = box.y();
            // Row offset of each column's top pixel. The third column reaches lowest, rows 7 to 9,
            // and the last sits highest, rows 3 to 5. drawLine includes both end points, hence + 2
            // for three pixels.
            const int tops[] = {5, 6, 7, 6, 5, 4, 3};
            for (int i = 0; i < 7; ++i)
                painter->drawLine(x + i, y + tops[i], x + i, y + tops[i] + 2);
        }
        painter->restore();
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
    // The QPointer turns null when the application deletes the style, so a later call builds a new
    // one. The base is created by name because a QProxyStyle given a style object would take
    // ownership of the application's own.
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
        // Skips the marker and copies what follows: "&Open" gives "Open", "A&&B" gives "A&B". An
        // "&" at the very end has nothing after it and is copied.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

void fitChoiceFont(QAbstractButton* button, const QFont& font) {
    const QString text = shownChoiceText(button->text());
    const int room = captionRoom(button);
    // Starts from the full-width font on each call, so a caption that gets more room loses its
    // earlier condensing.
    QFont fitted = font;
    const int wide = QFontMetrics(font).horizontalAdvance(text);
    if (!text.isEmpty() && room > 0 && wide > room) {
        // The widest stretch that fits: glyph advances round, so start a little above the
        // proportional guess.
        int stretch = std::clamp(100 * room / wide + 2, MostCondensed, 99);
        // With room 90 and width 96 the guess is 93 + 2 = 95. The loop then narrows by one until
        // the text fits or 90 is reached, where it may still be too wide.
        fitted.setStretch(stretch);
        while (stretch > MostCondensed && QFontMetrics(fitted).horizontalAdvance(text) > room)
            fitted.setStretch(--stretch);
    }
    if (button->font() != fitted)
        button->setFont(fitted);
}

} // namespace ld::ui
