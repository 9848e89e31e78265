// The album window on real folders: opening, the name box with the automatic case, creating
// and assigning albums, freeing slots, the content panel and its preview, and "Return".
#include "album_fixture.h"

#include "platform/ui/FormManager.h"
#include "tests/platform/image_fixtures.h"
#include "tests/support/FormChecks.h"

#include <QTest>

namespace ld::test {
namespace {

using AlbumWindowTest = AlbumFixture;

// The folder lists, the labels and the current folder hold the path without a "/" at the end,
// while the name box and its reset text carry one. Both forms are checked, since the commands
// compare and store them as text.
TEST_F(AlbumWindowTest, OpensOnTheSourceFolderWithThePreselectedSlot) {
    const QString trip = root.makeFolder("Trip");
    assign(3, trip);
    context.state.PreselectedAlbum = 3;
    AlbumWindow& w = open();

    EXPECT_EQ(w.Folders->path(), source);
    EXPECT_EQ(w.txtAlbumName->text(), source + "/");
    // The reset text is what Clear puts back into the name box, and Enter on it does not count as
    // a new name.
    EXPECT_EQ(w.lastResetText(), source + "/");
    EXPECT_EQ(w.lblFolderSelected->caption(), source);
    EXPECT_EQ(w.Files->path(), source);
    EXPECT_EQ(context.services.files->currentFolder(), source);
    EXPECT_EQ(context.state.NoticeScreen, 5);
    EXPECT_EQ(highlightedSlot(), 3);
    EXPECT_EQ(context.state.SelectedAlbum, 3);
    EXPECT_TRUE(w.cmdRemoveAssignment->enabled());
    EXPECT_TRUE(w.cmdRemoveAll->enabled());
    // A slot filled before the window opened shows its bare name. One assigned inside the window
    // shows the name in quotation marks, as the later tests expect.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(slotCaption(i), i == 3 ? QStringLiteral("Trip") : albums::Available);
    EXPECT_FALSE(w.fraFileList->visible());
    // The panel gets its place beside the first slot's box while it is still hidden.
    EXPECT_EQ(w.fraFileList->left(), w.shpBox[0]->left() - 600);
    EXPECT_EQ(w.caption(), QStringLiteral("Assign Album Names"));
}

// The screen size and the factor are set before the window opens, because it takes its size and
// place from them on loading.
TEST_F(AlbumWindowTest, TheWindowGrowsWithTheScreenFactorAndIsCentred) {
    screen.setOverride(1280, 1024);
    context.state.ScreenFactor = 1.6;
    AlbumWindow& w = open();
    // The design size is the client area; the window's own width and height (borders and
    // title bar included) are multiplied.
    EXPECT_DOUBLE_EQ(w.width(), (11535 + frameWidth(w)) * 1.6);
    EXPECT_DOUBLE_EQ(w.height(), (7320 + frameHeight(w)) * 1.6);
    // Half of the space left over goes to each side. A difference of 1 is allowed for rounding.
    EXPECT_NEAR(w.left(), (screen.widthTwips() - w.width()) / 2, 1);
    EXPECT_NEAR(w.top(), (screen.heightTwips() - w.height()) / 2, 1);
    // The controls grow by the same factor from their design values, without any border added:
    // 9840 * 1.6 = 15744 for the left edge of the button.
    EXPECT_NEAR(w.cmdExit->left(), 9840 * 1.6, 1);
    EXPECT_NEAR(w.txtAlbumName->width(), 9615 * 1.6, 1);
    EXPECT_EQ(cutControls(w), QStringList());
}

// The fixture's screen factor is 1.0, so the client area must come out at exactly the design size.
TEST_F(AlbumWindowTest, TheDesignSizeIsTheClientAreaAndNothingIsCut) {
    AlbumWindow& w = open();
    EXPECT_DOUBLE_EQ(w.scaleWidth(), 11535);
    EXPECT_DOUBLE_EQ(w.scaleHeight(), 7320);
    EXPECT_EQ(cutControls(w), QStringList());
    // The content panel, moved over the slots, fits as well.
    w.cmdShowHideContent->click();
    EXPECT_TRUE(w.fraFileList->visible());
    // Left plus width is the right edge of the panel, and top plus height is its lower edge.
    // Neither may pass the client area.
    EXPECT_LE(w.fraFileList->left() + w.fraFileList->width(), w.scaleWidth());
    EXPECT_LE(w.fraFileList->top() + w.fraFileList->height(), w.scaleHeight());
}

// Sends real key events to the widget. The fixture's type() calls the key handler and sets the
// text itself, so it would not notice if the widget's keys no longer reached the handler.
TEST_F(AlbumWindowTest, KeysTypedIntoTheNameBoxCountAsTyping) {
    AlbumWindow& w = open();
    QWidget* box = w.txtAlbumName->widget();
    QTest::keyClicks(box, "Trip");
    // The keys land behind the path that is already in the box, so "Trip" names a folder below the
    // source.
    EXPECT_EQ(w.txtAlbumName->text(), source + "/Trip");
    EXPECT_FALSE(w.cmdUseAlbum->enabled());
    EXPECT_TRUE(w.cmdClear->enabled());
    // Enter adds the "/" and makes the name pending. Only then can the folder be created.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(w.txtAlbumName->text(), source + "/Trip/");
    EXPECT_TRUE(w.newAlbumPending());
    EXPECT_TRUE(w.cmdCreateAlbum->enabled());
    w.cmdClear->click();
    EXPECT_EQ(w.txtAlbumName->text(), source + "/");
    EXPECT_FALSE(w.newAlbumPending());
    EXPECT_TRUE(w.cmdUseAlbum->enabled());
    EXPECT_FALSE(w.cmdCreateAlbum->enabled());
}

// The fixture leaves the preselected slot at -1, for which the window falls back to slot 0. No
// slot is filled, so there is no assignment to remove.
TEST_F(AlbumWindowTest, WithoutAPreselectedSlotSlotZeroIsHighlighted) {
    AlbumWindow& w = open();
    EXPECT_EQ(highlightedSlot(), 0);
    EXPECT_EQ(context.state.SelectedAlbum, 0);
    EXPECT_FALSE(w.cmdRemoveAssignment->enabled());
    EXPECT_FALSE(w.cmdRemoveAll->enabled());
    EXPECT_TRUE(w.cmdUseAlbum->enabled());
}

// All capitals wins over first capitals when both boxes are ticked, and the window's own box to
// ignore the change switches both off: {1, 1, 1} leaves "summer trip" as typed.
TEST_F(AlbumWindowTest, EnterAppliesTheMainWindowsAutomaticCase) {
    struct Case {
        int caps1;
        int capsA;
        int ignore;
        const char* expected;
    };
    const Case cases[] = {
        {1, 0, 0, "Summer Trip/"}, {0, 1, 0, "SUMMER TRIP/"}, {1, 1, 0, "SUMMER TRIP/"},
        {1, 1, 1, "summer trip/"}, {0, 0, 0, "summer trip/"},
    };
    // The main window is loaded once for all rows. The album window is opened anew for each, with
    // the two boxes already set.
    MainWindow& m = loadMainWindow();
    for (const Case& c : cases) {
        // The flag is up only while the two boxes are set, and down again before the album window
        // opens, so that the window works with its events on.
        context.state.SuppressEvents = true;
        m.chkCaps1->setValue(c.caps1);
        m.chkCapsA->setValue(c.capsA);
        context.state.SuppressEvents = false;
        AlbumWindow& w = open();
        w.chkIgnoreCaseChange->setValue(c.ignore);
        typeAndEnter(source + "/summer trip");
        EXPECT_EQ(w.txtAlbumName->text(), source + "/" + c.expected) << c.expected;
        EXPECT_TRUE(w.newAlbumPending());
        EXPECT_TRUE(w.cmdCreateAlbum->enabled());
        EXPECT_TRUE(w.cmdCreateUseAlbum->enabled());
        EXPECT_FALSE(w.cmdUseAlbum->enabled()); // the appended "/" counts as typing
        EXPECT_TRUE(w.cmdClear->enabled());
        // This flag lives in the shared state and would outlast the window, so Enter must leave it
        // cleared.
        EXPECT_FALSE(context.state.TextBusy);
        album->unload();
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(AlbumWindowTest, EnterOnTheResetTextAcceptsNothing) {
    AlbumWindow& w = open();
    // The text differs from the reset text in case only. It still counts as the same text, so no
    // name becomes pending and no message appears.
    typeAndEnter(source.toUpper() + "/");
    EXPECT_FALSE(w.newAlbumPending());
    EXPECT_FALSE(w.cmdCreateAlbum->enabled());
    EXPECT_FALSE(w.cmdCreateUseAlbum->enabled());
    EXPECT_EQ(messages.count(), 0);
}

// What decides at Enter is whether the existing folder holds something. With a file in it the name
// is refused at once, while an empty folder gets through and fails only when it is to be created.
TEST_F(AlbumWindowTest, EnterOnAFolderThatHoldsAFileSaysItExists) {
    root.makePhoto("Full/a.jpg");
    root.makeFolder("Empty");
    AlbumWindow& w = open();
    messages.expectOk(albums::AlreadyExists);
    typeAndEnter(root.path() + "/Full");
    EXPECT_FALSE(w.newAlbumPending());
    EXPECT_FALSE(w.cmdCreateAlbum->enabled());
    // The "/" is added although the name was refused.
    EXPECT_EQ(w.txtAlbumName->text(), root.path() + "/Full/");

    // An empty folder is accepted; creating it then fails and leaves it as it was.
    snapshot();
    typeAndEnter(root.path() + "/Empty");
    EXPECT_TRUE(w.newAlbumPending());
    messages.expectOk(albums::CreateFailed);
    w.cmdCreateAlbum->click();
    EXPECT_FALSE(w.newAlbumPending());
    EXPECT_EQ(w.txtAlbumName->text(), source + "/");
    EXPECT_FALSE(w.cmdUseAlbum->enabled()); // the reset counts as typing
    EXPECT_TRUE(w.cmdClear->enabled());
    // The command stays enabled after the failure even though no name is pending any more.
    EXPECT_TRUE(w.cmdCreateAlbum->enabled());
    EXPECT_TRUE(changes().isEmpty()) << changes().join('\n').toStdString();
}

TEST_F(AlbumWindowTest, TypedNamesThatCannotBeFoldersAreRefused) {
    // Covers the two special names, control characters, and names with a leading full stop, which
    // would be hidden folders.
    const QString names[] = {QStringLiteral(".."),    QStringLiteral("."),
                             QStringLiteral("a\tb"),  QStringLiteral("new\x01"),
                             QStringLiteral(".Trip"), QStringLiteral("..Trip")};
    AlbumWindow& w = open();
    snapshot();
    for (const QString& name : names) {
        // Accepts a box with any text. The texts are looked at together after the loop.
        messages.expectOk();
        typeAndEnter(root.path() + "/" + name);
        EXPECT_FALSE(w.newAlbumPending()) << name.toStdString();
        EXPECT_FALSE(w.cmdCreateAlbum->enabled());
        // Puts the reset text back, so that each name starts from the same state.
        w.cmdClear->click();
    }
    // One message for each of the six names: Enter alone brings it, without a click on Create
    // Album.
    EXPECT_EQ(messages.count(), 6);
    for (const QString& text : messages.texts())
        EXPECT_TRUE(text.contains("cannot be used as an album")) << text.toStdString();
    // The last name is "..Trip", so the last message has to give being hidden as the reason.
    EXPECT_TRUE(messages.texts().last().contains("hidden"))
        << messages.texts().last().toStdString();
    EXPECT_TRUE(changes().isEmpty()) << changes().join('\n').toStdString();
}

// Enter accepts "good", and then the text changes without another Enter. The name is still
// pending, so the create command must check the text it finds in the box and not rely on the
// earlier check.
TEST_F(AlbumWindowTest, ANameChangedAfterEnterIsCheckedAgainBeforeItIsCreated) {
    AlbumWindow& w = open();
    typeAndEnter(root.path() + "/good");
    ASSERT_TRUE(w.newAlbumPending());
    type(root.path() + "/bad\x02/");
    snapshot();
    messages.expectOk();
    w.cmdCreateAlbum->click();
    EXPECT_TRUE(messages.texts().last().contains("cannot be used as an album"));
    // The refusal also drops the pending state, so the name has to be entered again.
    EXPECT_FALSE(w.newAlbumPending());
    EXPECT_TRUE(changes().isEmpty()) << changes().join('\n').toStdString();
}

// After a success the window is back at its resting state: the name box holds its reset text, Use
// Album is enabled, and the two create commands and Clear are not.
TEST_F(AlbumWindowTest, CreateAlbumMakesTheFolderAndShowsItsParentAgain) {
    AlbumWindow& w = open();
    snapshot();
    typeAndEnter(source + "/Beach 2006");
    w.cmdCreateAlbum->click();
    EXPECT_EQ(changes(), QStringList({"added src/Beach 2006/"}));
    EXPECT_EQ(w.txtAlbumName->text(), source + "/");
    EXPECT_EQ(w.lastResetText(), source + "/");
    EXPECT_FALSE(w.newAlbumPending());
    EXPECT_TRUE(w.cmdUseAlbum->enabled());
    EXPECT_FALSE(w.cmdCreateAlbum->enabled());
    EXPECT_FALSE(w.cmdCreateUseAlbum->enabled());
    EXPECT_FALSE(w.cmdClear->enabled());
    // The entries of the list are full paths, so the new folder is looked up by its full path.
    bool listed = false;
    for (int i = 0; i < w.Folders->listCount(); ++i)
        listed = listed || w.Folders->list(i) == source + "/Beach 2006";
    EXPECT_TRUE(listed);
    // Nothing is assigned by Create Album.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(context.state.AlbumFolders[static_cast<size_t>(i)].isEmpty());
    EXPECT_EQ(messages.count(), 0);
}

// The folder is made, stored in the preselected slot and shown in both windows. The state keeps
// the bare name, and only the captions carry quotation marks.
TEST_F(AlbumWindowTest, CreateAndUseAssignsTheNewFolderOnBothWindows) {
    MainWindow& m = loadMainWindow();
    context.state.PreselectedAlbum = 2;
    AlbumWindow& w = open();
    snapshot();
    typeAndEnter(root.path() + "/Trip");
    w.cmdCreateUseAlbum->click();
    EXPECT_EQ(changes(), QStringList({"added Trip/"}));
    EXPECT_EQ(context.state.AlbumFolders[2], root.path() + "/Trip/");
    EXPECT_EQ(context.state.AlbumNames[2], QStringLiteral("Trip"));
    EXPECT_EQ(slotCaption(2), QStringLiteral("\"Trip\""));
    EXPECT_EQ(m.lblAlbumName[2]->caption(), QStringLiteral("\"Trip\""));
    // The new folder lies in the root, but the name box goes back to the source folder, where the
    // folder list still is.
    EXPECT_EQ(w.txtAlbumName->text(), source + "/");
    EXPECT_TRUE(w.cmdRemoveAssignment->enabled());
    EXPECT_EQ(messages.count(), 0);
}

// Making the folder fails because it is there already, and the message says so. Assigning needs
// only a folder that exists, so the slot is filled all the same.
TEST_F(AlbumWindowTest, CreateAndUseOfAnExistingFolderStillAssignsIt) {
    const QString trip = root.makeFolder("Trip");
    AlbumWindow& w = open();
    snapshot();
    typeAndEnter(trip);
    messages.expectOk(albums::CreateFailed);
    w.cmdCreateUseAlbum->click();
    EXPECT_EQ(context.state.AlbumFolders[0], trip + "/");
    EXPECT_EQ(slotCaption(0), QStringLiteral("\"Trip\""));
    EXPECT_TRUE(changes().isEmpty());
}

// The parent does not exist, so the folder cannot be made and there is nothing to assign. The
// failed creation and the refused assignment each bring their own message, in this order.
TEST_F(AlbumWindowTest, CreateAndUseAssignsNothingWhenTheFolderCouldNotBeMade) {
    const QString missingParent = root.path() + "/no such/Trip";
    AlbumWindow& w = open();
    snapshot();
    typeAndEnter(missingParent);
    messages.expectOk(albums::CreateFailed);
    messages.expectOk(albums::notCreatedRefusal(missingParent + "/"));
    w.cmdCreateUseAlbum->click();
    // Every slot is checked, so that the path cannot have ended up in another slot than the
    // selected one.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(context.state.AlbumFolders[static_cast<size_t>(i)].isEmpty());
        EXPECT_EQ(slotCaption(i), albums::Available);
    }
    EXPECT_EQ(w.txtAlbumName->text(), missingParent + "/"); // kept for the user to correct
    EXPECT_TRUE(changes().isEmpty());
}

// Here the parent exists and the filesystem refuses. The double makes each folder creation fail,
// and the window must not fill the slot with a folder that is not there.
TEST_F(AlbumWindowTest, CreateAndUseAssignsNothingWhenTheDiskRefusesTheFolder) {
    doubles.files.failAll(FsOp::CreateFolder, FsError::ReadOnly);
    AlbumWindow& w = open();
    snapshot();
    typeAndEnter(root.path() + "/Trip");
    messages.expectOk(albums::CreateFailed);
    // Stands for the second message, whose text is left open here.
    messages.expectOk();
    w.cmdCreateUseAlbum->click();
    EXPECT_TRUE(context.state.AlbumFolders[0].isEmpty());
    EXPECT_TRUE(changes().isEmpty());
}

// The name is taken in the current folder, src, and stored as a full path. A relative path in the
// slot would mean another folder as soon as the current folder changed.
TEST_F(AlbumWindowTest, ARelativeNameIsAssignedAsTheFolderTheUserSaw) {
    root.makeFolder("src/sub");
    AlbumWindow& w = open();
    typeAndEnter("sub/Trip");
    w.cmdCreateUseAlbum->click();
    EXPECT_TRUE(QFileInfo(source + "/sub/Trip").isDir());
    EXPECT_EQ(context.state.AlbumFolders[0], source + "/sub/Trip/");
    EXPECT_EQ(messages.count(), 0);
}

// Choosing a folder in the list sets the name box and the current folder together. It does not
// count as typing, so Use Album stays enabled and Clear stays disabled.
TEST_F(AlbumWindowTest, UseAlbumAssignsTheFolderListsFolder) {
    MainWindow& m = loadMainWindow();
    const QString beach = root.makeFolder("Beach");
    context.state.PreselectedAlbum = 4;
    AlbumWindow& w = open();
    ASSERT_TRUE(w.Folders->setPath(beach));
    EXPECT_EQ(w.txtAlbumName->text(), beach + "/");
    EXPECT_EQ(context.services.files->currentFolder(), beach);
    w.cmdUseAlbum->click();
    EXPECT_EQ(context.state.AlbumFolders[4], beach + "/");
    EXPECT_EQ(context.state.AlbumNames[4], QStringLiteral("Beach"));
    EXPECT_EQ(slotCaption(4), QStringLiteral("\"Beach\""));
    EXPECT_EQ(m.lblAlbumName[4]->caption(), QStringLiteral("\"Beach\""));
    EXPECT_TRUE(w.cmdRemoveAssignment->enabled());
    EXPECT_FALSE(w.cmdClear->enabled());
}

// "/" gives no folder name, so there is nothing to call the album. The refusal ends with the path,
// and slot 0 stays empty.
TEST_F(AlbumWindowTest, UseAlbumOnTheRootIsRefused) {
    AlbumWindow& w = open();
    ASSERT_TRUE(w.Folders->setPath("/"));
    messages.expectOk(albums::InvalidFolderName + "/");
    w.cmdUseAlbum->click();
    EXPECT_TRUE(context.state.AlbumFolders[0].isEmpty());
}

// A name accepted with Enter stays pending when the folder list moves. Use Album must then neither
// assign the list's folder nor drop the name without a word, so it shows a message and is
// disabled.
TEST_F(AlbumWindowTest, UseAlbumWithANameNotCreatedSaysSo) {
    AlbumWindow& w = open();
    typeAndEnter(root.path() + "/Pending");
    // Use Album is disabled by typing; the folder list makes it usable again.
    ASSERT_TRUE(w.Folders->setPath(root.path()));
    // Makes sure that the move in the list has not dropped the pending name, since the message
    // depends on it.
    ASSERT_TRUE(w.newAlbumPending());
    messages.expectOk(albums::NotAccepted);
    w.cmdUseAlbum->click();
    EXPECT_FALSE(w.cmdUseAlbum->enabled());
    EXPECT_TRUE(context.state.AlbumFolders[0].isEmpty());
}

// Freeing a slot changes the state and the captions of both windows but nothing on disk: the
// snapshot is taken before the window opens and compared after both commands.
TEST_F(AlbumWindowTest, RemoveAssignmentFreesTheSlotAndKeepsTheFolder) {
    MainWindow& m = loadMainWindow();
    const QString trip = root.makeFolder("Trip");
    const QString beach = root.makeFolder("Beach");
    root.makePhoto("Trip/a.jpg");
    assign(1, trip);
    assign(2, beach);
    context.state.LastAlbumClicked = 2;
    context.state.PreselectedAlbum = 1;
    // The main window was loaded before the slots were filled, so its caption is set by hand.
    // Otherwise it would be empty from the start and the check below would prove nothing.
    m.lblAlbumName[1]->setCaption("Trip");
    snapshot();
    AlbumWindow& w = open();
    w.cmdRemoveAssignment->click();
    EXPECT_TRUE(context.state.AlbumFolders[1].isEmpty());
    EXPECT_TRUE(context.state.AlbumNames[1].isEmpty());
    EXPECT_EQ(slotCaption(1), albums::Available);
    EXPECT_EQ(m.lblAlbumName[1]->caption(), QString());
    EXPECT_EQ(context.state.LastAlbumClicked, 0);
    // The highlight stays on the slot just freed, ready for a new assignment. Deleting an album
    // moves it to the first slot with a name instead.
    EXPECT_EQ(highlightedSlot(), 1);
    EXPECT_FALSE(w.cmdRemoveAssignment->enabled());
    EXPECT_TRUE(w.cmdRemoveAll->enabled()); // slot 2 still assigned

    w.cmdRemoveAll->click();
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(context.state.AlbumFolders[static_cast<size_t>(i)].isEmpty());
        EXPECT_EQ(slotCaption(i), albums::Available);
        EXPECT_EQ(m.lblAlbumName[static_cast<size_t>(i)]->caption(), QString());
    }
    // With all slots freed the highlight goes back to slot 0, and no assignment is left to remove.
    EXPECT_EQ(highlightedSlot(), 0);
    EXPECT_FALSE(w.cmdRemoveAll->enabled());
    EXPECT_TRUE(changes().isEmpty());
}

// While the content is shown, the name box and the commands that assign, create, remove or leave
// are locked. The folder list stays usable, so other folders can be looked into.
TEST_F(AlbumWindowTest, TheContentPanelLocksTheWindowUntilItIsHidden) {
    const QString other = root.makeFolder("Other");
    AlbumWindow& w = open();
    // Typing first leaves Clear enabled and Use Album disabled, so the two start from different
    // states before the panel locks both.
    type(source + "/typed");
    ASSERT_TRUE(w.cmdClear->enabled());
    ASSERT_FALSE(w.cmdUseAlbum->enabled());

    w.cmdShowHideContent->click();
    EXPECT_TRUE(w.fraFileList->visible());
    EXPECT_TRUE(w.imgThumbNail->visible());
    EXPECT_EQ(w.cmdShowHideContent->caption(), QStringLiteral("Hide Content"));
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             w.txtAlbumName, w.cmdRemoveAssignment, w.cmdRemoveAll, w.cmdExit, w.cmdClear,
             w.cmdCreateUseAlbum, w.cmdCreateAlbum, w.cmdUseAlbum})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();
    EXPECT_FALSE(w.lblAlbumNameSelected->visible());
    w.cmdExit->click(); // disabled: the window stays
    EXPECT_TRUE(w.isLoaded());

    // The panel's caption and its file list follow the folder list while the rest is locked.
    ASSERT_TRUE(w.Folders->setPath(other));
    EXPECT_EQ(w.lblFolderSelected->caption(), other);
    EXPECT_EQ(w.Files->path(), other);
    w.cmdShowHideContent->click();
    EXPECT_FALSE(w.fraFileList->visible());
    EXPECT_EQ(w.cmdShowHideContent->caption(), QStringLiteral("Show Content"));
    EXPECT_TRUE(w.txtAlbumName->enabled());
    EXPECT_TRUE(w.cmdExit->enabled());
    EXPECT_TRUE(w.lblAlbumNameSelected->visible());
    EXPECT_FALSE(w.cmdClear->enabled()); // the folder change reset the name box
}

// A phone's portrait photo, stored on its side with EXIF Orientation 6, is previewed upright
// in a portrait box.
TEST_F(AlbumWindowTest, ThePreviewOfAPhonesPortraitPhotoStandsUpright) {
    // The picture is stored lying on its side, and its orientation tag says how to turn it. Shown
    // without the tag, it would be wider than high.
    root.writeFile("src/phone.jpg", imagetest::phonePortraitJpeg(300, 400));
    AlbumWindow& w = open();
    snapshot();
    w.cmdShowHideContent->click();
    // The list selects by position, so the file is looked up by its name first.
    for (int i = 0; i < w.Files->listCount(); ++i)
        if (w.Files->list(i) == QStringLiteral("phone.jpg"))
            w.Files->setListIndex(i);
    ASSERT_TRUE(w.imgThumbNail->hasPicture());
    // Checks the box on the window. The lines below check the picture inside it, which could still
    // lie on its side in an upright box.
    EXPECT_GT(w.imgThumbNail->height(), w.imgThumbNail->width());
    const QImage shown = w.imgThumbNail->picture();
    EXPECT_GT(shown.height(), shown.width());
    // The rows are taken one in from the upper and lower edge. A picture turned upside down would
    // pass the size checks, and only the white above and the black below tell it apart.
    EXPECT_GT(imagetest::rowGrey(shown, 1), 200) << "white above";
    EXPECT_LT(imagetest::rowGrey(shown, shown.height() - 2), 50) << "black below";
    EXPECT_TRUE(changes().isEmpty());
}

// The clicks come in an order that gives each result something to change. a.JPG shows a picture,
// noext leaves it, c.Jpg clears it, b.jpg shows one again, and the empty file clears it once more.
TEST_F(AlbumWindowTest, ThePreviewShowsPicturesWhoseExtensionIsAllUpperOrAllLower) {
    root.makePhoto("src/a.JPG", 320, 240, 1);
    root.makePhoto("src/b.jpg", 64, 48, 2);
    root.makePhoto("src/c.Jpg", 64, 48, 3);
    root.writeFile("src/empty.jpg", QByteArray());
    root.writeFile("src/noext", "text");
    AlbumWindow& w = open();
    snapshot();
    w.cmdShowHideContent->click();
    // Selects a file by name. A name that is not listed is recorded as a failure, but the test
    // goes on.
    auto clickFile = [&](const QString& name) {
        for (int i = 0; i < w.Files->listCount(); ++i) {
            if (w.Files->list(i) == name) {
                w.Files->setListIndex(i);
                return;
            }
        }
        ADD_FAILURE() << "not listed: " << name.toStdString();
    };

    clickFile("a.JPG");
    EXPECT_TRUE(w.imgThumbNail->hasPicture());
    EXPECT_EQ(w.imgThumbNail->width(), context.state.FitWidth);
    EXPECT_EQ(w.imgThumbNail->height(), context.state.FitHeight);
    // Centres the preview between the left edge of one button and the right edge of the other.
    // With edges at 100 and 900 and a preview 200 wide, the left edge would be (100 + 900 - 200) /
    // 2 = 400.
    EXPECT_EQ(w.imgThumbNail->left(), (w.cmdRemoveAll->left() + w.cmdExit->left() +
                                       w.cmdExit->width() - w.imgThumbNail->width()) /
                                          2);
    clickFile("noext"); // no full stop: the picture stays
    EXPECT_TRUE(w.imgThumbNail->hasPicture());
    // An extension in mixed case is not taken as a picture, although the file is a good photo.
    clickFile("c.Jpg");
    EXPECT_FALSE(w.imgThumbNail->hasPicture());
    clickFile("b.jpg");
    EXPECT_TRUE(w.imgThumbNail->hasPicture());
    // The extension is right but there is nothing to decode. The preview is emptied, and no
    // message appears.
    clickFile("empty.jpg");
    EXPECT_FALSE(w.imgThumbNail->hasPicture());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(changes().isEmpty());
}

// Browsing moves the current folder along with the list. Return has to set it back to the source,
// because relative names are taken from it after the window has closed.
TEST_F(AlbumWindowTest, ReturnGoesBackToTheSourceFolderAndCloses) {
    const QString other = root.makeFolder("Other");
    AlbumWindow& w = open();
    ASSERT_TRUE(w.Folders->setPath(other));
    // Shows that the current folder had really moved, so the last check cannot pass by itself.
    ASSERT_EQ(context.services.files->currentFolder(), other);
    w.cmdExit->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(context.services.files->currentFolder(), source);
}

// The fixture switches the tips off, so they are turned on before the window opens. The hints then
// follow the work: 4 at rest, 5 while a name is typed, 6 with its two lines once Enter has
// accepted it, and 4 again after Clear.
TEST_F(AlbumWindowTest, StepHintsFollowTheCommandsWhileTipsAreOn) {
    context.state.ToolTipsOn = true;
    AlbumWindow& w = open();
    EXPECT_TRUE(w.lblSteps[4]->visible());
    EXPECT_FALSE(w.lblSteps[5]->visible());
    type(source + "/new");
    EXPECT_FALSE(w.lblSteps[4]->visible());
    EXPECT_TRUE(w.lblSteps[5]->visible());
    pressEnter();
    EXPECT_TRUE(w.lblSteps[6]->visible());
    EXPECT_TRUE(w.lnStep6A->visible());
    EXPECT_TRUE(w.lnStep6B->visible());
    w.cmdClear->click();
    EXPECT_TRUE(w.lblSteps[4]->visible());
    EXPECT_FALSE(w.lblSteps[5]->visible());
    EXPECT_FALSE(w.lblSteps[6]->visible());
    EXPECT_FALSE(w.lnStep6A->visible());
}

} // namespace
} // namespace ld::test
