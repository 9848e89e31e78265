// The display refresh: counts and captions, the window with no photo to show, the picture
// fitted and centred in both layouts and decoded at the size it is shown, the proposed name
// and its caret, photo files that are empty, damaged or gone, and the failure exit that must
// leave the check boxes alive.

#include "display_fixture.h"

#include "common/DisplayLogic.h"
#include "platform/ui/ImageBox.h"

#include <QFile>
#include <QWidget>

namespace ld::test {
namespace {

using RefreshTest = DisplayFixture;

// The parameter is the layout name, so each TEST_P of this suite runs the same checks once per
// layout listed at the end of the file. Tests that hold for one layout use RefreshTest and name
// the layout themselves.
class RefreshBothLayouts : public DisplayFixture, public ::testing::WithParamInterface<QString> {};

// Gives the suffix GoogleTest puts after the test name. Whatever is not Newer is called Older, so
// a third layout needs its own branch here: the names within a suite must be unique.
const auto layoutName = [](const auto& info) {
    return info.param == Newer ? std::string("Newer") : std::string("Older");
};

// One ticked photo out of one has a wording of its own, which comes before the general "All"
// wording. 0 of 0 counts as all ticked, because both numbers are equal, while 0 of 5 falls under
// "None Selected".
TEST(MetricsCaption, EveryCase) {
    struct Case {
        int selected;
        int count;
        QString caption;
    };
    const std::vector<Case> cases = {
        {1, 1, "The Available Picture Has Been Selected"},
        {0, 0, "All  0  Pictures Have Been Selected"},
        {7, 7, "All  7  Pictures Have Been Selected"},
        {3, 7, "3  Of  7  Picture(s) Selected"},
        {1, 2, "1  Of  2  Picture(s) Selected"},
        {0, 5, "5  Picture(s) Available,  None Selected"},
        {0, 1, "1  Picture(s) Available,  None Selected"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(display::metricsCaption(c.selected, c.count), c.caption)
            << c.selected << " of " << c.count;
}

TEST_P(RefreshBothLayouts, CountsCaptionsAndNextPrev) {
    struct Case {
        // One entry per listed photo; its length also decides how many photos the case opens.
        std::vector<bool> ticks;
        QString caption;
        // Whether Next and Prev are usable, which takes at least two ticked photos: 1 of 1 leaves
        // them off, 2 of 2 and 3 of 7 turn them on.
        bool nextPrev;
    };
    const std::vector<Case> cases = {
        {{true}, "The Available Picture Has Been Selected", false},
        {{false, true, true, false, true, false, false}, "3  Of  7  Picture(s) Selected", true},
        {{true, true}, "All  2  Pictures Have Been Selected", true},
    };
    // All seven files are made once. A case lists only the first ticks.size() of them, so the
    // others lie in the folder without being counted.
    const QStringList all = {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg"};
    makePhotos(all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // The previous window goes before open() is called again with other ticks, so no count or
        // caption can carry over from the case before. The reference w belongs to one round of the
        // loop and is dead after this reset.
        window.reset();
        opened = false;
        MainWindow& w = open(GetParam(), all.mid(0, static_cast<int>(c.ticks.size())), c.ticks);
        EXPECT_EQ(w.lblMetrics->caption(), c.caption);
        EXPECT_EQ(w.lblAAmetrics->caption(), c.caption);
        EXPECT_TRUE(w.lblMetrics->visible());
        // The count in the shared state is compared with the ticks themselves, not with the
        // caption: the seven-photo case must give 3.
        EXPECT_EQ(context.state.MetricsSelectedCount,
                  static_cast<int>(std::count(c.ticks.begin(), c.ticks.end(), true)));
        EXPECT_EQ(w.cmdNext->enabled(), c.nextPrev);
        EXPECT_EQ(w.cmdPrevious->enabled(), c.nextPrev);
        EXPECT_TRUE(w.txtNewName->enabled());
        EXPECT_FALSE(w.fraNoImage->visible());
    }
}

// With no photos, both the photo and the commands that need one must be gone.
TEST_P(RefreshBothLayouts, EmptyListLeavesNothingToActOn) {
    MainWindow& w = open(GetParam(), {});
    context.state.SuppressEvents = true; // the empty-list exit clears it too
    w.RefreshMainDisplay();
    EXPECT_FALSE(context.state.SuppressEvents);
    // The caption is still written although the label is hidden, so the 0 of 0 wording can be read
    // here.
    EXPECT_EQ(w.lblMetrics->caption(), "All  0  Pictures Have Been Selected");
    EXPECT_FALSE(w.lblMetrics->visible());
    EXPECT_FALSE(w.lblAAmetrics->visible());
    EXPECT_TRUE(w.fraNoImage->visible());
    EXPECT_EQ(w.txtNewName->text(), "");
    EXPECT_FALSE(w.txtNewName->enabled());
    EXPECT_FALSE(w.lblDateTime->visible());
    EXPECT_FALSE(w.lblWhereAt->visible());
    EXPECT_FALSE(w.lblEnterMessage->visible());
    EXPECT_FALSE(w.lblSteps[0]->visible());
    EXPECT_FALSE(w.lblSteps[1]->visible());
    // With no picture to centre, the image control goes back to the left edge of the display area.
    EXPECT_DOUBLE_EQ(w.imgMain->left(), context.state.DisplayBoxLeft);
    // The control's name is added to the failure text, since the loop would otherwise not tell
    // which command stayed enabled.
    for (ui::Control* c :
         Controls{w.cmdDelete, w.cmdMoveSelected, w.cmdSlideShow, w.optViewAll, w.optViewSelected,
                  w.cmdSelectPhotos, w.cmdManipulatePhoto, w.cmdEXIF, w.cmdPrint, w.cmdFilmStrip,
                  w.cmdLargePicture, w.cmdClear, w.cmdStart, w.cmdBypassPrefix, w.cmdSelectAll,
                  w.cmdNext, w.cmdPrevious})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();
}

// "Film Strip" stays usable on an empty list while an album is highlighted.
TEST_F(RefreshTest, EmptyListKeepsFilmStripForAHighlightedAlbum) {
    // Border style 1 on an album box is what the refresh reads as highlighted. Setting it back to
    // 0 and refreshing again shows that the command follows the present state and does not stay on
    // once enabled.
    MainWindow& w = open(Newer, {});
    w.shpBox[3]->setBorderStyle(1);
    w.RefreshMainDisplay();
    EXPECT_TRUE(w.cmdFilmStrip->enabled());
    w.shpBox[3]->setBorderStyle(0);
    w.RefreshMainDisplay();
    EXPECT_FALSE(w.cmdFilmStrip->enabled());
}

// Unlike the empty list, this one still has photos to choose from. The count stays visible and the
// slide show and selection commands stay enabled, while everything that acts on a current photo is
// off, since there is none.
TEST_P(RefreshBothLayouts, NoTickedPhotoIsANormalState) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
    MainWindow& w = open(GetParam(), {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"},
                         {false, false, false, false, false});
    EXPECT_EQ(w.lblMetrics->caption(), "5  Picture(s) Available,  None Selected");
    EXPECT_TRUE(w.lblMetrics->visible());
    EXPECT_TRUE(w.fraNoImage->visible());
    EXPECT_EQ(w.txtNewName->text(), "");
    EXPECT_FALSE(w.txtNewName->enabled());
    EXPECT_FALSE(w.cmdNext->enabled());
    EXPECT_FALSE(w.cmdPrevious->enabled());
    EXPECT_FALSE(w.cmdDelete->enabled());
    EXPECT_FALSE(w.cmdLargePicture->enabled());
    EXPECT_FALSE(w.cmdManipulatePhoto->enabled());
    for (ui::Control* c :
         Controls{w.cmdSlideShow, w.optViewAll, w.optViewSelected, w.cmdSelectPhotos})
        EXPECT_TRUE(c->enabled()) << c->name().toStdString();
    // Leaving early because nothing is ticked must still release the event handlers, and it is no
    // error, so no message box may appear.
    EXPECT_FALSE(context.state.SuppressEvents);
    EXPECT_EQ(messages.count(), 0);
}

// The name loses its extension while the file name and both paths keep it, capitals included:
// IMG_1.JPG gives IMG_1 for the name box. The path for renaming equals the photo's path here; with
// automatic naming on it is left alone, as AutomaticNamingShowsThePhotoWithoutAProposal checks.
TEST_P(RefreshBothLayouts, PhotoShownWithItsNameAndIdentity) {
    makePhotos({"IMG_1.JPG", "b.jpg"});
    MainWindow& w = open(GetParam(), {"IMG_1.JPG", "b.jpg"});
    const SharedState& s = context.state;
    EXPECT_EQ(w.List1->listIndex(), 0);
    EXPECT_EQ(s.CurrentListIndex, 0);
    EXPECT_EQ(s.CurrentPhotoName, "IMG_1");
    EXPECT_EQ(s.CurrentFileName, "IMG_1.JPG");
    EXPECT_EQ(s.CurrentPhotoPath, src("IMG_1.JPG"));
    EXPECT_EQ(s.RenameSourcePath, src("IMG_1.JPG"));
    EXPECT_EQ(w.txtNewName->text(), "IMG_1");
    for (ui::Control* c :
         Controls{w.cmdDelete, w.cmdMoveSelected, w.cmdLargePicture, w.cmdClear,
                  w.cmdManipulatePhoto, w.cmdEXIF, w.cmdPrint, w.cmdSelectAll, w.cmdStart})
        EXPECT_TRUE(c->enabled()) << c->name().toStdString();
    EXPECT_TRUE(w.lblEnterMessage->visible());
    EXPECT_FALSE(w.lblInvalidPicture->visible());
    EXPECT_FALSE(w.lblEstSizeMessage->visible());
    EXPECT_EQ(messages.count(), 0);
}

// Newer layout: the image control takes the picture's own shown size and sits centred both
// ways in the picture area of 6000 x 4500 twips (400 x 300 pixels at 15 twips a pixel).
TEST_F(RefreshTest, NewerLayoutFitsAndCentresBothWays) {
    struct Case {
        int width, height; // pixels of the photo
        // The size the photo would have when scaled to the area, kept in the state. It differs
        // from the shown size for a photo smaller than the area.
        int fitWidth, fitHeight;
        double shownWidth, shownHeight; // twips
    };
    // The tighter side sets the scale. 300 x 600 pixels is held by the height of 300, so it
    // becomes 150 x 300 pixels, or 2250 x 4500 twips. The 64 x 48 photo has a fitted size of 6000
    // x 4500 but is shown at 64 * 15 = 960 by 48 * 15 = 720.
    const std::vector<Case> cases = {
        {800, 600, 6000, 4500, 6000, 4500},
        {300, 600, 2250, 4500, 2250, 4500},
        {64, 48, 6000, 4500, 960, 720}, // smaller than the area: its own size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Each case has a folder of its own because the photo is called p.jpg every time. The
        // fixture's folder is not used, so the test takes its own hashes before and after.
        TempFolder fresh;
        fresh.makePhoto("p.jpg", c.width, c.height);
        const TreeHashes start = fresh.hashes();
        window.reset();
        // Folder and file type are in the state before the window is loaded and the photo is added
        // by its bare name.
        context.state.SourceFolder = fresh.folderPath();
        context.state.FileTypeExt = "jpg";
        MainWindow& w = load(Newer);
        // The tick is set with the events suppressed, so its handler does not act on a
        // half-prepared list. The checks below count on the photo being on show once settle()
        // returns.
        context.state.SuppressEvents = true;
        w.List1->setSelected(w.addPhoto("p.jpg"), true);
        context.state.SuppressEvents = false;
        forms.settle();
        const SharedState& s = context.state;
        EXPECT_EQ(s.FitWidth, c.fitWidth);
        EXPECT_EQ(s.FitHeight, c.fitHeight);
        EXPECT_DOUBLE_EQ(w.imgMain->width(), c.shownWidth);
        EXPECT_DOUBLE_EQ(w.imgMain->height(), c.shownHeight);
        // Half the shown width goes to the left of the centre line: a 960 wide picture starts 480
        // before it. Down the area the same rule puts a 720 high picture 2250 - 360 = 1890 below
        // the top.
        EXPECT_DOUBLE_EQ(w.imgMain->left(), s.DisplayBoxCentreX - c.shownWidth / 2);
        EXPECT_DOUBLE_EQ(w.imgMain->top(),
                         s.DisplayBoxTop + s.DisplayBoxHeight / 2.0 - c.shownHeight / 2);
        EXPECT_TRUE(w.imgMain->visible());
        // ImageWidth() is in pixels and the control's width in twips, so the two agree only when
        // the control is exactly as wide as the picture it holds.
        EXPECT_EQ(w.imgMainBox->ImageWidth() * 15, c.shownWidth);
        // Showing a photo must leave its folder as it was: no file changed, added or removed.
        EXPECT_EQ(treeChanges(start, fresh.hashes()), QStringList());
    }
}

// Older layout: the stretched picture takes the fitted size, centred across, top edge kept.
TEST_F(RefreshTest, OlderLayoutStretchesOverTheFittedSize) {
    // There is no separate fitted size to compare, since in this layout the control takes it
    // directly.
    struct Case {
        int width, height;
        double shownWidth, shownHeight;
    };
    // The height of 3000 is reached in each case. 300 x 600 keeps its 1 to 2 shape and gives 1500
    // x 3000, and 64 x 48 is enlarged to the same 4000 x 3000 as 800 x 600, where the newer layout
    // would leave it small.
    const std::vector<Case> cases = {
        {800, 600, 4000, 3000},
        {300, 600, 1500, 3000},
        {64, 48, 4000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TempFolder fresh;
        fresh.makePhoto("p.jpg", c.width, c.height);
        const TreeHashes start = fresh.hashes();
        window.reset();
        context.state.SourceFolder = fresh.folderPath();
        context.state.FileTypeExt = "jpg";
        MainWindow& w = load(Older);
        // Read after loading but before the photo is ticked, so the later comparison shows that
        // placing a picture moves the control sideways only.
        const double top = w.imgMain->top();
        context.state.SuppressEvents = true;
        w.List1->setSelected(w.addPhoto("p.jpg"), true);
        context.state.SuppressEvents = false;
        forms.settle();
        const SharedState& s = context.state;
        EXPECT_DOUBLE_EQ(w.imgMain->width(), c.shownWidth);
        EXPECT_DOUBLE_EQ(w.imgMain->height(), c.shownHeight);
        EXPECT_DOUBLE_EQ(w.imgMain->left(), s.DisplayBoxCentreX - c.shownWidth / 2);
        EXPECT_DOUBLE_EQ(w.imgMain->top(), top);
        EXPECT_TRUE(w.imgMainPicture->hasPicture());
        EXPECT_EQ(treeChanges(start, fresh.hashes()), QStringList());
    }
}

// The picture is decoded at the size it is shown, and the control keeps the file so that a
// print can take the whole picture.
TEST_P(RefreshBothLayouts, DecodedAtTheShownSizeWithTheFileKept) {
    // Large enough that the shown size must be smaller in both layouts, otherwise a picture
    // decoded in full could not be told from one decoded to size.
    makePhotos({"big.jpg"}, 2400, 1800);
    MainWindow& w = open(GetParam(), {"big.jpg"});
    const QSize shown = w.imgMain->widget()->size();
    // Each layout shows the photo through its own control. imgMainBox is null in the older one,
    // where imgMainPicture holds the picture, so this test decides which may be used.
    if (w.imgMainBox) {
        EXPECT_EQ(w.imgMainBox->heldPicture().size(), shown);
        EXPECT_EQ(w.imgMainBox->sourcePath(), src("big.jpg"));
        // The held picture has only the shown size, so the full 2400 x 1800 has to come from the
        // file kept in the control.
        EXPECT_EQ(w.imgMainBox->fullResolutionPicture().size(), QSize(2400, 1800));
    } else {
        EXPECT_EQ(w.imgMainPicture->picture().size(), shown);
        EXPECT_EQ(w.imgMainPicture->picturePath(), src("big.jpg"));
    }
    // Guards the checks above: had the shown size reached the photo's own, they would pass without
    // any scaling.
    EXPECT_LT(shown.width(), 2400);
}

// Without appending, the whole name is selected so that typing replaces it: start 0, length 5 for
// "beach". With appending, nothing is selected and the caret stands at the end, at 5, or at 6
// after the added space. The space option alone changes nothing.
TEST_P(RefreshBothLayouts, ProposalAndCaretFollowTheOptions) {
    struct Case {
        bool append;
        bool space;
        QString text;
        int selStart;
        int selLength;
    };
    const std::vector<Case> cases = {
        {false, false, "beach", 0, 5},
        {false, true, "beach", 0, 5},
        {true, false, "beach", 5, 0},
        {true, true, "beach ", 6, 0},
    };
    makePhotos({"beach.jpg"});
    // One window serves all the cases, so each refresh has to build text and selection anew from
    // the options, not from what the box held before.
    MainWindow& w = open(GetParam(), {"beach.jpg"});
    SharedState& s = context.state;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + (c.append ? " append" : "") +
                     (c.space ? " space" : ""));
        // The box is set without its handler running, and the matching flags are then set by hand.
        // Only the refresh under test may change the name box.
        s.SuppressEvents = true;
        w.chkAppendToExisting->setValue(c.append ? 1 : 0);
        s.SuppressEvents = false;
        s.AppendToExistingOn = c.append;
        s.AddSpaceAfterPrefix = c.space;
        w.RefreshMainDisplay();
        EXPECT_EQ(w.txtNewName->text(), c.text);
        EXPECT_EQ(w.txtNewName->selStart(), c.selStart);
        EXPECT_EQ(w.txtNewName->selText().size(), c.selLength);
    }
}

// A photo that cannot be shown can still be renamed, so its name is proposed and the box stays
// enabled. The good photo comes last to show that the invalid label is taken away again.
TEST_P(RefreshBothLayouts, EmptyAndDamagedPhotosStillGetTheirName) {
    folder.writeFile("src/empty.jpg", QByteArray());
    folder.writeFile("src/damaged.jpg", QByteArray("\xff\xd8\xff\xe0 not a picture"));
    makePhotos({"good.jpg"});
    MainWindow& w = open(GetParam(), {"empty.jpg", "damaged.jpg", "good.jpg"});
    struct Step {
        QString name;
        bool invalid;
    };
    // The steps stand in list order. Each round checks the photo already on show and then clicks
    // Next, so the first round covers the photo shown on opening.
    for (const Step& step : {Step{"empty", true}, Step{"damaged", true}, Step{"good", false}}) {
        SCOPED_TRACE(step.name.toStdString());
        EXPECT_EQ(context.state.CurrentPhotoName, step.name);
        EXPECT_EQ(w.txtNewName->text(), step.name);
        EXPECT_TRUE(w.txtNewName->enabled());
        EXPECT_EQ(w.lblInvalidPicture->visible(), step.invalid);
        // The click after the last step wraps round to the empty photo; it is covered only by the
        // message count below.
        w.cmdNext->click();
    }
    EXPECT_EQ(messages.count(), 0);
}

// A photo whose size cannot be read is given the whole area, with the warning.
TEST_P(RefreshBothLayouts, UnreadableSizeTakesTheWholeArea) {
    // Here the size warning and the invalid label appear together: neither the size nor the
    // picture can be had from this file.
    folder.writeFile("src/odd.jpg", QByteArray("\xff\xd8 header cut short."));
    MainWindow& w = open(GetParam(), {"odd.jpg"});
    const SharedState& s = context.state;
    EXPECT_TRUE(w.lblEstSizeMessage->visible());
    EXPECT_TRUE(w.lblInvalidPicture->visible());
    // Only the older layout stretches the picture over the fitted size, so only there does the
    // control show that the whole area was given. The newer one sizes the control by the picture,
    // and there is none.
    if (!w.imgMainBox) {
        EXPECT_DOUBLE_EQ(w.imgMain->width(), s.DisplayBoxWidth);
        EXPECT_DOUBLE_EQ(w.imgMain->height(), s.DisplayBoxHeight);
    }
    EXPECT_EQ(w.txtNewName->text(), "odd");
}

// A photo removed behind the program's back: the size probe's message, then the refresh's.
// The failure exit clears SuppressEvents, so the option boxes keep working.
TEST_P(RefreshBothLayouts, PhotoGoneEndsTheRefreshWithItsMessage) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(GetParam(), {"a.jpg", "b.jpg"});
    // The test removes this file itself, so it leaves the expected hashes too; otherwise the
    // removal would count as an unwanted change to the folder.
    before.erase("src/b.jpg");
    ASSERT_TRUE(QFile::remove(src("b.jpg")));
    // The messages are scripted before the click because the boxes come up while it runs. Both are
    // needed: pending() below must come down to 0.
    messages.expectOk("Lumo Dexel Error:  LD010:  2 - Please Notify Support Staff Through "
                      "Email or Phone");
    messages.expectOk("Lumo Dexel Error:  LD009:  2 - Please Notify Support Staff Through "
                      "Email or Phone");
    w.cmdNext->click();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(context.state.SuppressEvents);
    // The pointer has already moved to the missing photo when the refresh fails, and the failure
    // does not move it back.
    EXPECT_EQ(context.state.CurrentListIndex, 1);

    // Ticking the second box makes its handler clear the first. With SuppressEvents left on, no
    // handler would run and chkCapsA would keep its 1, so the 0 shows that events work again.
    w.chkCapsA->setValue(1);
    w.chkCaps1->setValue(1);
    EXPECT_EQ(w.chkCapsA->value(), 0) << "the check boxes must not stay dead after a failure";
}

// An unreadable photo file (the length test fails) is reported the same way.
TEST_F(RefreshTest, UnreadableLengthIsReportedAndClearsSuppressEvents) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    // Only the length query for b.jpg fails and the file itself stays on disk. That is why there
    // is one message here, not the two of a photo that is gone, and why the expected hashes need
    // no change.
    doubles.files.failPath(FsOp::FileSize, src("b.jpg"));
    messages.expectOk("Lumo Dexel Error:  LD009:  13 - Please Notify Support Staff Through "
                      "Email or Phone");
    w.cmdNext->click();
    EXPECT_FALSE(context.state.SuppressEvents);
    EXPECT_EQ(messages.pending(), 0);
}

// During a bulk run nothing is cleared, probed or loaded: the picture stays as it was.
TEST_F(RefreshTest, BulkRunLeavesThePictureAlone) {
    makePhotos({"a.jpg", "b.jpg"}, 200, 150);
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    // Kept from before the refresh, so the later comparison covers the picture itself and not just
    // the path it came from.
    const QImage shown = w.imgMainBox->heldPicture();
    context.state.BatchRunning = true;
    // The pointer is moved by hand and the refresh called directly, so that no command's own work
    // mixes with what is checked.
    context.state.CurrentListIndex = 1;
    w.RefreshMainDisplay();
    context.state.BatchRunning = false;
    EXPECT_EQ(w.imgMainBox->heldPicture(), shown);
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("a.jpg"));
    EXPECT_FALSE(w.lblEstSizeMessage->visible());
    // Only the picture is left alone. Name and proposal do move on to b, so for the length of a
    // bulk run the name box and the picture may belong to different photos.
    EXPECT_EQ(context.state.CurrentPhotoName, "b");
    EXPECT_EQ(w.txtNewName->text(), "b");
    EXPECT_EQ(w.lstExif->listCount(), 0);
}

// Automatic naming proposes nothing and reads no EXIF data; during a numbering run the refresh
// stops once the photo's identity is set.
TEST_F(RefreshTest, AutomaticNamingShowsThePhotoWithoutAProposal) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    s.AutoAssignOn = true;
    // Markers that an ordinary refresh would overwrite, with the path of b.jpg here and the name
    // "b" in the box below. Finding them unchanged shows that automatic naming skips both steps.
    s.RenameSourcePath = QStringLiteral("kept");
    w.txtNewName->setText("001");
    s.CurrentListIndex = 1;
    w.RefreshMainDisplay();
    EXPECT_EQ(s.CurrentPhotoName, "b");
    EXPECT_EQ(w.txtNewName->text(), "001");
    EXPECT_EQ(s.RenameSourcePath, "kept");
    EXPECT_TRUE(w.cmdStart->enabled());
    // Automatic naming alone still loads the picture; only a numbering run, checked next, leaves
    // that out.
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("b.jpg"));

    // The second half goes back to entry 0 with a run in progress. The name becomes "a" while the
    // picture stays at b.jpg, which places the early exit between the two steps.
    s.AutoAssignRunning = true;
    s.CurrentListIndex = 0;
    w.RefreshMainDisplay();
    s.AutoAssignRunning = false;
    EXPECT_EQ(s.CurrentPhotoName, "a");
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("b.jpg")) << "no picture loaded in a run";
}

// During a show over ticked photos the photo is the one at the show's position among the ticked
// entries; no such position leaves "No Picture Available". The work pointer stays.
TEST_F(RefreshTest, SlideShowOverTickedPhotosShowsThePosition) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, {true, false, true, true});
    SharedState& s = context.state;
    s.SlideShowMode = true;
    s.ViewSelectedOnly = true;
    // Counted from 0 among the ticked entries only. Entries 0, 2 and 3 are ticked, so position 1
    // is list entry 2, which is c.jpg.
    s.SelectedPosition = 1;
    // Made visible by hand, so that finding it hidden after the second refresh proves that the
    // refresh hid it.
    w.lblWhereAt->setVisible(true);
    w.RefreshMainDisplay();
    EXPECT_EQ(s.CurrentPhotoName, "c");
    EXPECT_EQ(w.List1->listIndex(), 2);
    // The highlight has moved to entry 2 while the work pointer still names entry 0, where work
    // goes on after the show.
    EXPECT_EQ(s.CurrentListIndex, 0);
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("c.jpg"));
    EXPECT_FALSE(s.SuppressEvents);

    // No ticked entry has this position. The screen is the one for no photo, but the slide show
    // command stays enabled because the list still holds photos.
    s.SelectedPosition = -1;
    w.RefreshMainDisplay();
    EXPECT_TRUE(w.fraNoImage->visible());
    EXPECT_FALSE(w.txtNewName->enabled());
    EXPECT_FALSE(w.lblWhereAt->visible());
    EXPECT_TRUE(w.cmdSlideShow->enabled());
    EXPECT_EQ(s.CurrentListIndex, 0);
    EXPECT_FALSE(s.SuppressEvents);
    s.SlideShowMode = false;
}

// A show over all photos shows the entry its caller highlighted; the commands that act on the
// photo named follow "Clear List" as it was before the show.
TEST_F(RefreshTest, SlideShowOverAllPhotosShowsTheHighlightedEntry) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    // Entry 1 is left unticked on purpose of the case: a show over all photos must show it just
    // the same.
    MainWindow& w = open(Older, {"a.jpg", "b.jpg", "c.jpg"}, {true, false, true});
    SharedState& s = context.state;
    s.SlideShowMode = true;
    s.ViewSelectedOnly = false;
    // Keeps the highlight's own handler from running, so the refresh below is the only one. It is
    // not cleared here; the refresh has to do that, as the last check shows.
    s.SuppressEvents = true;
    w.List1->setListIndex(1);
    // Stands for the state before the show. The refresh must not enable it again, and
    // cmdManipulatePhoto has to follow it, while cmdLargePicture is enabled regardless.
    w.cmdClear->setEnabled(false);
    w.RefreshMainDisplay();
    s.SlideShowMode = false;
    EXPECT_EQ(s.CurrentPhotoName, "b");
    EXPECT_EQ(w.imgMainPicture->picturePath(), src("b.jpg"));
    EXPECT_FALSE(w.cmdClear->enabled());
    EXPECT_FALSE(w.cmdManipulatePhoto->enabled());
    EXPECT_TRUE(w.cmdLargePicture->enabled());
    EXPECT_FALSE(s.SuppressEvents);
}

// Without this line the TEST_P bodies above would not run at all. A layout added here is put
// through all of them, under names such as
// BothLayouts/RefreshBothLayouts.NoTickedPhotoIsANormalState/Newer.
INSTANTIATE_TEST_SUITE_P(BothLayouts, RefreshBothLayouts, ::testing::Values(Newer, Older),
                         layoutName);

} // namespace
} // namespace ld::test
