#pragma once
// The web browser control: a page shown by a real browser engine (Qt WebEngine), with the
// operations, values and notices a window expects of it.
//
// Operations: navigate(address), goBack(), goForward(), reload(), stop(). Values:
// locationName() (the page's title), locationURL() (the current address), busy() (a request
// is under way: from an accepted request or a load the page started, until that load ends).
// Notices: NavigateComplete2(address) when the main frame has moved to an address (the page
// begins to arrive, or a move within the page is done); DownloadComplete when a load ended,
// whether it succeeded, failed or was stopped.
//
// When the process that renders the page ends (it ran out of memory, crashed or was killed),
// the page area says so in plain words instead of going blank, and the load under way ends;
// the next page asked for (reload, back, forward, a new address) starts a new one and takes
// the notice away.
//
// Only http, https and file addresses are ever shown: navigate() refuses any other address,
// and a page that tries to lead the main frame anywhere else is stopped, so the page shown
// stays. Pop-up windows and downloads are not opened.
//
// The engine refuses to run as root with its sandbox; the first control made in a process
// that runs as root turns the sandbox off for that process (QTWEBENGINE_DISABLE_SANDBOX),
// never for a normal user.

#include "platform/ui/Control.h"

#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QWebEngineView;

namespace ld::ui {

// The address a typed text stands for: the text with its scheme when it has one, else what a
// browser makes of a host or a path ("lumodexel.example" is http, "/tmp/a.html" a file). An
// empty (invalid) URL when the result is not http, https or file.
QUrl browsableUrl(const QString& text);
bool isBrowsable(const QUrl& url);

class WebBrowser : public Control {
public:
    WebBrowser(const ControlSpec& spec, QWidget* parent);
    ~WebBrowser() override;

    // For a Kind::Custom row of a control table.
    static Maker maker();

    // False (nothing happens) for an address that is refused or that the engine cannot take.
    bool navigate(const QString& address);
    // False when there is no page to go back (or forward) to.
    bool goBack();
    bool goForward();
    void reload();
    void stop();

    QString locationName() const;
    QString locationURL() const;
    bool busy() const { return busy_; }
    // The words the page area shows after its renderer ended; empty while a page is shown.
    QString stoppedNotice() const;

    std::function<void()> DownloadComplete;
    std::function<void(const QString& address)> NavigateComplete2;

    QWebEngineView* view() const;

private:
    void addressChanged();
    void loadEnded();
    void rendererEnded();
    QLabel* notice_ = nullptr; // over the page, shown once its renderer ended
    bool loading_ = false;     // between the engine's start and end of a load
    bool busy_ = false;
};

} // namespace ld::ui
