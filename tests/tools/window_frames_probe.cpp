// window_frames_probe PHOTO
//     Run on an X display with a window manager: opens the main window (newer layout) on a
//     folder that holds a copy of PHOTO (a JPEG with camera data), then its camera-settings
//     window through "Information", the about box and the web-page window, and prints one line
//     for each on the frames the window manager really gave them (read from the X server, not
//     from the program), once each window has had time to settle:
//       mainWindow<TAB>at its place, outer size as designed
//       cameraSettings<TAB>80 twips inside the main window's left, right and bottom edges
//       aboutBox<TAB>inside as designed
//       webPage<TAB>50 twips inside the screen's sides, Return whole at the right edge
//     (a window designed by its inside keeps it whatever frame it gets; the web-page window
//     is also checked at its top, 150 twips above the middle, and of its height)
//     or, for a window that is off, its name and what was found. A message box the program
//     would have shown is printed as a line "message<TAB>TEXT" instead. Exits 1 when no window
//     manager runs, 2 without an X display.
//
//     With LD_PROBE_SHOTS set to a folder, it also takes screenshots there (ImageMagick's
//     import): camera-settings-placed.png, web-window.png, and web-renderer-ended.png, the
//     web-page window on a local page whose renderer process it has killed.

#include "ProbeContext.h"
#include "X11Probe.h"
#include "mainwindow/MainWindow.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ScreenInfo.h"
#include "viewers/AboutBox.h"
#include "viewers/BrowserWindow.h"
#include "viewers/CameraSettings.h"

#include "platform/web/WebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <functional>

namespace {

using namespace ld::probe;

// Takes events until `settled` says so or five seconds have passed; true when it did.
bool settle(const std::function<bool()>& settled) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (settled())
            return true;
        QThread::msleep(20);
    }
    return false;
}

QString text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A screenshot of the whole screen into the LD_PROBE_SHOTS folder, when one is given.
void shoot(const char* name) {
    const QString folder = qEnvironmentVariable("LD_PROBE_SHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    QThread::msleep(300);
    QApplication::processEvents();
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 folder + QLatin1Char('/') + QLatin1String(name)});
}

void report(const char* window, bool right, const QString& rightText, const QString& found) {
    std::printf("%s\t%s\n", window, (right ? rightText : found).toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    waitForWindowManager();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_frames_probe PHOTO (on an X display)\n");
        return 2;
    }
    int status = 0;
    xcb_connection_t* c = windowManagerConnection("window_frames_probe", status);
    if (!c)
        return status;

    ProbeContext probe;
    if (!probe.holdPhoto("window_frames_probe", argv[1]))
        return 2;
    ld::Context& context = probe.context;
    ld::ScreenInfo& screen = probe.screen;
    ld::FormManager& forms = probe.forms;
    QTemporaryDir& folder = probe.folder;

    // As the start-up window's "Use Folder" leaves things for the newer layout.
    ld::SharedState& s = context.state;
    s.AppId = QStringLiteral("LD");
    s.ScreenFactor = 1.0;
    s.ReferenceScreenWidth = 800;
    s.NoticeDoNotShow[2] = 1;
    s.MainWindowChoice = QStringLiteral("2");
    s.DisplayBoxWidth = 6000;
    s.DisplayBoxHeight = 4500;
    s.UseImageBox = true;
    s.SourceFolder = folder.filePath(QStringLiteral("src")) + QLatin1Char('/');
    s.FileTypeExt = QStringLiteral("jpg");
    ld::MainWindow main(context, s.MainWindowChoice);
    s.MainForm = &main;
    main.load();
    s.SuppressEvents = true;
    main.List1->setSelected(main.addPhoto(QStringLiteral("photo.jpg")), true);
    s.SuppressEvents = false;
    main.showModeless();
    // Where the window put itself; the frame must end there.
    const QPoint mainPlace(screen.twips().xToPixels(main.left()),
                           screen.twips().yToPixels(main.top()));

    const ld::Twips t = screen.twips();
    const auto frameOf = [&](const ld::ui::Form& form) {
        return placementOf(c, xcb_window_t(form.widget()->winId()));
    };
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };

    // The main window: its outer size is the one it asked for.
    const auto mainRight = [&] {
        const QRect f = frameOf(main).frame;
        return f.isValid() && frameOf(main).inside != f && f.topLeft() == mainPlace &&
               near(f.width(), t.xToPixels(main.width())) &&
               near(f.height(), t.yToPixels(main.height()));
    };
    const bool mainOk = settle(mainRight);
    report("mainWindow", mainOk, QStringLiteral("at its place, outer size as designed"),
           QStringLiteral("frame %1, designed %2,%3 %4x%5")
               .arg(text(frameOf(main).frame))
               .arg(mainPlace.x())
               .arg(mainPlace.y())
               .arg(t.xToPixels(main.width()))
               .arg(t.yToPixels(main.height())));

    // The camera-settings window, through "Information", measured while it is open.
    const QRect m = frameOf(main).frame;
    const int inset = t.xToPixels(80);
    bool cameraOk = false;
    QString cameraFound = QStringLiteral("not shown");
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* exif =
            dynamic_cast<ld::CameraSettingsWindow*>(forms.find(ld::CameraSettingsWindow::FormName));
        if (!exif || !exif->isVisible())
            return;
        watch.stop();
        const auto right = [&] {
            const QRect e = frameOf(*exif).frame;
            return near(e.left(), m.left() + inset) && near(e.right(), m.right() - inset) &&
                   near(e.bottom(), m.bottom() - t.yToPixels(80));
        };
        cameraOk = settle(right);
        cameraFound =
            QStringLiteral("frame %1 over main window %2").arg(text(frameOf(*exif).frame), text(m));
        shoot("camera-settings-placed.png");
        exif->cmdExit->click();
    });
    watch.start(20);
    main.cmdEXIF->click();
    watch.stop();
    report("cameraSettings", cameraOk,
           QStringLiteral("80 twips inside the main window's left, right and bottom edges"),
           cameraFound);

    // The about box, designed by its inside: the first window with its border, so it is
    // shown before its frame is known.
    ld::AboutBox about(context);
    about.showModeless();
    const QSize designed(t.xToPixels(about.design().Width), t.yToPixels(about.design().Height));
    const auto aboutRight = [&] {
        const Placement p = frameOf(about);
        return p.frame != p.inside && p.inside.size() == designed &&
               near(p.frame.width(), t.xToPixels(about.width())) &&
               near(p.frame.height(), t.yToPixels(about.height()));
    };
    const bool aboutOk = settle(aboutRight);
    report("aboutBox", aboutOk, QStringLiteral("inside as designed"),
           QStringLiteral("frame %1 inside %2, designed inside %3x%4")
               .arg(text(frameOf(about).frame), text(frameOf(about).inside))
               .arg(designed.width())
               .arg(designed.height()));
    about.unload();

    // The web-page window, without a page.
    s.BrowserURL.clear();
    ld::BrowserWindow browser(context);
    browser.showModeless();
    const QRect screenRect(0, 0, screen.widthPixels(), screen.heightPixels());
    const auto returnRect = [&] {
        QWidget* b = browser.cmdReturn->widget();
        const QPoint at = b->mapTo(browser.widget(), QPoint(0, 0));
        return QRect(frameOf(browser).inside.topLeft() + at, b->size());
    };
    const auto browserRight = [&] {
        const Placement p = frameOf(browser);
        const int side = t.xToPixels(50);
        return p.frame != p.inside && screenRect.contains(p.frame) && near(p.frame.left(), side) &&
               near(p.frame.right(), screenRect.right() - side) &&
               near(p.frame.top(), t.yToPixels(150)) &&
               near(p.frame.height(), t.yToPixels(screen.heightTwips() - 600)) &&
               p.inside.contains(returnRect()) && returnRect().right() == p.inside.right();
    };
    const bool browserOk = settle(browserRight);
    report("webPage", browserOk,
           QStringLiteral("50 twips inside the screen's sides, Return whole at the right edge"),
           QStringLiteral("frame %1 inside %2 on screen %3, Return at %4")
               .arg(text(frameOf(browser).frame), text(frameOf(browser).inside), text(screenRect),
                    text(returnRect())));
    shoot("web-window.png");
    if (qEnvironmentVariableIsSet("LD_PROBE_SHOTS")) {
        // A local page, then its renderer killed: the page area says the page stopped.
        const QString page = folder.filePath(QStringLiteral("page.html"));
        QFile html(page);
        html.open(QIODevice::WriteOnly);
        html.write("<html><head><title>A Local Page</title></head><body><h1>A Local Page</h1>"
                   "<p>Shown by the web-page window.</p></body></html>");
        html.close();
        browser.cboAddress->setText(QUrl::fromLocalFile(page).toString());
        browser.cboAddress_Click();
        QWebEnginePage* web = browser.brwWebBrowser->view()->page();
        settle([&] { return !browser.brwWebBrowser->busy() && web->renderProcessPid() > 0; });
        ::kill(static_cast<pid_t>(web->renderProcessPid()), SIGKILL);
        settle([&] { return !browser.brwWebBrowser->stoppedNotice().isEmpty(); });
        shoot("web-renderer-ended.png");
    }
    browser.unload();

    main.unload();
    return 0;
}
