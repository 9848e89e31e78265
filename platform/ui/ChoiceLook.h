#pragma once
// Check boxes and option buttons as the platform drew them: a 13-pixel mark with the caption
// 4 pixels after it; a check box's mark (and a list's tick box) is a sunken white box. Our
// stand-in fonts run up to a tenth wider than the platform's, so a caption that no longer fits
// its control is drawn condensed (to 90 % at most) instead of cut.

#include <QString>

class QAbstractButton;
class QFont;
class QStyle;

namespace ld::ui {

// The style of the program's check boxes, option buttons and lists with ticks.
QStyle* choiceStyle();

// Gives the button `font`, condensed as far as its caption needs to fit beside the mark.
void fitChoiceFont(QAbstractButton* button, const QFont& font);

// A button caption as Qt shows it: "&&" is one "&", a single "&" marks a shortcut.
QString shownChoiceText(const QString& caption);

} // namespace ld::ui
