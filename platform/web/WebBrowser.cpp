/*
 * Wraps a QWebEngineView and turns its signals into the control's state and events. Navigation
 * calls set busy_ and hand the work to the engine, and loadStarted sets loading_. loadEnded()
 * clears both and raises DownloadComplete; it is reached from loadFinished, from a move within the
 * page and from the end of the renderer. isBrowsable() judges addresses in two places: for
 * navigate() through browsableUrl(), and in BrowserPage when the main frame is about to move.
 */
#include "platform/web/WebBrowser.h"

#include "platform/Program.h"

#include <QEvent>
#include <QLabel>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <unistd.h>

namespace ld::ui {

namespace {

// Must run before the engine starts: the sandbox cannot work for root, and the engine then
// refuses to start at all.
void prepareEngine() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // A value already in the environment is kept, whatever it is.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

class BrowserPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // Only the main frame is held to isBrowsable(); frames within a page pass with any
        // address. Refusing leaves the current page in place.
        return !isMainFrame || isBrowsable(url);
    }
    // Null gives the engine no page to open the new window in, so the request is dropped.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

const QString RendererEndedNotice = QStringLiteral(
    "This page stopped: the process that showed it has ended (it may have run out of "
    "memory).\n\nPress Refresh to load it again, go Back, or type another address.");

// The notice over the page area: it covers the whole view and follows its size.
class PageNotice : public QLabel {
public:
    explicit PageNotice(QWidget* view) : QLabel(view) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        setMargin(24);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        setPalette(p);
        hide();
        // No layout sizes the label, so it watches the view's resize events. The filter returns
        // false to let the view handle them as well.
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
};

QWebEngineView* makeView(QWidget* parent) {
    prepareEngine();
    auto* view = new QWebEngineView(parent);
    // The view is the page's parent, so the page is deleted with it.
    view->setPage(new BrowserPage(view));
    return view;
}

} // namespace

bool isBrowsable(const QUrl& url) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("file");
}

QUrl browsableUrl(const QString& text) {
    QUrl url(text, QUrl::StrictMode);
    // No scheme of two letters or more: a host or a path, as a browser's address box takes it.
    if (!url.isValid() || url.scheme().size() < 2)
        url = QUrl::fromUserInput(text);
    // A text with another scheme, such as mailto, is not tried again as a host; it ends as an
    // empty URL, which navigate() refuses.
    return isBrowsable(url) ? url : QUrl();
}

WebBrowser::WebBrowser(const ControlSpec& spec, QWidget* parent) : Control(spec, makeView(parent)) {
    QWebEngineView* v = view();
    notice_ = new PageNotice(v);
    QObject::connect(v, &QWebEngineView::loadStarted, v, [this] {
        loading_ = true;
        busy_ = true;
        // Any new load, whoever began it, takes the notice of an ended renderer away.
        notice_->hide();
    });
    QObject::connect(v, &QWebEngineView::renderProcessTerminated, v, [this] { rendererEnded(); });
    QObject::connect(v, &QWebEngineView::urlChanged, v, [this] { addressChanged(); });
    QObject::connect(v, &QWebEngineView::loadFinished, v, [this] { loadEnded(); });
}

WebBrowser::~WebBrowser() = default;

Maker WebBrowser::maker() {
    return [](const ControlSpec& spec, QWidget* parent) -> std::unique_ptr<Control> {
        return std::make_unique<WebBrowser>(spec, parent);
    };
}

QWebEngineView* WebBrowser::view() const {
    return static_cast<QWebEngineView*>(widget_);
}

bool WebBrowser::navigate(const QString& address) {
    const QUrl url = browsableUrl(address);
    if (url.isEmpty())
        return false;
    // Set before the engine reports loadStarted, so busy() is already true when navigate()
    // returns.
    busy_ = true;
    view()->load(url);
    return true;
}

bool WebBrowser::goBack() {
    if (!view()->history()->canGoBack())
        return false;
    busy_ = true;
    view()->back();
    return true;
}

bool WebBrowser::goForward() {
    if (!view()->history()->canGoForward())
        return false;
    busy_ = true;
    view()->forward();
    return true;
}

void WebBrowser::reload() {
    // With no address there is nothing to load again, and busy_ must not be set for a load that
    // will not come.
    if (view()->url().isEmpty())
        return;
    busy_ = true;
    view()->reload();
}

void WebBrowser::stop() {
    view()->stop();
    // loading_ is not touched here; it stays set until loadEnded() runs.
    busy_ = false;
}

QString WebBrowser::locationName() const {
    return view()->title();
}

QString WebBrowser::locationURL() const {
    return view()->url().toString();
}

// For a move within the page the order is NavigateComplete2, then DownloadComplete. During a real
// load loading_ is set, and loadFinished brings the second event later.
void WebBrowser::addressChanged() {
    if (NavigateComplete2 && !eventsMuted() && !Program::ended())
        NavigateComplete2(locationURL());
    // A move within the page (an anchor, a step back to the same page) loads nothing: it is
    // complete once the address has changed.
    if (!loading_)
        loadEnded();
}

QString WebBrowser::stoppedNotice() const {
    // isHidden() reflects the notice's own state. isVisible() would also be false while the
    // surrounding window is not shown, and the text would be lost to the caller.
    return notice_->isHidden() ? QString() : notice_->text();
}

void WebBrowser::rendererEnded() {
    notice_->setText(RendererEndedNotice);
    notice_->setGeometry(view()->rect());
    notice_->show();
    notice_->raise();
    // A load cut off by the end reports nothing more.
    if (loading_ || busy_)
        loadEnded();
}

// Both flags are cleared before the event, so a handler sees busy() as false and may call
// navigate() at once; the busy_ it sets is not overwritten afterwards.
void WebBrowser::loadEnded() {
    loading_ = false;
    busy_ = false;
    raise(DownloadComplete);
}

} // namespace ld::ui
