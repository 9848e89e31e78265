/*
 * Builds the about box from a table of control specs, wires its events and runs the hidden gesture
 * behind it. Form_Load fills in the texts and places the labels whose position depends on a
 * neighbour's width. A drag starts at the icon, a DropTarget on the warning records in
 * DisclaimerDragArmed how it was held, and the end of the drag reads that flag and may start
 * RunTicker. The drag and the ticker both run while other events are handled, so the box can close
 * or vanish beneath them; alive_ and the shared AbortWait flag tell them so.
 */
#include "viewers/AboutBox.h"

#include "common/Context.h"
#include "common/Helpers.h"
#include "common/MainWindowFace.h"
#include "common/NumberedMessage.h"
#include "common/Registry.h"
#include "common/ToolTips.h"
#include "platform/AppInfo.h"
#include "platform/Clock.h"
#include "platform/Program.h"
#include "platform/fs/Paths.h"
#include "platform/shell/Shell.h"
#include "platform/store/RegistryStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventBridge.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenInfo.h"
#include "viewers/AboutPictures.h"
#include "viewers/BrowserWindow.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QRandomGenerator>
#include <QWidget>
#include <cmath>

namespace ld {

using ui::Kind;
using ui::spec;

namespace {

const QString SansSerif = QStringLiteral("MS Sans Serif");
const QColor BoxGrey(224, 224, 224);
const QColor IconGrey(192, 192, 192);
const QColor LinkBlue(0, 0, 192);

const QString ExternalPageRefused = QStringLiteral(
    "Some Operating Systems prevent the internet from being called externally from Lumo Dexel. "
    "When this happens, the web page requested will be displayed within the Lumo Dexel "
    "application itself. As a result of this, you will need to close out the internet page "
    "once done looking at it before continuing using Lumo Dexel. Just select the command "
    "button at the top of the web page called \"Return to Lumo Dexel\" to continue Lumo Dexel "
    "processing.");

// A label of a line of labels starts after its left neighbour: the neighbour's width, one
// twip per character of its caption, and 50 twips more.
void placeAfter(const ui::Label& neighbour, ui::Label& label) {
    // For a neighbour at 1050, 700 wide, with a caption of 9 characters, the label starts at 1050
    // + 700 + 9 + 50 = 1809. The neighbour must already have its final caption and place.
    label.setLeft(neighbour.left() + neighbour.width() + neighbour.caption().size() + 50);
}

// Only an existing executable file named by its full path is started, with no shell and no
// arguments: a registry value never becomes a command line.
bool startExecutable(Context& context, const QString& path) {
    const QFileInfo file(path);
    if (!QDir::isAbsolutePath(path) || !file.isFile() || !file.isExecutable())
        return false;
    return context.services.shell->startProgram(file.absoluteFilePath(), {});
}

// The warning takes part in drags: every drag-over event says whether the gesture is armed.
class DropTarget : public QObject {
public:
    // The filter is a child of the widget it watches, so Qt deletes it together with that widget
    // and nobody else has to own it.
    DropTarget(AboutBox* box, QWidget* target) : QObject(target), box_(box) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }

protected:
    // Returning true keeps the event from the label itself; event types not handled here go on to
    // it as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* move = static_cast<QDragMoveEvent*>(event);
            box_->lblDisclaimer_OLEDragOver(ui::EventBridge::buttonsCode(move->buttons()),
                                            ui::EventBridge::shiftState(move->modifiers()));
            // Qt sends further move events only to a widget that accepts the drag, so without this
            // the held keys could not be followed.
            move->acceptProposedAction();
            return true;
        }
        case QEvent::Drop:
            // Nothing is taken: the drag only looks for the keys held over the warning.
            event->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    AboutBox* box_;
};

} // namespace

QString versionCaption(int major, int minor, int revision) {
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

bool GetKeyValue(Context& context, std::uint32_t keyRoot, const QString& keyName,
                 const QString& valueName, QString& keyVal) {
    // Cleared first, so that each early return below leaves an empty text and not the caller's old
    // one.
    keyVal.clear();
    const QString root = registryRootName(keyRoot);
    if (root.isEmpty())
        return false;
    RegValue value;
    const RegistryStore& store = *context.services.registry;
    if (!store.readValue(root + QLatin1Char('/') + keyName, valueName, value).ok())
        return false;
    switch (value.type) {
    case RegValueType::String:
        // "C:\Tools" followed by a NUL and more text gives "C:\Tools". Without a NUL, indexOf
        // returns -1 and left(-1) yields the whole text.
        keyVal = value.data.left(value.data.indexOf(QChar(0)));
        return true;
    case RegValueType::Number:
        keyVal = value.data;
        return true;
    }
    return false;
}

bool gestureArmedBy(int button, int shift) {
    // Both codes are compared for equality, not tested for single bits: button 3 or shift 7
    // contains the wanted bits and still does not arm the gesture.
    return button == 2 && shift == 3;
}

const std::array<QString, 17>& tickerMessages() {
    // Built once, at the first call; the returned reference stays valid until the program ends.
    static const std::array<QString, 17> messages = [] {
        std::array<QString, 17> m;
        m[0] = QStringLiteral("Proud to be an American !!!!!");
        m[1] = QStringLiteral("Another Fine Product from Corvane");
        m[2] = QStringLiteral("Written by Mara Lindqvist and Theo Brandt");
        m[3] = QStringLiteral("Tested with care by Jonas Weir and Priya Natesan");
        // The number shown is one more than the slot: slot 4 holds "5 Message".
        for (int i = 4; i < 16; ++i)
            m[static_cast<std::size_t>(i)] = QStringLiteral("%1 Message").arg(i + 1);
        return m;
    }();
    return messages;
}

int tickerSlot(double random) {
    // 0.74 gives floor(2.96), slot 2. The clamp keeps the result within 0 to 3 even for an input
    // of 1.0, which would otherwise give 4.
    return std::clamp(static_cast<int>(std::floor(random * 4)), 0, 3);
}

ui::FormSpec AboutBox::design() {
    return ui::formSpec(FormName)
        .caption(QStringLiteral("About Lumo Dexel"))
        .clientSize(7380, 4845)
        .back(BoxGrey)
        .fixedDialog();
}

std::vector<ui::ControlSpec> AboutBox::controlTable() {
    const QString warning = QStringLiteral(
        "Warning: This computer program is protected by copyright law and international "
        "treaties. Unauthorized reproduction or distribution of this program, or any portion "
        "of it, may result in severe civil and criminal penalties, and will be prosecuted to "
        "the maximum extent possible under the law.");
    return {
        spec(Kind::PictureBox, "picIcon")
            .at(240, 240, 540, 540)
            .border(0)
            .autoSize()
            .back(IconGrey),
        spec(Kind::Label, "lblTitle").at(1050, 240).autoSize().font(SansSerif, 13.5).bold(),
        spec(Kind::Label, "lblSymbolR").caption("®").at(0, 300, 255, 240).font(SansSerif, 12),
        spec(Kind::Label, "lblCompanyName")
            .caption("Corvane")
            .at(1050, 720)
            .autoSize()
            .font(SansSerif, 9.75),
        spec(Kind::Label, "lblWebPage")
            .at(3120, 750)
            .autoSize()
            .font(SansSerif, 8.25)
            .underline()
            .fore(LinkBlue)
            .pointer(ui::Pointer::Hand),
        spec(Kind::Label, "lblCopyright").at(1050, 1023).autoSize(),
        spec(Kind::Label, "lblCopyrightSign").at(1050, 960).autoSize().font(SansSerif, 12),
        spec(Kind::Label, "lblCopyrightHolder")
            .caption("Corvane.  All rights reserved.")
            .at(1050, 1023)
            .autoSize(),
        spec(Kind::Label, "lblVersion").at(1050, 1455).autoSize(),
        spec(Kind::Label, "lblDescription")
            .caption("Simplify Renaming, Cataloging, && Manipulating of Digital Photos Stored "
                     "in PC Folders")
            .at(1050, 2400, 4095, 1125)
            .wordWrap()
            .font(SansSerif, 13.5),
        spec(Kind::Line, "Line1", 1).at(105, 3600, 5280, 3600).borderColor(QColor(128, 128, 128)),
        spec(Kind::Line, "Line1", 0)
            .at(120, 3645, 5280, 3645)
            .borderColor(QColor(255, 255, 255))
            .borderWidth(2),
        spec(Kind::Label, "lblDisclaimer").caption(warning).at(120, 3825, 5055, 1020).wordWrap(),
        spec(Kind::Image, "imgFlag").hidden(),
        spec(Kind::Label, "lblTicker")
            .at(0, 2400, 6855, 975)
            .transparent()
            .wordWrap()
            .hidden()
            .font(SansSerif, 18)
            .bold()
            .italic(),
        spec(Kind::CommandButton, "cmdSysInfo")
            .caption("&System Info...")
            .at(5520, 3840, 1452, 345)
            .tabIndex(1),
        spec(Kind::CommandButton, "cmdOK").caption("OK").at(5520, 4320, 1467, 345).tabIndex(0),
    };
}

AboutBox::AboutBox(Context& context) : Form(*context.services.forms, design()), context_(context) {
    // The controls have to exist before bind can find them by name, and the member pointers are
    // null until bound, so the handlers are attached last.
    buildControls(controlTable());
    bind(picIcon, "picIcon");
    bind(lblTitle, "lblTitle");
    bind(lblSymbolR, "lblSymbolR");
    bind(lblCompanyName, "lblCompanyName");
    bind(lblWebPage, "lblWebPage");
    bind(lblCopyright, "lblCopyright");
    bind(lblCopyrightSign, "lblCopyrightSign");
    bind(lblCopyrightHolder, "lblCopyrightHolder");
    bind(lblVersion, "lblVersion");
    bind(lblDescription, "lblDescription");
    bind(Line1, "Line1");
    bind(lblDisclaimer, "lblDisclaimer");
    bind(imgFlag, "imgFlag");
    bind(lblTicker, "lblTicker");
    bind(cmdSysInfo, "cmdSysInfo");
    bind(cmdOK, "cmdOK");
    // The same button serves as default and cancel button, so Enter and Esc both end in
    // cmdOK_Click.
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);

    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdSysInfo->Click = [this] { cmdSysInfo_Click(); };
    lblWebPage->Click = [this] { lblWebPage_Click(); };
    picIcon->MouseDown = [this](int button, int, double x, double y) {
        iconMouseDown(button, x, y);
    };
    picIcon->MouseMove = [this](int button, int, double x, double y) {
        iconMouseMove(button, x, y);
    };
    // A release before the drag distance is reached makes the press an ordinary click, and later
    // moves start nothing.
    picIcon->MouseUp = [this](int, int, double, double) { pressed_ = false; };
    new DropTarget(this, lblDisclaimer->widget());
}

AboutBox::~AboutBox() = default;

void AboutBox::Form_Load() {
    lblCopyright->setCaption(QStringLiteral("Copyright"));
    lblCopyrightSign->setCaption(QStringLiteral("©"));
    placeAfter(*lblCopyright, *lblCopyrightSign);
    placeAfter(*lblCopyrightSign, *lblCopyrightHolder);
    lblVersion->setCaption(versionCaption(AppInfo::versionMajor(), AppInfo::versionMinor(),
                                          AppInfo::versionRevision()));
    lblTitle->setCaption(AppInfo::title());
    placeAfter(*lblTitle, *lblSymbolR);
    lblWebPage->setCaption(AppInfo::makerWebAddress());
    picIcon->setPicture(viewers::programIcon(36));
    // Each load starts with the gesture disarmed, so a flag left from an earlier showing cannot
    // set it off.
    DisclaimerDragArmed = false;
    pressed_ = false;
    imgFlag->setPicture(viewers::flagPicture());
    // The picture is stretched over the whole box but stays hidden until the gesture succeeds.
    imgFlag->move(0, 0, width(), height());
    // Centred on the main window.
    if (const MainWindowFace* main = context_.state.MainForm) {
        const QRectF at = main->place();
        move(at.left() + (at.width() - width()) / 2, at.top() + (at.height() - height()) / 2);
    }
}

// Runs at each activation, so the tool tips follow the current setting; the focus is moved only
// when no control has it, which keeps the user's place on a return to the box.
void AboutBox::Form_Activate() {
    SetToolTips(context_, context_.state.ToolTipsOn, QStringLiteral("About"), *this);
    // The box opens with the focus on OK, first in the tab order.
    if (!activeControl() && cmdOK->visible())
        cmdOK->setFocus();
}

void AboutBox::Form_Unload() {
    // Covers the ways of closing that do not pass through cmdOK_Click: a ticker still running sees
    // the flag after its current wait and stops.
    context_.state.AbortWait = true;
}

void AboutBox::cmdOK_Click() {
    // The click may arrive inside a wait of RunTicker, which then resumes after this handler
    // returns. The flag makes it leave without touching the unloaded box.
    context_.state.AbortWait = true;
    unload();
}

void AboutBox::cmdSysInfo_Click() {
    StartSysInfo();
}

// Looks in two places. The first value holds the program's full path, the second only its folder,
// to which the file name is joined. The second is read only if the first cannot be; a first value
// that names no startable file leads straight to the message, as does a failure of both.
void AboutBox::StartSysInfo() {
    QString path;
    if (GetKeyValue(context_, HKEY_LOCAL_MACHINE,
                    QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), path)) {
        if (startExecutable(context_, path))
            return;
    } else if (GetKeyValue(context_, HKEY_LOCAL_MACHINE,
                           QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), path)) {
        if (startExecutable(context_, Paths::join(path, QStringLiteral("MSINFO32.EXE"))))
            return;
    }
    showNumberedMessage(context_, MessageCode::LD008);
}

void AboutBox::lblWebPage_Click() {
    const QString address = AppInfo::makerWebAddress();
    if (OpenDocument(context_, address + QLatin1Char('/'), QStringLiteral("Open"),
                     QStringLiteral("0"), QStringLiteral("0"), 0))
        return;
    context_.services.messages->ok(ExternalPageRefused);
    // Set before the window is shown, since BrowserWindow::Form_Load takes its starting address
    // from here. showModal returns once that window is closed, so the local object lives long
    // enough.
    context_.state.BrowserURL = address;
    BrowserWindow browser(context_);
    browser.showModal();
}

void AboutBox::iconMouseDown(int button, double x, double y) {
    pressed_ = button != 0;
    pressX_ = x;
    pressY_ = y;
}

// Turns a press into a drag once the pointer has gone far enough. Positions are in twips and are
// converted to pixels for each axis: at 15 twips a pixel, a move of 90 by 120 is 6 by 8 pixels, a
// distance of 10, which reaches Qt's default start distance of 10.
void AboutBox::iconMouseMove(int button, double x, double y) {
    if (!pressed_ || button == 0)
        return;
    const ScreenInfo& screen = manager().screen();
    const double distance = std::hypot((x - pressX_) / screen.twipsPerPixelX(),
                                       (y - pressY_) / screen.twipsPerPixelY());
    if (distance < QApplication::startDragDistance())
        return;
    // Cleared before the drag, because the drag handles events itself and may swallow the release;
    // a pressed_ left true would let a later move start another drag.
    pressed_ = false;
    picIcon_OLEStartDrag();
}

// Runs the whole drag and returns only after it has ended. The QDrag takes ownership of the mime
// data and is itself a child of the icon's widget.
void AboutBox::picIcon_OLEStartDrag() {
    auto* data = new QMimeData;
    // The bitmap format is announced; no picture is handed over.
    data->setData(QStringLiteral("image/bmp"), QByteArray());
    auto* drag = new QDrag(picIcon->widget());
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(viewers::programIcon(36)));
    // Held on the stack, so it can still be asked after the box is gone. exec runs a nested event
    // loop in which the box may be destroyed, and then no member may be touched.
    const std::weak_ptr<bool> alive = alive_;
    drag->exec(Qt::CopyAction);
    if (alive.expired())
        return;
    // Called whatever action the drag ended with; whether anything happens depends on
    // DisclaimerDragArmed alone.
    picIcon_OLECompleteDrag();
}

void AboutBox::lblDisclaimer_OLEDragOver(int button, int shift) {
    // Each drag-over event overwrites the flag, so letting go of a key while still over the
    // warning disarms the gesture again.
    DisclaimerDragArmed = gestureArmedBy(button, shift);
}

void AboutBox::picIcon_OLECompleteDrag() {
    if (!DisclaimerDragArmed)
        return;
    lblDisclaimer->setVisible(false);
    imgFlag->setVisible(true);
    cmdSysInfo->setVisible(false);
    picIcon->setVisible(false);
    // The button is narrowed and moved to end at 6420 + 700 = 7120, inside the client width of
    // 7380, so the box can still be closed during the show.
    cmdOK->move(6420, 3600, 700, cmdOK->height());
    lblTicker->setForeColor(QColor(0, 0, 255));
    // Seeded with the milliseconds since midnight, so the message picked varies with the moment of
    // the gesture.
    QRandomGenerator random(
        static_cast<quint32>(context_.services.clock->timeOfDay().msecsSinceStartOfDay()));
    // One step takes at least 0.008 seconds: a width of 7380 means 7380 steps, about 59 seconds of
    // waiting in all. The last argument leaves the text standing at the end.
    RunTicker(tickerMessages()[static_cast<std::size_t>(tickerSlot(random.generateDouble()))],
              0.008, false);
}

void AboutBox::RunTicker(const QString& text, double speed, bool hideLabelWhenDone) {
    lblTicker->setCaption(text);
    lblDescription->setVisible(false);
    SharedState& state = context_.state;
    // Cleared before the first wait, because a flag left set by an earlier close would end the
    // ticker after one step.
    state.AbortWait = false;
    const std::weak_ptr<bool> alive = alive_;
    // Shared state and context are reached through local references, so that neither is read
    // through the box after a wait in which it may have been destroyed.
    Context& context = context_;
    // The box's width as a 16-bit whole number.
    int x = static_cast<qint16>(std::lround(width()));
    // A width of 3 puts the label at 3, 2 and 1, then ends. The label is hidden while it is moved
    // and shown again at its new place.
    while (x != 0) {
        lblTicker->setVisible(false);
        lblTicker->setLeft(x);
        --x;
        lblTicker->setVisible(true);
        Wait(context, speed);
        // OK, a close of the box or its end while the wait ran: the box is not touched again.
        if (alive.expired() || state.AbortWait || Program::ended() || !isLoaded())
            return;
    }
    if (hideLabelWhenDone)
        lblTicker->setVisible(false);
}

} // namespace ld
