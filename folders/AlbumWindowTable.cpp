// The album window's design: the window and its control table, in twips. Later rows lie over
// earlier ones: the captions over the slot pictures, the content panel over the slots.
#include "folders/AlbumWindow.h"

namespace ld {

using ui::Kind;
using ui::spec;

namespace {
const QString Arial = QStringLiteral("Arial");
const QColor LightGrey(192, 192, 192);
const QColor Red(255, 0, 0);

// Left edges of the two slot columns and top edges of the three rows. Boxes, pictures and captions
// are all placed from these, so a change here moves a slot as a whole. Columns are 1320 apart for
// boxes 1215 wide, which leaves 105 between them.
constexpr double SlotLeft[2] = {7440, 8760};
constexpr double SlotTop[3] = {1080, 1920, 2760};

// Gives the window's buttons one common font. It returns the spec, so a row can still chain a
// further setting such as disabled().
ui::ControlSpec button(const char* name, const char* caption, double left, double top, double width,
                       double height) {
    return spec(Kind::CommandButton, name)
        .caption(caption)
        .at(left, top, width, height)
        .font(Arial, 8.25)
        .bold();
}
} // namespace

// Sizes are in twips, 1440 to the inch: at 96 dots per inch 15 twips make a pixel, so the client
// area is 769 by 488 pixels.
ui::FormSpec AlbumWindow::design() {
    return ui::formSpec(FormName)
        .caption(QStringLiteral("Assign Album Names"))
        .clientSize(11535, 7320)
        .back(LightGrey)
        .fixedDialog();
}

// The order of the rows is the stacking order, so moving a row can hide a control behind another.
// The names and indexes match the control members of the class.
std::vector<ui::ControlSpec> AlbumWindow::controlTable() {
    std::vector<ui::ControlSpec> t;
    t.push_back(spec(Kind::Label, "Label2")
                    .caption("SELECT  DISK  DRIVE:")
                    .at(600, 360, 3135, 375)
                    .centred()
                    .font(Arial, 9.75)
                    .bold());
    t.push_back(spec(Kind::DriveList, "Drives").at(1020, 720, 2295, 315));
    t.push_back(spec(Kind::Label, "Label3")
                    .caption("SELECT  PICTURE  FOLDER:")
                    .at(420, 1680, 3495, 375)
                    .centred()
                    .font(Arial, 9.75)
                    .bold());
    t.push_back(spec(Kind::FolderList, "Folders").at(1020, 2040, 2295, 1665));
    t.push_back(spec(Kind::Label, "Label5")
                    .caption("Double Click Folder To Select")
                    .at(900, 3840, 2535, 255)
                    .centred()
                    .font(Arial, 8.25)
                    .italic());
    // These three start disabled, as do "Clear KeyStrokes" and "Remove Assignment" below; the
    // window's code has to enable them.
    t.push_back(button("cmdUseAlbum", "Use Album", 4920, 1080, 1335, 735).disabled());
    t.push_back(button("cmdCreateAlbum", "Create Album", 4920, 2040, 1335, 735).disabled());
    t.push_back(
        button("cmdCreateUseAlbum", "Create and Use Album", 4920, 3000, 1335, 735).disabled());
    t.push_back(spec(Kind::Label, "lblDestinationAlbums")
                    .caption("SELECT DESTINATION ALBUMS")
                    .at(7215, 720, 2865, 195)
                    .transparent()
                    .centred()
                    .autoSize()
                    .font(Arial, 8.25)
                    .bold());
    // Slots run left to right, then down: i % 2 picks the column and i / 2 the row, so slot 3 lies
    // at 8760, 1920. The box also marks the highlighted slot: freeDeletedSlot takes a border style
    // other than 0 as the highlight.
    for (int i = 0; i < 6; ++i) {
        const double left = SlotLeft[i % 2];
        const double top = SlotTop[i / 2];
        t.push_back(spec(Kind::Shape, "shpBox", i).at(left, top, 1215, 855).borderWidth(2));
    }
    // A loop of its own, so that every picture lies over every box. The picture sits 120 in from
    // the left and 105 from the top, which keeps the box's border visible around it.
    for (int i = 0; i < 6; ++i) {
        const double left = SlotLeft[i % 2];
        const double top = SlotTop[i / 2];
        t.push_back(
            spec(Kind::Image, "imgAlbum", i).at(left + 120, top + 105, 960, 645).stretch(true));
    }
    // Captions come after all the pictures because they reach past their own slot: 1335 wide from
    // 60 left of a box 1215 wide, so both share the same centre. The text is the same as
    // albums::Available, which freeDeletedSlot puts back; change the two together.
    for (int i = 0; i < 6; ++i) {
        const double left = SlotLeft[i % 2];
        const double top = SlotTop[i / 2];
        t.push_back(spec(Kind::Label, "lblAlbumName", i)
                        .caption("Available")
                        .at(left - 60, top + 240, 1335, 615)
                        .transparent()
                        .centred());
    }
    t.push_back(spec(Kind::Label, "lblAlbumNameSelected")
                    .caption(" Key New Picture Folder/Album Name - Then Press ENTER Key")
                    .at(780, 4680, 9615, 255)
                    .transparent()
                    .centred()
                    .font(Arial, 8.25)
                    .bold());
    // Shares the left edge and width of the prompt above it, so the two should be moved or resized
    // together.
    t.push_back(spec(Kind::TextBox, "txtAlbumName").at(780, 4920, 9615, 375));
    t.push_back(spec(Kind::CheckBox, "chkIgnoreCaseChange")
                    .caption("Ignore Automatic Case Changes")
                    .at(780, 5460, 3015, 255)
                    .back(LightGrey));
    t.push_back(button("cmdClear", "Clear KeyStrokes", 4380, 5400, 2415, 375).disabled());
    // The four buttons of the bottom row start 1680 apart (480, 2160, 3840, 5520). "Delete Album"
    // is enabled from the start, since its handler checks the name box itself before it asks
    // anything.
    t.push_back(button("cmdDeleteAlbum", "Delete Album", 480, 6360, 1335, 735));
    t.push_back(button("cmdShowHideContent", "Show Content", 2160, 6360, 1335, 735));
    t.push_back(
        button("cmdRemoveAssignment", "Remove Assignment", 3840, 6360, 1335, 735).disabled());
    t.push_back(button("cmdRemoveAll", "Remove All Assignments", 5520, 6360, 1335, 735));
    t.push_back(spec(Kind::Image, "imgThumbNail").at(7680, 6240, 1275, 1005).stretch(true));
    t.push_back(button("cmdExit", "Return", 9840, 6300, 1335, 855));
    // Starts hidden. Its right edge is at 9840 + 4455 = 14295, past the client width of 11535, so
    // the whole panel can show only after the window has been widened or the panel moved.
    t.push_back(
        spec(Kind::Frame, "fraFileList").at(9840, 120, 4455, 4695).back(LightGrey).hidden());
    // Placed within the frame, not the window: 120 + 3975 = 4095 fits the frame's width of 4455.
    // It comes before the other rows of the frame, so it lies behind the headings and the file
    // list.
    t.push_back(
        spec(Kind::Image, "imgFolder").at(120, 120, 3975, 4455).in("fraFileList").stretch(true));
    t.push_back(spec(Kind::Label, "lblFolderHeading")
                    .caption("Album Contents")
                    .at(600, 480, 2175, 255)
                    .in("fraFileList")
                    .transparent()
                    .centred()
                    .font(Arial, 9.75)
                    .bold());
    t.push_back(spec(Kind::Label, "lblFolderSelected")
                    .at(360, 840, 3615, 555)
                    .in("fraFileList")
                    .transparent()
                    .centred()
                    .wordWrap()
                    .font(Arial, 8.25));
    t.push_back(spec(Kind::FileList, "Files")
                    .at(720, 1440, 2895, 2565)
                    .in("fraFileList")
                    .back(255, 224, 192));
    // Captions, left edges and tops are three parallel lists read with one index, which starts at
    // 0: "Step 2" is index 1, at 1815, 1440. Another hint needs an entry in each list, a higher
    // loop limit and a larger lblSteps array in the class. Width and height are given as 0 because
    // autoSize fits each label to its caption.
    const char* steps[] = {"Step 1",      "Step 2",          "Step 3 ---->>", "Step 4  ---->>>",
                           "Step 4 or 5", "<<<----  Step 5", "Step 6",        "Last Step"};
    const double stepLeft[] = {1815, 1815, 5880, 1320, 3630, 8400, 3750, 10005};
    const double stepTop[] = {120, 1440, 697, 4687, 1320, 4687, 2800, 6000};
    for (int i = 0; i < 8; ++i)
        t.push_back(spec(Kind::Label, "lblSteps", i)
                        .caption(steps[i])
                        .at(stepLeft[i], stepTop[i], 0, 0)
                        .fore(Red)
                        .font(Arial, 9.75)
                        .bold()
                        .autoSize()
                        .transparent()
                        .hidden());
    // For a line the four numbers are its two end points, not a position and a size. Both lines
    // start near the "Step 6" label and end at the left edge of a button, this one at "Create
    // Album" and the next at "Create and Use Album", so they must follow if those buttons move.
    t.push_back(spec(Kind::Line, "lnStep6A").at(4320, 2760, 4920, 2400).borderColor(Red).hidden());
    t.push_back(spec(Kind::Line, "lnStep6B").at(4320, 3120, 4935, 3375).borderColor(Red).hidden());
    return t;
}

} // namespace ld
