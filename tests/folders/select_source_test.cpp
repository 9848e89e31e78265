// "Select Source": the start-up window's later visit from the main window, in both layouts,
// and the full activation that follows it.

#include "startup_fixture.h"

#include "platform/fs/Paths.h"

namespace ld::test {
namespace {

// Goes with SelectedAlbum -1: it is the caption during the later visit in both layouts, and still
// the caption after it in layout "1".
const QString SameAsSource = QStringLiteral("DESTINATION ALBUM:  \"Same As Source\"");

// One row for each layout. selectedAfter is an index into AlbumFolders, so 2 stands for Album 3
// and -1 for no album.
struct LayoutRow {
    const char* layout;
    const char* destinationAfter; // the destination caption once the start-up window closed
    int selectedAfter;
};

class SelectSourceTest : public StartupFixture, public ::testing::WithParamInterface<LayoutRow> {};

TEST_P(SelectSourceTest, AnotherFolderRefillsTheSameMainWindowAndAlbum3ComesBackInTheNewer) {
    const LayoutRow& row = GetParam();
    const QString first = photos.makeFolder("first");
    photos.makePhoto("first/a.jpg", 64, 48, 1);
    photos.makePhoto("first/b.jpg", 64, 48, 2);
    const QString second = photos.makeFolder("second");
    photos.makePhoto("second/c.jpg", 64, 48, 3);
    photos.makePhoto("second/d.jpg", 64, 48, 4);
    const QString rome = photos.makeFolder("Rome") + "/";
    // LoadSettings takes the layout from this value, so it is stored before the program starts.
    putRegistryValue("MainProcessChoice", row.layout);
    startIn(first);
    StartupWindow& w = open();
    w.cmdUseFolder->click();
    forms.settle();
    MainWindow* main = mainWindow();
    ASSERT_NE(main, nullptr);
    SharedState& s = context.state;

    // Album 3 is chosen on the main window.
    s.AlbumFolders[2] = rome;
    // The slot is filled by hand, with a path ending in "/" and the bare name for the caption, as
    // LoadSettings would leave it.
    s.AlbumNames[2] = "Rome";
    main->imgAlbum_Click(2);
    ASSERT_EQ(s.SelectedAlbum, 2);
    ASSERT_EQ(main->lblDestination->caption(), "DESTINATION ALBUM:  \"Rome\"");
    // Moving on to "b" makes the later check of CurrentListIndex mean something: 0 inside the
    // visit then shows a reset, not a list that never moved.
    main->cmdNext->click();
    ASSERT_EQ(s.CurrentPhotoName, "b");

    ModalScript modal(forms);
    // The script is queued before the click because the start-up window is modal this time. The
    // lambda runs while that window is open, so its checks see the state between the two folders:
    // the album is already dropped and its highlight gone, but the lists still stand on the first
    // folder.
    modal.then(StartupWindow::FormName, [&](ui::Form&) {
        EXPECT_EQ(main->lblDestination->caption(), SameAsSource);
        EXPECT_EQ(s.SelectedAlbum, -1);
        EXPECT_EQ(main->HighlightedAlbumSlot, -1);
        EXPECT_EQ(s.CurrentListIndex, 0);
        EXPECT_EQ(main->mousePointer(), ui::Pointer::Hourglass);
        EXPECT_TRUE(w.isModal());
        EXPECT_FALSE(w.optOriginal->enabled());
        EXPECT_FALSE(w.optRevised->enabled());
        EXPECT_FALSE(w.chkAutoFit->enabled());
        EXPECT_EQ(w.Folders->path(), first);
        ASSERT_TRUE(w.Folders->setPath(second));
        w.cmdUseFolder->click();
    });
    main->cmdSelectFolder->click();
    forms.settle();

    EXPECT_EQ(modal.opened(), 1);
    // The same pointer comes back: the main window is refilled, not built again, so references to
    // it stay good across the visit.
    EXPECT_EQ(mainWindow(), main);
    EXPECT_EQ(photoList(), QStringList({"c", "d"}));
    EXPECT_TRUE(allTicked());
    EXPECT_EQ(s.SourceFolder, second + "/");
    EXPECT_EQ(main->lblFolder->caption(), "SOURCE FOLDER:  \"second\"");
    EXPECT_EQ(s.CurrentPhotoName, "c");
    EXPECT_EQ(s.CurrentPhotoPath, second + "/c.jpg");
    EXPECT_EQ(main->lblDestination->caption(), row.destinationAfter);
    EXPECT_EQ(s.SelectedAlbum, row.selectedAfter);
    // Border style 1 marks the selected album's box, so the frame has to agree with SelectedAlbum
    // in both layouts.
    EXPECT_EQ(main->shpBox[2]->borderStyle(), row.selectedAfter == 2 ? 1 : 0);
    EXPECT_NE(main->mousePointer(), ui::Pointer::Hourglass);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(messages.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SelectSourceTest,
                         ::testing::Values(LayoutRow{"2", "DESTINATION ALBUM:  \"Rome\"", 2},
                                           LayoutRow{"1", "DESTINATION ALBUM:  \"Same As Source\"",
                                                     -1}));

} // namespace
} // namespace ld::test
