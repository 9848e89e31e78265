// The main window's album bar: a click on a slot chooses the destination (frame, caption,
// "CLEAR", Film Strip, the album remembered by the newer layout), "ASSIGN" opens the album
// window on the highlighted slot, and a photo named next goes into the chosen album.
#include "rename_fixture.h"

#include "folders/AlbumWindow.h"
#include "tests/support/ModalHook.h"

namespace ld::test {
namespace {

using AlbumBar = RenameFixture;

// Clicks on the six album slots are made by calling the window's handlers directly, and the
// outcome is read back from the frame around the slot, the fields of context.state and the caption
// and buttons of the window. The source folder as destination shows as -1 in both SelectedAlbum
// and HighlightedAlbumSlot. Slots count from 0, but LastAlbumClicked holds the slot plus one, so
// that 0 can mean none. Tests that compare files call snapshot() before they act, since changes()
// reports against it.
const QString SameAsSource = QStringLiteral("DESTINATION ALBUM:  \"Same As Source\"");

// Gives the slot whose shape has a border, or -1 when none has. A second border fails the test but
// does not stop the loop, so the highest framed slot is returned.
int framedSlot(const MainWindow& w) {
    int framed = -1;
    for (int i = 0; i < 6; ++i) {
        if (w.shpBox[static_cast<size_t>(i)]->borderStyle() != 0) {
            EXPECT_EQ(framed, -1) << "two frames drawn";
            framed = i;
        }
    }
    return framed;
}

TEST_F(AlbumBar, AnAssignedSlotBecomesTheDestination) {
    struct Case {
        QString layout;
        // Slot 2 is remembered as 3 in the newer layout; the older one leaves LastAlbumClicked at
        // 0.
        int rememberedAfter;
    };
    const Case cases[] = {{Newer, 3}, {Older, 0}};
    for (const Case& c : cases) {
        freshState();
        assignAlbum(2, QStringLiteral("Trip"));
        makePhotos({"a.jpg"});
        MainWindow& w = open(c.layout, {"a.jpg"});
        w.imgAlbum_Click(2);
        EXPECT_EQ(framedSlot(w), 2);
        EXPECT_EQ(context.state.SelectedAlbum, 2);
        EXPECT_EQ(w.HighlightedAlbumSlot, 2);
        EXPECT_EQ(w.lblDestination->caption(), QStringLiteral("DESTINATION ALBUM:  \"Trip\""));
        EXPECT_TRUE(w.cmdClearDestination->enabled());
        EXPECT_TRUE(w.cmdFilmStrip->enabled());
        // Both layouts run through this same check, so the layout is printed to tell which one
        // failed.
        EXPECT_EQ(context.state.LastAlbumClicked, c.rememberedAfter) << c.layout.toStdString();

        // The same album again gives the same state; the caption's click runs the picture's.
        w.lblAlbumName_Click(2);
        EXPECT_EQ(framedSlot(w), 2);
        EXPECT_EQ(context.state.SelectedAlbum, 2);
        EXPECT_EQ(w.lblDestination->caption(), QStringLiteral("DESTINATION ALBUM:  \"Trip\""));
        // The window goes before the next round, which loads another one in the other layout.
        window.reset();
    }
}

TEST_F(AlbumBar, AFreeSlotKeepsTheDestinationThatWasChosen) {
    assignAlbum(2, QStringLiteral("Trip"));
    makePhotos({"a.jpg"});
    MainWindow& w = open(Newer, {"a.jpg"});

    // Nothing chosen: the source stays the destination.
    w.imgAlbum_Click(4);
    EXPECT_EQ(framedSlot(w), -1);
    EXPECT_EQ(context.state.SelectedAlbum, -1);
    EXPECT_EQ(w.lblDestination->caption(), SameAsSource);
    EXPECT_FALSE(w.cmdClearDestination->enabled());
    EXPECT_TRUE(w.cmdFilmStrip->enabled()); // follows the photo list

    w.imgAlbum_Click(2);
    w.imgAlbum_Click(5);
    EXPECT_EQ(framedSlot(w), 2);
    EXPECT_EQ(context.state.SelectedAlbum, 2);
    EXPECT_EQ(w.HighlightedAlbumSlot, 2);
    EXPECT_EQ(w.lblDestination->caption(), QStringLiteral("DESTINATION ALBUM:  \"Trip\""));
    EXPECT_TRUE(w.cmdClearDestination->enabled());
    // Still slot 2 plus one. Had the click on free slot 5 been remembered, this would be 6.
    EXPECT_EQ(context.state.LastAlbumClicked, 3);
}

TEST_F(AlbumBar, ClearReturnsTheDestinationToTheSourceFolder) {
    assignAlbum(2, QStringLiteral("Trip"));
    MainWindow& w = open(Newer, {});
    w.imgAlbum_Click(2);
    // Without a chosen album the checks below would largely hold even if "CLEAR" did nothing, so
    // the test stops here if the click did not take.
    ASSERT_TRUE(w.cmdClearDestination->enabled());
    w.cmdClearDestination->click();
    EXPECT_EQ(framedSlot(w), -1);
    EXPECT_EQ(context.state.SelectedAlbum, -1);
    EXPECT_EQ(w.HighlightedAlbumSlot, -1);
    EXPECT_EQ(context.state.LastAlbumClicked, 0);
    EXPECT_EQ(w.lblDestination->caption(), SameAsSource);
    EXPECT_FALSE(w.cmdClearDestination->enabled());
    EXPECT_FALSE(w.cmdFilmStrip->enabled()); // the photo list is empty

    // A free slot now keeps the source as the destination.
    w.imgAlbum_Click(0);
    EXPECT_EQ(context.state.SelectedAlbum, -1);
    EXPECT_EQ(framedSlot(w), -1);
}

TEST_F(AlbumBar, WithAnEmptyPhotoListOnlyAChosenAlbumEnablesFilmStrip) {
    assignAlbum(1, QStringLiteral("Trip"));
    MainWindow& w = open(Newer, {});
    // Slot 0 has no album, so clicking it must not count as a choice.
    w.imgAlbum_Click(0);
    EXPECT_FALSE(w.cmdFilmStrip->enabled());
    w.imgAlbum_Click(1);
    EXPECT_TRUE(w.cmdFilmStrip->enabled());
    w.imgAlbum_Click(0);
    EXPECT_TRUE(w.cmdFilmStrip->enabled()); // album 1 stays chosen
}

// The slot is chosen like any other, with its frame and "CLEAR" enabled; only the caption reads as
// if no album were chosen, and the remembered album stays as it was.
TEST_F(AlbumBar, TheSourceFolderAsAnAlbumReadsSameAsSource) {
    MainWindow& w = open(Newer, {});
    context.state.AlbumFolders[1] = srcFolder();
    context.state.AlbumNames[1] = QStringLiteral("src");
    // 5 differs both from 0 and from 2, which slot 1 would leave if it were remembered, so a kept
    // value cannot be mistaken for a written one.
    context.state.LastAlbumClicked = 5;
    w.imgAlbum_Click(1);
    EXPECT_EQ(framedSlot(w), 1);
    EXPECT_EQ(context.state.SelectedAlbum, 1);
    EXPECT_EQ(w.lblDestination->caption(), SameAsSource);
    EXPECT_TRUE(w.cmdClearDestination->enabled());
    EXPECT_EQ(context.state.LastAlbumClicked, 5); // kept
}

TEST_F(AlbumBar, AFolderThatDiffersFromTheSourceOnlyInCaseIsStillAnAlbum) {
    // On a case-sensitive disk src/ and SRC/ are two folders: photos go to SRC/, and the caption
    // must say so.
    const QString other = assignAlbum(1, QStringLiteral("SRC"));
    // The test means something only if the two paths, both ending in "/", differ in nothing but
    // letter case.
    ASSERT_EQ(other.compare(srcFolder(), Qt::CaseInsensitive), 0);
    MainWindow& w = open(Newer, {});
    w.imgAlbum_Click(1);
    EXPECT_EQ(w.lblDestination->caption(), QStringLiteral("DESTINATION ALBUM:  \"SRC\""));
    // Slot 1 plus one: unlike the source folder itself, this album is remembered.
    EXPECT_EQ(context.state.LastAlbumClicked, 2);
}

TEST_F(AlbumBar, TheClickEndsWithTheFocusStep) {
    assignAlbum(0, QStringLiteral("Trip"));
    makePhotos({"a.jpg"});
    MainWindow& w = open(Newer, {"a.jpg"});
    show(0);
    // Puts the cursor behind the "a" with nothing selected, so the selection of the whole name
    // found below (start 0, length 1) can only come from the click.
    w.txtNewName->setSelStart(1);
    w.txtNewName->setSelLength(0);
    w.imgAlbum_Click(0);
    EXPECT_EQ(w.txtNewName->selStart(), 0);
    EXPECT_EQ(w.txtNewName->selLength(), 1);
}

TEST_F(AlbumBar, APhotoNamedNextGoesIntoTheChosenAlbum) {
    const QString trip = assignAlbum(3, QStringLiteral("Trip"));
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    snapshot();
    // Hashed before the move, because a.jpg is no longer in src/ afterwards.
    const QByteArray photo = hashFile(src("a.jpg"));
    w.imgAlbum_Click(3);
    show(0);
    enterName(QStringLiteral("Beach"));
    EXPECT_EQ(hashFile(trip + "Beach.jpg"), photo);
    EXPECT_FALSE(QFile::exists(src("a.jpg")));
    // Compares the whole temporary folder, so a stray copy or a second changed file would fail
    // here too.
    EXPECT_EQ(changes(), (Names{"added Trip/Beach.jpg", "removed src/a.jpg"}));
}

TEST_F(AlbumBar, AssignOpensTheAlbumWindowOnTheHighlightedSlot) {
    struct Case {
        QString layout;
        int clicked; // -1: none
        int opensOn;
    };
    // With no slot clicked, PreselectedAlbum is -1 and the album window falls back to slot 0; a
    // click on slot 3 opens it on 3 in either layout.
    const Case cases[] = {{Newer, -1, 0}, {Newer, 3, 3}, {Older, 3, 3}};
    for (const Case& c : cases) {
        freshState();
        assignAlbum(3, QStringLiteral("Trip"));
        MainWindow& w = open(c.layout, {});
        context.state.SourceDirListPath = root.path() + "/src";
        forms.settle();
        if (c.clicked >= 0)
            w.imgAlbum_Click(c.clicked);
        // -2 is neither a slot nor the -1 of no choice, so the comparison below fails if the
        // script never ran or found no frame.
        int opened = -2;
        ModalScript modal(forms);
        // Queued before the button is pressed, because the click returns only after the album
        // window has closed; the script has to close it through cmdExit.
        modal.then(AlbumWindow::FormName, [&](ui::Form& f) {
            auto& albums = dynamic_cast<AlbumWindow&>(f);
            for (int i = 0; i < 6; ++i) {
                if (albums.shpBox[static_cast<size_t>(i)]->borderStyle() != 0)
                    opened = i;
            }
            EXPECT_EQ(w.mousePointer(), ui::Pointer::Hourglass);
            albums.cmdExit->click();
        });
        w.cmdAssignAlbums->click();
        EXPECT_EQ(context.state.PreselectedAlbum, c.clicked);
        EXPECT_EQ(opened, c.opensOn);
        EXPECT_NE(w.mousePointer(), ui::Pointer::Hourglass);
        window.reset();
    }
}

TEST_F(AlbumBar, WhatTheAlbumWindowAssignsShowsAfterItCloses) {
    const QString beach = root.makeFolder("Beach");
    MainWindow& w = open(Newer, {});
    context.state.SourceDirListPath = root.path() + "/src";
    forms.settle();
    // Taken after Beach was made, so the empty result at the end shows that assigning an album
    // changes no files.
    snapshot();
    ModalScript modal(forms);
    modal.then(AlbumWindow::FormName, [&](ui::Form& f) {
        auto& albums = dynamic_cast<AlbumWindow&>(f);
        albums.imgAlbum_Click(5);
        ASSERT_TRUE(albums.Folders->setPath(beach));
        albums.cmdUseAlbum->click();
        // While the album window is still open the main window shows the new name in quotes; after
        // it closes the quotes are gone.
        EXPECT_EQ(w.lblAlbumName[5]->caption(), QStringLiteral("\"Beach\""));
        albums.cmdExit->click();
    });
    w.cmdAssignAlbums->click();
    forms.settle();
    // makeFolder gives the path without a final "/", and the slot stores it with one.
    EXPECT_EQ(context.state.AlbumFolders[5], beach + "/");
    EXPECT_EQ(w.lblAlbumName[5]->caption(), QStringLiteral("Beach"));
    // Browsing to Beach in the album window must not leave it as the current folder.
    EXPECT_EQ(context.services.files->currentFolder(), root.path() + "/src");
    w.imgAlbum_Click(5);
    EXPECT_EQ(w.lblDestination->caption(), QStringLiteral("DESTINATION ALBUM:  \"Beach\""));
    EXPECT_TRUE(changes().empty());
}

} // namespace
} // namespace ld::test
