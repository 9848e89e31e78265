#pragma once
// What the probes that run under a real window manager share: reading X11 properties, and
// waiting until the window manager runs and takes windows.

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QThread>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace ld::probe {

using Reply = std::unique_ptr<void, decltype(&std::free)>;

inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const Reply keep(r, &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

inline QByteArray atomName(xcb_connection_t* c, xcb_atom_t a) {
    auto* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    const Reply keep(r, &std::free);
    return r ? QByteArray(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r))
             : QByteArray();
}

// The values of a window's list property of the given type; empty when it is not set.
template <class Value>
QList<Value> propertyValues(xcb_connection_t* c, xcb_window_t w, const char* property,
                            xcb_atom_t type) {
    auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom(c, property), type, 0, 64),
                                     nullptr);
    const Reply keep(r, &std::free);
    QList<Value> values;
    if (!r || r->type != type)
        return values;
    const auto* data = static_cast<const Value*>(xcb_get_property_value(r));
    for (int i = 0; i < xcb_get_property_value_length(r) / int(sizeof(Value)); ++i)
        values << data[i];
    return values;
}

// The atoms a window's ATOM property lists, by name; empty when it is not set.
inline QList<QByteArray> atoms(xcb_connection_t* c, xcb_window_t w, const char* property) {
    QList<QByteArray> names;
    for (const xcb_atom_t a : propertyValues<xcb_atom_t>(c, w, property, XCB_ATOM_ATOM))
        names << atomName(c, a);
    return names;
}

// The windows a window's WINDOW property names.
inline QList<xcb_window_t> windows(xcb_connection_t* c, xcb_window_t w, const char* property) {
    return propertyValues<xcb_window_t>(c, w, property, XCB_ATOM_WINDOW);
}

// Qt takes in what the window manager offers when it connects, and Openbox started a moment
// earlier may not take windows shown at once: wait until it runs before the program starts.
inline void waitForWindowManager() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        QElapsedTimer waited;
        waited.start();
        while (windows(c, root, "_NET_SUPPORTING_WM_CHECK").isEmpty() && waited.elapsed() < 20000)
            QThread::msleep(50);
    }
    xcb_disconnect(c);
}

// Openbox can still miss a window mapped while it starts: maps a window of our own until it
// takes it. False when no window manager took it in time.
inline bool windowManagerTakesWindows(xcb_connection_t* c) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t trial = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, trial, root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    QElapsedTimer waited;
    waited.start();
    bool running = false;
    while (!running && waited.elapsed() < 20000) {
        xcb_map_window(c, trial);
        xcb_flush(c);
        for (int i = 0; i < 20 && !running; ++i) {
            QThread::msleep(50);
            running = !atoms(c, trial, "_NET_WM_ALLOWED_ACTIONS").isEmpty();
        }
        if (!running)
            xcb_unmap_window(c, trial);
    }
    xcb_destroy_window(c, trial);
    xcb_flush(c);
    return running;
}

// The application's connection to the X server, once a window manager takes windows. Null,
// with the reason printed and `status` set (2: no X display, 1: no window manager), without.
inline xcb_connection_t* windowManagerConnection(const char* probe, int& status) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) {
        std::fprintf(stderr, "%s: needs an X display\n", probe);
        status = 2;
        return nullptr;
    }
    if (!windowManagerTakesWindows(c)) {
        std::fprintf(stderr, "%s: no window manager runs\n", probe);
        status = 1;
        return nullptr;
    }
    return c;
}

// Asks the window manager to move a window's frame to `at`, as a pager or the user's drag
// would (_NET_MOVERESIZE_WINDOW, north-west gravity: the frame's top left corner).
inline void moveAsTheUserWould(xcb_connection_t* c, xcb_window_t w, QPoint at) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_client_message_event_t move{};
    move.response_type = XCB_CLIENT_MESSAGE;
    move.format = 32;
    move.window = w;
    move.type = atom(c, "_NET_MOVERESIZE_WINDOW");
    const std::uint32_t northWest = 1, xAndY = 3u << 8, fromPager = 2u << 12;
    move.data.data32[0] = northWest | xAndY | fromPager;
    move.data.data32[1] = std::uint32_t(at.x());
    move.data.data32[2] = std::uint32_t(at.y());
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&move));
    xcb_flush(c);
}

// Whether the window is mapped and shown on the screen.
inline bool viewable(xcb_connection_t* c, xcb_window_t w) {
    auto* r = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const Reply keep(r, &std::free);
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Where a window's frame lies on the screen, as the X server and the window manager say
// (the window's own area grown by the _NET_FRAME_EXTENTS the window manager set); its own
// area alone when no extents are set (a window without a frame). Null when it is not known.
struct Placement {
    QRect frame;
    QRect inside;
};

inline Placement placementOf(xcb_connection_t* c, xcb_window_t w) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
    const Reply keepAt(at, &std::free);
    auto* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    const Reply keepSize(size, &std::free);
    if (!at || !size)
        return {};
    const QRect inside(at->dst_x, at->dst_y, size->width, size->height);
    auto* extents = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    const Reply keepExtents(extents, &std::free);
    if (!extents || xcb_get_property_value_length(extents) < 16)
        return {inside, inside};
    const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(extents));
    return {inside.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3])), inside};
}

} // namespace ld::probe
