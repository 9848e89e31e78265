// window_hints_probe
//     Run on an X display with a window manager: shows one window of each kind of title bar
//     the program's windows have and prints, once the window manager has taken each one, a
//     line "DESIGN<tab>TYPE<tab>ACTIONS<tab>PLACE": the window type the window carries, the
//     actions the window manager allows on it (minimize, maximize, close, resize; in that
//     order, those allowed only), and "placed" when the window, moved by the program as soon
//     as it was shown, has its frame there and reads that place back ("misplaced" if not).
//     Exits 1 when the window manager does not answer in time.

#include "platform/ui/ControlSpec.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/ScreenInfo.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Reply = std::unique_ptr<void, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const Reply keep(r, &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray atomName(xcb_connection_t* c, xcb_atom_t a) {
    auto* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    const Reply keep(r, &std::free);
    return r ? QByteArray(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r))
             : QByteArray();
}

// The atoms a window's ATOM property lists, by name; empty when it is not set.
QList<QByteArray> atoms(xcb_connection_t* c, xcb_window_t w, const char* property) {
    auto* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, atom(c, property), XCB_ATOM_ATOM, 0, 64), nullptr);
    const Reply keep(r, &std::free);
    QList<QByteArray> names;
    if (!r || r->type != XCB_ATOM_ATOM)
        return names;
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    const int n = xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < n; ++i)
        names << atomName(c, values[i]);
    return names;
}

// The windows a window's WINDOW property names.
QList<xcb_window_t> windows(xcb_connection_t* c, xcb_window_t w, const char* property) {
    auto* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, atom(c, property), XCB_ATOM_WINDOW, 0, 64), nullptr);
    const Reply keep(r, &std::free);
    QList<xcb_window_t> list;
    if (!r || r->type != XCB_ATOM_WINDOW)
        return list;
    const auto* values = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    for (int i = 0; i < xcb_get_property_value_length(r) / int(sizeof(xcb_window_t)); ++i)
        list << values[i];
    return list;
}

// Qt takes in what the window manager offers when it connects, and Openbox started a moment
// earlier may not take windows shown at once: wait until it runs before the program starts.
void waitForWindowManager() {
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

class ProbeForm : public ld::ui::Form {
public:
    using Form::Form;
};

} // namespace

int main(int argc, char** argv) {
    waitForWindowManager();
    QApplication app(argc, argv);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) {
        std::fprintf(stderr, "window_hints_probe: needs an X display\n");
        return 2;
    }
    // Openbox can still miss a window mapped while it starts: map a window of our own until
    // it takes it.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t trial = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, trial, root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    QElapsedTimer trialWaited;
    trialWaited.start();
    bool running = false;
    while (!running && trialWaited.elapsed() < 20000) {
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
    if (!running) {
        std::fprintf(stderr, "window_hints_probe: no window manager runs\n");
        return 1;
    }
    ld::ScreenInfo screen;
    ld::FormManager forms(screen);
    using ld::Twips;
    using ld::ui::FormBorder;
    using ld::ui::formSpec;
    const std::vector<std::pair<const char*, ld::ui::FormSpec>> designs = {
        {"fixedDialog", formSpec(QStringLiteral("a")).caption(QStringLiteral("a")).fixedDialog()},
        {"fixedWithMinimiseBox", formSpec(QStringLiteral("b"))
                                     .caption(QStringLiteral("b"))
                                     .border(FormBorder::FixedSingle)
                                     .buttons(true, false)},
        {"fixedWithCloseBoxOnly", formSpec(QStringLiteral("c"))
                                      .caption(QStringLiteral("c"))
                                      .border(FormBorder::FixedDialog)
                                      .buttons(false, false)},
        {"sizableWithEveryButton", formSpec(QStringLiteral("d")).caption(QStringLiteral("d"))},
    };
    std::vector<std::unique_ptr<ProbeForm>> shown;
    for (const auto& [name, spec] : designs) {
        shown.push_back(std::make_unique<ProbeForm>(forms, spec));
        shown.back()->showModeless();
        // Placed at once, before the window manager frames it (as the main window is).
        const double at = 1500.0 * double(shown.size());
        shown.back()->move(at, at);
    }
    // The window manager answers each window it takes with the actions it allows.
    QElapsedTimer waited;
    waited.start();
    bool answered = false;
    while (!answered && waited.elapsed() < 20000) {
        app.processEvents();
        answered = true;
        for (const auto& form : shown)
            answered = answered &&
                       !atoms(c, xcb_window_t(form->widget()->winId()), "_NET_WM_ALLOWED_ACTIONS")
                            .isEmpty();
        if (!answered)
            QThread::msleep(50);
    }
    if (!answered) {
        std::fprintf(stderr, "window_hints_probe: the window manager did not take the windows\n");
        return 1;
    }
    // Each frame ends where the program put it, and the form reads that place back.
    const auto placed = [&](std::size_t i) {
        const auto w = xcb_window_t(shown[i]->widget()->winId());
        auto* inRoot = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
        const Reply keepInRoot(inRoot, &std::free);
        auto* extents = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        const Reply keepExtents(extents, &std::free);
        if (!inRoot || !extents || xcb_get_property_value_length(extents) < 16)
            return false;
        const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(extents));
        const double at = 1500.0 * double(i + 1);
        const Twips t = screen.twips();
        return inRoot->dst_x - int(e[0]) == t.xToPixels(at) &&
               inRoot->dst_y - int(e[2]) == t.yToPixels(at) && shown[i]->left() == at &&
               shown[i]->top() == at;
    };
    std::vector<bool> inPlace(designs.size(), false);
    waited.restart();
    while (waited.elapsed() < 5000 &&
           std::find(inPlace.begin(), inPlace.end(), false) != inPlace.end()) {
        app.processEvents();
        QThread::msleep(20);
        for (std::size_t i = 0; i < designs.size(); ++i)
            inPlace[i] = placed(i);
    }
    const char* wanted[] = {"MINIMIZE", "MAXIMIZE", "CLOSE", "RESIZE"};
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const auto w = xcb_window_t(shown[i]->widget()->winId());
        const QList<QByteArray> allowed = atoms(c, w, "_NET_WM_ALLOWED_ACTIONS");
        QStringList actions;
        for (const char* action : wanted) {
            for (const QByteArray& a : allowed)
                if (a.startsWith("_NET_WM_ACTION_" + QByteArray(action)))
                    actions << QString::fromLatin1(action).toLower();
            actions.removeDuplicates();
        }
        const QList<QByteArray> type = atoms(c, w, "_NET_WM_WINDOW_TYPE");
        std::printf("%s\t%s\t%s\t%s\n", designs[i].first,
                    type.isEmpty() ? "" : type.first().mid(20).toLower().constData(),
                    actions.join(QLatin1Char(' ')).toUtf8().constData(),
                    inPlace[i] ? "placed" : "misplaced");
    }
    return 0;
}
