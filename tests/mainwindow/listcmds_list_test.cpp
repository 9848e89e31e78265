// "Clear List", "Select All", "ReFresh Source", "CLEAR" and the older layout's completed list.
// None of them touches a file.

#include "listcmds_fixture.h"

#include "tests/support/FaultyFileSystem.h"

#include <QApplication>
#include <QFile>
#include <vector>

namespace ld::test {
namespace {

const QString SameAsSource = QStringLiteral("DESTINATION ALBUM:  \"Same As Source\"");

class ListCommands : public ListCommandsFixture {
protected:
    // The eight commands "ReFresh Source" switches by whether the folder has photos.
    std::vector<ui::Control*> viewCommands() const {
        MainWindow& w = *window;
        return {w.cmdSlideShow, w.optViewAll,         w.optViewSelected, w.cmdSelectPhotos,
                w.cmdFilmStrip, w.cmdManipulatePhoto, w.cmdEXIF,         w.cmdPrint};
    }
    void expectEnabled(const std::vector<ui::Control*>& controls, bool on) const {
        for (const ui::Control* c : controls)
            EXPECT_EQ(c->enabled(), on) << c->name().toStdString();
    }
    void TearDown() override { EXPECT_EQ(changes(), QStringList()); }
};

class ListCommandsBothLayouts : public ListCommands,
                                public ::testing::WithParamInterface<QString> {};

TEST_P(ListCommandsBothLayouts, ClearListUnticksEveryPhotoAndShowsNone) {
    const bool newer = GetParam() == Newer;
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(GetParam());
    SharedState& s = context.state;
    snapshot();
    w.imgMain->setLeft(s.DisplayBoxLeft + 300);

    w.cmdClear_Click();

    EXPECT_EQ(listed(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(ticked(), QStringList());
    EXPECT_FALSE(w.txtNewName->enabled());
    EXPECT_EQ(w.txtNewName->text(), "");
    EXPECT_FALSE(w.fraDupes->visible());
    EXPECT_TRUE(w.fraNoImage->visible());
    EXPECT_DOUBLE_EQ(w.imgMain->left(), s.DisplayBoxLeft);
    // The image control is emptied and hidden; the older plain picture stays, empty.
    EXPECT_EQ(w.imgMain->visible(), !newer);
    if (newer) {
        EXPECT_EQ(w.imgMainBox->ImageWidth(), 0);
    }
    EXPECT_FALSE(w.cmdClear->enabled());
    EXPECT_FALSE(w.cmdDelete->enabled());
    EXPECT_FALSE(s.SuppressEvents);
    EXPECT_EQ(w.mousePointer(), s.SavedMousePointer);
    EXPECT_EQ(messages.count(), 0);
}

TEST_P(ListCommandsBothLayouts, SelectAllTicksEveryPhotoAndShowsTheOneAtTheWorkPointer) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(GetParam());
    SharedState& s = context.state;
    snapshot();
    w.cmdClear_Click();
    s.CurrentListIndex = 1;

    w.cmdSelectAll_Click();

    EXPECT_EQ(ticked(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(s.CurrentPhotoName, "b");
    EXPECT_EQ(w.List1->listIndex(), 1);
    EXPECT_TRUE(w.txtNewName->enabled());
    EXPECT_EQ(w.txtNewName->text(), "b");
    expectEnabled({w.cmdSlideShow, w.optViewAll, w.optViewSelected, w.cmdSelectPhotos,
                   w.cmdManipulatePhoto, w.cmdEXIF, w.cmdPrint},
                  true);
    EXPECT_FALSE(s.SuppressEvents);
    EXPECT_EQ(w.mousePointer(), s.SavedMousePointer);
}

TEST_P(ListCommandsBothLayouts, ReFreshSourcePicksUpNewFilesAndDropsVanishedOnes) {
    const bool older = GetParam() == Older;
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(GetParam());
    SharedState& s = context.state;
    if (older) {
        w.List2->addItem("named before");
        w.fraMessage->setVisible(true);
    }
    // Meanwhile, outside the program: b goes, d and an empty e come, a is renamed to A2 with
    // its extension in capitals, and files the list never takes appear.
    ASSERT_TRUE(QFile::remove(src("b.jpg")));
    ASSERT_TRUE(QFile::rename(src("a.jpg"), src("A2.JPG")));
    makePhotos({"d.jpg", "x.jpeg", "y.bmp"});
    root.writeFile("src/e.jpg", QByteArray());
    root.writeFile("src/.hidden.jpg", QByteArray("not a photo"));
    root.writeFile("src/noext", QByteArray("x"));
    s.SuppressEvents = true;
    w.List1->setSelected(2, false);
    s.SuppressEvents = false;
    snapshot();

    w.cmdRefreshList_Click();

    EXPECT_EQ(listed(), QStringList({"A2.JPG", "c.jpg", "d.jpg", "e.jpg"}));
    EXPECT_EQ(ticked(), listed());
    EXPECT_EQ(listingNames(), listed());
    EXPECT_EQ(w.List1->list(0), "A2");
    EXPECT_EQ(w.List1->topIndex(), 0);
    EXPECT_EQ(s.CurrentPhotoName, "A2");
    EXPECT_EQ(s.CurrentPhotoPath, src("A2.JPG"));
    EXPECT_TRUE(w.txtNewName->enabled());
    EXPECT_EQ(w.txtNewName->text(), "A2");
    expectEnabled(viewCommands(), true);
    EXPECT_TRUE(w.cmdNext->enabled());
    EXPECT_EQ(s.SelectedCount, 4);
    if (older) {
        EXPECT_EQ(w.List2->listCount(), 0);
        EXPECT_FALSE(w.fraMessage->visible());
    }
    EXPECT_FALSE(s.SuppressEvents);
    EXPECT_EQ(w.mousePointer(), s.SavedMousePointer);
    EXPECT_EQ(messages.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ListCommandsBothLayouts, ::testing::Values(Newer, Older));

TEST_F(ListCommands, ClearListDuringABulkRunLeavesThePictureAlone) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer);
    SharedState& s = context.state;
    snapshot();
    const int shownWidth = w.imgMainBox->ImageWidth();
    ASSERT_GT(shownWidth, 0);

    s.BatchRunning = true;
    w.cmdClear_Click();
    s.BatchRunning = false;

    EXPECT_TRUE(w.imgMain->visible());
    EXPECT_EQ(w.imgMainBox->ImageWidth(), shownWidth);
    EXPECT_EQ(ticked(), QStringList());
    EXPECT_FALSE(w.txtNewName->enabled());
}

// Wherever the highlight stands before, the ticks leave it on the work pointer, and the photo
// there is shown.
TEST_F(ListCommands, SelectAllShowsThePhotoAtTheWorkPointerWhereverTheHighlightWas) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
    MainWindow& w = open(Older);
    SharedState& s = context.state;
    snapshot();
    for (const int highlight : {0, 2, 4, -1}) {
        SCOPED_TRACE(highlight);
        w.cmdClear_Click();
        s.CurrentListIndex = 2;
        s.SuppressEvents = true;
        s.ListClickGuard = true; // the highlight moved without the list's click putting it back
        w.List1->setListIndex(highlight);
        s.SuppressEvents = false;
        ASSERT_EQ(w.List1->listIndex(), highlight);

        w.cmdSelectAll_Click();

        EXPECT_EQ(ticked(), listed());
        EXPECT_EQ(w.List1->listIndex(), 2);
        EXPECT_EQ(s.CurrentPhotoName, "c");
        EXPECT_FALSE(s.ListClickGuard);
    }
}

TEST_F(ListCommands, SelectAllOnAnEmptyListTicksNothingAndDisablesTheViewCommands) {
    MainWindow& w = open(Newer);
    snapshot();
    w.cmdSelectAll_Click();
    EXPECT_EQ(w.List1->listCount(), 0);
    expectEnabled({w.cmdSlideShow, w.optViewAll, w.optViewSelected, w.cmdSelectPhotos,
                   w.cmdManipulatePhoto, w.cmdEXIF, w.cmdPrint},
                  false);
    EXPECT_TRUE(w.fraNoImage->visible());
    EXPECT_EQ(messages.count(), 0);
}

// Photos renamed in place come back under their new names; photos moved into an album do not.
TEST_F(ListCommands, ReFreshSourceAfterNamingListsTheFolderAsItIsNow) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(Newer);
    SharedState& s = context.state;
    const QString album = root.makeFolder("Rome") + QLatin1Char('/');
    s.AlbumFolders[0] = album;
    s.AlbumNames[0] = QStringLiteral("Rome");
    w.chkShowNewName->setValue(0);

    int enter = 13;
    w.txtNewName->setText("Zeta");
    w.txtNewName_KeyPress(enter); // a -> Zeta in place
    ASSERT_EQ(s.CurrentPhotoName, "b");
    s.SelectedAlbum = 0;
    w.txtNewName->setText("Moved");
    enter = 13;
    w.txtNewName_KeyPress(enter); // b -> the album
    s.SelectedAlbum = -1;
    ASSERT_EQ(listed(), QStringList({"c.jpg"}));
    snapshot();

    w.cmdRefreshList_Click();

    EXPECT_EQ(listed(), QStringList({"c.jpg", "Zeta.jpg"}));
    EXPECT_EQ(ticked(), listed());
}

// The folder emptied meanwhile: nothing to show, the view commands off, the focus on
// "About Me", and "Film Strip" on only while an album is chosen.
TEST_F(ListCommands, ReFreshSourceOnAnEmptiedFolder) {
    for (const bool albumChosen : {false, true}) {
        SCOPED_TRACE(albumChosen);
        makePhotos({"a.jpg"});
        MainWindow& w = open(Newer);
        QApplication::setActiveWindow(w.widget());
        ASSERT_TRUE(QFile::remove(src("a.jpg")));
        w.shpBox[3]->setBorderStyle(albumChosen ? 1 : 0);
        snapshot();

        w.cmdRefreshList_Click();

        EXPECT_EQ(w.List1->listCount(), 0);
        EXPECT_EQ(listingNames(), QStringList());
        EXPECT_FALSE(w.txtNewName->enabled());
        EXPECT_EQ(w.txtNewName->text(), "");
        for (ui::Control* c : viewCommands())
            EXPECT_EQ(c->enabled(), c == w.cmdFilmStrip && albumChosen) << c->name().toStdString();
        EXPECT_FALSE(w.cmdNext->enabled());
        EXPECT_FALSE(w.cmdPrevious->enabled());
        EXPECT_TRUE(w.cmdAbout->hasFocus());
        EXPECT_FALSE(context.state.SuppressEvents);
        window.reset();
        freshState();
    }
}

// The list shrank outside the program below the work pointer: the refilled list starts at its
// first photo, with no report of an internal discrepancy.
TEST_F(ListCommands, ReFreshSourceWithTheWorkPointerPastTheNewEnd) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    MainWindow& w = open(Newer);
    SharedState& s = context.state;
    w.cmdNext_Click();
    w.cmdNext_Click();
    w.cmdNext_Click();
    ASSERT_EQ(s.CurrentListIndex, 3);
    ASSERT_TRUE(QFile::remove(src("c.jpg")));
    ASSERT_TRUE(QFile::remove(src("d.jpg")));
    snapshot();

    w.cmdRefreshList_Click(); // an unscripted message box would fail here

    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(listed(), QStringList({"a.jpg", "b.jpg"}));
    EXPECT_EQ(s.CurrentListIndex, 0);
    EXPECT_EQ(s.CurrentPhotoName, "a");
    EXPECT_EQ(w.List1->listIndex(), 0);
}

// The work pointer inside the list is kept: the refresh shows the photo there.
TEST_F(ListCommands, ReFreshSourceKeepsAWorkPointerInsideTheList) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(Older);
    w.cmdNext_Click();
    ASSERT_EQ(context.state.CurrentPhotoName, "b");
    snapshot();
    w.cmdRefreshList_Click();
    EXPECT_EQ(context.state.CurrentPhotoName, "b");
    EXPECT_EQ(w.List1->listIndex(), 1);
}

// A listing that nothing has pointed at a folder yet (the main window made on its own) is
// pointed at the source folder.
TEST_F(ListCommands, ReFreshSourceWithAListingNotYetFilledReadsTheSourceFolder) {
    makePhotos({"a.jpg", "b.JPG"});
    MainWindow& w = open(Newer);
    context.listing.setFolderPath(QString());
    makePhotos({"c.jpg", "d.bmp"});
    snapshot();
    w.cmdRefreshList_Click();
    EXPECT_EQ(listed(), QStringList({"a.jpg", "b.JPG", "c.jpg"}));
    EXPECT_EQ(ticked(), listed());
    EXPECT_EQ(listingNames(), listed());
}

TEST_F(ListCommands, ClearDestinationGoesBackToTheSourceFolder) {
    for (const QString& layout : {Newer, Older}) {
        for (const bool photos : {true, false}) {
            SCOPED_TRACE(layout.toStdString() + (photos ? " with photos" : " empty list"));
            if (photos)
                makePhotos({"a.jpg"});
            MainWindow& w = open(layout);
            SharedState& s = context.state;
            s.SelectedAlbum = 2;
            s.LastAlbumClicked = 3;
            w.HighlightedAlbumSlot = 2;
            w.shpBox[2]->setBorderStyle(1);
            w.cmdClearDestination->setEnabled(true);
            w.lblDestination->setCaption("DESTINATION ALBUM:  \"Rome\"");
            snapshot();

            w.cmdClearDestination_Click();

            for (const ui::Shape* box : w.shpBox)
                EXPECT_EQ(box->borderStyle(), 0);
            EXPECT_FALSE(w.cmdClearDestination->enabled());
            EXPECT_EQ(s.LastAlbumClicked, layout == Newer ? 0 : 3);
            EXPECT_EQ(s.SelectedAlbum, -1);
            EXPECT_EQ(w.HighlightedAlbumSlot, -1);
            EXPECT_EQ(w.lblDestination->caption(), SameAsSource);
            EXPECT_EQ(w.cmdFilmStrip->enabled(), photos);
            EXPECT_EQ(messages.count(), 0);
            EXPECT_EQ(changes(), QStringList());
            if (photos) {
                ASSERT_TRUE(QFile::remove(src("a.jpg")));
            }
            window.reset();
            freshState();
            snapshot();
        }
    }
}

// Older layout: a click on the completed list shows its note and ticks every entry again; a
// double click on the note or either of its labels hides it.
TEST_F(ListCommands, CompletedListIsForInformationOnly) {
    makePhotos({"a.jpg"});
    MainWindow& w = open(Older);
    SharedState& s = context.state;
    snapshot();
    s.SuppressEvents = true;
    for (const char* name : {"one", "two", "three"}) {
        w.List2->addItem(name);
        w.List2->setSelected(w.List2->newIndex(), true);
    }
    w.List2->setSelected(1, false); // as the user's click on a tick leaves it
    s.SuppressEvents = false;
    ASSERT_FALSE(w.fraMessage->visible());

    w.List2_Click();
    EXPECT_TRUE(w.fraMessage->visible());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(w.List2->selected(i)) << i;
    EXPECT_FALSE(s.SuppressEvents);

    for (int label = -1; label < 2; ++label) {
        w.fraMessage->setVisible(true);
        if (label < 0)
            w.fraMessage_DblClick();
        else
            w.lblMessage_DblClick(label);
        EXPECT_FALSE(w.fraMessage->visible()) << label;
    }

    // While code changes the list (the rename adding an entry) the click does nothing.
    s.SuppressEvents = true;
    w.List2->setSelected(0, false);
    w.List2_Click();
    s.SuppressEvents = false;
    EXPECT_FALSE(w.fraMessage->visible());
    EXPECT_FALSE(w.List2->selected(0));
}

} // namespace
} // namespace ld::test
