// Naming photos with the automatic case on a camera card: the source folder is a real exFAT
// volume, whose file system is blind to letter case. A photo named into an album on the card
// takes its new name; a name taken there in another case is refused. A name that differs from
// the photo's own only in case is rename_caseonly_test's.

#include "rename_fixture.h"

#include "tests/support/MountedVolume.h"

namespace ld::test {
namespace {

const QString Clash = QStringLiteral(
    "A File With This Name Already Exists.  Other files with similar names are listed above. "
    "Choose a file different from those above.");

class RenameOnCard : public RenameFixture {
protected:
    ~RenameOnCard() override { window.reset(); } // before the card goes

    // Opens the main window on the card's photos with "All Upper Case" ticked.
    void openWithUpperCase(const QStringList& files) {
        makePhotos(files);
        open(Newer, files);
        SharedState& s = context.state;
        s.SuppressEvents = true;
        window->chkCapsA->setValue(1);
        s.SuppressEvents = false;
    }

    ExfatVolume card{srcFolder()}; // mounted on src/
};

TEST_F(RenameOnCard, AnAlbumOnTheCardTakesTheNameAndRefusesOneTakenInAnotherCase) {
    LD_REQUIRE_MOUNTED(card);
    root.makePhoto("src/Best/IMG_003.JPG", 48, 36, 9);
    assignAlbum(0, "src/Best");
    openWithUpperCase({"img_002.jpg", "img_003.jpg"});
    context.state.SelectedAlbum = 0;
    const QByteArray photo2 = hashFile(src("img_002.jpg"));
    show(0);
    snapshot();

    enterName("img_002");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(changes(), sorted(Names{"added src/Best/IMG_002.jpg", "removed src/img_002.jpg"}));
    EXPECT_EQ(hashFile(src("Best/IMG_002.jpg")), photo2);
    EXPECT_EQ(listed(), (Names{"img_003.jpg"}));

    snapshot();
    show(0);
    messages.expectOk(Clash);
    enterName("img_003");
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(listed(), (Names{"img_003.jpg"}));
}

} // namespace
} // namespace ld::test
