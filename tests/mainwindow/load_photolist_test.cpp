// Photo list entries keep the real file name: IMG_1.JPG is listed as IMG_1 and found again
// on disk, whatever the case of its extension.

#include "load_fixture.h"

#include "platform/ui/ImageBox.h"
#include "tests/support/TempFolder.h"

#include <QFileInfo>

namespace ld::test {
namespace {

using PhotoListTest = MainWindowFixture;

// Photos are created on disk, added through addPhoto, and then read back by index and by name, so
// the shown text, the kept file name, the full path and the lookup must agree for each entry.
TEST_F(PhotoListTest, EntriesShowTheBaseNameAndKeepTheRealName) {
    TempFolder folder;
    struct Case {
        QString fileName;
        QString shown;
    };
    // Only the last suffix is dropped for display: summer.trip.2006.jpg is shown as
    // summer.trip.2006. The names are all distinct, which lets findPhoto be expected to return the
    // loop index.
    const std::vector<Case> cases = {
        {"IMG_1.JPG", "IMG_1"},
        {"beach.jpg", "beach"},
        {"Mixed.JpG", "Mixed"},
        {"summer.trip.2006.jpg", "summer.trip.2006"},
        {"with space & amp.jpg", "with space & amp"},
        {"\u00e9t\u00e9.jpg", "\u00e9t\u00e9"},
    };
    for (const Case& c : cases)
        folder.makePhoto(c.fileName);
    // Taken after the photos are written, so the comparison at the end covers just what listing
    // and looking up do to the folder.
    const TreeHashes before = folder.hashes();

    // The path must end in a separator, because the expected photoPath is this string joined
    // directly to the file name.
    context.state.SourceFolder = folder.folderPath();
    context.state.FileTypeExt = QStringLiteral("jpg");
    MainWindow& w = load(Newer);
    for (const Case& c : cases)
        w.addPhoto(c.fileName);

    // A fatal check, since the loop below indexes the list by case number and a wrong count would
    // make its results meaningless.
    ASSERT_EQ(w.List1->listCount(), static_cast<int>(cases.size()));
    for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
        SCOPED_TRACE(cases[i].fileName.toStdString());
        EXPECT_EQ(w.List1->list(i), cases[i].shown);
        EXPECT_EQ(w.photoFileName(i), cases[i].fileName);
        EXPECT_EQ(w.photoPath(i), folder.folderPath() + cases[i].fileName);
        EXPECT_TRUE(QFileInfo::exists(w.photoPath(i)));
        EXPECT_EQ(w.findPhoto(cases[i].fileName), i);
    }
    // Rebuilding the path from the base name and the type's lower-case extension would miss it.
    EXPECT_FALSE(QFileInfo::exists(folder.folderPath() + w.List1->list(0) + ".jpg"));
    EXPECT_EQ(folder.hashes(), before);
}

TEST_F(PhotoListTest, RealNameStaysWithItsEntryWhenOthersLeave) {
    MainWindow& w = load(Older);
    context.state.SourceFolder = QStringLiteral("/photos/");
    w.addPhoto(QStringLiteral("A.JPG"));
    w.addPhoto(QStringLiteral("B.jpg"));
    w.addPhoto(QStringLiteral("C.Jpg"));
    // Removal goes straight to the list control, not through the window, so the kept names must
    // move with their entries: B.jpg goes from index 1 to 0 and C.Jpg from 2 to 1.
    w.List1->removeItem(0);
    EXPECT_EQ(w.photoFileName(0), QStringLiteral("B.jpg"));
    EXPECT_EQ(w.photoFileName(1), QStringLiteral("C.Jpg"));
    EXPECT_EQ(w.photoPath(1), QStringLiteral("/photos/C.Jpg"));
    EXPECT_EQ(w.findPhoto(QStringLiteral("A.JPG")), -1);
    EXPECT_EQ(w.findPhoto(QStringLiteral("c.jpg")), -1); // exact names only
}

TEST_F(PhotoListTest, OutsideTheListGivesNothing) {
    MainWindow& w = load(Newer);
    context.state.SourceFolder = QStringLiteral("/photos/");
    // The list is still empty here, so index 0 is already out of range.
    EXPECT_EQ(w.photoFileName(0), QString());
    EXPECT_EQ(w.photoPath(-1), QString());
    w.addPhoto(QStringLiteral("x.jpg"));
    // With one entry, index 1 is the first position past the end.
    EXPECT_EQ(w.photoFileName(1), QString());
    EXPECT_EQ(w.photoPath(1), QString());
}

// An entry added by its base name alone (no file name kept) falls back to the type's
// extension.
TEST_F(PhotoListTest, PlainEntryFallsBackToTheTypeExtension) {
    MainWindow& w = load(Newer);
    context.state.SourceFolder = QStringLiteral("/photos/");
    context.state.FileTypeExt = QStringLiteral("gif");
    // Adding to the control directly bypasses addPhoto, so the name has to be built from the shown
    // text and FileTypeExt: plain and gif give plain.gif.
    w.List1->addItem(QStringLiteral("plain"));
    EXPECT_EQ(w.photoFileName(0), QStringLiteral("plain.gif"));
}

// The picture helpers load into and clear whichever control the layout has.
TEST_F(PhotoListTest, PictureHelpersUseTheLayoutsPicture) {
    TempFolder folder;
    const QString photo = folder.makePhoto(QStringLiteral("IMG_7.JPG"), 320, 240);
    const TreeHashes before = folder.hashes();
    for (const QString& layout : {Newer, Older}) {
        SCOPED_TRACE(layout.toStdString());
        MainWindow& w = load(layout);
        EXPECT_TRUE(w.loadMainPicture(photo));
        // A null imgMainBox means the layout shows its picture in imgMainPicture instead.
        if (w.imgMainBox)
            EXPECT_FALSE(w.imgMainBox->isEmpty());
        else
            EXPECT_TRUE(w.imgMainPicture->hasPicture());
        w.clearMainPicture();
        if (w.imgMainBox)
            EXPECT_TRUE(w.imgMainBox->isEmpty());
        else
            EXPECT_FALSE(w.imgMainPicture->hasPicture());
        EXPECT_FALSE(
            w.loadMainPicture(folder.writeFile(QStringLiteral("broken.jpg"), "not a picture")));
        // Ends this layout's window before the next pass loads another; w must not be used after
        // this.
        window.reset();
    }
    const TreeHashes after = folder.hashes();
    // Compares the one photo rather than the whole folder, because broken.jpg was added after the
    // first snapshot.
    EXPECT_EQ(after.at(QStringLiteral("IMG_7.JPG")), before.at(QStringLiteral("IMG_7.JPG")));
}

} // namespace
} // namespace ld::test
