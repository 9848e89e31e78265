/*
 * Shows a web page in a window that nearly fills the screen, with a toolbar and an address list
 * above it. The caller puts the address into the shared BrowserURL before showing the window, and
 * Form_Load navigates there. Each navigation started here first turns on a timer that shows a
 * working caption until the browser is no longer busy, then the page's title. When a page is
 * reached, its address moves to the top of the list, with AddressClickGuard keeping that change
 * from starting a new navigation.
 */
#include "viewers/BrowserWindow.h"

#include "common/Context.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScreenInfo.h"
#include "platform/web/WebBrowser.h"

#include <QApplication>
#include <QStyle>

namespace ld {

using ui::Kind;
using ui::spec;

namespace {

constexpr int EnterKey = 13;
const QColor LightYellow(255, 255, 192);

} // namespace

ui::FormSpec BrowserWindow::design() {
    return ui::formSpec(FormName)
        .size(8730, 7260)
        .at(3045, 3330)
        .back(LightYellow)
        .border(ui::FormBorder::FixedDialog)
        .buttons(false, false)
        .notInTaskbar();
}

// The toolbar keys are the same words that Form_Load uses to set the icons and
// tbToolBar_ButtonClick compares, so they must change together. The timer starts disabled and runs
// only while a navigation is being followed.
std::vector<ui::ControlSpec> BrowserWindow::controlTable() {
    const QStringList keys = {"Back", "Forward", "Stop", "Refresh"};
    return {
        spec(Kind::Toolbar, "tbToolBar").size(8730, 540).dock(ui::Dock::Top).buttons(keys, keys),
        spec(Kind::CommandButton, "cmdReturn")
            .caption("Return to Lumo Dexel")
            .at(1920, 75, 2175, 375)
            .in("tbToolBar")
            .font("MS Sans Serif", 9.75)
            .bold(),
        spec(Kind::PictureBox, "picAddress")
            .size(8730, 675)
            .dock(ui::Dock::Top)
            .border(0)
            .back(LightYellow),
        spec(Kind::Label, "lblAddress")
            .caption("&Address: ")
            .at(45, 180)
            .autoSize()
            .back(LightYellow)
            .in("picAddress"),
        spec(Kind::ComboBox, "cboAddress")
            .at(720, 120, 7155, 315)
            .comboStyle(ui::ComboStyle::DropDown)
            .in("picAddress"),
        spec(Kind::Custom, "brwWebBrowser")
            .at(240, 1080, 7920, 5520)
            .maker(ui::WebBrowser::maker()),
        spec(Kind::Timer, "timTimer").interval(5).disabled(),
    };
}

BrowserWindow::BrowserWindow(Context& context)
    : Form(*context.services.forms, design()), context_(context) {
    // Controls are built, then bound, then given their handlers: the member pointers can be used
    // only after bind.
    buildControls(controlTable());
    bind(tbToolBar, "tbToolBar");
    bind(cmdReturn, "cmdReturn");
    bind(picAddress, "picAddress");
    bind(lblAddress, "lblAddress");
    bind(cboAddress, "cboAddress");
    bind(brwWebBrowser, "brwWebBrowser");
    bind(timTimer, "timTimer");

    cmdReturn->Click = [this] { cmdReturn_Click(); };
    tbToolBar->ButtonClick = [this](const QString& key) { tbToolBar_ButtonClick(key); };
    cboAddress->Click = [this] { cboAddress_Click(); };
    cboAddress->KeyPress = [this](int& key) { cboAddress_KeyPress(key); };
    brwWebBrowser->DownloadComplete = [this] { brwWebBrowser_DownloadComplete(); };
    brwWebBrowser->NavigateComplete2 = [this](const QString& address) {
        brwWebBrowser_NavigateComplete2(address);
    };
    timTimer->Tick = [this] { timTimer_Timer(); };
}

BrowserWindow::~BrowserWindow() = default;

void BrowserWindow::Form_Load() {
    AddressClickGuard = false;
    Form_Resize();
    // Each load builds the toolbar's buttons afresh.
    const QStyle* style = QApplication::style();
    const std::pair<const char*, QStyle::StandardPixmap> icons[] = {
        {"Back", QStyle::SP_ArrowBack},
        {"Forward", QStyle::SP_ArrowForward},
        {"Stop", QStyle::SP_BrowserStop},
        {"Refresh", QStyle::SP_BrowserReload},
    };
    for (const auto& [key, pixmap] : icons)
        tbToolBar->setButtonIcon(QString::fromLatin1(key), style->standardIcon(pixmap));
    tbToolBar->refresh();
    StartingAddress = context_.state.BrowserURL;
    placeReturnButton();
    // With no address the window opens with an empty list and no navigation, and the timer stays
    // off.
    if (StartingAddress.isEmpty())
        return;
    cboAddress->setText(StartingAddress);
    cboAddress->addItem(cboAddress->text());
    startBusyIndicator();
    brwWebBrowser->navigate(StartingAddress);
}

void BrowserWindow::Form_Resize() {
    // The move below can raise another resize event; the flag makes that nested call return at
    // once instead of laying out again.
    if (resizing_)
        return;
    resizing_ = true;
    const ScreenInfo& screen = *context_.services.screen;
    const double screenWidth = screen.widthTwips();
    const double screenHeight = screen.heightTwips();
    const double w = screenWidth - 100;
    const double h = screenHeight - 600;
    // On a screen of 15360 by 11520 twips the window becomes 15260 by 10920, at left 50 and top
    // 300 - 150 = 150.
    move((screenWidth - w) / 2, (screenHeight - h) / 2 - 150, w, h);
    const double browserWidth = w - 100;
    // The height leaves out everything down to the lower edge of the address bar and 600 twips
    // more.
    const double browserHeight = h - (picAddress->top() + picAddress->height()) - 600;
    brwWebBrowser->move((w - browserWidth) / 2, brwWebBrowser->top(), browserWidth, browserHeight);
    // The list is as wide as the browser less the label. Since the label starts at the browser's
    // left edge and the list right after the label, list and browser end at the same right edge.
    // The browser must therefore be moved before the label is placed.
    cboAddress->setWidth(browserWidth - lblAddress->width());
    lblAddress->setLeft(brwWebBrowser->left());
    cboAddress->setLeft(lblAddress->left() + lblAddress->width());
    // Again here: the window's inside follows the frame the window manager gives it.
    placeReturnButton();
    resizing_ = false;
}

void BrowserWindow::placeReturnButton() {
    // The button ends at the window's right edge. Its inside ends the frame's width short of
    // the outer edge, and the frame is the window manager's to draw: a button taken out to
    // the outer edge would lose its end under the border.
    cmdReturn->setLeft(scaleWidth() - cmdReturn->width());
}

void BrowserWindow::cmdReturn_Click() {
    unload();
}

void BrowserWindow::startBusyIndicator() {
    // Called before the navigation itself. Nothing has to turn the timer off afterwards, as
    // timTimer_Timer does so when the browser is idle.
    timTimer->setEnabled(true);
}

void BrowserWindow::showPageTitle() {
    setCaption(brwWebBrowser->locationName());
}

void BrowserWindow::tbToolBar_ButtonClick(const QString& key) {
    startBusyIndicator();
    if (key == QLatin1String("Back")) {
        brwWebBrowser->goBack();
    } else if (key == QLatin1String("Forward")) {
        brwWebBrowser->goForward();
    } else if (key == QLatin1String("Refresh")) {
        brwWebBrowser->reload();
    } else if (key == QLatin1String("Stop")) {
        // Undoes the start made above for every key. With the timer off no tick will restore the
        // caption, so the title is set here directly.
        timTimer->setEnabled(false);
        brwWebBrowser->stop();
        showPageTitle();
    }
}

// Serves both a pick from the list and, through cboAddress_KeyPress, the Enter key. It returns at
// once while the program itself is changing the list.
void BrowserWindow::cboAddress_Click() {
    if (AddressClickGuard)
        return;
    startBusyIndicator();
    // As typed: the list takes the address the page reports once it is reached.
    brwWebBrowser->navigate(cboAddress->text());
}

void BrowserWindow::cboAddress_KeyPress(int& keyAscii) {
    if (keyAscii == EnterKey)
        cboAddress_Click();
}

void BrowserWindow::brwWebBrowser_DownloadComplete() {
    showPageTitle();
}

// Keeps the list free of duplicates with the latest page first: with A, B, C in the list, reaching
// C gives C, A, B. The address is asked of the browser and compared as exact text, so two
// spellings of one page count as two entries.
void BrowserWindow::brwWebBrowser_NavigateComplete2(const QString&) {
    showPageTitle();
    const QString reached = brwWebBrowser->locationURL();
    const int count = cboAddress->listCount();
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (cboAddress->list(i) == reached) {
            found = i;
            break;
        }
    }
    // The guard spans the removal, the insertion and the selection, since a Click raised by any of
    // them would navigate to the page again.
    AddressClickGuard = true;
    // Removed before the insertion, because adding at 0 shifts the entries and found would then
    // point at the wrong one.
    if (found >= 0)
        cboAddress->removeItem(found);
    cboAddress->addItem(reached, 0);
    cboAddress->setListIndex(0);
    AddressClickGuard = false;
}

// Each tick asks the browser whether it is still busy. The first idle tick switches the timer off
// and replaces the working caption by the page's title.
void BrowserWindow::timTimer_Timer() {
    if (brwWebBrowser->busy()) {
        setCaption(WorkingTitle);
        return;
    }
    timTimer->setEnabled(false);
    showPageTitle();
}

} // namespace ld
