#pragma once
// Tells an X11 window manager which title-bar buttons a window has.
//
// Qt writes the Motif hints from the window flags, but always allows resizing, and Openbox
// reads from those hints only whether a window may move or be resized: it keeps minimise,
// maximise and close on every normal and dialog window (a button whose action the window lacks
// is inert, drawn as the theme draws a disabled button). Openbox takes minimise and maximise
// away from toolbar windows, so under Openbox a titled window with neither box is shown as
// one. Openbox keeps the close box whatever the hints say; where a window manager draws one on
// a window without a close box, the form ignores it (Form::closeBoxPressed).

#include <QMargins>
#include <cstdint>

class QWidget;

namespace ld::ui {

struct FormSpec;

// What a titled window's title bar offers.
struct TitleBar {
    bool closeBox = false;
    bool minimiseBox = false;
    bool maximiseBox = false;
    bool resizable = false;
};

// The buttons a titled window of this design has.
TitleBar titleBarOf(const FormSpec& spec);

// The _MOTIF_WM_HINTS fields a window gets, and whether it is given the toolbar type.
struct X11WindowHints {
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
    bool toolbarType = false;
};

X11WindowHints x11WindowHints(const TitleBar& bar, bool underOpenbox);

// Writes the hints on the window's native window; call it before the window is mapped (from
// its show event). Does nothing off X11.
void tellWindowManager(QWidget* window, const TitleBar& bar);

// The frame (borders and title bar, in pixels) the window manager will give the window, asked
// of it before the window is shown (_NET_REQUEST_FRAME_EXTENTS): makes the window's native
// window and tells the window manager its buttons first. Null off X11, or when no window
// manager answers.
QMargins frameBeforeShowing(QWidget* window, const TitleBar& bar);

} // namespace ld::ui
