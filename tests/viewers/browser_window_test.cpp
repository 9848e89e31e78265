// The web-page window on a real browser engine, with pages served from 127.0.0.1 inside the
// test: the resize rule, loading and titles, the address list, the toolbar, typed addresses
// and the addresses it refuses.

#include "viewers/BrowserWindow.h"

#include "common/Context.h"
#include "local_web_server.h"
#include "platform/Program.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScreenInfo.h"
#include "platform/web/WebBrowser.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>
#include <gtest/gtest.h>

namespace ld::test {
namespace {

// The tests open a BrowserWindow on a page of the local server, steer it through its address box
// and toolbar, and compare the caption, the address list and the server's request counts. Loading
// is asynchronous, so a step that navigates is followed by a wait, usually shows(), before
// anything is read. Every such wait is limited to this many milliseconds, and a timeout fails the
// test. The address list is expected with the page reached last at the top.
constexpr int LoadMs = 30000;

TEST(BrowsableUrl, OnlyHttpHttpsAndFileAddressesAreTaken) {
    // The scheme is put into lower case, a bare host name gets http and an absolute path becomes a
    // file address. Any other scheme gives an empty URL, which is how a refusal is reported.
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/a"},
        {"HTTPS://lumodexel.example/", "https://lumodexel.example/"},
        {"file:///tmp/page.html", "file:///tmp/page.html"},
        {"lumodexel.example", "http://lumodexel.example"},
        {"/tmp/page.html", "file:///tmp/page.html"},
        {"javascript:alert(1)", ""},
        {"data:text/html,<title>x</title>", ""},
        {"about:blank", ""},
        {"chrome://version", ""},
        {"view-source:http://127.0.0.1/", ""},
        {"ftp://127.0.0.1/", ""},
        {"mailto:someone@lumodexel.example", ""},
        {"", ""},
    };
    for (const auto& [text, url] : cases)
        EXPECT_EQ(ui::browsableUrl(QString::fromUtf8(text)).toString(), url) << text;
}

// Holds the services, the web server and one window at a time. The window is shown modeless, so
// the test keeps control while pages load.
class BrowserWindowTest : public ::testing::Test {
protected:
    BrowserWindowTest() {
        Program::reset();
        screen.setOverride(800, 800);
        // The fixture's own screen, forms and messages are set after fill, so they are the ones
        // the window sees.
        doubles.fill(context.services);
        context.services.screen = &screen;
        context.services.forms = &forms;
        context.services.messages = &messages;
    }
    ~BrowserWindowTest() override {
        // The window goes first, while the program state and the services it uses still exist.
        window.reset();
        Program::reset();
    }

    // The address travels through the shared state, as it does in the program. Opening again
    // destroys the previous window, so an earlier reference becomes invalid.
    BrowserWindow& open(const QString& address) {
        context.state.BrowserURL = address;
        window = std::make_unique<BrowserWindow>(context);
        window->showModeless();
        return *window;
    }

    // Until the page of that title is shown and the busy indicator has stopped.
    bool shows(const QString& title) {
        return QTest::qWaitFor(
            [&] {
                // The title alone is not enough, as it can match while loading still goes on. If
                // the page before has the same title this can succeed at once, so such tests first
                // wait for something else.
                return !window->brwWebBrowser->busy() && !window->timTimer->enabled() &&
                       window->caption() == title;
            },
            LoadMs);
    }

    void typeAndEnter(const QString& text) {
        window->cboAddress->setText(text);
        // The key goes to the line edit inside the combo box, where a user's Return would arrive.
        QTest::keyClick(window->cboAddress->comboWidget()->lineEdit(), Qt::Key_Return);
    }

    QStringList addressList() const {
        QStringList out;
        for (int i = 0; i < window->cboAddress->listCount(); ++i)
            out << window->cboAddress->list(i);
        return out;
    }

    // The order matters: forms is built from screen, and window comes last so that it is destroyed
    // before the members it depends on.
    ScreenInfo screen;
    FormManager forms{screen};
    ScriptedMessages messages;
    TestServices doubles;
    Context context;
    LocalWebServer server;
    std::unique_ptr<BrowserWindow> window;
};

TEST_F(BrowserWindowTest, TheResizeRuleFollowsTheScreen) {
    for (const QSize pixels : {QSize(800, 800), QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(pixels.width());
        screen.setOverride(pixels.width(), pixels.height());
        // An empty address keeps the engine idle, so only the layout is tested.
        BrowserWindow& w = open(QString());
        const double sw = screen.widthTwips();
        const double sh = screen.heightTwips();
        // At 15 twips a pixel, 800 x 800 is 12000 x 12000 twips: the window becomes 11900 x 11400,
        // the page 11800 wide and 11400 - 1215 - 600 = 9585 high.
        EXPECT_DOUBLE_EQ(w.width(), sw - 100);
        EXPECT_DOUBLE_EQ(w.height(), sh - 600);
        EXPECT_DOUBLE_EQ(w.left(), 50);
        EXPECT_DOUBLE_EQ(w.top(), 300 - 150);
        ui::Control& page = *w.brwWebBrowser;
        EXPECT_DOUBLE_EQ(page.width(), w.width() - 100);
        EXPECT_DOUBLE_EQ(page.left(), 50);
        EXPECT_DOUBLE_EQ(page.top(), 1080);
        EXPECT_DOUBLE_EQ(page.height(), w.height() - (540 + 675) - 600);
        // The button ends at the window's right edge, whole inside it and its toolbar.
        EXPECT_DOUBLE_EQ(w.cmdReturn->left() + w.cmdReturn->width(), w.scaleWidth());
        // QRect::right() is the last pixel inside the rectangle, one less than left plus width,
        // hence the -1.
        EXPECT_EQ(w.cmdReturn->widget()->geometry().right(), w.tbToolBar->widget()->width() - 1);
        EXPECT_DOUBLE_EQ(w.lblAddress->left(), page.left());
        // The address box begins where its label ends and fills the row up to the page's right
        // edge.
        EXPECT_DOUBLE_EQ(w.cboAddress->left(), w.lblAddress->left() + w.lblAddress->width());
        EXPECT_DOUBLE_EQ(w.cboAddress->left() + w.cboAddress->width(), page.left() + page.width());
        // No address: no page, no list, no busy indicator.
        EXPECT_EQ(w.caption(), "");
        EXPECT_EQ(w.cboAddress->listCount(), 0);
        EXPECT_FALSE(w.timTimer->enabled());
        EXPECT_EQ(w.brwWebBrowser->locationURL(), "");
        w.cmdReturn->click();
        EXPECT_FALSE(w.isLoaded());
    }
}

TEST_F(BrowserWindowTest, TheStartingPageLoadsUnderWorkingAndShowsItsTitle) {
    ASSERT_TRUE(server.listening());
    BrowserWindow& w = open(server.url("/one"));
    EXPECT_EQ(w.StartingAddress, server.url("/one"));
    EXPECT_EQ(w.cboAddress->text(), server.url("/one"));
    EXPECT_EQ(addressList(), QStringList{server.url("/one")});
    // The timer runs as soon as the window is open, before the engine has answered.
    EXPECT_TRUE(w.timTimer->enabled());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return w.caption() == BrowserWindow::WorkingTitle; }, LoadMs));
    ASSERT_TRUE(shows("Page One"));
    EXPECT_EQ(w.brwWebBrowser->locationURL(), server.url("/one"));
    // The engine reports the address in the same form as it was given, so it does not make a
    // second entry.
    EXPECT_EQ(addressList(), QStringList{server.url("/one")});
    EXPECT_EQ(w.cboAddress->listIndex(), 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(BrowserWindowTest, AStartingAddressReportedInAnotherFormStaysBelowTheReportedOne) {
    open(server.base());
    ASSERT_TRUE(shows("Home"));
    // The address without a path is reported back with a slash. The two texts differ, so both are
    // kept, the reported one on top.
    EXPECT_EQ(addressList(), QStringList({server.url("/"), server.base()}));
}

TEST_F(BrowserWindowTest, TypedAddressesBackForwardAndRefreshKeepEachAddressOnce) {
    BrowserWindow& w = open(server.url("/one"));
    ASSERT_TRUE(shows("Page One"));
    // Navigated as typed; the list takes the address reached, not the typed text.
    typeAndEnter(server.url("/moved"));
    ASSERT_TRUE(shows("Page Two"));
    // The server redirects /moved to /two. The count proves that the typed address was requested,
    // although the list shows just the target.
    EXPECT_EQ(server.count("/moved"), 1);
    EXPECT_EQ(addressList(), QStringList({server.url("/two"), server.url("/one")}));

    w.tbToolBar->pressButton("Back");
    ASSERT_TRUE(shows("Page One"));
    // Going back moves the existing entry to the top instead of adding it again.
    EXPECT_EQ(addressList(), QStringList({server.url("/one"), server.url("/two")}));
    w.tbToolBar->pressButton("Forward");
    ASSERT_TRUE(shows("Page Two"));
    EXPECT_EQ(addressList(), QStringList({server.url("/two"), server.url("/one")}));

    const int before = server.count("/two");
    w.tbToolBar->pressButton("Refresh");
    // The title is the same before and after a refresh, so the new request is awaited first;
    // shows() alone could pass on the old page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.count("/two") == before + 1; }, LoadMs));
    ASSERT_TRUE(shows("Page Two"));
    EXPECT_EQ(addressList(), QStringList({server.url("/two"), server.url("/one")}));

    // Nothing to go forward to: the title comes back at the next tick, nothing else changes.
    w.tbToolBar->pressButton("Forward");
    ASSERT_TRUE(shows("Page Two"));
    EXPECT_EQ(w.brwWebBrowser->locationURL(), server.url("/two"));
}

TEST_F(BrowserWindowTest, TwoAddressesThatDifferInCaseAreBothKept) {
    open(server.url("/two"));
    ASSERT_TRUE(shows("Page Two"));
    typeAndEnter(server.url("/TWO"));
    // Both addresses give the title "Page Two", so the second entry in the list is the sign that
    // the new page was reached.
    ASSERT_TRUE(QTest::qWaitFor([&] { return addressList().size() == 2; }, LoadMs));
    ASSERT_TRUE(shows("Page Two"));
    EXPECT_EQ(addressList(), QStringList({server.url("/TWO"), server.url("/two")}));
}

TEST_F(BrowserWindowTest, ChoosingAnOlderEntryNavigatesOnceAndMovesItToTheTop) {
    BrowserWindow& w = open(server.url("/one"));
    ASSERT_TRUE(shows("Page One"));
    typeAndEnter(server.url("/two"));
    ASSERT_TRUE(shows("Page Two"));
    ASSERT_EQ(addressList(), QStringList({server.url("/two"), server.url("/one")}));
    const int before = server.count("/one");
    // The user picks the second entry from the list.
    QComboBox* combo = w.cboAddress->comboWidget();
    combo->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // the test emits it itself.
    Q_EMIT combo->activated(1);
    ASSERT_TRUE(shows("Page One"));
    // Leaves time for an unwanted second navigation, which the exact count would then reveal.
    QTest::qWait(200);
    EXPECT_EQ(server.count("/one"), before + 1);
    EXPECT_EQ(addressList(), QStringList({server.url("/one"), server.url("/two")}));
    EXPECT_EQ(w.cboAddress->listIndex(), 0);
    EXPECT_EQ(w.cboAddress->text(), server.url("/one"));
}

TEST_F(BrowserWindowTest, StopDuringALoadShowsThePageTitleAtOnce) {
    BrowserWindow& w = open(server.url("/slow"));
    // Stop is pressed only when the request has reached the server and the working title is up, so
    // a load is certainly under way.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.count("/slow") == 1 && w.caption() == BrowserWindow::WorkingTitle; },
        LoadMs));
    w.tbToolBar->pressButton("Stop");
    // No waiting here: the timer, the busy state and the caption must be right as soon as the
    // button has been handled.
    EXPECT_FALSE(w.timTimer->enabled());
    EXPECT_FALSE(w.brwWebBrowser->busy());
    EXPECT_EQ(w.caption(), w.brwWebBrowser->locationName());
    EXPECT_NE(w.caption(), BrowserWindow::WorkingTitle);
}

TEST_F(BrowserWindowTest, AddressesOfOtherKindsAreRefusedAndThePageStays) {
    BrowserWindow& w = open(server.url("/one"));
    ASSERT_TRUE(shows("Page One"));
    const char* refused[] = {
        "javascript:document.title='changed'",
        "data:text/html,<title>Injected</title>",
        "about:blank",
        "chrome://version",
        "view-source:http://127.0.0.1/",
        "ftp://127.0.0.1/",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        typeAndEnter(QString::fromUtf8(text));
        ASSERT_TRUE(shows("Page One"));
        // A refused address changes nothing, so shows() can succeed immediately; the extra wait
        // gives a late change the chance to appear.
        QTest::qWait(100);
        EXPECT_EQ(w.caption(), "Page One");
        EXPECT_EQ(w.brwWebBrowser->locationURL(), server.url("/one"));
        // The refused text must not enter the list either.
        EXPECT_EQ(addressList(), QStringList{server.url("/one")});
    }
}

// The page's renderer process ends (a page that ran it out of memory, a crash): the page area
// says so instead of going blank, no box stops the user, and Refresh, Back and a typed
// address each bring a page back.
TEST_F(BrowserWindowTest, APageWhoseRendererEndedSaysSoAndTheWindowCarriesOn) {
    BrowserWindow& w = open(server.url("/one"));
    ASSERT_TRUE(shows("Page One"));
    typeAndEnter(server.url("/two"));
    ASSERT_TRUE(shows("Page Two"));
    EXPECT_EQ(w.brwWebBrowser->stoppedNotice(), "");
    // Kills the engine's process for the current page and waits for the notice. The process id is
    // read anew each time, since a page brought back may run in another process.
    const auto endRenderer = [&] {
        const qint64 pid = w.brwWebBrowser->view()->page()->renderProcessPid();
        // The check protects the test run itself: kill with 0 or a negative number signals a whole
        // group of processes. A failed assertion leaves just this lambda, not the test.
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !w.brwWebBrowser->stoppedNotice().isEmpty(); }, LoadMs));
        EXPECT_TRUE(w.brwWebBrowser->stoppedNotice().startsWith("This page stopped"));
        EXPECT_FALSE(w.brwWebBrowser->busy());
    };
    const int before = server.count("/two");
    endRenderer();
    w.tbToolBar->pressButton("Refresh");
    ASSERT_TRUE(shows("Page Two"));
    // The refresh fetched the page from the server once more instead of merely removing the
    // notice.
    EXPECT_EQ(server.count("/two"), before + 1);
    EXPECT_EQ(w.brwWebBrowser->stoppedNotice(), "");

    endRenderer();
    w.tbToolBar->pressButton("Back");
    ASSERT_TRUE(shows("Page One"));
    EXPECT_EQ(w.brwWebBrowser->locationURL(), server.url("/one"));
    EXPECT_EQ(w.brwWebBrowser->stoppedNotice(), "");

    endRenderer();
    typeAndEnter(server.base() + "/");
    ASSERT_TRUE(shows("Home"));
    EXPECT_EQ(w.brwWebBrowser->stoppedNotice(), "");
    // Back had moved /one above /two, and the typed address then went on top; the renderer's end
    // added no entry.
    EXPECT_EQ(addressList(),
              QStringList({server.url("/"), server.url("/one"), server.url("/two")}));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(BrowserWindowTest, TheCloseBoxClosesTheWindowLikeReturn) {
    BrowserWindow& w = open(QString());
    EXPECT_EQ(w.cmdReturn->caption(), "Return to Lumo Dexel");
    // Closing the widget is what the title bar's close button does, and it has to unload the form
    // just as cmdReturn does.
    w.widget()->close();
    EXPECT_FALSE(w.isLoaded());
}

} // namespace
} // namespace ld::test
