// Control table of the older layout (frmMainOriginal): the options frame always open at the
// top left, the picture in the middle, the album frame at the top right, the photo list and
// the completed list side by side below, the command bar along the bottom.

#include "mainwindow/Layouts.h"

namespace ld::mainwindow {

using ui::Kind;
using ui::spec;

namespace {
// Three rows of two album slots.
double slotColumn(int slot, double even, double odd) {
    // Slots 0, 2 and 4 form the left column, slots 1, 3 and 5 the right one.
    return slot % 2 == 0 ? even : odd;
}
// Integer division pairs the slots: 0 and 1 give row 0, 2 and 3 row 1, 4 and 5 row 2. A slot above
// 5 would also land on the third row.
double slotRow(int slot, double first, double second, double third) {
    const int row = slot / 2;
    return row == 0 ? first : row == 1 ? second : third;
}
} // namespace

// Apart from the form name and the caption, these settings match revisedForm(), so both layouts
// work with the same 11430 by 8160 client area. The positions in the table below are fixed numbers
// chosen for that size, and changing it here would not move them.
ui::FormSpec originalForm() {
    return ui::formSpec(QStringLiteral("frmMainOriginal"))
        .caption(QStringLiteral("Lumo Dexel - Main Processing  (Original Version)"))
        .clientSize(11430, 8160)
        .border(ui::FormBorder::FixedSingle)
        .buttons(true, false);
}

// Builds the table from top to bottom, one entry per control. Order matters where controls
// overlap, because a later entry lies over an earlier one. A control with in() is placed from the
// corner of its container: an option at 120, 360 in the frame at 300, 120 appears at 420, 480 on
// the form. Many names also occur in revisedControls(), so renaming one means looking at both
// tables.
std::vector<ui::ControlSpec> originalControls() {
    std::vector<ui::ControlSpec> t;
    // Returns a reference to the entry just stored, so the chained setters change the table and
    // not a temporary. The next push_back may move the vector's storage, so finish each chain in
    // its own statement and never keep the reference.
    auto add = [&t](ui::ControlSpec s) -> ui::ControlSpec& {
        t.push_back(std::move(s));
        return t.back();
    };
    // Each of these strings names a container and is used again in in() by its children. Keeping
    // them in one place stops the two uses from drifting apart.
    const QString options = QStringLiteral("fraOptions");
    const QString albums = QStringLiteral("fraAssignAlbum");
    const QString numbering = QStringLiteral("fraAutoAssign");
    const QString message = QStringLiteral("fraMessage");
    const QString commands = QStringLiteral("pbBottomCommand");

    // Options frame, always open
    add(spec(Kind::Frame, options))
        .caption("Select Options")
        .at(300, 120, 3135, 3700)
        .back(LightGrey)
        .font("MS Sans Serif", 9.75)
        .bold();
    // Shared look of the option boxes: 255 high, inside the options frame, grey like it. The last
    // argument is the starting state, 1 for ticked and 0 for clear. The entry is returned so that
    // a single option can add a tip, a colour or hidden().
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
    option("chkThumbNailMode", "Single Line Film Strip", 120, 630, 2535, 1);
    // This box and chkCapsA share the row at 900 and start in opposite states, first letter caps
    // on and all upper case off.
    option("chkCaps1", "First Letter Caps", 120, 900, 1575, 1);
    option("chkCapsA", "All Upper Case", 1680, 900, 1400, 0);
    option("chkShowNewName", "Show New Name Message", 120, 1170, 2655, 1);
    option("chkShowDate", "Display Date", 120, 1440, 1335, 0);
    option("chkShowDateTime", "Date && Time", 1440, 1440, 1335, 1);
    // Kept in the table but hidden, as is cmdPrint further down. The newer layout shows both, so
    // the names exist in either layout.
    option("chkExpressPrint", "Xpress Print - Use Existing Settings", 120, 1680, 3015, 0).hidden();
    // For a line the four numbers are its two end points, not a position and a size: it runs level
    // from 0, 1800 to 3120, 1800, almost the full 3135 width of the frame.
    add(spec(Kind::Line, "Line1"))
        .at(0, 1800, 3120, 1800)
        .in(options)
        .border(static_cast<int>(ui::LineStyle::Dot));
    option("chkAutoAssign", "Auto Assign Names", 120, 1920, 2415, 0);
    option("chkSpace", "Add Space After Prefix", 120, 2200, 2295, 1);
    option("chkAppendToExisting", "Append New Name to Existing", 120, 2480, 2655, 0);
    option("chkUseCommonText", "Use Common Prefix", 120, 2760, 1935, 0);
    // The prefix box and its label start hidden, in step with chkUseCommonText, which starts
    // clear.
    add(spec(Kind::TextBox, "txtCommon")).at(480, 3000, 1935, 285).in(options).hidden();
    add(spec(Kind::Label, "lblCommon"))
        .caption("Prefix")
        .at(2400, 3045, 615, 255)
        .in(options)
        .italic()
        .back(LightGrey)
        .hidden();
    option("chkKeepOriginal", "Keep a Copy of Original Photo", 120, 3360, 2535, 0).fore(Blue);

    // Album frame
    add(spec(Kind::Frame, albums))
        .caption("Assign Destination Albums")
        .at(7980, 120, 3135, 3700)
        .back(LightGrey)
        .font("MS Sans Serif", 9.75)
        .bold();
    add(spec(Kind::CommandButton, "cmdAssignAlbums"))
        .caption("Assign  Names To  Albums")
        .at(360, 280, 2175, 375)
        .in(albums);
    // A tall, narrow button to the right of the slots: the odd column ends at 1500 + 1215 = 2715
    // and the button begins at 2790. It starts disabled, while all slots are still captioned as
    // available.
    add(spec(Kind::CommandButton, "cmdClearDestination"))
        .caption("CLEAR")
        .at(2790, 840, 255, 2175)
        .in(albums)
        .disabled();
    // Border style 0 means not highlighted. preselectHighlightedAlbum() takes the first box with
    // another style as the chosen album, so a style set here would preselect a slot at once. It
    // also loops over exactly six boxes, so the count must change in both places.
    for (int i = 0; i < 6; ++i)
        add(spec(Kind::Shape, "shpBox", i))
            .at(slotColumn(i, 180, 1500), slotRow(i, 720, 1560, 2400), 1215, 855)
            .in(albums)
            .border(0)
            .borderWidth(2);
    // Each picture sits inside its box with a margin. Slot 3 has its box at 1500, 1560 and its
    // picture at 1620, 1665, which leaves 120 on the left and 105 above.
    for (int i = 0; i < 6; ++i)
        add(spec(Kind::Image, "imgAlbum", i))
            .at(slotColumn(i, 300, 1620), slotRow(i, 825, 1665, 2505), 960, 645)
            .in(albums)
            .stretch(true);
    // The caption is 1335 wide against 1215 for the box, so it stands out by 60 on either side. It
    // follows the pictures in the table to lie over them, and is transparent so that they show
    // through.
    for (int i = 0; i < 6; ++i)
        add(spec(Kind::Label, "lblAlbumName", i))
            .caption("Available")
            .at(slotColumn(i, 120, 1440), slotRow(i, 840, 1680, 2520), 1335, 615)
            .in(albums)
            .centred()
            .transparent();
    add(spec(Kind::CheckBox, "chkSaveNames"))
        .caption("Save on Exit")
        .at(360, 3300, 1815, 195)
        .in(albums)
        .back(LightGrey);
    add(spec(Kind::CheckBox, "chkAlwaysSaveNames"))
        .caption("Always Save")
        .at(1680, 3300, 1215, 195)
        .in(albums)
        .back(LightGrey);

    // Picture area
    add(spec(Kind::Image, "imgMain")).at(3713, 660, 4005, 3000).stretch(true);
    // Much of the picture area shares one centre line, the middle of the form: imgMain gives 3713
    // + 4005 / 2 = 5715.5 and this label 3848 + 3735 / 2 = 5715.5, against 11430 / 2 = 5715. When
    // changing a width, move the left edge by half the difference.
    add(spec(Kind::Label, "lblDateTime"))
        .caption("DateTime")
        .at(3848, 0, 3735, 255)
        .centred()
        .hidden();
    add(spec(Kind::Label, "lblEstSizeMessage"))
        .caption("Size Information Estimated - Picture May Be Distorted")
        .at(3728, 360, 3975, 255)
        .centred()
        .transparent()
        .hidden();
    // Lies within the picture's area, from 840 to 1215 down the form, so it must come after
    // imgMain to be seen over it.
    add(spec(Kind::Label, "lblInvalidPicture"))
        .caption("Invalid Picture File")
        .at(4088, 840, 3255, 375)
        .centred()
        .bold()
        .hidden();
    add(spec(Kind::Frame, "fraNoImage")).at(3938, 2040, 2655, 855).hidden();
    // Not hidden itself: it belongs to fraNoImage, so showing or hiding that frame is enough.
    add(spec(Kind::Label, "lblNoImage"))
        .caption("No Picture Available")
        .at(120, 300, 2415, 255)
        .in("fraNoImage")
        .centred()
        .fontSize(9.75)
        .bold();
    // Only a position is given, because autoSize() lets the text set the width and height.
    add(spec(Kind::Label, "lblProgress"))
        .caption("PROGRESS MESSAGE")
        .at(4200, 600)
        .fontSize(12)
        .bold()
        .autoSize()
        .hidden();
    add(spec(Kind::ProgressBar, "pbProgress")).at(3600, 1680, 4215, 255).hidden();
    add(spec(Kind::Frame, "fraDupes")).at(3788, 1200, 3855, 2055).hidden();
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
        .at(4148, 3240, 3135, 255)
        .fore(Red)
        .font("Arial", 8.25);
    add(spec(Kind::Label, "lblWhereAt"))
        .caption("WhereAt")
        .at(4148, 3840, 3135, 255)
        .bold()
        .hidden();
    // Index 0 gets a size but no position, so it has to be placed before it is shown. Index 1 is a
    // separate label further down; the index, not the table order, tells the two apart.
    add(spec(Kind::Label, "lblSteps", 0))
        .caption("Step 2 ------------>>>")
        .size(2295, 255)
        .align(ui::Alignment::Right)
        .transparent()
        .fontSize(9.75)
        .bold()
        .hidden();
    add(spec(Kind::CommandButton, "cmdPrevious"))
        .caption("Prev")
        .at(3000, 4035, 615, 375)
        .font("Arial", 8.25)
        .bold();
    // Only 135 wide, so word wrap breaks the caption at its blanks and the letters run down the
    // side. Removing the blanks would remove the break points.
    add(spec(Kind::Label, "lblPRFX"))
        .caption("P R  F X")
        .at(0, 3960, 135, 615)
        .fore(Blue)
        .font("Arial", 6)
        .bold()
        .wordWrap()
        .hidden();
    add(spec(Kind::TextBox, "txtNewName")).caption("New Name").at(3908, 4080, 3615, 285);
    // Fits the gap between the name box, which ends at 3908 + 3615 = 7523, and the Next button at
    // 7800.
    add(spec(Kind::Label, "lblCopy"))
        .caption("C O P Y")
        .at(7560, 3960, 135, 615)
        .fore(Blue)
        .font("Arial", 6)
        .bold()
        .wordWrap()
        .hidden();
    add(spec(Kind::CommandButton, "cmdNext"))
        .caption("Next")
        .at(7800, 4035, 615, 375)
        .font("Arial", 8.25)
        .bold();
    // Starts hidden like the other prefix controls, since no common prefix is in use at first.
    add(spec(Kind::CommandButton, "cmdBypassPrefix"))
        .caption("Do Not Attach Prefix")
        .at(9000, 4035, 2055, 375)
        .font("Arial", 8.25)
        .bold()
        .hidden();
    // Has the left edge and width of txtNewName, so the banner runs along the whole underside of
    // the name box. Change the two together.
    add(spec(Kind::Label, "lblPrefixOnMessage"))
        .caption("COMMON   PREFIX   IS  TURNED   ON")
        .at(3908, 4350, 3615, 135)
        .fore(255, 255, 255)
        .back(0, 0, 0)
        .font("Arial", 6)
        .bold()
        .hidden();
    add(spec(Kind::Label, "lblMetrics")).caption("METRICS").at(3135, 4560, 5160, 255).centred();

    // Automatic numbering panel
    add(spec(Kind::Frame, numbering)).at(1320, 3360, 3615, 1455).back(LightGrey).bold().hidden();
    // The numbering panel that holds this label reaches from 3360 to 4815 down the form, across
    // the foot of the options frame and the Prev button. It comes after both in the table so that
    // it covers them when shown.
    add(spec(Kind::Label, "lblStartAt"))
        .caption("Start At")
        .at(120, 240, 3255, 255)
        .in(numbering)
        .back(LightGrey);
    add(spec(Kind::CommandButton, "cmdStart"))
        .caption("Start")
        .at(720, 600, 855, 375)
        .in(numbering);
    add(spec(Kind::CommandButton, "cmdAutoOptions"))
        .caption("Options")
        .at(2040, 600, 855, 375)
        .in(numbering);
    add(spec(Kind::Label, "lblAAmetrics"))
        .caption("Auto Assign Metrics")
        .at(120, 1080, 3375, 255)
        .in(numbering)
        .back(LightGrey);

    // Photo list, view commands and the completed list
    add(spec(Kind::Label, "lblWIP"))
        .caption("Select From Available Photos")
        .at(300, 4800, 4455, 255)
        .centred()
        .bold();
    // Overlaps the left end of lblWIP, so it comes later in the table and is transparent to leave
    // that label's background visible.
    add(spec(Kind::Label, "lblSteps", 1))
        .caption("Step 1 -->>")
        .at(0, 4747, 1155, 360)
        .centred()
        .transparent()
        .fontSize(9.75)
        .bold();
    // The two lists have the same top, height and width, with the view commands between them: this
    // one ends at 4755, the buttons run from 5115 to 6315, and List2 begins at 6650.
    add(spec(Kind::ListBox, "List1")).at(300, 5040, 4455, 1860).ticks().back(LightYellow);
    add(spec(Kind::CommandButton, "cmdSlideShow")).caption("Slide Show").at(5115, 5000, 1200, 255);
    add(spec(Kind::OptionButton, "optViewAll")).caption("All Slides").at(5160, 5280, 975, 255);
    // Of the two view choices this one starts selected.
    add(spec(Kind::OptionButton, "optViewSelected"))
        .caption("Selected Slides")
        .at(5160, 5520, 1455, 255)
        .value(1);
    // This button and the three below it are spaced 335 apart: 5955, 6290, 6625, 6960.
    add(spec(Kind::CommandButton, "cmdFilmStrip")).caption("Film Strip").at(5115, 5955, 1200, 255);
    add(spec(Kind::CommandButton, "cmdSelectPhotos"))
        .caption("Select Photos")
        .at(5115, 6290, 1200, 255);
    add(spec(Kind::CommandButton, "cmdLargePicture"))
        .caption("Large Picture")
        .at(5115, 6625, 1200, 255);
    add(spec(Kind::CommandButton, "cmdPrint")).caption("Print").at(5115, 6960, 1200, 255).hidden();
    add(spec(Kind::Label, "lblCompleted"))
        .caption("Photos Cataloged && Completed")
        .at(6650, 4800, 4455, 255)
        .centred()
        .bold();
    add(spec(Kind::ListBox, "List2")).at(6650, 5040, 4455, 1860).ticks().back(LightYellow);
    // Starts at the same height as List2 and overlaps it, so once shown it hides part of that
    // list.
    add(spec(Kind::ListBox, "lstExif")).at(7680, 5040, 4215, 1815).hidden();
    add(spec(Kind::Frame, message)).at(6890, 5520, 3975, 1095).hidden();
    // The message frame lies wholly inside List2's area, which is why it follows the list in the
    // table. Its two lines share one name and differ by index.
    add(spec(Kind::Label, "lblMessage", 0))
        .caption("This List is for Information Only")
        .at(120, 240, 3735, 255)
        .in(message)
        .centred()
        .bold();
    add(spec(Kind::Label, "lblMessage", 1))
        .caption("Double Click Message to Remove Message")
        .at(120, 600, 3735, 255)
        .in(message)
        .centred()
        .italic();
    // Centred under List1: 7 + 5040 / 2 = 2527, and the list's middle is 300 + 4455 / 2 = 2527.5.
    add(spec(Kind::Label, "lblFolder")).caption("Folder Name").at(7, 6960, 5040, 255).centred();
    add(spec(Kind::Label, "lblDestination"))
        .caption("Destination Album:  Same As Source")
        .at(6360, 6960, 5040, 255)
        .centred();

    // Command bar
    add(spec(Kind::PictureBox, commands))
        .dock(ui::Dock::Bottom)
        .size(11430, 855)
        .back(CommandBarGrey)
        .border(0);
    // Positions count from the corner of the bar, which is 855 high. The small buttons stand in
    // two rows, at 120 and 480, and the tall ones span both: 480 + 255 and 120 + 615 both end at
    // 735.
    auto command = [&](const char* name, const char* caption, double x, double y, double w,
                       double h) -> ui::ControlSpec& {
        return add(spec(Kind::CommandButton, name))
            .caption(caption)
            .at(x, y, w, h)
            .in(commands)
            .font("Arial", 8.25)
            .bold();
    };
    command("cmdDelete", "Delete Photo", 120, 120, 1440, 255);
    command("cmdMoveSelected", "Move Selected", 120, 480, 1440, 255);
    command("cmdSelectAll", "Select All", 1740, 120, 1440, 255);
    command("cmdClear", "Clear List", 1740, 480, 1440, 255);
    command("cmdRenameFolder", "ReName Source", 3360, 120, 1440, 255);
    command("cmdRefreshList", "ReFresh Source", 3360, 480, 1440, 255);
    command("cmdEXIF", "Information", 5115, 120, 1200, 255);
    command("cmdManipulatePhoto", "Manipulate", 5115, 480, 1200, 255);
    command("cmdSelectFolder", "Select Source", 6600, 120, 875, 615);
    // Stands directly on top of the User Manual button, ending at 480 where the button begins, and
    // shares its centre: 8023 + 240 = 7663 + 600 = 8263.
    add(spec(Kind::PictureBox, "picUserManual")).at(8023, 0, 480, 480).in(commands).border(0);
    command("cmdUserManual", "User Manual", 7663, 480, 1200, 255);
    command("cmdAbout", "About Me", 9051, 480, 1200, 255);
    command("cmdExit", "Exit", 10440, 120, 875, 615);

    return t;
}

} // namespace ld::mainwindow
