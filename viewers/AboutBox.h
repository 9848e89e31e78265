#pragma once
// frmAbout, the about box: the program's title, maker, web address, version, a description
// and a legal warning. "&System Info..." starts the system's information program when the
// registry names one; a click on the web address opens the maker's page through the shell,
// else (after an explanation) in the web-page window. A hidden gesture (the icon dragged with
// the right button, Shift and Ctrl held over the warning) shows a picture and a scrolling
// message; "OK" (also Enter and Esc) stops it and closes the box at once.
//
// The main window's "About Me" shows it modally; make it afresh for each opening.

#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace ld {

struct Context;

namespace ui {
class CommandButton;
class Image;
class Label;
class Line;
class PictureBox;
} // namespace ui

// "Version 1.1.5" for major 1, minor 1, revision 5.
QString versionCaption(int major, int minor, int revision);

// The registry value `valueName` of key `keyName` under the predefined root `keyRoot`, read
// only: a text as it stands up to a NUL, a number in decimal. False with an empty `keyVal`
// when the key or the value is missing or the value is of another type.
bool GetKeyValue(Context& context, std::uint32_t keyRoot, const QString& keyName,
                 const QString& valueName, QString& keyVal);

// Whether a drag over the warning arms the hidden gesture: the right button alone (code 2)
// with Shift and Ctrl and no Alt (code 3).
bool gestureArmedBy(int button, int shift);

// The scrolling messages, slots 0..16; only 0..3 are ever picked.
const std::array<QString, 17>& tickerMessages();
// The slot a random number in [0, 1) picks: its whole part after times 4.
int tickerSlot(double random);

class AboutBox : public ui::Form {
public:
    explicit AboutBox(Context& context);
    ~AboutBox() override;

    static inline const QString FormName = QStringLiteral("frmAbout");

    static ui::FormSpec design();
    static std::vector<ui::ControlSpec> controlTable();

    // Controls.
    ui::PictureBox* picIcon = nullptr;
    ui::Label* lblTitle = nullptr;
    ui::Label* lblSymbolR = nullptr;
    ui::Label* lblCompanyName = nullptr;
    ui::Label* lblWebPage = nullptr;
    ui::Label* lblCopyright = nullptr;
    ui::Label* lblCopyrightSign = nullptr;
    ui::Label* lblCopyrightHolder = nullptr;
    ui::Label* lblVersion = nullptr;
    ui::Label* lblDescription = nullptr;
    std::array<ui::Line*, 2> Line1{};
    ui::Label* lblDisclaimer = nullptr;
    ui::Image* imgFlag = nullptr;
    ui::Label* lblTicker = nullptr;
    ui::CommandButton* cmdSysInfo = nullptr;
    ui::CommandButton* cmdOK = nullptr;

    // The last drag-over event on the warning came with the right button alone, Shift and Ctrl.
    bool DisclaimerDragArmed = false;

    // Handlers, one per event.
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lblWebPage_Click();
    void picIcon_OLEStartDrag();
    void lblDisclaimer_OLEDragOver(int button, int shift);
    void picIcon_OLECompleteDrag();

    void StartSysInfo();
    // Moves the text from the box's right edge leftwards one twip per step, a Wait of `speed`
    // seconds each, until it reaches the left edge or AbortWait is set. Stops at once, touching
    // nothing, when the box has been closed or destroyed meanwhile.
    void RunTicker(const QString& text, double speed, bool hideLabelWhenDone = false);

protected:
    void onLoad() override { Form_Load(); }
    void onActivate() override { Form_Activate(); }
    void onUnload() override { Form_Unload(); }

private:
    void iconMouseDown(int button, double x, double y);
    void iconMouseMove(int button, double x, double y);
    void watchDropTarget();

    Context& context_;
    // Lives exactly as long as the box: a scroll or drag running in a nested loop looks at it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool pressed_ = false;
    double pressX_ = 0, pressY_ = 0;
};

} // namespace ld
