/*
 * Works out how much larger than their design the windows are shown, and applies that factor to a
 * window's frame and to its controls. screenFitFactor computes the number, fittedScreenFactor
 * turns an unset one into 1.0, and fitWindowToScreen returns the one it used so that
 * ScaleFormControls can be given the same. Frame and controls are separate steps, and neither does
 * the other's part. Apart from the Kept frame, sizes are multiplied from their current values, so
 * a second call with the same factor compounds.
 */
#include "common/ScreenFit.h"

#include "common/Context.h"
#include "common/SharedState.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Line.h"
#include "platform/ui/ScreenInfo.h"

#include <cmath>

namespace ld {

namespace {

constexpr int kDesignScreenWidth = 800;
constexpr double kDefaultFontSize = 8.25;

using ui::Kind;

// The size a control's font has on the screen: its own, else the window's, else the
// platform's default.
double effectiveFontSize(const ui::Control& control, const ui::Form& form) {
    if (control.fontSize() > 0)
        return control.fontSize();
    if (form.design().Font.Size > 0)
        return form.design().Font.Size;
    return kDefaultFontSize;
}

// Each product is stored back at once, in the order the kind lists its properties.
void scaleControl(ui::Control& c, const ui::Form& form, double f) {
    switch (c.kind()) {
    case Kind::Line: {
        auto& line = static_cast<ui::Line&>(c);
        // A line is placed by its two end points, so its length follows from scaling both: x1 100
        // and x2 300 at 1.5 become 150 and 450.
        line.setX1(line.x1() * f);
        line.setX2(line.x2() * f);
        line.setY1(line.y1() * f);
        line.setY2(line.y2() * f);
        return;
    }
    case Kind::PictureBox: {
        c.setHeight(c.height() * f);
        // A box docked to an edge keeps the width and place the window gives it.
        if (static_cast<ui::PictureBox&>(c).align() == ui::Dock::None) {
            c.setWidth(c.width() * f);
            c.setLeft(c.left() * f);
            c.setTop(c.top() * f);
        }
        return;
    }
    case Kind::Image:
    case Kind::Shape:
    case Kind::ProgressBar:
    case Kind::Slider:
    case Kind::TabControl:
        // This group and the other cases that return never reach the font step at the end, so
        // their font size stays as it is.
        c.setLeft(c.left() * f);
        c.setWidth(c.width() * f);
        c.setHeight(c.height() * f);
        c.setTop(c.top() * f);
        return;
    case Kind::ImageBox:
        c.setWidth(c.width() * f);
        c.setHeight(c.height() * f);
        c.setLeft(c.left() * f);
        c.setTop(c.top() * f);
        return;
    case Kind::ComboBox:
        // The height is left out: a combo box gets wider but not taller.
        c.setLeft(c.left() * f);
        c.setWidth(c.width() * f);
        c.setTop(c.top() * f);
        return;
    case Kind::DriveList:
        c.setLeft(c.left() * f);
        c.setTop(c.top() * f);
        return;
    case Kind::Toolbar:
    case Kind::Timer: // no place on the window
        return;
    // These kinds get the full treatment below the switch. There is no default case, so a newly
    // added kind that is not listed would get it too.
    case Kind::Label:
    case Kind::CommandButton:
    case Kind::CheckBox:
    case Kind::OptionButton:
    case Kind::TextBox:
    case Kind::ListBox:
    case Kind::Frame:
    case Kind::FolderList:
    case Kind::FileList:
    case Kind::Custom:
        break;
    }
    c.setLeft(c.left() * f);
    c.setWidth(c.width() * f);
    c.setHeight(c.height() * f);
    c.setTop(c.top() * f);
    // Rounding to whole points makes this step lossy: 8.25 at 1.5 is 12.375 and is stored as 12,
    // and scaling back by 1 / 1.5 gives 8. Even a factor of 1.0 turns 8.25 into 8.
    c.setFontSize(scaledFontSize(effectiveFontSize(c, form), f));
}

} // namespace

double screenFitFactor(int screenWidthPixels, int referenceWidthPixels, bool autoScreenFitOn) {
    if (!autoScreenFitOn)
        return 1.0;
    const int reference = referenceWidthPixels > 0 ? referenceWidthPixels : kDesignScreenWidth;
    // The cast keeps the fraction that integer division would drop. With no reference set, a
    // screen 1280 wide gives 1280 / 800 = 1.6, while one 640 wide gives 0.8 and is raised to 1.0.
    const double factor = static_cast<double>(screenWidthPixels) / reference;
    return factor < 1.0 ? 1.0 : factor;
}

double screenFitFactor(const Context& context) {
    return screenFitFactor(context.services.screen->widthPixels(),
                           context.state.ReferenceScreenWidth, context.state.AutoScreenFit != 0);
}

double fittedScreenFactor(double factor) {
    return factor > 0.0 ? factor : 1.0;
}

double fittedScreenFactor(const SharedState& state) {
    return fittedScreenFactor(state.ScreenFactor);
}

double fitWindowToScreen(ui::Form& form, double factor, FitFrame frame) {
    const double f = fittedScreenFactor(factor);
    switch (frame) {
    case FitFrame::Grows:
        form.setWidth(form.width() * f);
        form.setHeight(form.height() * f);
        break;
    case FitFrame::Kept: {
        // The title bar and borders are what the outer size has beyond the inside. With a design
        // width of 6000, a factor of 1.5 and 120 of borders, the window becomes 9120 wide.
        // Starting from the design keeps a repeated call from growing it again.
        const double frameWidth = form.width() - form.scaleWidth();
        const double frameHeight = form.height() - form.scaleHeight();
        form.move(form.left(), form.top(), form.design().Width * f + frameWidth,
                  form.design().Height * f + frameHeight);
        break;
    }
    }
    return f;
}

double fitWindowToScreen(const SharedState& state, ui::Form& form, FitFrame frame) {
    return fitWindowToScreen(form, fittedScreenFactor(state), frame);
}

void centreOnScreen(ui::Form& form, double aboveMiddle) {
    const ScreenInfo& screen = form.manager().screen();
    // Half of the space left over goes on each side. A window larger than the screen gets a
    // negative position, so it sticks out equally at both ends.
    form.move((screen.widthTwips() - form.width()) / 2,
              (screen.heightTwips() - form.height()) / 2 - aboveMiddle);
}

double scaledFontSize(double points, double factor) {
    // The default rounding mode sends an exact half to the even neighbour.
    return std::nearbyint(points * factor);
}

void ScaleFormControls(ui::Form& form, double factor) {
    // The factor is used as given, without the guard for 0 or less, so pass the one
    // fitWindowToScreen returned.
    for (ui::Control* control : form.controls())
        scaleControl(*control, form, factor);
}

} // namespace ld
