#pragma once
// Screen-fit scaling: the windows are laid out for a screen 800 pixels wide, and the fitted
// windows grow by ScreenFactor on a wider one.

namespace ld {

struct Context;
namespace ui {
class Form;
}

// The factor: screen width / reference width, never below 1.0; 1.0 when automatic screen fit
// is off. A reference width of 0 or less counts as 800.
double screenFitFactor(int screenWidthPixels, int referenceWidthPixels, bool autoScreenFitOn);

// The factor for this run's screen and state.AutoScreenFit / state.ReferenceScreenWidth.
double screenFitFactor(const Context& context);

// A font size times the factor, rounded to whole points (an exact half to the even number).
double scaledFontSize(double points, double factor);

// Multiplies the position, size and font size of every control of the form by
// state.ScreenFactor, each as far as its kind allows. The form's own size is the caller's.
void ScaleFormControls(Context& context, ui::Form& form);
// The same with a given factor (a factor below 1 undoes an earlier scaling).
void ScaleFormControls(ui::Form& form, double factor);

} // namespace ld
