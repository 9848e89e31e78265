// The controls of both layouts: names, containers, captions, twips geometry, fonts, colours
// and initial states as designed, and the places the load gives the controls it moves.

#include "load_fixture.h"

#include "common/ScreenFit.h"
#include "platform/ui/ImageBox.h"

#include <QWidget>

namespace ld::test {
namespace {

// The value works as a marker because it is compared exactly and no designed width or height is
// negative. It stands only in the w and h columns; left and top are compared for each row. The row
// for pbAssignAlbums uses it too: that bar is docked to the top edge, so the table gives its
// height but leaves its width open.
constexpr double Any = -1; // a size the control gives itself (AutoSize)

// One expected control. The tables fill it by position, so a field added or moved here shifts the
// meaning of the values in both of them.
struct Row {
    const char* name;
    // Position in a control array such as shpBox or lblSteps, counted from 0; -1 for a control
    // that stands alone.
    int index;
    const char* container; // "" = the window
    // Compared with what captionOf returns: the text for a text box, and an empty string for kinds
    // it does not handle, such as lists, shapes and images. A double ampersand is part of the
    // stored caption, so "Date && Time" is written here with both.
    const char* caption;
    // In twips, with x and y measured from the container's own corner, not the window's. In the
    // older layout cmdClearDestination has x 2790 inside fraAssignAlbum, which itself starts at
    // 7980.
    double x, y, w, h;
    // The control's own flag, whatever its container's is: in OlderRows fraAutoAssign is hidden
    // while the buttons and labels inside it are listed as visible.
    bool visible;
    bool enabled;
};

// Compares each row with the control of that name and index. Callers pass a window that is
// constructed but not loaded, because the load moves controls and changes captions.
void checkRows(const MainWindow& w, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        // Labels a failure with the control, for example "shpBox(5)", since the expectations below
        // would otherwise show just two differing values.
        SCOPED_TRACE(
            QStringLiteral("%1(%2)").arg(QLatin1String(r.name)).arg(r.index).toStdString());
        const ui::Control* c = w.control(QLatin1String(r.name), r.index);
        // Ends the helper at the first missing control, because the lines below dereference it.
        // The rows after it are then not compared, though the calling test itself goes on.
        ASSERT_NE(c, nullptr);
        // A control placed directly on the window has no container and yields a null QString,
        // which Qt compares as equal to an empty one, so it matches rows with "" as container.
        const QString container = c->container() ? c->container()->name() : QString();
        EXPECT_EQ(container, QLatin1String(r.container));
        EXPECT_EQ(captionOf(c), QString::fromUtf8(r.caption));
        EXPECT_DOUBLE_EQ(c->left(), r.x);
        EXPECT_DOUBLE_EQ(c->top(), r.y);
        // Width and height are tested separately, so a row can fix one and leave the other open,
        // as pbAssignAlbums does with height 1095.
        if (r.w != Any) {
            EXPECT_DOUBLE_EQ(c->width(), r.w);
        }
        if (r.h != Any) {
            EXPECT_DOUBLE_EQ(c->height(), r.h);
        }
        EXPECT_EQ(c->visible(), r.visible);
        EXPECT_EQ(c->enabled(), r.enabled);
    }
}

// Designed values of the newer layout, before the load. The table samples the control arrays:
// shpBox 0 at 1200 and shpBox 5 at 8340 give a pitch of 1428 along the album bar. fraOptions is
// just 345 high while its children reach down to 4440 + 285 = 4725, so most of them lie below its
// designed edge. fraAutoAssign has no row of its own, although its children do; its place after
// the load is checked in LoadPlacesTheControlsItMoves.
const std::vector<Row> NewerRows = {
    {"pbAssignAlbums", -1, "", "", 0, 0, Any, 1095, true, true},
    {"cmdAssignAlbums", -1, "pbAssignAlbums", "ASSIGN", 150, 120, 855, 375, true, true},
    {"cmdClearDestination", -1, "pbAssignAlbums", "CLEAR", 150, 600, 855, 375, true, false},
    {"shpBox", 0, "pbAssignAlbums", "", 1200, 120, 1215, 855, true, true},
    {"shpBox", 5, "pbAssignAlbums", "", 8340, 120, 1215, 855, true, true},
    {"imgAlbum", 2, "pbAssignAlbums", "", 4159, 240, 960, 645, true, true},
    {"lblAlbumName", 0, "pbAssignAlbums", "Available", 1140, 360, 1335, 615, true, true},
    {"lblAlbumName", 4, "pbAssignAlbums", "Available", 6804, 360, 1335, 615, true, true},
    {"chkSaveNames", -1, "pbAssignAlbums", "Save on Exit", 9840, 360, 1215, 195, true, true},
    {"chkAlwaysSaveNames", -1, "pbAssignAlbums", "Always Save", 9840, 720, 1215, 195, true, true},
    {"fraOptions", -1, "", "Select Options", 900, 1320, 3135, 345, true, true},
    {"lblOptionsMessage", -1, "fraOptions", "Select Options Here", 735, 120, Any, Any, true, true},
    {"chkSetToolTips", -1, "fraOptions", "Turn Lumo Dexel Useful Tips On", 120, 360, 2535, 255,
     true, true},
    {"chkThumbNailMode", -1, "fraOptions", "Single Line Film Strip", 120, 690, 2535, 255, true,
     true},
    {"chkCaps1", -1, "fraOptions", "First Letter Caps", 120, 1020, 1575, 255, true, true},
    {"chkCapsA", -1, "fraOptions", "All Upper Case", 1680, 1020, 1400, 255, true, true},
    {"chkShowNewName", -1, "fraOptions", "Show New Name Message", 120, 1350, 2655, 255, true, true},
    {"chkShowDate", -1, "fraOptions", "Display Date", 120, 1680, 1335, 255, true, true},
    {"chkShowDateTime", -1, "fraOptions", "Date && Time", 1440, 1680, 1335, 255, true, true},
    {"chkExpressPrint", -1, "fraOptions", "Xpress Print - Use Existing Settings", 120, 2040, 3015,
     255, true, true},
    {"chkKeepOriginal", -1, "fraOptions", "Keep a Copy of Original Photo", 120, 2640, 2535, 255,
     true, true},
    {"chkAutoAssign", -1, "fraOptions", "Auto Assign Names", 120, 3000, 2415, 255, true, true},
    {"chkSpace", -1, "fraOptions", "Add Space After Prefix", 120, 3360, 2295, 255, true, true},
    {"chkAppendToExisting", -1, "fraOptions", "Append New Name to Existing", 120, 3720, 2655, 255,
     true, true},
    {"chkUseCommonText", -1, "fraOptions", "Use Common Prefix", 120, 4080, 1935, 255, true, true},
    {"txtCommon", -1, "fraOptions", "", 480, 4440, 1935, 285, false, true},
    {"lblCommon", -1, "fraOptions", "Prefix", 2400, 4485, Any, Any, false, true},
    {"List1", -1, "", "", 360, 2280, 4215, 1635, true, true},
    {"lblWIP", -1, "", "Select From Available Photos", 660, 2040, 3615, 255, true, true},
    {"lblSteps", 1, "", "Step 1 ->", 120, 2040, 945, 240, true, true},
    {"lblFolder", -1, "", "Folder Name", 60, 4080, 4800, 255, true, true},
    {"lblDestination", -1, "", "Destination Album:  Same As Source", 60, 4320, 4800, 255, true,
     true},
    {"fraViewButtons", -1, "", "", 1320, 4560, 2175, 2655, true, true},
    {"cmdSlideShow", -1, "fraViewButtons", "Slide Show", 480, 240, 1200, 255, true, true},
    {"optViewAll", -1, "fraViewButtons", "All Slides", 660, 525, 975, 255, true, true},
    {"optViewSelected", -1, "fraViewButtons", "Selected Slides", 660, 765, 1455, 255, true, true},
    {"cmdFilmStrip", -1, "fraViewButtons", "Film Strip", 480, 1200, 1200, 255, true, true},
    {"cmdSelectPhotos", -1, "fraViewButtons", "Select Photos", 480, 1560, 1200, 255, true, true},
    {"cmdLargePicture", -1, "fraViewButtons", "Large Picture", 480, 1920, 1200, 255, true, true},
    {"cmdPrint", -1, "fraViewButtons", "Print", 480, 2280, 1200, 255, true, true},
    {"imgMain", -1, "", "", 5040, 1680, 6000, 4500, true, true},
    {"lblInvalidPicture", -1, "", "Invalid Picture File", 6413, 2400, 3255, 375, false, true},
    {"lblDateTime", -1, "", "DateTime", 6053, 1320, 3975, 255, false, true},
    {"lblProgress", -1, "", "PROGRESS MESSAGE", 6585, 1560, Any, Any, false, true},
    {"pbProgress", -1, "", "", 5933, 2160, 4215, 255, false, true},
    {"fraDupes", -1, "", "", 6113, 2640, 3855, 2055, false, true},
    {"lblDupes", -1, "fraDupes", "Pictures With Similar Names", 233, 240, 3375, 255, true, true},
    {"FileDupes", -1, "fraDupes", "", 180, 600, 3480, 1200, true, true},
    {"lstExif", -1, "", "", 2520, 120, 4215, 450, false, true},
    {"txtNewName", -1, "", "New Name", 6195, 6480, 3615, 285, true, true},
    {"cmdPrevious", -1, "", "Prev", 5280, 6435, 615, 375, true, true},
    {"cmdNext", -1, "", "Next", 10080, 6435, 615, 375, true, true},
    {"lblWhereAt", -1, "", "WhereAt", 6435, 6240, 3135, 255, false, true},
    {"lblCopy", -1, "", "C O P Y", 9840, 6360, 135, 615, false, true},
    {"lblPrefixOnMessage", -1, "", "COMMON   PREFIX   IS  TURNED   ON", 6195, 6750, 3615, 135,
     false, true},
    {"cmdBypassPrefix", -1, "", "No Prefix", 9900, 6960, 975, 255, false, true},
    {"lblMetrics", -1, "", "METRICS", 5415, 6960, 5160, 255, true, true},
    {"lblStartAt", -1, "fraAutoAssign", "Start At", 120, 0, 3255, 255, true, true},
    {"cmdStart", -1, "fraAutoAssign", "Start", 720, 300, 855, 375, true, true},
    {"cmdAutoOptions", -1, "fraAutoAssign", "Options", 2040, 300, 855, 375, true, true},
    {"lblAAmetrics", -1, "fraAutoAssign", "Auto Assign Metrics", 120, 720, 3375, 255, true, true},
    {"cmdGetRes", -1, "", "Get Res", 240, 5160, 855, 615, false, true},
    {"cmdDelete", -1, "pbBottomCommand", "Delete Photo", 120, 120, 1560, 255, true, true},
    {"cmdMoveSelected", -1, "pbBottomCommand", "Move Selected", 120, 480, 1560, 255, true, true},
    {"cmdSelectAll", -1, "pbBottomCommand", "Select All", 1920, 120, 1200, 255, true, true},
    {"cmdClear", -1, "pbBottomCommand", "Clear List", 1920, 480, 1200, 255, true, true},
    {"cmdRenameFolder", -1, "pbBottomCommand", "ReName Source", 3360, 120, 1560, 255, true, true},
    {"cmdRefreshList", -1, "pbBottomCommand", "ReFresh Source", 3360, 480, 1560, 255, true, true},
    {"cmdEXIF", -1, "pbBottomCommand", "Information", 5115, 120, 1200, 255, true, true},
    {"cmdManipulatePhoto", -1, "pbBottomCommand", "Manipulate", 5115, 480, 1200, 255, true, true},
    {"cmdSelectFolder", -1, "pbBottomCommand", "Select Source", 6600, 120, 875, 615, true, true},
    {"picUserManual", -1, "pbBottomCommand", "", 7560, 0, 480, 480, false, true},
    {"imageDocy", -1, "pbBottomCommand", "", 7903, 0, 720, 480, true, true},
    {"cmdUserManual", -1, "pbBottomCommand", "User Manual", 7663, 480, 1200, 255, true, true},
    {"cmdAbout", -1, "pbBottomCommand", "About Me", 9051, 480, 1200, 255, true, true},
    {"cmdExit", -1, "pbBottomCommand", "Exit", 10440, 120, 875, 615, true, true},
};

// Designed values of the older layout. The album slots stand in two columns, even indexes left and
// odd ones right, 1320 apart across and 840 down: imgAlbum 1 is at (1620, 825), and imgAlbum 4 at
// (1620 - 1320, 825 + 2 * 840) = (300, 2505). imgMain is designed 4005 wide while bindLayout puts
// 4000 into DisplayBoxWidth, so neither number can be replaced by the other. chkExpressPrint and
// cmdPrint exist here but are designed hidden.
const std::vector<Row> OlderRows = {
    {"fraOptions", -1, "", "Select Options", 300, 120, 3135, 3700, true, true},
    {"chkSetToolTips", -1, "fraOptions", "Turn Lumo Dexel Useful Tips On", 120, 360, 2535, 255,
     true, true},
    {"chkThumbNailMode", -1, "fraOptions", "Single Line Film Strip", 120, 630, 2535, 255, true,
     true},
    {"chkCaps1", -1, "fraOptions", "First Letter Caps", 120, 900, 1575, 255, true, true},
    {"chkCapsA", -1, "fraOptions", "All Upper Case", 1680, 900, 1400, 255, true, true},
    {"chkShowNewName", -1, "fraOptions", "Show New Name Message", 120, 1170, 2655, 255, true, true},
    {"chkShowDate", -1, "fraOptions", "Display Date", 120, 1440, 1335, 255, true, true},
    {"chkShowDateTime", -1, "fraOptions", "Date && Time", 1440, 1440, 1335, 255, true, true},
    {"chkExpressPrint", -1, "fraOptions", "Xpress Print - Use Existing Settings", 120, 1680, 3015,
     255, false, true},
    {"chkAutoAssign", -1, "fraOptions", "Auto Assign Names", 120, 1920, 2415, 255, true, true},
    {"chkSpace", -1, "fraOptions", "Add Space After Prefix", 120, 2200, 2295, 255, true, true},
    {"chkAppendToExisting", -1, "fraOptions", "Append New Name to Existing", 120, 2480, 2655, 255,
     true, true},
    {"chkUseCommonText", -1, "fraOptions", "Use Common Prefix", 120, 2760, 1935, 255, true, true},
    {"txtCommon", -1, "fraOptions", "", 480, 3000, 1935, 285, false, true},
    {"lblCommon", -1, "fraOptions", "Prefix", 2400, 3045, Any, Any, false, true},
    {"chkKeepOriginal", -1, "fraOptions", "Keep a Copy of Original Photo", 120, 3360, 2535, 255,
     true, true},
    {"fraAssignAlbum", -1, "", "Assign Destination Albums", 7980, 120, 3135, 3700, true, true},
    {"cmdAssignAlbums", -1, "fraAssignAlbum", "Assign  Names To  Albums", 360, 280, 2175, 375, true,
     true},
    {"cmdClearDestination", -1, "fraAssignAlbum", "CLEAR", 2790, 840, 255, 2175, true, false},
    {"shpBox", 0, "fraAssignAlbum", "", 180, 720, 1215, 855, true, true},
    {"shpBox", 3, "fraAssignAlbum", "", 1500, 1560, 1215, 855, true, true},
    {"imgAlbum", 4, "fraAssignAlbum", "", 300, 2505, 960, 645, true, true},
    {"imgAlbum", 1, "fraAssignAlbum", "", 1620, 825, 960, 645, true, true},
    {"lblAlbumName", 5, "fraAssignAlbum", "Available", 1440, 2520, 1335, 615, true, true},
    {"chkSaveNames", -1, "fraAssignAlbum", "Save on Exit", 360, 3300, 1815, 195, true, true},
    {"chkAlwaysSaveNames", -1, "fraAssignAlbum", "Always Save", 1680, 3300, 1215, 195, true, true},
    {"List1", -1, "", "", 300, 5040, 4455, 1860, true, true},
    {"lblWIP", -1, "", "Select From Available Photos", 300, 4800, 4455, 255, true, true},
    {"lblSteps", 1, "", "Step 1 -->>", 0, 4747, 1155, 360, true, true},
    {"List2", -1, "", "", 6650, 5040, 4455, 1860, true, true},
    {"lblCompleted", -1, "", "Photos Cataloged && Completed", 6650, 4800, 4455, 255, true, true},
    {"fraMessage", -1, "", "", 6890, 5520, 3975, 1095, false, true},
    {"lblMessage", 0, "fraMessage", "This List is for Information Only", 120, 240, Any, Any, true,
     true},
    {"lblMessage", 1, "fraMessage", "Double Click Message to Remove Message", 120, 600, Any, Any,
     true, true},
    {"lblFolder", -1, "", "Folder Name", 7, 6960, 5040, 255, true, true},
    {"lblDestination", -1, "", "Destination Album:  Same As Source", 6360, 6960, 5040, 255, true,
     true},
    {"cmdSlideShow", -1, "", "Slide Show", 5115, 5000, 1200, 255, true, true},
    {"optViewAll", -1, "", "All Slides", 5160, 5280, 975, 255, true, true},
    {"optViewSelected", -1, "", "Selected Slides", 5160, 5520, 1455, 255, true, true},
    {"cmdFilmStrip", -1, "", "Film Strip", 5115, 5955, 1200, 255, true, true},
    {"cmdSelectPhotos", -1, "", "Select Photos", 5115, 6290, 1200, 255, true, true},
    {"cmdLargePicture", -1, "", "Large Picture", 5115, 6625, 1200, 255, true, true},
    {"cmdPrint", -1, "", "Print", 5115, 6960, 1200, 255, false, true},
    {"imgMain", -1, "", "", 3713, 660, 4005, 3000, true, true},
    {"lblInvalidPicture", -1, "", "Invalid Picture File", 4088, 840, 3255, 375, false, true},
    {"lblDateTime", -1, "", "DateTime", 3848, 0, 3735, 255, false, true},
    {"lblEstSizeMessage", -1, "", "Size Information Estimated - Picture May Be Distorted", 3728,
     360, 3975, 255, false, true},
    {"lblProgress", -1, "", "PROGRESS MESSAGE", 4200, 600, Any, Any, false, true},
    {"pbProgress", -1, "", "", 3600, 1680, 4215, 255, false, true},
    {"lstExif", -1, "", "", 7680, 5040, 4215, 1815, false, true},
    {"txtNewName", -1, "", "New Name", 3908, 4080, 3615, 285, true, true},
    {"cmdPrevious", -1, "", "Prev", 3000, 4035, 615, 375, true, true},
    {"cmdNext", -1, "", "Next", 7800, 4035, 615, 375, true, true},
    {"lblWhereAt", -1, "", "WhereAt", 4148, 3840, 3135, 255, false, true},
    {"lblCopy", -1, "", "C O P Y", 7560, 3960, 135, 615, false, true},
    {"lblPrefixOnMessage", -1, "", "COMMON   PREFIX   IS  TURNED   ON", 3908, 4350, 3615, 135,
     false, true},
    {"cmdBypassPrefix", -1, "", "Do Not Attach Prefix", 9000, 4035, 2055, 375, false, true},
    {"lblMetrics", -1, "", "METRICS", 3135, 4560, 5160, 255, true, true},
    {"fraAutoAssign", -1, "", "", 1320, 3360, 3615, 1455, false, true},
    {"lblStartAt", -1, "fraAutoAssign", "Start At", 120, 240, 3255, 255, true, true},
    {"cmdStart", -1, "fraAutoAssign", "Start", 720, 600, 855, 375, true, true},
    {"cmdAutoOptions", -1, "fraAutoAssign", "Options", 2040, 600, 855, 375, true, true},
    {"lblAAmetrics", -1, "fraAutoAssign", "Auto Assign Metrics", 120, 1080, 3375, 255, true, true},
    {"cmdDelete", -1, "pbBottomCommand", "Delete Photo", 120, 120, 1440, 255, true, true},
    {"cmdMoveSelected", -1, "pbBottomCommand", "Move Selected", 120, 480, 1440, 255, true, true},
    {"cmdSelectAll", -1, "pbBottomCommand", "Select All", 1740, 120, 1440, 255, true, true},
    {"cmdClear", -1, "pbBottomCommand", "Clear List", 1740, 480, 1440, 255, true, true},
    {"cmdRenameFolder", -1, "pbBottomCommand", "ReName Source", 3360, 120, 1440, 255, true, true},
    {"cmdRefreshList", -1, "pbBottomCommand", "ReFresh Source", 3360, 480, 1440, 255, true, true},
    {"cmdEXIF", -1, "pbBottomCommand", "Information", 5115, 120, 1200, 255, true, true},
    {"cmdSelectFolder", -1, "pbBottomCommand", "Select Source", 6600, 120, 875, 615, true, true},
    {"picUserManual", -1, "pbBottomCommand", "", 8023, 0, 480, 480, true, true},
    {"cmdUserManual", -1, "pbBottomCommand", "User Manual", 7663, 480, 1200, 255, true, true},
    {"cmdAbout", -1, "pbBottomCommand", "About Me", 9051, 480, 1200, 255, true, true},
    {"cmdExit", -1, "pbBottomCommand", "Exit", 10440, 120, 875, 615, true, true},
};

using LayoutTest = MainWindowFixture;

TEST_F(LayoutTest, NewerLayoutControlsAsDesigned) {
    // Construction without the load is essential: the load moves fraDupes from its designed top of
    // 2640 to 1882.5, which would fail its row.
    bindLayout(Newer);
    checkRows(*window, NewerRows);
}

TEST_F(LayoutTest, OlderLayoutControlsAsDesigned) {
    // Not loaded, for the same reason: fraAutoAssign is designed at left 1320, and the load moves
    // it to the left edge of txtNewName at 3908.
    bindLayout(Older);
    checkRows(*window, OlderRows);
}

// Checks the form itself in both layouts: name, title, client size, title-bar buttons and which
// layout it reports.
TEST_F(LayoutTest, WindowCaptionSizeAndBoxes) {
    struct Case {
        QString layout;
        QString formName;
        QString caption;
    };
    for (const Case& c :
         {Case{Newer, "frmMainRevised", "Lumo Dexel - Main Processing"},
          Case{Older, "frmMainOriginal", "Lumo Dexel - Main Processing  (Original Version)"}}) {
        SCOPED_TRACE(c.layout.toStdString());
        MainWindow& w = load(c.layout);
        EXPECT_EQ(w.formName(), c.formName);
        EXPECT_EQ(w.caption(), c.caption);
        // The designed size is the client area; the frame comes on top.
        EXPECT_DOUBLE_EQ(w.scaleWidth(), 11430);
        // The command bar is included in this height. It takes the lowest 855, which leaves 8160 -
        // 855 = 7305 for the other controls, the limit WindowControlsLieClearOfTheCommandBar works
        // with.
        EXPECT_DOUBLE_EQ(w.scaleHeight(), 8160);
        // Strictly greater, because the window's outer size also counts the border and title bar,
        // whose thickness depends on the platform and so is not given as a number.
        EXPECT_GT(w.width(), 11430);
        EXPECT_GT(w.height(), 8160);
        EXPECT_TRUE(w.design().MinButton);
        EXPECT_FALSE(w.design().MaxButton);
        // The newer layout is the one that counts as revised; checkFonts relies on this flag to
        // choose the expected font sizes.
        EXPECT_EQ(w.isRevised(), c.layout == Newer);
        // Destroys this window before the next one is built. Without it bindLayout would construct
        // the new window while the old one still lived, since the assignment to the pointer
        // releases the old object only after make_unique has returned. The window also has to be
        // gone before Program::reset() runs.
        window.reset();
        Program::reset();
    }
}

// Before the load: the designed captions and ticks, which the load then changes.
TEST_F(LayoutTest, DesignValuesBeforeTheLoad) {
    // Both layouts are expected to start from the same captions and ticks, so one set of values
    // serves for the two passes.
    for (const QString& layout : {Newer, Older}) {
        SCOPED_TRACE(layout.toStdString());
        bindLayout(layout);
        const MainWindow& w = *window;
        EXPECT_EQ(w.lblDateTime->caption(), QStringLiteral("DateTime"));
        EXPECT_EQ(w.lblWIP->caption(), QStringLiteral("Select From Available Photos"));
        EXPECT_EQ(w.lblSteps[0]->caption(), QStringLiteral("Step 2 ------------>>>"));
        EXPECT_EQ(w.lblNoImage->caption(), QStringLiteral("No Picture Available"));
        // This caption and those of lblSteps(0), lblNoImage, lblEnterMessage and lblPRFX are
        // checked here because the row table of at least one layout has no entry for them.
        EXPECT_EQ(w.lblEstSizeMessage->caption(),
                  QStringLiteral("Size Information Estimated - Picture May Be Distorted"));
        EXPECT_EQ(w.lblEnterMessage->caption(),
                  QStringLiteral("Key New Name  Then  Press ENTER Key"));
        EXPECT_EQ(w.lblPRFX->caption(), QStringLiteral("P R  F X"));
        // This list and the next one together name the fifteen check boxes that both layouts
        // share, so a new check box belongs in one of them. A value of 1 means ticked and 0
        // unticked.
        for (const ui::CheckBox* ticked : {w.chkShowDateTime, w.chkSetToolTips, w.chkThumbNailMode,
                                           w.chkCaps1, w.chkShowNewName, w.chkSpace})
            EXPECT_EQ(ticked->value(), 1) << ticked->name().toStdString();
        for (const ui::CheckBox* unticked :
             {w.chkExpressPrint, w.chkKeepOriginal, w.chkShowDate, w.chkAutoAssign, w.chkCapsA,
              w.chkAppendToExisting, w.chkUseCommonText, w.chkAlwaysSaveNames, w.chkSaveNames})
            EXPECT_EQ(unticked->value(), 0) << unticked->name().toStdString();
        window.reset();
    }
}

// The controls that one layout has and the other lacks are null there.
TEST_F(LayoutTest, LayoutOnlyControlsAreNullInTheOtherLayout) {
    // Code that serves both layouts must test these pointers before using them. Each one is
    // checked from both sides, null in one layout and set in the other, so a control created in
    // the wrong layout shows up as well as a missing one.
    MainWindow& n = load(Newer);
    EXPECT_EQ(n.List2, nullptr);
    EXPECT_EQ(n.lblCompleted, nullptr);
    EXPECT_EQ(n.fraMessage, nullptr);
    // For this array the null is checked on entry 0, and the older layout below checks that entry
    // 1 is set.
    EXPECT_EQ(n.lblMessage[0], nullptr);
    EXPECT_EQ(n.fraAssignAlbum, nullptr);
    EXPECT_EQ(n.imgMainPicture, nullptr);
    // An assertion, because autoScale() is called through this pointer two lines further down.
    ASSERT_NE(n.imgMainBox, nullptr);
    // imgMain is the pointer both layouts set. Here it refers to the same object as imgMainBox,
    // and in the older layout to imgMainPicture, so code that moves or hides the picture need not
    // know its kind. The cast turns the derived pointer into the base type, so that addresses of
    // the same type are compared.
    EXPECT_EQ(n.imgMain, static_cast<ui::Control*>(n.imgMainBox));
    EXPECT_TRUE(n.imgMainBox->autoScale());
    EXPECT_NE(n.cmdGetRes, nullptr);
    EXPECT_NE(n.fraViewButtons, nullptr);
    EXPECT_NE(n.lblOptionsMessage, nullptr);
    EXPECT_NE(n.pbAssignAlbums, nullptr);
    // The member pointer and the lookup by name must lead to the same control; the row tables
    // depend on the lookup, and most other tests use the members.
    EXPECT_EQ(n.imgMain, n.control("imgMain"));
    // From here on n refers to a destroyed window, which is why the second half works with a new
    // reference.
    window.reset();

    MainWindow& o = load(Older);
    EXPECT_EQ(o.cmdGetRes, nullptr);
    EXPECT_EQ(o.fraViewButtons, nullptr);
    EXPECT_EQ(o.lblOptionsMessage, nullptr);
    EXPECT_EQ(o.pbAssignAlbums, nullptr);
    // AlbumAndManualPicturesShown tests this pointer before using it, because it is null here.
    EXPECT_EQ(o.imageDocy, nullptr);
    EXPECT_EQ(o.imgMainBox, nullptr);
    EXPECT_NE(o.imgMainPicture, nullptr);
    EXPECT_EQ(o.imgMain, o.imgMainPicture);
    EXPECT_NE(o.List2, nullptr);
    EXPECT_NE(o.fraMessage, nullptr);
    EXPECT_NE(o.lblMessage[1], nullptr);
}

// Every member pointer the other windows rely on is set in both layouts.
TEST_F(LayoutTest, SharedControlsExistInBothLayouts) {
    for (const QString& layout : {Newer, Older}) {
        SCOPED_TRACE(layout.toStdString());
        MainWindow& w = load(layout);
        // Controls that one layout lacks, such as List2, cmdGetRes or imageDocy, must stay out of
        // this list, or the pass for the other layout fails. imgMain belongs in it although its
        // kind differs between the layouts, because the pointer itself is set in both. The array
        // takes its size from the entries, so adding a control needs no other change.
        const ui::Control* shared[] = {w.fraOptions,
                                       w.chkExpressPrint,
                                       w.chkKeepOriginal,
                                       w.chkShowDate,
                                       w.chkShowDateTime,
                                       w.chkAutoAssign,
                                       w.chkSetToolTips,
                                       w.chkThumbNailMode,
                                       w.chkCaps1,
                                       w.chkCapsA,
                                       w.chkAppendToExisting,
                                       w.chkShowNewName,
                                       w.chkUseCommonText,
                                       w.chkSpace,
                                       w.chkAlwaysSaveNames,
                                       w.chkSaveNames,
                                       w.txtCommon,
                                       w.lblCommon,
                                       w.Line1,
                                       w.cmdAssignAlbums,
                                       w.cmdClearDestination,
                                       w.List1,
                                       w.lblWIP,
                                       w.lblSteps[0],
                                       w.lblSteps[1],
                                       w.lblFolder,
                                       w.lblDestination,
                                       w.cmdSlideShow,
                                       w.optViewAll,
                                       w.optViewSelected,
                                       w.cmdFilmStrip,
                                       w.cmdSelectPhotos,
                                       w.cmdLargePicture,
                                       w.cmdPrint,
                                       w.imgMain,
                                       w.fraNoImage,
                                       w.lblNoImage,
                                       w.lblInvalidPicture,
                                       w.lblDateTime,
                                       w.lblEstSizeMessage,
                                       w.lblProgress,
                                       w.pbProgress,
                                       w.fraDupes,
                                       w.lblDupes,
                                       w.FileDupes,
                                       w.lstExif,
                                       w.txtNewName,
                                       w.cmdPrevious,
                                       w.cmdNext,
                                       w.lblEnterMessage,
                                       w.lblWhereAt,
                                       w.lblPRFX,
                                       w.lblCopy,
                                       w.lblPrefixOnMessage,
                                       w.cmdBypassPrefix,
                                       w.lblMetrics,
                                       w.fraAutoAssign,
                                       w.lblStartAt,
                                       w.cmdStart,
                                       w.cmdAutoOptions,
                                       w.lblAAmetrics,
                                       w.pbBottomCommand,
                                       w.cmdDelete,
                                       w.cmdMoveSelected,
                                       w.cmdSelectAll,
                                       w.cmdClear,
                                       w.cmdRenameFolder,
                                       w.cmdRefreshList,
                                       w.cmdEXIF,
                                       w.cmdManipulatePhoto,
                                       w.cmdSelectFolder,
                                       w.cmdUserManual,
                                       w.picUserManual,
                                       w.cmdAbout,
                                       w.cmdExit};
        // An expectation rather than an assertion, so one null does not hide the entries after it;
        // nothing here is dereferenced.
        for (const ui::Control* c : shared)
            EXPECT_NE(c, nullptr);
        // Six album slots, each made of a box, a picture and a name. The three assertions come
        // first because the checks below dereference the box and the label.
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(w.shpBox[i], nullptr);
            ASSERT_NE(w.imgAlbum[i], nullptr);
            ASSERT_NE(w.lblAlbumName[i], nullptr);
            EXPECT_EQ(w.shpBox[i]->borderWidth(), 2);
            // Border style 0 means that no slot is marked as the destination yet. The tests of the
            // "CLEAR" command set 1 for a marked slot and expect 0 again after clearing.
            EXPECT_EQ(w.shpBox[i]->borderStyle(), 0);
            EXPECT_EQ(w.lblAlbumName[i]->alignment(), ui::Alignment::Center);
            EXPECT_TRUE(w.lblAlbumName[i]->transparent());
        }
        EXPECT_TRUE(w.List1->hasTicks());
        // The load leaves the list empty. ListCommandsFixture::open fills it afterwards with
        // addPhoto, and would end up with extra entries if the load added some itself.
        EXPECT_EQ(w.List1->listCount(), 0);
        // The two option buttons start on "Selected Slides", and the pair is checked from both
        // sides so that exactly one of them is on.
        EXPECT_TRUE(w.optViewSelected->value());
        EXPECT_FALSE(w.optViewAll->value());
        window.reset();
    }
}

// Expected font of one control. The name and index find it in the same way as in Row, with -1 for
// a control outside an array.
struct FontRow {
    const char* name;
    int index;
    const char* family; // "" = not checked
    // The designed size, before any scaling. checkFonts converts it for the newer layout, so
    // fractions such as 8.25 or 9.75 are entered here as they stand.
    double size;
    bool bold;
    bool italic;
};

// The newer layout's load scales every font by the screen-fit factor, which leaves whole
// points even at a factor of 1; the older layout keeps the designed sizes.
void checkFonts(const MainWindow& w, const std::vector<FontRow>& rows) {
    for (const FontRow& r : rows) {
        SCOPED_TRACE(
            QStringLiteral("%1(%2)").arg(QLatin1String(r.name)).arg(r.index).toStdString());
        const ui::Control* c = w.control(QLatin1String(r.name), r.index);
        // Stops at a missing control, since each check below reads from it; the rows after it are
        // not compared in that call.
        ASSERT_NE(c, nullptr);
        // Looks at the first character, so an empty family name skips the comparison while size,
        // bold and italic are still checked.
        if (*r.family) {
            EXPECT_EQ(c->fontName(), QLatin1String(r.family));
        }
        // The expected size for the newer layout comes from the program's own scaledFontSize with
        // a factor of 1.0, the value freshState puts into ScreenFactor. This proves that the load
        // applied that function to the control, not that the rounding in it is right. A control
        // that the scaling left out would keep a size such as 8.25 and fail against the
        // whole-point result.
        EXPECT_DOUBLE_EQ(c->fontSize(), w.isRevised() ? scaledFontSize(r.size, 1.0) : r.size);
        EXPECT_EQ(c->fontBold(), r.bold);
        EXPECT_EQ(c->fontItalic(), r.italic);
    }
}

// Unlike the row tables, the fonts are checked after the load, because the scaling of the newer
// layout takes place there.
TEST_F(LayoutTest, FontsOfBothLayouts) {
    // Rows go in here only if both layouts design the same font. lblFolder cannot, as it is bold
    // in the newer layout and plain in the older one; it appears in both of the separate lists
    // below.
    const std::vector<FontRow> shared = {
        {"fraOptions", -1, "MS Sans Serif", 9.75, true, false},
        {"lblSteps", 0, "", 9.75, true, false},
        {"lblSteps", 1, "", 9.75, true, false},
        {"lblWIP", -1, "", 8.25, true, false},
        {"cmdNext", -1, "Arial", 8.25, true, false},
        {"cmdPrevious", -1, "Arial", 8.25, true, false},
        {"cmdBypassPrefix", -1, "Arial", 8.25, true, false},
        {"lblEnterMessage", -1, "Arial", 8.25, false, false},
        {"lblPRFX", -1, "Arial", 6, true, false},
        {"lblCopy", -1, "Arial", 6, true, false},
        {"lblPrefixOnMessage", -1, "Arial", 6, true, false},
        {"lblNoImage", -1, "", 9.75, true, false},
        {"lblDupes", -1, "", 9.75, true, false},
        {"lblProgress", -1, "", 12, true, false},
        {"lblInvalidPicture", -1, "", 8.25, true, false},
        {"lblCommon", -1, "", 8.25, false, true},
        {"cmdDelete", -1, "Arial", 8.25, true, false},
        {"cmdExit", -1, "Arial", 8.25, true, false},
    };
    for (const QString& layout : {Newer, Older}) {
        SCOPED_TRACE(layout.toStdString());
        // The reference load returns is used just for this call; the window it refers to is
        // destroyed on the next line.
        checkFonts(load(layout), shared);
        window.reset();
    }
    checkFonts(load(Newer), {{"lblFolder", -1, "", 8.25, true, false},
                             {"lblDestination", -1, "", 8.25, true, false},
                             {"lblOptionsMessage", -1, "Arial", 8.25, true, false}});
    window.reset();
    // lblMessage differs within its own array: entry 0 is bold and entry 1 italic, so both need a
    // row.
    checkFonts(load(Older), {{"fraAssignAlbum", -1, "MS Sans Serif", 9.75, true, false},
                             {"lblFolder", -1, "", 8.25, false, false},
                             {"lblCompleted", -1, "", 8.25, true, false},
                             {"lblMessage", 0, "", 8.25, true, false},
                             {"lblMessage", 1, "", 8.25, false, true}});
}

// Colours and borders after the load: first what the layouts have in common, then what differs.
// The loaded window is needed because some of these values are set by the load and not by the
// design.
TEST_F(LayoutTest, ColoursOfBothLayouts) {
    for (const QString& layout : {Newer, Older}) {
        SCOPED_TRACE(layout.toStdString());
        MainWindow& w = load(layout);
        EXPECT_EQ(w.List1->backColor(), QColor(255, 255, 192));
        EXPECT_EQ(w.fraOptions->backColor(), QColor(192, 192, 192));
        EXPECT_EQ(w.chkKeepOriginal->foreColor(), QColor(0, 0, 255));
        EXPECT_EQ(w.lblEnterMessage->foreColor(), QColor(255, 0, 0));
        EXPECT_EQ(w.lblPRFX->foreColor(), QColor(0, 0, 255));
        EXPECT_EQ(w.lblCopy->foreColor(), QColor(0, 0, 255));
        EXPECT_EQ(w.lblPrefixOnMessage->foreColor(), QColor(255, 255, 255));
        EXPECT_EQ(w.lblPrefixOnMessage->backColor(), QColor(0, 0, 0));
        EXPECT_EQ(w.pbBottomCommand->backColor(), QColor(128, 128, 128));
        EXPECT_EQ(w.pbBottomCommand->align(), ui::Dock::Bottom);
        // This height is also written as a number in WindowControlsLieClearOfTheCommandBar, so a
        // change to the bar has to be made in both tests and in the reasoning about 7305 as the
        // upper edge.
        EXPECT_DOUBLE_EQ(w.pbBottomCommand->height(), 855);
        EXPECT_EQ(w.chkSetToolTips->toolTipText(),
                  QStringLiteral("  This is an Example of a ToolTip"));
        // borderStyle() is compared as a plain integer, so the scoped line style has to be
        // converted explicitly.
        EXPECT_EQ(w.Line1->borderStyle(), static_cast<int>(ui::LineStyle::Dot));
        // The load's own colours.
        EXPECT_EQ(w.fraDupes->backColor(), QColor(255, 0, 0));
        EXPECT_EQ(w.fraDupes->borderStyle(), 0);
        EXPECT_EQ(w.lblDupes->foreColor(), QColor(0, 0, 0));
        EXPECT_EQ(w.FileDupes->foreColor(), QColor(255, 0, 0));
        EXPECT_EQ(w.lblSteps[0]->foreColor(), QColor(255, 0, 0));
        EXPECT_EQ(w.lblSteps[1]->foreColor(), QColor(255, 0, 0));
        window.reset();
    }
    MainWindow& n = load(Newer);
    EXPECT_EQ(n.pbAssignAlbums->align(), ui::Dock::Top);
    EXPECT_EQ(n.pbAssignAlbums->backColor(), QColor(192, 192, 192));
    // In the newer layout the options and auto-assign frames have no border, while the options
    // frame of the older layout keeps one, as checked below.
    EXPECT_EQ(n.fraOptions->borderStyle(), 0);
    EXPECT_EQ(n.fraAutoAssign->borderStyle(), 0);
    window.reset();
    MainWindow& o = load(Older);
    EXPECT_EQ(o.fraOptions->borderStyle(), 1);
    EXPECT_EQ(o.fraAssignAlbum->backColor(), QColor(192, 192, 192));
    EXPECT_EQ(o.List2->backColor(), QColor(255, 255, 192));
    EXPECT_TRUE(o.List2->hasTicks());
}

// The designed size is the client area: every control placed on the window lies above the
// command bar and inside the window's width, so none is hidden behind the bar.
TEST_F(LayoutTest, WindowControlsLieClearOfTheCommandBar) {
    for (const QString& layout : {Newer, Older}) {
        SCOPED_TRACE(layout.toStdString());
        MainWindow& w = load(layout);
        const double barTop = w.pbBottomCommand->top();
        // 8160 - 855 = 7305. This also shows that the bar sits flush with the lower edge of the
        // client area.
        EXPECT_DOUBLE_EQ(barTop, w.scaleHeight() - 855);
        for (const ui::Control* c : w.controls()) {
            // Children of a container are skipped because their positions are relative to it and
            // cannot be compared with the window's edges. The two bars are skipped because they
            // are docked and are not placed among the other controls.
            if (c->container() || c == w.pbBottomCommand || c == w.pbAssignAlbums)
                continue;
            SCOPED_TRACE(c->name().toStdString());
            // Applies to hidden controls too, since they may be shown later in the same place. The
            // lowest rows end at 6960 + 255 = 7215, which leaves 90 twips above the bar.
            EXPECT_LE(c->top() + c->height(), barTop);
            // The width is required just of controls designed visible. lstExif in the older layout
            // is designed hidden and its row reaches 7680 + 4215 = 11895, beyond the window's
            // 11430. The designed flag is used and not the current one, so the choice does not
            // depend on what the load shows or hides. Among the visible ones lblDestination comes
            // close, with 6360 + 5040 = 11400.
            if (c->design().Visible) {
                EXPECT_LE(c->left() + c->width(), w.scaleWidth());
            }
        }
        window.reset();
    }
}

// The older layout's "CLEAR" is tall and narrow: its letters stand one above the other.
TEST_F(LayoutTest, OlderClearButtonStacksItsLetters) {
    MainWindow& w = load(Older);
    // The lines are read from a window on show; the other tests in this group make do with the
    // load.
    w.showModeless();
    EXPECT_DOUBLE_EQ(w.cmdClearDestination->width(), 255);
    EXPECT_DOUBLE_EQ(w.cmdClearDestination->height(), 2175);
    // The caption itself remains the single word "CLEAR", as its row says. shownLines() gives the
    // text as it is broken up for display: at 96 dpi the button is 255 / 15 = 17 pixels wide and
    // 2175 / 15 = 145 high, so each of the five letters gets a line of its own.
    EXPECT_EQ(w.cmdClearDestination->shownLines(), QStringList({"C", "L", "E", "A", "R"}));
}

TEST_F(LayoutTest, AlbumAndManualPicturesShown) {
    for (const QString& layout : {Newer, Older}) {
        SCOPED_TRACE(layout.toStdString());
        MainWindow& w = load(layout);
        // Walks through all six slots, so a picture missing from a single one is found. The
        // pictures must be there although no album has been assigned yet.
        for (const ui::Image* album : w.imgAlbum)
            EXPECT_TRUE(album->hasPicture());
        // Required in both layouts, although the newer one designs this control hidden.
        EXPECT_TRUE(w.picUserManual->hasPicture());
        EXPECT_FALSE(w.widget()->windowIcon().isNull());
        // This picture exists in the newer layout alone, and the pointer is null in the older one.
        if (w.imageDocy) {
            EXPECT_TRUE(w.imageDocy->hasPicture());
        }
        window.reset();
    }
}

// The controls the load places itself, from the designed ones.
TEST_F(LayoutTest, LoadPlacesTheControlsItMoves) {
    // Expected places after the load, one entry per layout. Sums are written out from the designed
    // numbers so that the edge a control is aligned to can be recognised.
    struct Case {
        QString layout;
        double estTop;    // lblEstSizeMessage
        double enterTop;  // lblEnterMessage = lblWhereAt's top
        // lblSteps(0) is 2295 wide, so its left comes to 6435 - 2295 = 4140 in the newer layout
        // and 4148 - 2295 = 1853 in the older one.
        double stepsLeft; // lblSteps(0): right edge on lblEnterMessage's left edge
        // In the newer layout the frame is 975 high and its lower edge lies on that of lblMetrics:
        // 6960 + 255 - 975 = 6240. The older layout keeps the designed top of 3360.
        double autoTop;   // fraAutoAssign
        // lblPRFX is 135 wide: 6195 - 135 = 6060 in the newer layout and 3908 - 135 = 3773 in the
        // older one.
        double prfxLeft;  // lblPRFX: right edge on txtNewName's left edge
        // The frame shares its left and top with imgMain in each layout but is 75 wider, 6075
        // against 6000 and 4080 against 4005. In the older layout it is also 3.75 higher than the
        // designed 3000.
        double noImageLeft, noImageTop, noImageWidth, noImageHeight;
        // Newer: (4500 - 2055) / 2 + 660 = 1882.5; older: (3003.75 - 2055) / 2 + 660 = 1134.375.
        // The newer case divides by 2.0 because both of its numbers are integers, and integer
        // division would give 1222 instead of 1222.5. The older case has a fraction already, so a
        // plain 2 is enough.
        double dupesTop; // (picture height - its own height) / 2 + 660
    };
    for (const Case& c : {Case{Newer, 1120, 6240, 6435 - 2295, 6960 + 255 - 975, 6195 - 135, 5040,
                               1680, 6075, 4500, (4500 - 2055) / 2.0 + 660},
                          Case{Older, 360, 3840, 4148 - 2295, 3360, 3908 - 135, 3713, 660, 4080,
                               3003.75, (3003.75 - 2055) / 2 + 660}}) {
        SCOPED_TRACE(c.layout.toStdString());
        MainWindow& w = load(c.layout);
        EXPECT_DOUBLE_EQ(w.lblEstSizeMessage->top(), c.estTop);
        EXPECT_DOUBLE_EQ(w.lblEnterMessage->top(), c.enterTop);
        // The step label stands on the same line as the message it leads to, so both are compared
        // with one expected top.
        EXPECT_DOUBLE_EQ(w.lblSteps[0]->top(), c.enterTop);
        EXPECT_DOUBLE_EQ(w.lblSteps[0]->left(), c.stepsLeft);
        EXPECT_DOUBLE_EQ(w.fraAutoAssign->top(), c.autoTop);
        // Position and width are read from txtNewName itself rather than from the table, so this
        // keeps holding if the name box is moved, provided that the frame still covers its full
        // width.
        EXPECT_DOUBLE_EQ(w.fraAutoAssign->left(), w.txtNewName->left());
        EXPECT_DOUBLE_EQ(w.fraAutoAssign->width(), w.txtNewName->width());
        EXPECT_DOUBLE_EQ(w.lblPRFX->left(), c.prfxLeft);
        EXPECT_DOUBLE_EQ(w.fraNoImage->left(), c.noImageLeft);
        EXPECT_DOUBLE_EQ(w.fraNoImage->top(), c.noImageTop);
        EXPECT_DOUBLE_EQ(w.fraNoImage->width(), c.noImageWidth);
        EXPECT_DOUBLE_EQ(w.fraNoImage->height(), c.noImageHeight);
        // lblNoImage centred in the frame.
        EXPECT_DOUBLE_EQ(w.lblNoImage->left() * 2 + w.lblNoImage->width(), w.fraNoImage->width());
        // Centred means equal space on both sides, so twice the offset plus the label's own size
        // must give the frame's size. Writing it this way needs no expected position and no
        // halving, and it holds for both layouts.
        EXPECT_DOUBLE_EQ(w.lblNoImage->top() * 2 + w.lblNoImage->height(), w.fraNoImage->height());
        EXPECT_DOUBLE_EQ(w.fraDupes->top(), c.dupesTop);
        // The next layout gets a fresh window, built after this one is gone.
        window.reset();
    }
}

} // namespace
} // namespace ld::test
