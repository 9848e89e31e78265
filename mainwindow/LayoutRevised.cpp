// Control table of the newer layout (frmMainRevised): the album bar along the top, the options
// pull-down over the photo list, the picture on the right, the command bar along the bottom.

#include "mainwindow/Layouts.h"

namespace ld::mainwindow {

using ui::Kind;
using ui::spec;

namespace {
// Left edges of the six slots, listed because the spacing is uneven: the first five are 1416
// apart, the last step is 1476. The three tables move together, so shifting a slot means changing
// the same index in each.
constexpr double AlbumBoxLeft[6] = {1200, 2616, 4032, 5448, 6864, 8340};
// Each picture starts 127 to the right of its box, which centres a width of 960 in 1215.
constexpr double AlbumPictureLeft[6] = {1327, 2743, 4159, 5575, 6991, 8467};
// Each caption starts 60 to the left of its box, which centres a width of 1335 over 1215.
constexpr double AlbumCaptionLeft[6] = {1140, 2556, 3972, 5388, 6804, 8280};
} // namespace

// Uses the same client size, border and buttons as originalForm(); the form name and the caption
// tell the two apart.
ui::FormSpec revisedForm() {
    return ui::formSpec(QStringLiteral("frmMainRevised"))
        .caption(QStringLiteral("Lumo Dexel - Main Processing"))
        .clientSize(11430, 8160)
        .border(ui::FormBorder::FixedSingle)
        .buttons(true, false);
}

// Builds the newer layout's table in stacking order, later entries over earlier ones. Unlike
// originalControls() it takes a maker, which is handed to the main picture alone. The two tables
// do not hold the same set: List2, lblCompleted and the message frame have no entry here, while
// cmdGetRes, imageDocy and lblOptionsMessage are found only here. Code that serves both layouts
// must allow for that.
std::vector<ui::ControlSpec> revisedControls(const ImageBoxMaker& makeImageBox) {
    std::vector<ui::ControlSpec> t;
    // The returned reference is good only until the next entry is added, as growth can move the
    // stored entries. Complete each chain before calling add again.
    auto add = [&t](ui::ControlSpec s) -> ui::ControlSpec& {
        t.push_back(std::move(s));
        return t.back();
    };
    // Container names, shared by the entry that creates each container and the children that name
    // it in in().
    const QString bar = QStringLiteral("pbAssignAlbums");
    const QString options = QStringLiteral("fraOptions");
    const QString view = QStringLiteral("fraViewButtons");
    const QString numbering = QStringLiteral("fraAutoAssign");
    const QString commands = QStringLiteral("pbBottomCommand");

    // Album bar
    add(spec(Kind::PictureBox, bar)).dock(ui::Dock::Top).size(11430, 1095).back(LightGrey);
    // The two buttons line up with the album boxes: this one starts at 120 as they do, and CLEAR
    // ends at 600 + 375 = 975, the lower edge of a box at 120 + 855.
    add(spec(Kind::CommandButton, "cmdAssignAlbums"))
        .caption("ASSIGN")
        .at(150, 120, 855, 375)
        .in(bar);
    add(spec(Kind::CommandButton, "cmdClearDestination"))
        .caption("CLEAR")
        .at(150, 600, 855, 375)
        .in(bar)
        .disabled();
    // Boxes, pictures and captions are added in three passes, so the captions end up in front. All
    // boxes begin with border style 0, the value preselectHighlightedAlbum() reads as not
    // highlighted.
    for (int i = 0; i < 6; ++i)
        add(spec(Kind::Shape, "shpBox", i))
            .at(AlbumBoxLeft[i], 120, 1215, 855)
            .in(bar)
            .border(0)
            .borderWidth(2);
    for (int i = 0; i < 6; ++i)
        add(spec(Kind::Image, "imgAlbum", i))
            .at(AlbumPictureLeft[i], 240, 960, 645)
            .in(bar)
            .stretch(true);
    // Transparent, because the caption covers most of the picture beneath it.
    for (int i = 0; i < 6; ++i)
        add(spec(Kind::Label, "lblAlbumName", i))
            .caption("Available")
            .at(AlbumCaptionLeft[i], 360, 1335, 615)
            .in(bar)
            .centred()
            .transparent();
    // Both save boxes stand clear of the last slot, whose caption ends at 8280 + 1335 = 9615.
    add(spec(Kind::CheckBox, "chkSaveNames"))
        .caption("Save on Exit")
        .at(9840, 360, 1215, 195)
        .in(bar)
        .back(LightGrey);
    add(spec(Kind::CheckBox, "chkAlwaysSaveNames"))
        .caption("Always Save")
        .at(9840, 720, 1215, 195)
        .in(bar)
        .back(LightGrey);

    // Photo list and its captions
    add(spec(Kind::Label, "lblSteps", 1))
        .caption("Step 1 ->")
        .at(120, 2040, 945, 240)
        .centred()
        .fontSize(9.75)
        .bold();
    // Centred over the list below: 660 + 3615 / 2 and 360 + 4215 / 2 both give 2467.5.
    add(spec(Kind::Label, "lblWIP"))
        .caption("Select From Available Photos")
        .at(660, 2040, 3615, 255)
        .centred()
        .bold();
    add(spec(Kind::ListBox, "List1")).at(360, 2280, 4215, 1635).ticks().back(LightYellow);
    add(spec(Kind::Label, "lblFolder"))
        .caption("Folder Name")
        .at(60, 4080, 4800, 255)
        .centred()
        .bold();
    add(spec(Kind::Label, "lblDestination"))
        .caption("Destination Album:  Same As Source")
        .at(60, 4320, 4800, 255)
        .centred()
        .bold();

    // View commands
    add(spec(Kind::Frame, view)).at(1320, 4560, 2175, 2655);
    // Placed from the corner of the view frame at 1320, 4560, so the button appears at 1800, 4800
    // on the form. Moving the frame moves the whole group.
    add(spec(Kind::CommandButton, "cmdSlideShow"))
        .caption("Slide Show")
        .at(480, 240, 1200, 255)
        .in(view);
    add(spec(Kind::OptionButton, "optViewAll"))
        .caption("All Slides")
        .at(660, 525, 975, 255)
        .in(view);
    // The choice that is on at the start. Both option buttons have the view frame as their parent.
    add(spec(Kind::OptionButton, "optViewSelected"))
        .caption("Selected Slides")
        .at(660, 765, 1455, 255)
        .in(view)
        .value(1);
    add(spec(Kind::CommandButton, "cmdFilmStrip"))
        .caption("Film Strip")
        .at(480, 1200, 1200, 255)
        .in(view);
    // cmdSelectPhotos_Click() sets SelectPhotosMode and then runs the Film Strip handler, so both
    // buttons open the same grid and this layout is hidden meanwhile.
    add(spec(Kind::CommandButton, "cmdSelectPhotos"))
        .caption("Select Photos")
        .at(480, 1560, 1200, 255)
        .in(view);
    add(spec(Kind::CommandButton, "cmdLargePicture"))
        .caption("Large Picture")
        .at(480, 1920, 1200, 255)
        .in(view);
    // Visible here, while the older layout keeps its Print button hidden.
    add(spec(Kind::CommandButton, "cmdPrint")).caption("Print").at(480, 2280, 1200, 255).in(view);

    add(spec(Kind::CommandButton, "cmdGetRes")).caption("Get Res").at(240, 5160, 855, 615).hidden();
    // Starts hidden. Its area, from 120 to 570 down the form, falls on the album bar, so it would
    // cover part of the slots when shown.
    add(spec(Kind::ListBox, "lstExif")).at(2520, 120, 4215, 450).hidden();

    // Picture area
    add(spec(Kind::ImageBox, "imgMain")).at(5040, 1680, 6000, 4500).maker(makeImageBox);
    // The picture and its messages share a centre line: 5040 + 6000 / 2 = 8040 for imgMain and
    // 6053 + 3975 / 2 = 8040.5 here. Keep to it when a width changes.
    add(spec(Kind::Label, "lblDateTime"))
        .caption("DateTime")
        .at(6053, 1320, 3975, 255)
        .centred()
        .hidden();
    // The picture begins at 1680, so this text lies over its upper part. It needs its place after
    // imgMain, and it is transparent to let the picture show.
    add(spec(Kind::Label, "lblEstSizeMessage"))
        .caption("Size Information Estimated - Picture May Be Distorted")
        .at(6053, 1800, 3975, 255)
        .centred()
        .transparent()
        .hidden();
    add(spec(Kind::Label, "lblInvalidPicture"))
        .caption("Invalid Picture File")
        .at(6413, 2400, 3255, 375)
        .centred()
        .bold()
        .hidden();
    add(spec(Kind::Frame, "fraNoImage")).at(6713, 3360, 2655, 975).hidden();
    // Has no hidden() because its frame is hidden and the label appears with it.
    add(spec(Kind::Label, "lblNoImage"))
        .caption("No Picture Available")
        .at(120, 360, 2415, 255)
        .in("fraNoImage")
        .centred()
        .fontSize(9.75)
        .bold();
    // Width and height come from the text through autoSize(), so only the corner is fixed.
    add(spec(Kind::Label, "lblProgress"))
        .caption("PROGRESS MESSAGE")
        .at(6585, 1560)
        .fontSize(12)
        .bold()
        .autoSize()
        .hidden();
    add(spec(Kind::ProgressBar, "pbProgress")).at(5933, 2160, 4215, 255).hidden();
    // Covers the whole area of fraNoImage and comes later, so this frame wins if both are shown.
    add(spec(Kind::Frame, "fraDupes")).at(6113, 2640, 3855, 2055).hidden();
    add(spec(Kind::Label, "lblDupes"))
        .caption("Pictures With Similar Names")
        .at(233, 240, 3375, 255)
        .in("fraDupes")
        .fontSize(9.75)
        .bold();
    add(spec(Kind::FileList, "FileDupes"))
        .at(180, 600, 3480, 1200)
        .in("fraDupes")
        .back(255, 255, 255);

    // Naming row
    add(spec(Kind::Label, "lblEnterMessage"))
        .caption("Key New Name  Then  Press ENTER Key")
        .at(6435, 6000, 3135, 255)
        .fore(Red)
        .font("Arial", 8.25);
    add(spec(Kind::Label, "lblWhereAt"))
        .caption("WhereAt")
        .at(6435, 6240, 3135, 255)
        .bold()
        .hidden();
    // Has no position yet, so it must be given one before it is shown. Index 1 came earlier in
    // this table, which does no harm because the index is part of each entry.
    add(spec(Kind::Label, "lblSteps", 0))
        .caption("Step 2 ------------>>>")
        .size(2295, 255)
        .align(ui::Alignment::Right)
        .transparent()
        .fontSize(9.75)
        .bold()
        .hidden();
    // The naming row from left to right: Prev ends at 5895, the name box runs from 6195 to 9810,
    // the copy mark from 9840 to 9975, and Next begins at 10080. Widening one of them uses up
    // these gaps.
    add(spec(Kind::CommandButton, "cmdPrevious"))
        .caption("Prev")
        .at(5280, 6435, 615, 375)
        .font("Arial", 8.25)
        .bold();
    // The blanks in the caption are the break points that let word wrap stack the letters in a
    // strip 135 wide.
    add(spec(Kind::Label, "lblPRFX"))
        .caption("P R  F X")
        .at(0, 6360, 135, 615)
        .fore(Blue)
        .font("Arial", 6)
        .bold()
        .wordWrap()
        .hidden();
    add(spec(Kind::TextBox, "txtNewName")).caption("New Name").at(6195, 6480, 3615, 285);
    add(spec(Kind::Label, "lblCopy"))
        .caption("C O P Y")
        .at(9840, 6360, 135, 615)
        .fore(Blue)
        .font("Arial", 6)
        .bold()
        .wordWrap()
        .hidden();
    add(spec(Kind::CommandButton, "cmdNext"))
        .caption("Next")
        .at(10080, 6435, 615, 375)
        .font("Arial", 8.25)
        .bold();
    // Matches the left edge and width of txtNewName, so it must follow any change to that box.
    add(spec(Kind::Label, "lblPrefixOnMessage"))
        .caption("COMMON   PREFIX   IS  TURNED   ON")
        .at(6195, 6750, 3615, 135)
        .fore(255, 255, 255)
        .back(0, 0, 0)
        .font("Arial", 6)
        .bold()
        .hidden();
    add(spec(Kind::Label, "lblMetrics")).caption("METRICS").at(5415, 6960, 5160, 255).centred();
    // The metrics label reaches 5415 + 5160 = 10575 on the same row, so the button overlaps its
    // right end and has to come after it.
    add(spec(Kind::CommandButton, "cmdBypassPrefix"))
        .caption("No Prefix")
        .at(9900, 6960, 975, 255)
        .font("Arial", 8.25)
        .bold()
        .hidden();

    // Automatic numbering panel (placed by the load)
    add(spec(Kind::Frame, numbering)).size(3615, 975).border(0).back(LightGrey).bold().hidden();
    add(spec(Kind::Label, "lblStartAt"))
        .caption("Start At")
        .at(120, 0, 3255, 255)
        .in(numbering)
        .back(LightGrey);
    add(spec(Kind::CommandButton, "cmdStart"))
        .caption("Start")
        .at(720, 300, 855, 375)
        .in(numbering);
    add(spec(Kind::CommandButton, "cmdAutoOptions"))
        .caption("Options")
        .at(2040, 300, 855, 375)
        .in(numbering);
    // Ends at 720 + 255 = 975, exactly the height of the panel, so nothing fits below it unless
    // the panel grows. The older layout's panel is 1455 high and spaces its children differently.
    add(spec(Kind::Label, "lblAAmetrics"))
        .caption("Auto Assign Metrics")
        .at(120, 720, 3375, 255)
        .in(numbering)
        .back(LightGrey);

    // Options pull-down: after the photo list, so that it drops down over it
    add(spec(Kind::Frame, options))
        .caption("Select Options")
        .at(900, 1320, 3135, 345)
        .border(0)
        .back(LightGrey)
        .font("MS Sans Serif", 9.75)
        .bold();
    // The closed frame is 345 high, and this label at 120 is what shows in it. The first option
    // starts at 360, below the edge, so the options stay out of sight until the frame is made
    // taller. The prefix box ends lowest, at 4440 + 285 = 4725, and an open frame must be at least
    // that high to show it whole.
    add(spec(Kind::Label, "lblOptionsMessage"))
        .caption("Select Options Here")
        .at(735, 120)
        .in(options)
        .centred()
        .font("Arial", 8.25)
        .bold()
        .autoSize()
        .back(LightGrey);
    // Gives the check boxes one height, parent and colour, and takes the starting state as 1 or 0.
    // Since it goes through add, its result must also be used at once.
    auto option = [&](const char* name, const char* caption, double x, double y, double w,
                      int value) -> ui::ControlSpec& {
        return add(spec(Kind::CheckBox, name))
            .caption(caption)
            .at(x, y, w, 255)
            .in(options)
            .back(LightGrey)
            .value(value);
    };
    option("chkSetToolTips", "Turn Lumo Dexel Useful Tips On", 120, 360, 2535, 1)
        .tip("  This is an Example of a ToolTip");
    option("chkThumbNailMode", "Single Line Film Strip", 120, 690, 2535, 1);
    option("chkCaps1", "First Letter Caps", 120, 1020, 1575, 1);
    option("chkCapsA", "All Upper Case", 1680, 1020, 1400, 0);
    option("chkShowNewName", "Show New Name Message", 120, 1350, 2655, 1);
    option("chkShowDate", "Display Date", 120, 1680, 1335, 0);
    option("chkShowDateTime", "Date && Time", 1440, 1680, 1335, 1);
    option("chkExpressPrint", "Xpress Print - Use Existing Settings", 120, 2040, 3015, 0);
    // Two end points, as lines take them: level at 2520, between the display options above and the
    // naming options below.
    add(spec(Kind::Line, "Line1"))
        .at(0, 2520, 3120, 2520)
        .in(options)
        .border(static_cast<int>(ui::LineStyle::Dot));
    // From here the rows are 360 apart, from 2640 down to 4080. A new row in between means
    // shifting those after it and the prefix box.
    option("chkKeepOriginal", "Keep a Copy of Original Photo", 120, 2640, 2535, 0).fore(Blue);
    option("chkAutoAssign", "Auto Assign Names", 120, 3000, 2415, 0);
    option("chkSpace", "Add Space After Prefix", 120, 3360, 2295, 1);
    option("chkAppendToExisting", "Append New Name to Existing", 120, 3720, 2655, 0);
    option("chkUseCommonText", "Use Common Prefix", 120, 4080, 1935, 0);
    // Hidden with its label while chkUseCommonText is clear, which is how that box starts.
    add(spec(Kind::TextBox, "txtCommon")).at(480, 4440, 1935, 285).in(options).hidden();
    add(spec(Kind::Label, "lblCommon"))
        .caption("Prefix")
        .at(2400, 4485, 615, 255)
        .in(options)
        .italic()
        .back(LightGrey)
        .hidden();

    // Command bar
    add(spec(Kind::PictureBox, commands))
        .dock(ui::Dock::Bottom)
        .size(11430, 855)
        .back(CommandBarGrey)
        .border(0);
    // Shared look of the command buttons, placed from the corner of the bar. Two rows at 120 and
    // 480 with a height of 255, or one button of 615 across both, end at 735 and leave 120 of the
    // 855 below.
    auto command = [&](const char* name, const char* caption, double x, double y, double w,
                       double h) -> ui::ControlSpec& {
        return add(spec(Kind::CommandButton, name))
            .caption(caption)
            .at(x, y, w, h)
            .in(commands)
            .font("Arial", 8.25)
            .bold();
    };
    command("cmdDelete", "Delete Photo", 120, 120, 1560, 255);
    command("cmdMoveSelected", "Move Selected", 120, 480, 1560, 255);
    command("cmdSelectAll", "Select All", 1920, 120, 1200, 255);
    command("cmdClear", "Clear List", 1920, 480, 1200, 255);
    command("cmdRenameFolder", "ReName Source", 3360, 120, 1560, 255);
    command("cmdRefreshList", "ReFresh Source", 3360, 480, 1560, 255);
    command("cmdEXIF", "Information", 5115, 120, 1200, 255);
    command("cmdManipulatePhoto", "Manipulate", 5115, 480, 1200, 255);
    command("cmdSelectFolder", "Select Source", 6600, 120, 875, 615);
    // Kept but hidden in this layout; imageDocy is shown in the same area instead.
    add(spec(Kind::PictureBox, "picUserManual"))
        .at(7560, 0, 480, 480)
        .in(commands)
        .border(0)
        .hidden();
    // Centred above the User Manual button: 7903 + 360 = 7663 + 600 = 8263. It ends at 480, where
    // the button starts.
    add(spec(Kind::Image, "imageDocy")).at(7903, 0, 720, 480).in(commands).stretch(true);
    command("cmdUserManual", "User Manual", 7663, 480, 1200, 255);
    command("cmdAbout", "About Me", 9051, 480, 1200, 255);
    // The last button ends at 10440 + 875 = 11315, which leaves 115 of the bar's 11430 free on the
    // right.
    command("cmdExit", "Exit", 10440, 120, 875, 615);

    return t;
}

} // namespace ld::mainwindow
