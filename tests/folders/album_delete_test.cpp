// "Delete Album" on real folders: the two questions, the slot it frees, and the folders it must
// never delete (the source folder, a folder that holds it, a folder reached through a link, a
// folder that cannot go whole, a file). Every file below the temporary folder is hashed before
// and after.
#include "album_fixture.h"

#include "tests/support/InodeFlag.h"

#include <QFile>

#include <functional>

namespace ld::test {
namespace {

using AlbumDelete = AlbumFixture;

// Builds the first question from the same helpers the window's texts come from. The "/" is added
// because the name box shows a folder with one at its end, and deleteName gives the last folder
// name in capitals: "<root>/Trip" is asked about as "TRIP", followed by the full path.
QString deleteQuestionFor(const QString& folder) {
    const QString path = folder + "/";
    return albums::deleteQuestion(albums::deleteName(path), path);
}

// Two slots are taken so that freeing slot 2 leaves slot 4 as the one slot with a name, and the
// highlight has somewhere to go.
TEST_F(AlbumDelete, AnEmptyAlbumGoesAfterOneQuestionAndFreesItsSlot) {
    const QString trip = root.makeFolder("Trip");
    const QString beach = root.makeFolder("Beach");
    root.makePhoto("src/a.jpg");
    assign(2, trip);
    assign(4, beach);
    context.state.PreselectedAlbum = 2;
    // Any value but 0 will do here: the test later expects 0, which shows that the deletion resets
    // it.
    context.state.LastAlbumClicked = 3;
    AlbumWindow& w = open();
    // Choosing the folder in the list also puts its path into the name box, and the delete command
    // works on the text of that box.
    ASSERT_TRUE(w.Folders->setPath(trip));
    // Taken once the tree is complete and before the click, since changes() compares the folders
    // with the last snapshot.
    snapshot();

    // The answers are queued before the click because the boxes come up while the click is being
    // handled.
    messages.answerYes(deleteQuestionFor(trip));
    messages.expectOk(albums::AlbumDeleted);
    w.cmdDeleteAlbum->click();

    // The whole list of changes is compared, so the entry for Trip must be the only one: Beach and
    // src/a.jpg are still there, unchanged.
    EXPECT_EQ(changes(), QStringList({"removed Trip/"}));
    EXPECT_TRUE(context.state.AlbumFolders[2].isEmpty());
    EXPECT_TRUE(context.state.AlbumNames[2].isEmpty());
    EXPECT_EQ(slotCaption(2), albums::Available);
    EXPECT_EQ(context.state.LastAlbumClicked, 0);
    EXPECT_EQ(highlightedSlot(), 4); // the first slot that still has a name
    EXPECT_EQ(context.state.SelectedAlbum, 4);
    // The folder list is left on the parent of the deleted folder, and the name box follows it
    // with a "/" at the end.
    EXPECT_EQ(w.Folders->path(), root.path());
    EXPECT_EQ(w.txtAlbumName->text(), root.path() + "/");
}

// A folder with content needs a second yes before anything goes. Its files go whatever their kind:
// notes.txt is no photo and is removed with the two pictures. The same folder sits in slots 0 and
// 1 to show what happens to a second slot that names it.
TEST_F(AlbumDelete, AnAlbumWithPhotosGoesAfterTheSecondQuestion) {
    const QString trip = root.makeFolder("Trip");
    root.makePhoto("Trip/a.jpg", 48, 36, 1);
    root.makePhoto("Trip/b.JPG", 48, 36, 2);
    root.writeFile("Trip/notes.txt", "x");
    root.makePhoto("src/keep.jpg", 48, 36, 3);
    assign(0, trip);
    assign(1, trip);
    AlbumWindow& w = open();
    ASSERT_TRUE(w.Folders->setPath(trip));
    snapshot();

    messages.answerYes(deleteQuestionFor(trip));
    messages.answerYes(albums::dataInAlbumQuestion(trip + "/"));
    messages.expectOk(albums::AlbumDeleted);
    w.cmdDeleteAlbum->click();

    QStringList expected = {"removed Trip/", "removed Trip/a.jpg", "removed Trip/b.JPG",
                            "removed Trip/notes.txt"};
    // Both lists are sorted before they are compared, so the test does not depend on the order in
    // which the changes are reported.
    QStringList got = changes();
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected);
    // Only the first slot holding the folder is freed; the activation drops the other.
    EXPECT_TRUE(context.state.AlbumFolders[0].isEmpty());
    // Slot 1 still holds the path of a folder that is gone. As slot 0 is now empty, slot 1 is the
    // first one with a name and takes the highlight.
    EXPECT_EQ(context.state.AlbumFolders[1], trip + "/");
    EXPECT_EQ(highlightedSlot(), 1);
}

// A subfolder or a hidden file inside the album stops the deletion as a whole. The two photos
// beside the blocker must survive, although both questions were answered with yes.
TEST_F(AlbumDelete, AFolderThatCannotGoWholeLosesNothing) {
    struct Case {
        const char* name;
        const char* blocker;
        // Tells whether the blocker is made as a folder or as a photo file.
        bool folder;
    };
    const Case cases[] = {
        {"WithSub", "WithSub/inner", true},
        {"WithHidden", "WithHidden/.secret.jpg", false},
    };
    for (const Case& c : cases) {
        const QString folder = root.makeFolder(c.name);
        root.makePhoto(QString(c.name) + "/a.jpg", 48, 36, 1);
        root.makePhoto(QString(c.name) + "/b.jpg", 48, 36, 2);
        if (c.folder)
            root.makeFolder(c.blocker);
        else
            root.makePhoto(c.blocker);
        // Slot 0 is filled anew in each round, because the state is shared by the rounds and the
        // window reads it when it opens.
        assign(0, folder);
        AlbumWindow& w = open();
        ASSERT_TRUE(w.Folders->setPath(folder));
        snapshot();

        messages.answerYes(deleteQuestionFor(folder));
        messages.answerYes(albums::dataInAlbumQuestion(folder + "/"));
        // The refusal follows the two questions, so all three boxes are queued in this order.
        messages.expectOk(albums::DeleteDifficulty);
        w.cmdDeleteAlbum->click();

        EXPECT_TRUE(changes().isEmpty()) << c.name << ": " << changes().join('\n').toStdString();
        // A deletion that was refused must not free the slot either.
        EXPECT_EQ(context.state.AlbumFolders[0], folder + "/") << c.name;
        EXPECT_EQ(w.Folders->path(), root.path()) << c.name; // the lists stay on the parent
        // open() builds the next window before it lets go of the old one, so the old one is
        // unloaded first.
        album->unload();
    }
}

// Every cause that shows beforehand is checked before the first file goes: one file that
// cannot be removed keeps the whole album.
TEST_F(AlbumDelete, AHalfRemovableAlbumLosesNothing) {
    // Each row brings its own fault as a function, because the faults are set up by different
    // calls and must be applied inside the loop, after the previous ones are cleared.
    struct Case {
        const char* what;
        std::function<void(const QString& album)> fault;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a file marked immutable",
         [this](const QString& album) {
             // The fault sits on the check and not on the removal, so the refusal can only come
             // from checking first. b.jpg is the middle one of three: if each file were checked
             // just before its own removal, a.jpg would already be gone.
             doubles.files.failPath(FsOp::CheckRemovable, album + "/b.jpg", FsError::ReadOnly,
                                    "\"b.jpg\" is marked unchangeable (immutable)");
         },
         "\"b.jpg\" is marked unchangeable (immutable)"},
        {"a folder that cannot be written to",
         [this](const QString& album) { doubles.files.setReadOnly(album); },
         "the folder \"Trip\" cannot be written to"},
        {"the folder itself cannot go",
         [this](const QString& album) {
             // The fault is set on the path of the album while its text names the parent folder
             // "Albums". The message has to pass that text on as it is.
             doubles.files.failPath(FsOp::CheckRemovable, album, FsError::ReadOnly,
                                    "the folder \"Albums\" is marked append-only");
         },
         "the folder \"Albums\" is marked append-only"},
    };
    // The album lies one level deeper than in the other tests so that its parent has a name that
    // can appear in the third reason.
    const QString trip = root.makeFolder("Albums/Trip");
    root.makePhoto("Albums/Trip/a.jpg", 48, 36, 1);
    root.makePhoto("Albums/Trip/b.jpg", 48, 36, 2);
    root.makePhoto("Albums/Trip/c.jpg", 48, 36, 3);
    assign(0, trip);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults stay in the double until they are cleared. Without this the fault on b.jpg would
        // still be there in the second round and could give the wrong reason.
        doubles.files.clearFaults();
        c.fault(trip);
        AlbumWindow& w = open();
        ASSERT_TRUE(w.Folders->setPath(trip));
        snapshot();
        // Clears the recorded calls just before the deletion, so that the count below covers this
        // click alone.
        doubles.files.clearCalls();
        messages.answerYes(deleteQuestionFor(trip));
        messages.answerYes(albums::dataInAlbumQuestion(trip + "/"));
        messages.expectOk(albums::notRemovableRefusal(trip + "/", c.reason));
        w.cmdDeleteAlbum->click();
        EXPECT_TRUE(changes().isEmpty()) << changes().join('\n').toStdString();
        // Unchanged folders would not reveal a removal that was tried and failed. The count shows
        // that none was even tried.
        EXPECT_EQ(doubles.files.count(FsOp::RemoveFile), 0);
        EXPECT_EQ(context.state.AlbumFolders[0], trip + "/");
        album->unload();
    }
}

// The same with a real immutable file, where the filesystem lets a test mark one.
TEST_F(AlbumDelete, AnAlbumHoldingAnImmutableFileLosesNothing) {
    const QString trip = root.makeFolder("Trip");
    root.makePhoto("Trip/a.jpg", 48, 36, 1);
    const QString locked = root.makePhoto("Trip/b.jpg", 48, 36, 2);
    root.makePhoto("Trip/c.jpg", 48, 36, 3);
    // The flag is set only after all three photos are written, and the snapshot follows it, so
    // marking the file does not count as a change.
    InodeFlag flag(locked, InodeFlag::Immutable);
    const InodeFlag::Outcome marked = flag.set();
    // Only a filesystem without such a flag skips the test. Any other outcome than Set fails it at
    // the ASSERT below, with the error text.
    if (marked == InodeFlag::Unsupported)
        GTEST_SKIP() << "the filesystem keeps no immutable flag: " << flag.error().toStdString();
    ASSERT_EQ(marked, InodeFlag::Set) << flag.error().toStdString();
    AlbumWindow& w = open();
    ASSERT_TRUE(w.Folders->setPath(trip));
    snapshot();
    messages.answerYes(deleteQuestionFor(trip));
    messages.answerYes(albums::dataInAlbumQuestion(trip + "/"));
    // The reason is the same text that the test with the doubles hands in for b.jpg, so here it is
    // held against what the real check reports.
    messages.expectOk(
        albums::notRemovableRefusal(trip + "/", "\"b.jpg\" is marked unchangeable (immutable)"));
    w.cmdDeleteAlbum->click();
    EXPECT_TRUE(changes().isEmpty()) << changes().join('\n').toStdString();
}

// A removal that fails all the same (another program, a cause no check sees): the deletion
// stops at once and says which files went and which are left.
TEST_F(AlbumDelete, ARemovalThatFailsAllTheSameStopsAndSaysWhatWentAndWhatIsLeft) {
    const QString trip = root.makeFolder("Trip");
    root.makePhoto("Trip/a.jpg", 48, 36, 1);
    // The capital B shows the order of removal: a, B, c, without regard to case. Sorted by
    // character code, "B" would come before "a", the first removal would fail and no file would
    // have gone.
    root.makePhoto("Trip/B.jpg", 48, 36, 2);
    root.makePhoto("Trip/c.jpg", 48, 36, 3);
    assign(0, trip);
    // Only the removal is made to fail. The check made beforehand still passes, so the deletion
    // really starts.
    doubles.files.failPath(FsOp::RemoveFile, trip + "/B.jpg", FsError::ReadOnly,
                           "Operation not permitted");
    AlbumWindow& w = open();
    ASSERT_TRUE(w.Folders->setPath(trip));
    snapshot();
    messages.answerYes(deleteQuestionFor(trip));
    messages.answerYes(albums::dataInAlbumQuestion(trip + "/"));
    // The two lists are the files that went and the files that are left. B.jpg, whose removal
    // failed, counts among those left, together with c.jpg, which was not tried.
    const QString said = albums::partlyDeletedMessage(trip + "/", "Operation not permitted",
                                                      {"a.jpg"}, {"B.jpg", "c.jpg"});
    messages.expectOk(said);
    w.cmdDeleteAlbum->click();
    EXPECT_EQ(changes(), QStringList({"removed Trip/a.jpg"}));
    // One call for a.jpg, which goes, and one for B.jpg, which fails. A third call would mean that
    // the deletion went on after the failure.
    EXPECT_EQ(doubles.files.count(FsOp::RemoveFile), 2);
    // The expected box was built by the same helper as the window's message, so the wording and
    // the counts are also compared with fixed text.
    EXPECT_TRUE(said.contains("Deleted (1): \"a.jpg\".")) << said.toStdString();
    EXPECT_TRUE(said.contains("Still in the album (2): \"B.jpg\", \"c.jpg\"."))
        << said.toStdString();
    EXPECT_EQ(context.state.AlbumFolders[0], trip + "/"); // no slot is freed
}

// Only a folder is an album: a file named in the box is refused before any question.
TEST_F(AlbumDelete, AFileIsRefusedBeforeAnyQuestion) {
    const QString photo = root.makePhoto("Trip/a.jpg");
    AlbumWindow& w = open();
    snapshot();
    // The photo is named with and without a "/" at the end. The refusal gives the path without it
    // in both cases.
    for (const QString& typed : {photo, photo + "/"}) {
        // No Enter follows: the delete command takes the text as it stands in the box.
        type(typed);
        messages.expectOk(albums::notAFolderRefusal(photo));
        w.cmdDeleteAlbum->click();
    }
    EXPECT_TRUE(changes().isEmpty()) << changes().join('\n').toStdString();
    // Two names and two boxes in all, so no question was asked for either.
    EXPECT_EQ(messages.count(), 2);
}

// The two refusals leave the folder list in different places: after the first No it is still on
// the album, after the second it is on the parent, though nothing was deleted.
TEST_F(AlbumDelete, NoToEitherQuestionDeletesNothing) {
    const QString trip = root.makeFolder("Trip");
    root.makePhoto("Trip/a.jpg");
    AlbumWindow& w = open();
    ASSERT_TRUE(w.Folders->setPath(trip));
    snapshot();

    messages.answerNo(deleteQuestionFor(trip));
    w.cmdDeleteAlbum->click();
    EXPECT_EQ(w.Folders->path(), trip); // nothing moved

    // The name box still names Trip after the first No, so the command can be given again without
    // choosing the folder.
    messages.answerYes(deleteQuestionFor(trip));
    messages.answerNo(albums::dataInAlbumQuestion(trip + "/"));
    w.cmdDeleteAlbum->click();
    EXPECT_EQ(w.Folders->path(), root.path());
    EXPECT_TRUE(changes().isEmpty());
}

// The refusal covers the source folder under another spelling and folders at any of the two levels
// above it here: "outer" holds src2 directly, the temporary root holds it through "outer".
TEST_F(AlbumDelete, TheSourceFolderAndWhatHoldsItAreRefusedBeforeAnyQuestion) {
    root.makePhoto("src/a.jpg");
    const QString outer = root.makeFolder("outer");
    const QString inner = root.makeFolder("outer/src2");
    root.makePhoto("outer/src2/b.jpg");
    struct Case {
        QString source; // the source folder list path
        QString typed;  // the name box
        QString message;
    };
    // As text this differs from the source path, but it leads to the same folder. The refusal
    // shows the plain source path, not the spelling that was typed.
    const QString spelled = root.path() + "/src/../src/";
    const Case cases[] = {
        {source, source + "/", albums::sourceFolderRefusal(source)},
        {source, spelled, albums::sourceFolderRefusal(source)},
        {inner, outer + "/", albums::holdsSourceRefusal(outer + "/", inner + "/")},
        {inner, root.path() + "/", albums::holdsSourceRefusal(root.path() + "/", inner + "/")},
    };
    for (const Case& c : cases) {
        // The source is changed before the window opens, because the window starts on it. One path
        // is kept without the "/" and the other with it, as in the fixture.
        context.state.SourceDirListPath = c.source;
        context.state.SourceFolder = c.source + "/";
        AlbumWindow& w = open();
        snapshot();
        type(c.typed);
        messages.expectOk(c.message);
        w.cmdDeleteAlbum->click();
        // The boxes pile up over the rounds, so the last one belongs to this click.
        EXPECT_EQ(messages.boxes().back().text, c.message) << c.typed.toStdString();
        EXPECT_TRUE(changes().isEmpty()) << c.typed.toStdString();
        album->unload();
    }
}

// One link leads to an ordinary folder, the other to the source folder. Both get the refusal for
// links, so the second is not reported as the source folder.
TEST_F(AlbumDelete, AFolderReachedThroughALinkIsRefused) {
    const QString real = root.makeFolder("Real");
    root.makePhoto("Real/a.jpg");
    const QString link = root.path() + "/Link";
    ASSERT_TRUE(QFile::link(real, link));
    const QString sourceLink = root.path() + "/SrcLink";
    ASSERT_TRUE(QFile::link(source, sourceLink));
    AlbumWindow& w = open();
    snapshot();
    for (const QString& typed : {link + "/", sourceLink + "/"}) {
        type(typed);
        // The message repeats the path as typed, through the link, and not the folder it leads to.
        messages.expectOk(albums::throughLinkRefusal(typed));
        w.cmdDeleteAlbum->click();
    }
    EXPECT_TRUE(changes().isEmpty()) << changes().join('\n').toStdString();
}

TEST_F(AlbumDelete, ARelativeNameDeletesTheFolderTheUserSaw) {
    // The folder list moves to the parent before the removal: a relative name taken after that
    // move would name src/sub/sub/Trip instead.
    const QString meant = root.makeFolder("src/sub/Trip");
    root.makeFolder("src/sub/sub/Trip");
    // A photo in the folder of the same name one level down makes a wrong deletion show up in the
    // changes.
    root.makePhoto("src/sub/sub/Trip/keep.jpg");
    AlbumWindow& w = open();
    snapshot();
    // The folder list is on src, so this text means src/sub/Trip, and the question has to show
    // that full path.
    type("sub/Trip/");
    messages.answerYes(albums::deleteQuestion("TRIP", meant + "/"));
    messages.expectOk(albums::AlbumDeleted);
    w.cmdDeleteAlbum->click();
    EXPECT_EQ(changes(), QStringList({"removed src/sub/Trip/"}));
    EXPECT_EQ(w.Folders->path(), source + "/sub");
}

// The text "/" has no separator before its last character, so it gives no album name. The command
// answers with the refusal and asks nothing.
TEST_F(AlbumDelete, TheRootIsAnInvalidName) {
    AlbumWindow& w = open();
    ASSERT_TRUE(w.Folders->setPath("/"));
    messages.expectOk(albums::InvalidFolderName + "/");
    w.cmdDeleteAlbum->click();
}

} // namespace
} // namespace ld::test
