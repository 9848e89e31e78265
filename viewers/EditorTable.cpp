// The photo editor's window and control table.

#include "platform/ui/ImageBox.h"
#include "viewers/EditorLogic.h"
#include "viewers/EditorWindow.h"

namespace ld {

using ui::Kind;
using ui::spec;

namespace {

// Shared by the three bars that take turns with the command bar. It has to hold their lowest
// control: cmdIgnore starts at 480 and is 375 high, so it ends at 855, inside the 915.
constexpr double BarHeight = 915;
// The command buttons are square and start at the top of the 855 high command bar, which leaves
// 120 below them.
constexpr double ButtonSide = 735;

} // namespace

// The width 11745 is repeated by the four bars in controlTable, so a change here must be made
// there too. Form_Load later fits the window to the screen and scales the controls by the factor
// that fit returns.
ui::FormSpec EditorWindow::design() {
    // The design size is the client area: as an outer size the frame would cover the size
    // label and the last button of the bar.
    return ui::formSpec(FormName)
        .caption(CaptionPrefix)
        .clientSize(11745, 8040)
        .border(ui::FormBorder::FixedDialog)
        .buttons(false, false)
        .notInTaskbar()
        .back(224, 224, 224);
}

// findControls looks these controls up by name, so an entry renamed here must be renamed there as
// well. Each container is listed ahead of the controls placed in it.
std::vector<ui::ControlSpec> EditorWindow::controlTable() {
    std::vector<ui::ControlSpec> t;
    t.push_back(
        spec(Kind::PictureBox, "picCommandBar").at(0, 0, 11745, 855).dock(ui::Dock::Top).border(0));
    // The constructor and findControls loop over this same table, so a button's name is written in
    // one place.
    for (const editor::CommandButtonDesign& b : editor::kCommandButtons) {
        ui::ControlSpec button = spec(Kind::CommandButton, QString::fromLatin1(b.name))
                                     .caption(QString::fromLatin1(b.caption))
                                     .at(b.left, 0, ButtonSide, ButtonSide)
                                     .in("picCommandBar");
        // These four start disabled because a freshly opened photo has neither edits nor a
        // selection. Form_Load settles the state of every command button through applyEnabling.
        if (b.command == editor::Command::Save || b.command == editor::Command::Undo ||
            b.command == editor::Command::RedEye || b.command == editor::Command::Crop)
            button.disabled();
        t.push_back(button);
    }

    // The three bars share one origin and size and start hidden. showBar reveals one of them and
    // hides the command bar.
    t.push_back(spec(Kind::Frame, "fraColor")
                    .caption("Color Changes")
                    .at(0, 0, 11745, BarHeight)
                    .border(0)
                    .back(255, 255, 0)
                    .hidden());
    t.push_back(spec(Kind::Label, "lblColorChange")
                    .caption("Select Color/B&&W Options")
                    .at(600, 330, 2775, 255)
                    .transparent()
                    .in("fraColor"));
    // The list is empty here; Form_Load adds the format names and the prompt.
    t.push_back(spec(Kind::ComboBox, "cboConvert").at(3480, 285, 3615, 315).in("fraColor"));
    t.push_back(spec(Kind::CommandButton, "cmdSkipColorChange")
                    .caption("Skip")
                    .at(7440, 240, 1095, 435)
                    .in("fraColor"));

    t.push_back(spec(Kind::Frame, "fraBright")
                    .caption("Brightness and Contrast")
                    .at(0, 0, 11745, BarHeight)
                    .border(0)
                    .back(128, 255, 255)
                    .hidden());
    t.push_back(spec(Kind::Label, "lblBright")
                    .caption("Brightness")
                    .at(120, 330, 1000, 255)
                    .transparent()
                    .in("fraBright"));
    // The sliders differ only in name and position. The first ends at 1140 + 3900 = 5040, the OK
    // and Ignore buttons take 5325 to 6420, and the second runs from 6600 to 10500, just short of
    // its label at 10620.
    for (const auto& [name, left] :
         {std::pair{"sliderBright", 1140.0}, std::pair{"sliderContrast", 6600.0}}) {
        t.push_back(spec(Kind::Slider, QString::fromLatin1(name))
                        .at(left, 120, 3900, 675)
                        .range(0, 100)
                        .value(editor::kAdjustmentStart)
                        .steps(1, 5, 1)
                        .in("fraBright"));
    }
    t.push_back(
        spec(Kind::CommandButton, "cmdOK").caption("OK").at(5325, 60, 1095, 375).in("fraBright"));
    t.push_back(spec(Kind::CommandButton, "cmdIgnore")
                    .caption("Ignore")
                    .at(5325, 480, 1095, 375)
                    .in("fraBright"));
    t.push_back(spec(Kind::Label, "lblContrast")
                    .caption("Contrast")
                    .at(10620, 330, 1000, 255)
                    .transparent()
                    .in("fraBright"));

    t.push_back(spec(Kind::Frame, "fraSaveAs")
                    .caption("Enter New Photo Name")
                    .at(0, 0, 11745, BarHeight)
                    .border(0)
                    .back(255, 0, 0)
                    .hidden());
    t.push_back(spec(Kind::Label, "lblNewName")
                    .caption("Enter New Photo Name (DO NOT Include Path or FileType)")
                    .at(120, 60, 5700, 255)
                    .bold()
                    .transparent()
                    .in("fraSaveAs"));
    t.push_back(spec(Kind::Label, "lblEnter")
                    .caption("Press ENTER Button  or Select Command Button")
                    .at(6120, 60, 5500, 255)
                    .bold()
                    .transparent()
                    .in("fraSaveAs"));
    t.push_back(spec(Kind::TextBox, "txtNewName").at(120, 420, 5400, 375).in("fraSaveAs"));
    // Starts disabled because the name box is given no text here, so there is nothing to accept
    // yet.
    t.push_back(spec(Kind::CommandButton, "cmdAccept")
                    .caption("Accept")
                    .at(5640, 420, 1095, 375)
                    .disabled()
                    .in("fraSaveAs"));
    t.push_back(spec(Kind::CommandButton, "cmdSkipRename")
                    .caption("Skip")
                    .at(6840, 420, 1095, 375)
                    .in("fraSaveAs"));
    t.push_back(spec(Kind::CheckBox, "chkIgnoreCaseChange")
                    .caption("Ignore Automatic Case Changes")
                    .at(8160, 480, 3400, 255)
                    .back(255, 0, 0)
                    .in("fraSaveAs"));

    // A starting place only: FitPictureArea moves the control once the photo's size is known. Its
    // top at 1130 clears the 915 high bars, and the margins match, since 705 + 10335 + 705 =
    // 11745.
    t.push_back(
        spec(Kind::ImageBox, "ImageBox")
            .at(705, 1130, 10335, 5775)
            .maker(ImageBox::maker(
                {.autoScale = false, .autoZoom = true, .zoom = 100.0, .keepMetadata = true})));
    // Centred under the picture: 5025 + 1695 + 5025 = 11745. The caption stays empty until a photo
    // has been read.
    t.push_back(spec(Kind::Label, "lblSize").at(5025, 7680, 1695, 255).border(1).centred());
    t.push_back(spec(Kind::PictureBox, "picMagnifyingGlass").at(0, 0, 480, 480).border(0).hidden());
    return t;
}

} // namespace ld
