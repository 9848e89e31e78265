// Naming the photo shown in its own folder: the rename, the photo leaving the list, the
// confirmation, the same name, the prefix and "No Prefix", "Keep a Copy of Original Photo",
// the older layout's completed list, and the source-folder listing kept in step.

#include "rename_fixture.h"

#include "common/SourceListing.h"

namespace ld::test {
namespace {

using RenameInPlace = RenameFixture;

// Keeps the listing's own order and does not sort, so a comparison with a literal list also checks
// where a new name was put in.
Names listingNames(const SourceListing& listing) {
    QStringList names;
    for (const ListedFile& f : listing.entries())
        names << f.name;
    return namesOf(names);
}

// The second base supplies GetParam(), here the layout name passed on to open(), so one test body
// covers both layouts.
class RenameInPlaceBothLayouts : public RenameFixture,
                                 public ::testing::WithParamInterface<QString> {};

// Names the middle photo of three, so that taking away the wrong row or renaming the wrong file
// would show up in the lists below.
TEST_P(RenameInPlaceBothLayouts, EnterRenamesThePhotoShownAndTakesItOffTheList) {
    const QString layout = GetParam();
    makePhotos({"IMG_1.JPG", "IMG_2.jpg", "IMG_3.jpg"});
    const QByteArray photo2 = hashFile(src("IMG_2.jpg"));
    open(layout, {"IMG_1.JPG", "IMG_2.jpg", "IMG_3.jpg"});
    show(1);
    snapshot();

    enterName("Rome beach");

    EXPECT_EQ(changes(), sorted(Names{"added src/Rome beach.jpg", "removed src/IMG_2.jpg"}));
    EXPECT_EQ(hashFile(src("Rome beach.jpg")), photo2);
    EXPECT_EQ(listed(), (Names{"IMG_1.JPG", "IMG_3.jpg"}));
    EXPECT_EQ(context.state.TargetPhotoPath, src("Rome beach.jpg"));
    // The two indexes part here: WorkListIndex still holds row 1, the row that was named, while
    // CurrentListIndex has gone back to 0 now that the row has left the list.
    EXPECT_EQ(context.state.WorkListIndex, 1);
    EXPECT_EQ(context.state.CurrentListIndex, 0);
    EXPECT_FALSE(context.state.DuplicateRefused);
    EXPECT_EQ(messages.count(), 0);
    // Only the older layout is checked for a completed list; completed() gives an empty list when
    // the window has no List2.
    if (layout == Older) {
        EXPECT_EQ(completed(), (Names{"Rome beach"}));
        EXPECT_TRUE(window->List2->selected(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RenameInPlaceBothLayouts, ::testing::Values(Newer, Older));

// The type is "jpg" but the file on disk ends in ".JPG". The source must be opened under its real
// name, while the target takes the extension of the type, so IMG_7.JPG becomes Pisa.jpg.
TEST_F(RenameInPlace, TheRealFileNameIsRenamedWhateverTheCaseOfItsExtension) {
    makePhotos({"IMG_7.JPG"});
    open(Newer, {"IMG_7.JPG"});
    show(0);
    snapshot();
    window->txtNewName->setText("Pisa");
    window->RenameCurrentPhoto();
    EXPECT_EQ(changes(), sorted(Names{"removed src/IMG_7.JPG", "added src/Pisa.jpg"}));
    EXPECT_EQ(listed(), Names());
}

// The proposed name kept (trailing blanks aside): no file is touched, yet the photo counts as
// named. A name in other letter case is rename_caseonly_test's.
TEST_F(RenameInPlace, SameNameChangesNoFileAndCountsAsNamed) {
    const QStringList files = {"IMG_1.JPG", "IMG_3.JPG"};
    makePhotos(files);
    open(Newer, files);
    snapshot();
    // An accepted name takes its row off the list, so show(0) brings up IMG_1 on the first pass
    // and IMG_3 on the second. One snapshot covers both passes.
    for (const QString& typed : {QString("IMG_1"), QString("IMG_3   ")}) {
        SCOPED_TRACE(typed.toStdString());
        show(0);
        enterName(typed);
    }
    EXPECT_EQ(changes(), Names());
    // The target would end in ".jpg", yet the files must keep their ".JPG": a difference in the
    // extension alone does not cause a rename.
    EXPECT_EQ(filesIn("src"), namesOf(files));
    EXPECT_EQ(listed(), Names());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(RenameInPlace, ConfirmationNoRenamesNothingYesRenames) {
    makePhotos({"a.jpg", "b.jpg"});
    open(Newer, {"a.jpg", "b.jpg"});
    context.state.SuppressEvents = true;
    window->chkShowNewName->setValue(1);
    context.state.SuppressEvents = false;
    show(0);
    snapshot();

    messages.answerNo(src("Tower.jpg"));
    enterName("Tower");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.boxes()[0].title, "New Picture Name Assigned - Acceptable?    ");
    EXPECT_TRUE(messages.boxes()[0].defaultYes);
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(listed(), (Names{"a.jpg", "b.jpg"}));

    // After "No" a.jpg is still row 0. show(0) sets up the same starting state again, so the
    // second attempt differs only in the answer.
    show(0);
    messages.answerYes(src("Tower.jpg"));
    enterName("Tower");
    EXPECT_EQ(changes(), sorted(Names{"removed src/a.jpg", "added src/Tower.jpg"}));
    EXPECT_EQ(listed(), (Names{"b.jpg"}));
}

// Each accepted name removes row 0, so the three rounds name a, b and c in turn: "Rome" + space +
// "forum", then "Rome" + "arch" without the space, then "villa" alone.
TEST_F(RenameInPlace, CommonPrefixSpaceOptionAndNoPrefix) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(Older, {"a.jpg", "b.jpg", "c.jpg"});
    SharedState& s = context.state;
    w.txtCommon->setText("Rome");
    s.UseCommonTextOn = true;
    s.AddSpaceAfterPrefix = true;
    show(0);
    snapshot();
    enterName("forum");
    show(0);
    s.AddSpaceAfterPrefix = false;
    enterName("arch");
    show(0);
    w.txtNewName->setText("villa");
    // The click does the naming itself, with no Enter after it. The flag must be off again
    // afterwards, or the next photo would lose its prefix too.
    w.cmdBypassPrefix_Click();
    EXPECT_FALSE(s.BypassPrefix);

    EXPECT_EQ(changes(), sorted(Names{"removed src/a.jpg", "removed src/b.jpg", "removed src/c.jpg",
                                      "added src/Rome forum.jpg", "added src/Romearch.jpg",
                                      "added src/villa.jpg"}));
    EXPECT_EQ(completed(), (Names{"Rome forum", "Romearch", "villa"}));
    EXPECT_EQ(listed(), Names());
}

// Keeping a copy adds the new file and leaves a.jpg with the same bytes. The entry still leaves
// the list, because the photo counts as named.
TEST_F(RenameInPlace, KeepACopyLeavesTheOriginalButTheEntryLeaves) {
    makePhotos({"a.jpg", "b.jpg"});
    const QByteArray a = hashFile(src("a.jpg"));
    open(Newer, {"a.jpg", "b.jpg"});
    context.state.KeepOriginalOn = true;
    show(0);
    snapshot();
    enterName("Copy of a");
    EXPECT_EQ(changes(), sorted(Names{"added src/Copy of a.jpg"}));
    EXPECT_EQ(hashFile(src("Copy of a.jpg")), a);
    EXPECT_EQ(hashFile(src("a.jpg")), a);
    EXPECT_EQ(listed(), (Names{"b.jpg"}));
}

TEST_F(RenameInPlace, BlankNameRenamesNothing) {
    makePhotos({"a.jpg"});
    open(Newer, {"a.jpg"});
    show(0);
    snapshot();
    // Both an empty box and one that is empty once its trailing blanks are cut must stop before a
    // target path is set, without a message.
    for (const QString& blank : {QString(), QString("   ")}) {
        enterName(blank);
        EXPECT_EQ(changes(), Names());
        EXPECT_EQ(listed(), (Names{"a.jpg"}));
    }
    EXPECT_EQ(context.state.TargetPhotoPath, QString());
    EXPECT_EQ(messages.count(), 0);
}

// Leading and inner blanks are part of the name and reach the file name unchanged. The cut is also
// written back to the box, so the box and the file agree.
TEST_F(RenameInPlace, OnlyTrailingBlanksAreCut) {
    makePhotos({"a.jpg"});
    open(Newer, {"a.jpg"});
    show(0);
    snapshot();
    window->txtNewName->setText("  two  words  ");
    window->RenameCurrentPhoto();
    EXPECT_EQ(window->txtNewName->text(), "  two  words");
    EXPECT_EQ(changes(), sorted(Names{"removed src/a.jpg", "added src/  two  words.jpg"}));
}

// The program's listing follows each done name without reading the folder again, with no
// start-up window in the way.
TEST_F(RenameInPlace, SourceListingFollowsRenameCopyAndMove) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    const QString album = assignAlbum(0, "Rome");
    SourceListing& listing = context.listing;
    listing.setExtension("jpg");
    ASSERT_TRUE(listing.setFolderPath(root.filePath("src")));
    open(Newer, {"a.jpg", "b.jpg", "c.jpg"});
    SharedState& s = context.state;
    // Clears the calls made while the listing and the window were loaded, so that the zero List
    // count at the end covers just the three namings. filesIn() reads through doubles.disk and
    // does not add to that count.
    doubles.files.clearCalls();

    show(0);
    enterName("x"); // in place
    show(0);
    s.KeepOriginalOn = true;
    enterName("y"); // copy in place
    s.KeepOriginalOn = false;
    s.SelectedAlbum = 0;
    show(0);
    enterName("z"); // moved away
    // a.jpg became x.jpg, b.jpg was copied to y.jpg and stays, and c.jpg left for the album as
    // z.jpg. The listing must therefore drop, add or keep a name depending on what was done.
    EXPECT_EQ(listingNames(listing), (Names{"b.jpg", "x.jpg", "y.jpg"}));
    EXPECT_EQ(filesIn("src"), (Names{"b.jpg", "x.jpg", "y.jpg"}));
    EXPECT_EQ(filesIn("Rome"), (Names{"z.jpg"}));
    EXPECT_EQ(doubles.files.count(FsOp::List), 0);
    EXPECT_EQ(album, root.folderPath() + "Rome/");
}

} // namespace
} // namespace ld::test
