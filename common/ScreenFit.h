#pragma once
// Screen-fit scaling: the windows are laid out for a screen 800 pixels wide, and the fitted
// windows grow by ScreenFactor on a wider one.

namespace ld {

struct Context;
struct SharedState;
namespace ui {
class Form;
}

// The factor: screen width / reference width, never below 1.0; 1.0 when automatic screen fit
// is off. A reference width of 0 or less counts as 800.
double screenFitFactor(int screenWidthPixels, int referenceWidthPixels, bool autoScreenFitOn);

// The factor for this run's screen and state.AutoScreenFit / state.ReferenceScreenWidth.
double screenFitFactor(const Context& context);

// The factor the fitted windows grow by: `factor`, or 1.0 while none has been worked out (0 or
// less).
double fittedScreenFactor(double factor);
// The same for state.ScreenFactor.
double fittedScreenFactor(const SharedState& state);

// How a fitted window's own size grows (all of them are designed by their inside).
enum class FitFrame {
    // Its outer size is multiplied, title bar and borders included: the start-up window, the
    // album window and the thumbnail grid.
    Grows,
    // Its inside is multiplied from the design and the title bar and borders are added as they
    // are: the main window and the editor, whose controls fill the inside down to its bottom
    // edge.
    Kept,
};

// The screen-fit step of a fitted window: multiplies the window's own size by `factor` (1.0
// when it is 0 or less) as `frame` says and gives the factor it used, which the window then
// gives ScaleFormControls when its load scales its controls. The window places itself.
double fitWindowToScreen(ui::Form& form, double factor, FitFrame frame);
// The same with fittedScreenFactor(state).
double fitWindowToScreen(const SharedState& state, ui::Form& form, FitFrame frame);

// Centres the window across the screen, `aboveMiddle` twips above the screen's middle.
void centreOnScreen(ui::Form& form, double aboveMiddle = 0);

// A font size times the factor, rounded to whole points (an exact half to the even number).
double scaledFontSize(double points, double factor);

// Multiplies the position, size and font size of every control of the form by the factor, each
// as far as its kind allows (a factor below 1 undoes an earlier scaling). The form's own size is
// fitWindowToScreen's.
void ScaleFormControls(ui::Form& form, double factor);

} // namespace ld
