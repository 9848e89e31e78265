// The viewers against a stand-in of the main window's face: the thumbnail grid ticks the photo
// list and the about box centres itself on the main window's place without any of the main
// window's controls, so the face is all they need of it.

#include "film_strip_fixture.h"
#include "tests/support/MainWindowDouble.h"
#include "viewers/AboutBox.h"

namespace ld::test {
namespace {

class FaceSeam : public FilmStripFixture {
protected:
    FaceSeam() { context.state.MainForm = &main; }
    ~FaceSeam() override { context.state.MainForm = nullptr; }

    MainWindowDouble main;
};

TEST_F(FaceSeam, TheGridTicksThePhotoListOfWhateverStandsForTheMainWindow) {
    makePhotos(names(4), 32, 24);
    main.sourceFolder = folder.folderPath() + QStringLiteral("src/");
    main.photos = {{"P01.jpg", true}, {"P02.jpg", false}, {"P03.jpg", true}, {"P04.jpg", false}};
    SharedState& s = context.state;
    s.SourceFolder = main.sourceFolder;
    s.FileTypeExt = QStringLiteral("jpg");
    s.FileTypeIndex = 0;
    s.ThumbMaxWidth = 1275;
    s.ThumbMaxHeight = 1000;
    s.SelectedAlbum = -1;
    s.SelectPhotosMode = true;
    before = folder.hashes();
    opened = true;

    ModalScript modal(forms);
    modal.then(FilmStrip::FormName, [&](ui::Form& f) {
        afterLoad(dynamic_cast<FilmStrip&>(f), [&](FilmStrip& grid) {
            EXPECT_EQ(shownNames(grid), QStringList({"P01", "P02", "P03", "P04"}));
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(grid.lblCheck[static_cast<std::size_t>(i)]->visible(),
                          main.photos[static_cast<std::size_t>(i)].ticked)
                    << i;
            leftClick(grid, 1);
            EXPECT_TRUE(main.photos[1].ticked);
            EXPECT_TRUE(grid.lblCheck[1]->visible());
            grid.cmdClearAll->click();
            for (const MainWindowDouble::Photo& photo : main.photos)
                EXPECT_FALSE(photo.ticked) << photo.fileName.toStdString();
        });
    });
    {
        FilmStrip grid(context);
        grid.showModal();
    }
    forms.settle();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(main.written, QStringList());
}

TEST_F(FaceSeam, TheAboutBoxCentresOnTheMainWindowsPlace) {
    main.at = QRectF(1500, 900, 9000, 7200);
    AboutBox box(context);
    box.load();
    EXPECT_DOUBLE_EQ(box.left(), 1500 + (9000 - box.width()) / 2);
    EXPECT_DOUBLE_EQ(box.top(), 900 + (7200 - box.height()) / 2);
    box.unload();
}

} // namespace
} // namespace ld::test
