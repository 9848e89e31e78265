/*
 * Lays out a borderless window from tables and fills it with what the EXIF reader reports for the
 * current photo. The constructor builds the controls from controlTable() and binds them to the
 * members by name; Form_Load then places the window and the value labels, and Form_Activate runs
 * the reader. Each reader slot arrives through a callback that shows one value label, while the
 * list box is handed to the reader directly. The index in Pairs is also the control index of both
 * caption and value, so its order must follow the reader's slots.
 */
#include "viewers/CameraSettings.h"

#include "common/Context.h"
#include "common/ExifWindowAdapter.h"
#include "common/MainWindowFace.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"

namespace ld {

using ui::Kind;
using ui::spec;

namespace {

const QString SansSerif = QStringLiteral("MS Sans Serif");
// Widths used both in controlTable() and for the centring in Form_Load, so the two places cannot
// drift apart.
constexpr double TabWidth = 10965;
constexpr double ButtonWidth = 1095;

// The values are tab positions: they must keep the order of the names given to sstabData's items()
// in controlTable().
enum Tab {
    CameraSettingsTab = 0,
    GeneralInformationTab = 1,
    CameraInformationTab = 2,
    KitchenSink = 3
};

struct Pair {
    int tab;
    double left;
    double top;
    const char* caption;
};

// Pair i shows display slot i + 1 of the reader. Captions keep their trailing blanks: they
// make the gap before the value.
constexpr std::array<Pair, CameraSettingsWindow::PairCount> Pairs = {{
    {GeneralInformationTab, 120, 1080, "Image Captured On: "},
    {GeneralInformationTab, 120, 1800, "Width (pixels):  "},
    {GeneralInformationTab, 2880, 1800, "Height (pixels):  "},
    {CameraSettingsTab, 240, 720, "Aperture Setting:    "},
    {CameraSettingsTab, 3360, 720, "Shutter Speed:  "},
    {CameraSettingsTab, 6720, 720, "Flash On/Off:  "},
    {CameraSettingsTab, 240, 1152, "ISO Setting:  "},
    {CameraSettingsTab, 3360, 1152, "Exposure Mode:  "},
    {CameraSettingsTab, 6720, 1152, "White Balance:  "},
    {CameraSettingsTab, 240, 1584, "Contrast:  "},
    {CameraSettingsTab, 3360, 1584, "Saturation:  "},
    {CameraSettingsTab, 6720, 1584, "Sharpness:  "},
    {CameraSettingsTab, 240, 2016, "Digital Zoom Ratio:  "},
    {CameraSettingsTab, 3360, 2016, "Exposure Program:  "},
    {CameraSettingsTab, 240, 2448, "Lens Focal Length:  "},
    {CameraSettingsTab, 3360, 2448, "Metering Mode:  "},
    {CameraSettingsTab, 6720, 2448, "Max Lens Aperture:  "},
    {CameraSettingsTab, 240, 2880, "Exposure Bias:  "},
    {CameraSettingsTab, 3360, 2880, "Brightness:  "},
    {CameraSettingsTab, 6720, 2880, "Light Source:  "},
    {CameraInformationTab, 240, 840, "Manufacturer:  "},
    {CameraInformationTab, 240, 1560, "Model:  "},
    {CameraInformationTab, 240, 2280, "SoftWare Version:  "},
}};

} // namespace

ui::FormSpec CameraSettingsWindow::design() {
    return ui::formSpec(FormName)
        .caption(QStringLiteral("Image Information"))
        .size(11295, DesignHeight)
        .border(ui::FormBorder::None)
        .notInTaskbar()
        .back(128, 128, 128);
}

std::vector<ui::ControlSpec> CameraSettingsWindow::controlTable() {
    std::vector<ui::ControlSpec> t;
    t.push_back(
        spec(Kind::TabControl, "sstabData")
            .at(0, 120, TabWidth, 3375)
            .items({"Camera Settings", "General Information", "Camera Information", "Kitchen Sink"})
            .value(CameraSettingsTab));
    for (int i = 0; i < PairCount; ++i) {
        const Pair& p = Pairs[static_cast<std::size_t>(i)];
        t.push_back(spec(Kind::Label, "lblDescription", i)
                        .caption(QString::fromLatin1(p.caption))
                        .at(p.left, p.top)
                        .autoSize()
                        .font(SansSerif, 9.75)
                        .bold()
                        .in("sstabData")
                        .onTab(p.tab));
        // The value starts hidden on top of its caption. Form_Load moves it to the right, and the
        // reader's callback makes it visible, so a slot the reader does not report never shows the
        // "Value0" style text.
        t.push_back(spec(Kind::Label, "lblValue", i)
                        .caption(QStringLiteral("Value%1").arg(i))
                        .at(p.left, p.top)
                        .autoSize()
                        .font(SansSerif, 9.75)
                        .hidden()
                        .in("sstabData")
                        .onTab(p.tab));
    }
    t.push_back(
        spec(Kind::ListBox, "lstEXIF").at(720, 720, 9495, 2010).in("sstabData").onTab(KitchenSink));
    t.push_back(spec(Kind::CommandButton, "cmdExit")
                    .caption("CONTINUE")
                    .at(0, 3600, ButtonWidth, 375)
                    .font("Arial", 8.25)
                    .bold());
    return t;
}

CameraSettingsWindow::CameraSettingsWindow(Context& context)
    : Form(*context.services.forms, design()), context_(context) {
    // The controls must exist before bind() can find them by name, and cmdExit must be bound
    // before its Click is set.
    buildControls(controlTable());
    bind(sstabData, "sstabData");
    bind(lblDescription, "lblDescription");
    bind(lblValue, "lblValue");
    bind(lstEXIF, "lstEXIF");
    bind(cmdExit, "cmdExit");
    cmdExit->Click = [this] { cmdExit_Click(); };
}

CameraSettingsWindow::~CameraSettingsWindow() = default;

void CameraSettingsWindow::Form_Load() {
    // Along the main window's bottom edge, 80 twips inside its left, right and bottom edges.
    if (const MainWindowFace* main = context_.state.MainForm) {
        const QRectF at = main->place();
        move(at.left() + 80, at.top() + at.height() - DesignHeight - 80, at.width() - 160,
             DesignHeight);
    }
    // Centred from the width after the move: a main window 15360 wide gives 15200 here, so the
    // tabs start at (15200 - 10965) / 2 = 2117.5.
    sstabData->setLeft((width() - TabWidth) / 2);
    cmdExit->setLeft((width() - ButtonWidth) / 2);
    // An auto-sized caption gets its width from its text and font, so the table cannot hold the
    // value's left. A caption at 240 that is 2100 wide puts its value at 2340.
    for (int i = 0; i < PairCount; ++i) {
        const ui::Label& caption = *lblDescription[static_cast<std::size_t>(i)];
        lblValue[static_cast<std::size_t>(i)]->setLeft(caption.left() + caption.width());
    }
}

void CameraSettingsWindow::Form_Activate() {
    const bool read = ReadExif(context_, context_.state.CurrentPhotoPath, *lstEXIF,
                               [this](int slot, const QString& text) {
                                   // Slots count from 1, labels from 0: slot 4, the aperture,
                                   // fills lblValue[3].
                                   ui::Label* value = lblValue[static_cast<std::size_t>(slot - 1)];
                                   value->setVisible(true);
                                   value->setCaption(text);
                               });
    if (read)
        return;
    // Nothing could be shown: the message comes first, then the window closes through the same
    // handler as the button.
    context_.services.messages->ok(NotAvailable);
    cmdExit_Click();
}

void CameraSettingsWindow::cmdExit_Click() {
    unload();
}

} // namespace ld
