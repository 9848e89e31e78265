#pragma once
// Checks on a window's layout as a user sees it.

#include "platform/ui/Form.h"

#include <QStringList>

namespace ld::test {

// The controls placed on the window itself and shown as designed that reach past its client
// area, where a user would not see them. Empty when nothing is cut.
QStringList cutControls(const ui::Form& form);

// What the borders and title bar add to the client area, in twips.
inline double frameWidth(const ui::Form& form) {
    return form.width() - form.scaleWidth();
}
inline double frameHeight(const ui::Form& form) {
    return form.height() - form.scaleHeight();
}

} // namespace ld::test
