// A folder the album window makes shows in the start-up window's folder list too: the album
// window reaches that list through the program's listing, not through the start-up window.
#include "album_fixture.h"

#include "folders/StartupWindow.h"

namespace ld::test {
namespace {

using AlbumFolderView = AlbumFixture;

bool lists(const ui::FolderList& folders, const QString& path) {
    for (int i = 0; i < folders.listCount(); ++i)
        if (folders.list(i) == path)
            return true;
    return false;
}

TEST_F(AlbumFolderView, ANewAlbumShowsInTheStartUpWindowsFolderList) {
    auto startup = std::make_unique<StartupWindow>(context);
    ASSERT_TRUE(startup->Folders->setPath(source));
    AlbumWindow& w = open();
    snapshot();
    typeAndEnter(source + "/Beach 2006");
    w.cmdCreateAlbum->click();
    EXPECT_EQ(changes(), QStringList({"added src/Beach 2006/"}));
    EXPECT_TRUE(lists(*startup->Folders, source + "/Beach 2006"));

    // Without a start-up window the album window still makes its folders.
    startup.reset();
    snapshot();
    typeAndEnter(source + "/Rome");
    w.cmdCreateAlbum->click();
    EXPECT_EQ(changes(), QStringList({"added src/Rome/"}));
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
} // namespace ld::test
