// window_hints_probe
//     Run on an X display with a window manager: shows one window of each kind of title bar
//     the program's windows have and prints, once the window manager has taken each one, a
//     line "DESIGN<tab>TYPE<tab>ACTIONS<tab>PLACE": the window type the window carries, the
//     actions the window manager allows on it (minimize, maximize, close, resize; in that
//     order, those allowed only), and "placed" when the window, moved by the program as soon
//     as it was shown, has its frame there and reads that place back ("misplaced" if not).
//     Exits 1 when the window manager does not answer in time.

#include "X11Probe.h"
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
#include <memory>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

using namespace ld::probe;

class ProbeForm : public ld::ui::Form {
public:
    using Form::Form;
};

} // namespace

int main(int argc, char** argv) {
    waitForWindowManager();
    QApplication app(argc, argv);
    int status = 0;
    xcb_connection_t* c = windowManagerConnection("window_hints_probe", status);
    if (!c)
        return status;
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
        const Placement p = placementOf(c, xcb_window_t(shown[i]->widget()->winId()));
        const double at = 1500.0 * double(i + 1);
        const Twips t = screen.twips();
        return p.frame != p.inside &&
               p.frame.topLeft() == QPoint(t.xToPixels(at), t.yToPixels(at)) &&
               shown[i]->left() == at && shown[i]->top() == at;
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
