/*
 * Carries a form's border and button settings to the X11 window manager and learns what frame it
 * will draw. titleBarOf() reduces the design to four flags, x11WindowHints() turns them into bit
 * masks without touching the X server, and tellWindowManager() writes those as window properties.
 * frameBeforeShowing() does that writing first, then requests the frame size and polls for the
 * answer. Off X11, x11Connection() gives null and both functions that talk to the server return
 * early.
 */
#include "platform/ui/WindowHints.h"

#include "platform/ui/ControlSpec.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace ld::ui {

namespace {
// The Motif window-manager hints, as window managers read them.
constexpr std::uint32_t HintsFunctions = 1u << 0;
constexpr std::uint32_t HintsDecorations = 1u << 1;
// In the Motif hints, bit 0 of the functions and decorations fields means "all" and turns the
// other bits into exceptions. It has no constant here, so each set bit grants exactly what it
// names.
constexpr std::uint32_t FunctionResize = 1u << 1;
constexpr std::uint32_t FunctionMove = 1u << 2;
constexpr std::uint32_t FunctionMinimise = 1u << 3;
constexpr std::uint32_t FunctionMaximise = 1u << 4;
constexpr std::uint32_t FunctionClose = 1u << 5;
constexpr std::uint32_t DecorBorder = 1u << 1;
constexpr std::uint32_t DecorResizeHandles = 1u << 2;
constexpr std::uint32_t DecorTitle = 1u << 3;
constexpr std::uint32_t DecorMenu = 1u << 4;
constexpr std::uint32_t DecorMinimise = 1u << 5;
constexpr std::uint32_t DecorMaximise = 1u << 6;

// xcb hands out replies allocated with malloc, for the caller to free; a failed request gives a
// null reply.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Each call waits for a round trip to the server. The 0 passed for only_if_exists makes the server
// create a name it does not know yet.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The value of a property as bytes ("" when it is missing).
QByteArray property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    // The 256 counts units of four bytes, so at most 1024 bytes come back.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 256), nullptr),
        &std::free);
    // For a property held under another type the server reports that type and sends no value; for
    // a missing one the type is none.
    if (!reply || reply->type != type)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The program's connection to the X server; null off X11.
xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The root window of the window's screen.
xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window) {
    // The geometry is asked for only because its reply also names the root window.
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    return geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether the running window manager says it supports the hint.
bool supported(xcb_connection_t* c, xcb_window_t root, const char* hint) {
    const QByteArray atoms = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t wanted = atom(c, hint);
    // Stops before an incomplete last atom: of 10 bytes, those at offsets 0 and 4 are read, while
    // 8 + 4 exceeds 10. memcpy spares any assumption about the alignment of the byte array.
    for (qsizetype i = 0; i + qsizetype(sizeof(xcb_atom_t)) <= atoms.size();
         i += sizeof(xcb_atom_t)) {
        xcb_atom_t a = XCB_ATOM_NONE;
        std::memcpy(&a, atoms.constData() + i, sizeof a);
        if (a == wanted)
            return true;
    }
    return false;
}

// The running window manager's name, from the window it names on the root window.
QByteArray windowManagerName(xcb_connection_t* c, xcb_window_t window) {
    const xcb_window_t root = rootOf(c, window);
    // An empty name compares unequal to "Openbox", so a failed lookup at any step counts as
    // another window manager.
    if (root == XCB_WINDOW_NONE)
        return {};
    const QByteArray check =
        property(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t))
        return {};
    xcb_window_t manager = XCB_WINDOW_NONE;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return property(c, manager, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"));
}
} // namespace

TitleBar titleBarOf(const FormSpec& spec) {
    TitleBar bar;
    bar.closeBox = spec.ControlBox;
    // Without a control box there is no minimise or maximise box either, whatever the design says
    // of them.
    bar.minimiseBox = spec.ControlBox && spec.MinButton;
    bar.maximiseBox = spec.ControlBox && spec.MaxButton;
    bar.resizable = spec.BorderStyle == FormBorder::Sizable ||
                    spec.BorderStyle == FormBorder::SizableToolWindow;
    return bar;
}

// Moving, border and title are granted to every window; the rest follows the flags. A resizable
// window with only a close box gets functions 4 + 2 + 32 = 38 and decorations 2 + 8 + 4 + 16 = 30.
X11WindowHints x11WindowHints(const TitleBar& bar, bool underOpenbox) {
    X11WindowHints h;
    h.flags = HintsFunctions | HintsDecorations;
    h.functions = FunctionMove;
    h.decorations = DecorBorder | DecorTitle;
    if (bar.resizable) {
        h.functions |= FunctionResize;
        h.decorations |= DecorResizeHandles;
    }
    if (bar.closeBox) {
        h.functions |= FunctionClose;
        h.decorations |= DecorMenu;
    }
    if (bar.minimiseBox) {
        h.functions |= FunctionMinimise;
        h.decorations |= DecorMinimise;
    }
    if (bar.maximiseBox) {
        h.functions |= FunctionMaximise;
        h.decorations |= DecorMaximise;
    }
    // Both go, so only a window that has neither becomes a toolbar.
    h.toolbarType = underOpenbox && !bar.minimiseBox && !bar.maximiseBox;
    return h;
}

void tellWindowManager(QWidget* window, const TitleBar& bar) {
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const X11WindowHints h = x11WindowHints(bar, windowManagerName(c, id) == "Openbox");
    // The property has five 32-bit fields. The last two, input mode and status, stay 0 because
    // flags does not announce them.
    const std::uint32_t motif[5] = {h.flags, h.functions, h.decorations, 0, 0};
    const xcb_atom_t motifHints = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32, 5, motif);
    // For any other window the type property is left as it stands.
    if (h.toolbarType) {
        const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_WINDOW_TYPE"),
                            XCB_ATOM_ATOM, 32, 1, &type);
    }
    // xcb only queues requests; the flush sends them now.
    xcb_flush(c);
}

QMargins frameBeforeShowing(QWidget* window, const TitleBar& bar) {
    xcb_connection_t* c = x11Connection();
    if (!c)
        return {};
    // winId() creates the native window when there is none yet, so this works before the first
    // show.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = rootOf(c, id);
    // Without this check, a window manager that does not know the request would cost the full wait
    // below.
    if (root == XCB_WINDOW_NONE || !supported(c, root, "_NET_REQUEST_FRAME_EXTENTS"))
        return {};
    // The frame depends on the decorations, so the hints must be in place before the question is
    // asked.
    tellWindowManager(window, bar);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // The message goes to the root window with the substructure masks, which is how it reaches the
    // window manager.
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    // The window manager answers by setting _NET_FRAME_EXTENTS on the window (left, right,
    // top, bottom), within milliseconds; one that does not answer in half a second never will.
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    QElapsedTimer waited;
    waited.start();
    // Reads the property at least once and blocks the calling thread meanwhile, for about half a
    // second at worst.
    do {
        const QByteArray value = property(c, id, extents, XCB_ATOM_CARDINAL);
        if (value.size() == 4 * sizeof(std::uint32_t)) {
            std::uint32_t e[4];
            std::memcpy(e, value.constData(), sizeof e);
            // The property's order is left, right, top, bottom, while QMargins takes left, top,
            // right, bottom: 5, 6, 28, 7 becomes QMargins(5, 28, 6, 7).
            return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
        }
        QThread::msleep(2);
    } while (waited.elapsed() < 500);
    return {};
}

} // namespace ld::ui
