#pragma once
// frmBrowser, the web-page window: the page at state.BrowserURL inside the program, with
// "Back", "Forward", "Stop" and "Refresh", an address box that keeps the addresses reached
// while the window is open (most recent first, no two equal texts), the title "Working..."
// while a page loads and the page's title after, and "Return to Lumo Dexel", which closes it.
//
// The about box opens it modally when the shell cannot open the maker's page. Make it afresh
// for each opening (its history and address list live as long as the object):
//
//     BrowserWindow browser(context);
//     browser.showModal();
//
// It reads nothing of the shared state but BrowserURL, writes nothing back and shows no
// message. Only http, https and file addresses are shown; any other typed address is refused
// and the page shown stays.

#include "platform/ui/Form.h"

#include <QString>

namespace ld {

struct Context;

namespace ui {
class ComboBox;
class CommandButton;
class Label;
class PictureBox;
class Timer;
class Toolbar;
class WebBrowser;
} // namespace ui

class BrowserWindow : public ui::Form {
public:
    explicit BrowserWindow(Context& context);
    ~BrowserWindow() override;

    static inline const QString FormName = QStringLiteral("frmBrowser");
    static inline const QString WorkingTitle = QStringLiteral("Working...");

    static ui::FormSpec design();
    static std::vector<ui::ControlSpec> controlTable();

    // Controls.
    ui::Toolbar* tbToolBar = nullptr;
    ui::CommandButton* cmdReturn = nullptr;
    ui::PictureBox* picAddress = nullptr;
    ui::Label* lblAddress = nullptr;
    ui::ComboBox* cboAddress = nullptr;
    ui::WebBrowser* brwWebBrowser = nullptr;
    ui::Timer* timTimer = nullptr;

    // The address to open, from BrowserURL at load; empty: no page is requested.
    QString StartingAddress;

    // Handlers, one per event.
    void Form_Load();
    void Form_Resize();
    void cmdReturn_Click();
    void tbToolBar_ButtonClick(const QString& key);
    void cboAddress_Click();
    void cboAddress_KeyPress(int& keyAscii);
    void brwWebBrowser_DownloadComplete();
    void brwWebBrowser_NavigateComplete2(const QString& address);
    void timTimer_Timer();

protected:
    void onLoad() override { Form_Load(); }
    void onResize() override { Form_Resize(); }

private:
    void placeReturnButton();
    void startBusyIndicator();
    void showPageTitle();

    Context& context_;
    bool AddressClickGuard = false;
    bool resizing_ = false;
};

} // namespace ld
