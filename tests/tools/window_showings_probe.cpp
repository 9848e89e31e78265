// window_showings_probe startup|fit|webPage PHOTO
//     Run on an X display with a window manager: shows a window again and again, as a user
//     meets it, and prints a row for each showing (window, showing, what its frame was, as the
//     X server and the window manager report it, not the program). Each mode is the first in
//     its process, so the first window shown is the first of its border:
//       startup: the start-up window at the program's start, again through "Select Source"
//         (unloaded by "Use Folder" in between) and a third time:
//           startupWindow<TAB>first showing<TAB>at its place, inside as designed
//           startupWindow<TAB>moved by the user<TAB>its new place read back
//           startupWindow<TAB>again through Select Source<TAB>as on the first showing
//           startupWindow<TAB>a third time<TAB>as on the first showing
//         (its place: centred across, 300 twips above the middle, by the frame the window
//         manager really gives it)
//       fit: the start-up window of a run with the automatic screen fit on, the fit then
//         turned off:
//           startupWindow<TAB>screen fit on, then off<TAB>inside as designed
//       webPage: the web-page window opened N times (LD_PROBE_OPENINGS, 30 unless set), as
//         the about box opens it, on a page and without one by turns:
//           webPage<TAB>N openings<TAB>framed at its place each time, never above the screen
//           webPage<TAB>N openings<TAB>close alone in its title bar each time
//         (its frame sampled every few milliseconds from its showing: no frame it had on the
//         screen may reach above it)
//     or, for a showing that is off, what was found. A message box the program would have
//     shown is printed as "message<TAB>TEXT". Exits 1 when no window manager runs, 2 without
//     an X display.

#include "ProbeContext.h"
#include "X11Probe.h"
#include "common/ScreenFit.h"
#include "folders/ProgramStart.h"
#include "folders/StartupWindow.h"
#include "platform/ui/CheckBox.h"
#include "viewers/BrowserWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using namespace ld::probe;

QString text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void report(const char* window, const QString& showing, bool right, const QString& rightText,
            const QString& found) {
    std::printf("%s\t%s\t%s\n", window, showing.toUtf8().constData(),
                (right ? rightText : found).toUtf8().constData());
    std::fflush(stdout);
}

// The frame's widths (borders and title bar) around a window's inside.
QMargins extents(const Placement& p) {
    return {p.inside.left() - p.frame.left(), p.inside.top() - p.frame.top(),
            p.frame.right() - p.inside.right(), p.frame.bottom() - p.inside.bottom()};
}

// A showing of a window as the X server saw it: where it stood once the window manager was
// done with it, and every frame it had on the screen on the way there.
struct Showing {
    Placement settled;
    QList<QRect> seen;
};

// Shows a form (`show`; a modal form's loop runs the watch) and samples the X server every few
// milliseconds until the form's frame has stood where `right` says for a moment, or for five
// seconds whatever it is; a modal form is then hidden, which ends its loop.
Showing watch(xcb_connection_t* c, ld::ui::Form& form, const std::function<void()>& show,
              const std::function<bool(const Placement&)>& right) {
    Showing result;
    QElapsedTimer since;
    int stillRight = 0;
    bool done = false;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        if (!form.isVisible())
            return;
        if (!since.isValid())
            since.start();
        const auto w = xcb_window_t(form.widget()->winId());
        if (!viewable(c, w))
            return;
        const Placement p = placementOf(c, w);
        if (p.frame != p.inside && (result.seen.isEmpty() || result.seen.last() != p.frame))
            result.seen << p.frame;
        stillRight = right(p) ? stillRight + 1 : 0;
        if (stillRight < 10 && since.elapsed() < 5000)
            return;
        result.settled = p;
        done = true;
        sample.stop();
        if (form.isModal())
            form.hideForm();
    });
    sample.start(2);
    show();
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return result;
}

// The start-up window's place by the frame it really has: centred across and 300 twips above
// the middle, its outer size its designed inside and that frame.
QPoint startupPlace(const ld::ScreenInfo& screen, const ld::ui::FormSpec& design,
                    const Placement& p) {
    const ld::Twips t = screen.twips();
    const QMargins m = extents(p);
    const double width = design.Width + t.xFromPixels(m.left() + m.right());
    const double height = design.Height + t.yFromPixels(m.top() + m.bottom());
    return {t.xToPixels((screen.widthTwips() - width) / 2),
            t.yToPixels((screen.heightTwips() - height) / 2 - 300)};
}

void startupShowings(xcb_connection_t* c, ProbeContext& probe) {
    ld::SharedState& s = probe.context.state;
    ld::StartupWindow startup(probe.context);
    const ld::Twips t = probe.screen.twips();
    const QSize designed(t.xToPixels(startup.design().Width), t.yToPixels(startup.design().Height));
    const auto right = [&](const Placement& p) {
        return p.frame != p.inside && p.inside.size() == designed &&
               p.frame.topLeft() == startupPlace(probe.screen, startup.design(), p);
    };
    const Showing first = watch(
        c, startup, [&] { startup.showModeless(); }, right);
    const QPoint wanted = startupPlace(probe.screen, startup.design(), first.settled);
    report("startupWindow", QStringLiteral("first showing"), right(first.settled),
           QStringLiteral("at its place, inside as designed"),
           QStringLiteral("frame %1 inside %2, designed inside %3x%4, frame at %5,%6")
               .arg(text(first.settled.frame), text(first.settled.inside))
               .arg(designed.width())
               .arg(designed.height())
               .arg(wanted.x())
               .arg(wanted.y()));
    // The user moves it: the window reads its new place back (its frame's, in twips).
    const QPoint dragged = first.settled.frame.topLeft() + QPoint(40, 30);
    const auto movedThere = [&](const Placement& p) { return p.frame.topLeft() == dragged; };
    const Showing moved = watch(
        c, startup,
        [&] { moveAsTheUserWould(c, xcb_window_t(startup.widget()->winId()), dragged); },
        movedThere);
    const QPoint readBack(t.xToPixels(startup.left()), t.yToPixels(startup.top()));
    report("startupWindow", QStringLiteral("moved by the user"),
           movedThere(moved.settled) && readBack == dragged,
           QStringLiteral("its new place read back"),
           QStringLiteral("frame %1, read back at %2,%3, moved to %4,%5")
               .arg(text(moved.settled.frame))
               .arg(readBack.x())
               .arg(readBack.y())
               .arg(dragged.x())
               .arg(dragged.y()));
    // "Use Folder" unloads it; "Select Source" shows it again, modally, at its own place.
    startup.unload();
    s.MainFormLoaded = true;
    s.FolderUsed = true;
    for (const QString& showing :
         {QStringLiteral("again through Select Source"), QStringLiteral("a third time")}) {
        const Showing again = watch(
            c, startup, [&] { startup.showModal(); }, right);
        startup.unload();
        report("startupWindow", showing,
               again.settled.frame == first.settled.frame &&
                   again.settled.inside == first.settled.inside,
               QStringLiteral("as on the first showing"),
               QStringLiteral("frame %1 inside %2, first frame %3 inside %4")
                   .arg(text(again.settled.frame), text(again.settled.inside),
                        text(first.settled.frame), text(first.settled.inside)));
    }
}

void fitTurnedOff(xcb_connection_t* c, ProbeContext& probe) {
    ld::SharedState& s = probe.context.state;
    s.AutoScreenFit = 1;
    s.ScreenFactor = ld::screenFitFactor(probe.context);
    ld::StartupWindow startup(probe.context);
    const ld::Twips t = probe.screen.twips();
    const QSize designed(t.xToPixels(startup.design().Width), t.yToPixels(startup.design().Height));
    watch(
        c, startup, [&] { startup.showModeless(); },
        [](const Placement& p) { return p.frame != p.inside; });
    startup.chkAutoFit->setValue(0);
    const auto asDesigned = [&](const Placement& p) {
        return p.frame != p.inside && p.inside.size() == designed;
    };
    const Showing unfitted = watch(
        c, startup, [] {}, asDesigned);
    report("startupWindow", QStringLiteral("screen fit on, then off"), asDesigned(unfitted.settled),
           QStringLiteral("inside as designed"),
           QStringLiteral("inside %1, designed %2x%3 (screen fit factor %4)")
               .arg(text(unfitted.settled.inside))
               .arg(designed.width())
               .arg(designed.height())
               .arg(s.ScreenFactor));
    startup.unload();
}

void webPageOpenings(xcb_connection_t* c, ProbeContext& probe) {
    const int asked = qEnvironmentVariableIntValue("LD_PROBE_OPENINGS");
    const int openings = asked > 0 ? asked : 30;
    const QString page = probe.folder.filePath(QStringLiteral("page.html"));
    QFile html(page);
    html.open(QIODevice::WriteOnly);
    html.write("<html><head><title>A Local Page</title></head><body><p>A page.</p></body></html>");
    html.close();

    const ld::Twips t = probe.screen.twips();
    const int side = t.xToPixels(50);
    const int screenRight = probe.screen.widthPixels() - 1;
    const auto right = [&](const Placement& p) {
        return p.frame != p.inside && p.frame.left() == side &&
               std::abs(p.frame.right() - (screenRight - side)) <= 1 &&
               p.frame.top() == t.yToPixels(150);
    };
    QStringList misplaced;
    QStringList buttons;
    for (int i = 1; i <= openings; ++i) {
        // The about box always asks for a page; without one the window makes its view later.
        probe.context.state.BrowserURL = i % 2 ? QUrl::fromLocalFile(page).toString() : QString();
        ld::BrowserWindow browser(probe.context);
        const Showing shown = watch(
            c, browser, [&] { browser.showModal(); }, right);
        QStringList above;
        for (const QRect& r : shown.seen)
            if (r.top() < 0)
                above << text(r);
        if (!right(shown.settled) || !above.isEmpty())
            misplaced << QStringLiteral("opening %1: frame %2%3")
                             .arg(i)
                             .arg(text(shown.settled.frame))
                             .arg(above.isEmpty() ? QString()
                                                  : QStringLiteral(", above the screen at ") +
                                                        above.join(QStringLiteral(", ")));
        QStringList allowed;
        for (const QByteArray& a :
             atoms(c, xcb_window_t(browser.widget()->winId()), "_NET_WM_ALLOWED_ACTIONS"))
            if (a.contains("MINIMIZE") || a.contains("MAXIMIZE"))
                allowed << QString::fromLatin1(a.mid(15).toLower());
        allowed.removeDuplicates();
        if (!allowed.isEmpty())
            buttons << QStringLiteral("opening %1: %2").arg(i).arg(allowed.join(QLatin1Char(' ')));
        browser.unload();
    }
    const QString showings = QStringLiteral("%1 openings").arg(openings);
    report("webPage", showings, misplaced.isEmpty(),
           QStringLiteral("framed at its place each time, never above the screen"),
           QStringLiteral("%1 off: %2").arg(misplaced.size()).arg(misplaced.join(u"; ")));
    report("webPage", showings, buttons.isEmpty(),
           QStringLiteral("close alone in its title bar each time"),
           QStringLiteral("%1 with more: %2").arg(buttons.size()).arg(buttons.join(u"; ")));
}

} // namespace

int main(int argc, char** argv) {
    waitForWindowManager();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QByteArray mode = argc > 1 ? argv[1] : "";
    if (argc < 3 || (mode != "startup" && mode != "fit" && mode != "webPage")) {
        std::fprintf(stderr, "usage: window_showings_probe startup|fit|webPage PHOTO\n");
        return 2;
    }
    int status = 0;
    xcb_connection_t* c = windowManagerConnection("window_showings_probe", status);
    if (!c)
        return status;

    ProbeContext probe;
    if (!probe.holdPhoto("window_showings_probe", argv[2]))
        return 2;
    // As the program starts, in the photo's folder, with no notice to show.
    probe.files.setCurrentFolder(probe.sourceFolder());
    ld::StartProgram(probe.context);
    probe.context.state.NoticeDoNotShow.fill(1);
    if (mode == "startup")
        startupShowings(c, probe);
    else if (mode == "fit")
        fitTurnedOff(c, probe);
    else
        webPageOpenings(c, probe);
    return 0;
}
