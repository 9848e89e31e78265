// The start-up window's design: the window and its control table, in twips.
#include "folders/StartupWindow.h"

#include "platform/ui/ImageBox.h"

namespace ld {

using ui::Kind;
using ui::spec;

namespace {
// Describes the start-up window as data: one method returns the form's own caption, size and
// colour, the other an ordered list of control specs. Positions are fixed twips, and a control
// placed with in() is measured from its container's corner, not the form's. Order in the list is
// also stacking order, so moving an entry can change what covers what. Names and indexes together
// identify the controls, so a repeated name needs its own index.
const QString SansSerif = QStringLiteral("MS Sans Serif");
const QColor LightGrey(224, 224, 224);
const QColor Red(255, 0, 0);
} // namespace

// At 96 dpi a pixel is 15 twips, so 10140 by 8025 is 676 by 535 pixels. The fixed dialog border
// keeps the user from resizing the form, which suits controls placed at absolute positions.
ui::FormSpec StartupWindow::design() {
    return ui::formSpec(FormName)
        .caption(QStringLiteral("Select Source Folder of Pictures to View, Rename, and/or Catalog"))
        .clientSize(10140, 8025)
        .back(192, 192, 192)
        .fixedDialog();
}

// Builds the list afresh on each call, back to front. A new control that overlaps another must be
// pushed after it to show on top.
std::vector<ui::ControlSpec> StartupWindow::controlTable() {
    std::vector<ui::ControlSpec> t;
    t.push_back(spec(Kind::Label, "Label1")
                    .caption("SELECT  TYPE:")
                    .at(360, 480, 1695, 240)
                    .font(SansSerif, 9.75)
                    .bold());
    t.push_back(spec(Kind::PictureBox, "picType").at(2520, 330, 4575, 550).back(LightGrey));
    // The position here becomes the control index: 0 is JPG and 3 is PNG. Reordering the names
    // changes what each index means, and the loop bound must match their count.
    const char* types[] = {"JPG", "BMP", "GIF", "PNG"};
    for (int i = 0; i < 4; ++i) {
        auto row = spec(Kind::OptionButton, "optFileType", i)
                       .caption(types[i])
                       .at(120 + 1200 * i, 120, 1095, 255)
                       .in("picType")
                       .back(LightGrey);
        // JPG starts selected, so a file type is chosen from the outset.
        if (i == 0)
            row.value(1);
        // PNG is listed but cannot be picked while disabled.
        if (i == 3)
            row.disabled();
        t.push_back(row);
    }
    t.push_back(spec(Kind::Label, "Label2")
                    .caption("SELECT  DRIVE:")
                    .at(360, 1260, 1785, 240)
                    .font(SansSerif, 9.75)
                    .bold());
    t.push_back(spec(Kind::DriveList, "Drives").at(2520, 1230, 1935, 315).back(LightGrey));
    t.push_back(spec(Kind::Label, "Label5")
                    .caption("Double Click Folder To Select")
                    .at(2520, 1800, 2535, 255)
                    .font(SansSerif, 8.25)
                    .italic());
    t.push_back(spec(Kind::Label, "Label3")
                    .caption("SELECT  FOLDER:")
                    .at(360, 2040, 2055, 255)
                    .font(SansSerif, 9.75)
                    .bold());
    t.push_back(spec(Kind::FolderList, "Folders").at(2520, 2040, 6495, 1890).back(LightGrey));
    // Starts disabled, so a click does nothing until the button is enabled.
    t.push_back(spec(Kind::CommandButton, "cmdSetDefault")
                    .caption("Save As Default Folder")
                    .at(360, 2760, 1815, 360)
                    .disabled());
    // Has no caption here, only place and look. It sits 30 twips below the folder list, which ends
    // at 2040 + 1890 = 3930.
    t.push_back(spec(Kind::Label, "lblDefaultFolderMessage")
                    .at(4920, 3960, 1695, 195)
                    .fore(Red)
                    .centred()
                    .autoSize()
                    .transparent());
    t.push_back(spec(Kind::Label, "Label4")
                    .caption("START WORKING:")
                    .at(360, 4320, 1995, 240)
                    .font(SansSerif, 9.75)
                    .bold());
    // The layout choice reaches under the buttons' box: it comes before the box, so the box's
    // edge stays whole.
    t.push_back(spec(Kind::OptionButton, "optOriginal")
                    .caption("Lumo Dexel - Original")
                    .at(240, 6600, 2175, 375)
                    .back(192, 192, 192));
    // Reaches right to 240 + 2655 = 2895, past the box's left edge at 2520, and starts at 6960,
    // just above the box's bottom at 6975. The box, pushed next, covers that overlap.
    t.push_back(spec(Kind::OptionButton, "optRevised")
                    .caption("Lumo Dexel 2006")
                    .at(240, 6960, 2655, 375)
                    .value(1)
                    .back(192, 192, 192));
    t.push_back(spec(Kind::PictureBox, "picButtons").at(2520, 4320, 1335, 2655).back(LightGrey));
    t.push_back(spec(Kind::CommandButton, "cmdUseFolder")
                    .caption("Use Folder")
                    .at(240, 240, 855, 735)
                    .in("picButtons")
                    .font(SansSerif, 8.25)
                    .bold());
    // Takes index 4 because the loop at the end gives lblSteps 0 to 3. Unlike those, it lies
    // inside the buttons' box, between the two buttons.
    t.push_back(spec(Kind::Label, "lblSteps", 4)
                    .caption("or")
                    .at(180, 1200, 975, 255)
                    .in("picButtons")
                    .hidden()
                    .centred()
                    .font(SansSerif, 9.75)
                    .bold()
                    .transparent());
    t.push_back(spec(Kind::CommandButton, "cmdExit")
                    .caption("Exit")
                    .at(240, 1680, 855, 735)
                    .in("picButtons")
                    .font(SansSerif, 8.25)
                    .bold());
    // The backdrop lies behind the file list: it comes before it in the table.
    t.push_back(spec(Kind::Image, "imgFolder").at(4200, 4200, 4935, 2895).stretch(true));
    // Transparent, so the backdrop pushed before it shows behind the text.
    t.push_back(spec(Kind::Label, "lblFolderHeading")
                    .caption("Available Pictures")
                    .at(5040, 4440, 2175, 255)
                    .transparent()
                    .centred()
                    .font(SansSerif, 9.75)
                    .bold());
    t.push_back(spec(Kind::ListBox, "Files").at(4920, 4800, 3735, 1980).back(255, 224, 192));
    t.push_back(spec(Kind::ImageBox, "imgThumbNail")
                    .at(600, 5280, 1275, 1005)
                    .maker(ImageBox::maker({.autoScale = true, .autoZoom = true})));
    t.push_back(spec(Kind::CheckBox, "chkAutoFit")
                    .caption("Include Automatic Screen Fit")
                    .at(480, 7320, 2895, 255)
                    .font(SansSerif, 8.25)
                    .bold()
                    .back(192, 192, 192));
    t.push_back(
        spec(Kind::OptionButton, "optTest").caption("TEST").at(240, 7560, 1815, 375).hidden());
    // Its top at 7560 overlaps the check box above, which ends at 7575, so an opaque background
    // would cut into it.
    t.push_back(spec(Kind::Label, "lblFolderSelected")
                    .at(60, 7560, 10035, 240)
                    .transparent()
                    .centred()
                    .wordWrap()
                    .font(QStringLiteral("Arial"), 8.25));
    t.push_back(spec(Kind::CheckBox, "chkSetToolTips")
                    .caption("Turn Useful Tips On")
                    .at(7800, 1320, 2055, 375)
                    .font(SansSerif, 8.25)
                    .bold()
                    .tip("  This is an Example of a ToolTip")
                    .back(192, 192, 192));
    t.push_back(spec(Kind::Label, "Label6")
                    .caption("Lumo")
                    .at(7440, 120, 1905, 555)
                    .fore(0, 0, 192)
                    .font(QStringLiteral("Arial Black"), 24)
                    .bold()
                    .italic()
                    .transparent());
    // Starts at 600 while the word before it ends at 675. Being transparent, it leaves that word's
    // lower edge visible.
    t.push_back(spec(Kind::Label, "Label7")
                    .caption("Dexel")
                    .at(8160, 600, 1695, 615)
                    .fore(0, 0, 192)
                    .font(QStringLiteral("Arial Black"), 24)
                    .bold()
                    .italic()
                    .transparent());
    const char* steps[] = {"Step 1", "Step 2", "Step3", "Step 4"};
    // Each top is 240 above its heading, as 1020 is to 1260 for the drive. The labels are 255
    // high, so they overlap the headings by 15 and need to be transparent. Moving a heading means
    // changing its entry here.
    const int stepTops[] = {240, 1020, 1800, 4080};
    for (int i = 0; i < 4; ++i)
        t.push_back(spec(Kind::Label, "lblSteps", i)
                        .caption(steps[i])
                        .at(360, stepTops[i], 1095, 255)
                        .hidden()
                        .font(SansSerif, 9.75)
                        .bold()
                        .transparent());
    return t;
}

} // namespace ld
