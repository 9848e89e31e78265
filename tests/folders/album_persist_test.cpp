// The album slots through Exit and the next start, on the real stores of a temporary config
// folder: assigned in the album window opened by "ASSIGN", saved by the main window's Exit
// when "Save on Exit" or "Always Save" is ticked (else their stored values are deleted), and
// back on the main window at the next start.
#include "program_run.h"

#include "folders/AlbumWindow.h"
#include "tests/support/TempFolder.h"

namespace ld::test {
namespace {

TEST(AlbumPersist, TheSlotsComeBackOnlyWhenASaveBoxWasTicked) {
    struct Case {
        const char* what;
        int saveOnExit;
        int alwaysSave;
        bool restored;
    };
    const Case cases[] = {
        {"Save on Exit", 1, 0, true},
        {"Always Save", 0, 1, true},
        {"neither", 0, 0, false},
    };
    for (const Case& c : cases) {
        TempFolder config;
        TempFolder photos;
        const QString source = photos.makeFolder("src");
        photos.makePhoto("src/IMG_1.jpg");
        const QString beach = photos.makeFolder("Beach 2006");
        const QString trip = photos.makeFolder("Trip, été");
        const TreeHashes before = photos.hashes();

        {
            ProgramRun first(config.path());
            first.refuseNotices();
            MainWindow& main = first.useFolder(source);
            ModalScript modal(first.forms);
            modal.then(AlbumWindow::FormName, [&](ui::Form& f) {
                auto& albums = dynamic_cast<AlbumWindow&>(f);
                ASSERT_TRUE(albums.Folders->setPath(beach));
                albums.cmdUseAlbum->click();
                albums.imgAlbum_Click(3);
                ASSERT_TRUE(albums.Folders->setPath(trip));
                albums.cmdUseAlbum->click();
                albums.cmdExit->click();
            });
            main.cmdAssignAlbums->click();
            first.forms.settle();
            EXPECT_EQ(modal.pending(), 0);
            EXPECT_EQ(main.lblAlbumName[0]->caption(), QStringLiteral("Beach 2006"));
            EXPECT_EQ(main.lblAlbumName[3]->caption(), QString::fromUtf8("Trip, été"));
            EXPECT_TRUE(main.chkSaveNames->enabled()) << c.what;
            main.chkSaveNames->setValue(c.saveOnExit);
            main.chkAlwaysSaveNames->setValue(c.alwaysSave);
            main.cmdExit->click();
            EXPECT_EQ(first.ends, 1) << c.what;
        }

        ProgramRun second(config.path());
        second.refuseNotices();
        EXPECT_EQ(second.settings.get("LD", "AlbumName0Value"),
                  c.restored ? beach + "/" : QString())
            << c.what;
        MainWindow& main = second.useFolder(source);
        const SharedState& s = second.context.state;
        EXPECT_EQ(s.AlbumFolders[0], c.restored ? beach + "/" : QString()) << c.what;
        EXPECT_EQ(s.AlbumFolders[3], c.restored ? trip + "/" : QString()) << c.what;
        EXPECT_EQ(main.lblAlbumName[0]->caption(), c.restored ? "Beach 2006" : "") << c.what;
        EXPECT_EQ(main.lblAlbumName[3]->caption(),
                  c.restored ? QString::fromUtf8("Trip, été") : QString())
            << c.what;
        EXPECT_EQ(main.chkAlwaysSaveNames->value(), c.alwaysSave) << c.what;
        EXPECT_EQ(second.messages.count(), 0) << c.what;
        EXPECT_TRUE(treeChanges(before, photos.hashes()).isEmpty()) << c.what;
    }
}

} // namespace
} // namespace ld::test
