#pragma once
// Checks on a window as a user sees it, and on how it binds its controls.

#include "platform/ui/Form.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>

namespace ld::test {

// The controls placed on the window itself and shown as designed that reach past its client
// area, where a user would not see them. Empty when nothing is cut.
QStringList cutControls(const ui::Form& form);

// The controls that draw their caption in the same colour disabled as enabled (read from the
// palette each paints with), where a user could not tell a disabled one. Empty when none.
QStringList ungreyedCaptions(const ui::Form& form);

// The colour of an area of a picture when the whole area has one colour; invalid otherwise.
QColor plainColour(const QImage& image, const QRect& area);

// The darkest grey level (0 black, 255 white) in an area of a picture.
int darkestGrey(const QImage& image, const QRect& area);

// What the borders and title bar add to the client area, in twips.
inline double frameWidth(const ui::Form& form) {
    return form.width() - form.scaleWidth();
}
inline double frameHeight(const ui::Form& form) {
    return form.height() - form.scaleHeight();
}

// Installs the process-wide guard: a window that binds a control its table does not hold
// fails the test that made it. The test programs' main() calls it.
void guardBindings();

// While it lives, binding failures are recorded ("frmX: cmdY") instead of failing the test.
class RecordedBindingFailures {
public:
    RecordedBindingFailures();
    ~RecordedBindingFailures(); // the guard again
    RecordedBindingFailures(const RecordedBindingFailures&) = delete;
    RecordedBindingFailures& operator=(const RecordedBindingFailures&) = delete;
    const QStringList& failures() const { return failures_; }

private:
    QStringList failures_;
};

} // namespace ld::test
