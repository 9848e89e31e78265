// A name that is taken is never given: the clash message and the similar names, a clash by
// letter case, a hidden name refused before it, a bulk run that only counts it, and a target
// that another program creates between the test and the rename.

#include "rename_fixture.h"

#include "mainwindow/RenameLogic.h"

#include "platform/ui/ImageBox.h"

#include <QCryptographicHash>
#include <QFile>

namespace ld::test {
namespace {

const QString Clash = QStringLiteral(
    "A File With This Name Already Exists.  Other files with similar names are listed above. "
    "Choose a file different from those above.");

using RenameClash = RenameFixture;

Names similarNames(const MainWindow& w) {
    QStringList names;
    for (int i = 0; i < w.FileDupes->listCount(); ++i)
        names << w.FileDupes->list(i);
    names.sort(Qt::CaseInsensitive);
    return namesOf(names);
}

TEST_F(RenameClash, TakenNameListsSimilarNamesAndChangesNothing) {
    makePhotos({"a.jpg", "beach.jpg", "Beach 2.JPG", "beachcomber.gif", "other.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "beach.jpg", "Beach 2.JPG", "other.jpg"});
    show(0);
    snapshot();

    messages.expectOk(Clash);
    enterName("bEACH");

    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(w.fraDupes->visible());
    EXPECT_FALSE(w.imgMain->visible());
    EXPECT_EQ(similarNames(w), (Names{"Beach 2.JPG", "beach.jpg"}));
    // Enter kept the typed name for correction and cleared the flag instead of refreshing.
    EXPECT_EQ(w.txtNewName->text(), "bEACH");
    EXPECT_FALSE(context.state.DuplicateRefused);
    EXPECT_EQ(listed(), (Names{"a.jpg", "beach.jpg", "Beach 2.JPG", "other.jpg"}));

    // The next Enter tries again with what the box then holds.
    enterName("sunset");
    EXPECT_EQ(changes(), sorted(Names{"removed src/a.jpg", "added src/sunset.jpg"}));
    EXPECT_FALSE(w.fraDupes->visible());
}

// A dot-file of the name, in any letter case, would take it; a typed name that starts with "."
// is refused before the clash test, so the hidden file is never touched.
TEST_F(RenameClash, AHiddenNameIsRefusedBeforeAnyClash) {
    makePhotos({"a.jpg", ".Secret.JPG"});
    open(Older, {"a.jpg"});
    show(0);
    snapshot();
    messages.expectOk(refusedNameMessage("name", ".secret", NameProblem::Hidden));
    enterName(".secret");
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(listed(), (Names{"a.jpg"}));
    EXPECT_EQ(completed(), Names());
    EXPECT_FALSE(window->fraDupes->visible());
    // The older layout's plain picture stays in view.
    EXPECT_TRUE(window->imgMain->visible());
}

// The message says the names are listed above: the entry that takes the name is among them
// whatever it is.
TEST_F(RenameClash, TheEntryThatTakesTheNameIsListedWhateverItIs) {
    makePhotos({"a.jpg", "forum 2.jpg"});
    root.makeFolder("src/FORUM.jpg");
    ASSERT_TRUE(QFile::link(root.filePath("nowhere.jpg"), root.filePath("src/Bridge.JPG")));
    ASSERT_TRUE(QFile::link(root.filePath("src"), root.filePath("src/tower.jpg")));
    MainWindow& w = open(Newer, {"a.jpg", "forum 2.jpg"});
    struct Case {
        const char* typed;
        Names listed;
    };
    const std::vector<Case> cases = {
        {"forum", {"forum 2.jpg", "FORUM.jpg"}}, // a folder
        {"bridge", {"Bridge.JPG"}},              // a link to nothing
        {"Tower", {"tower.jpg"}},                // a link to a folder
    };
    snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        show(0);
        messages.expectOk(Clash);
        enterName(c.typed);
        EXPECT_TRUE(w.fraDupes->visible());
        EXPECT_EQ(similarNames(w), c.listed);
        EXPECT_EQ(changes(), Names());
        EXPECT_EQ(listed(), (Names{"a.jpg", "forum 2.jpg"}));
    }
}

// The similar names are those of the folder where the name is taken.
TEST_F(RenameClash, ClashInAnAlbumListsTheAlbumsNames) {
    makePhotos({"a.jpg", "tower view.jpg"});
    assignAlbum(2, "Pisa");
    root.makePhoto("Pisa/Tower.JPG", 40, 30, 7);
    root.makePhoto("Pisa/tower 2.jpg", 40, 30, 8);
    MainWindow& w = open(Newer, {"a.jpg", "tower view.jpg"});
    context.state.SelectedAlbum = 2;
    show(0);
    snapshot();
    messages.expectOk(Clash);
    enterName("tower");
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(similarNames(w), (Names{"tower 2.jpg", "Tower.JPG"}));
    EXPECT_EQ(listed(), (Names{"a.jpg", "tower view.jpg"}));
}

TEST_F(RenameClash, BulkRunCountsTheClashWithoutAMessage) {
    makePhotos({"a.jpg"});
    assignAlbum(0, "Rome");
    root.makePhoto("Rome/A.JPG", 40, 30, 5);
    open(Newer, {"a.jpg"});
    SharedState& s = context.state;
    s.SelectedAlbum = 0;
    s.BatchRunning = true;
    s.DuplicateCount = 0;
    show(0);
    snapshot();
    enterName("a");
    EXPECT_EQ(s.DuplicateCount, 1);
    EXPECT_FALSE(window->fraDupes->visible());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(listed(), (Names{"a.jpg"}));
}

// Another program creates the target after the clash test: at the file system's own check
// (FaultyFileSystem runs the action just before the rename is passed on) and at the very
// naming step (the real file system's seam). Either way nothing is replaced and the user is
// told the name is taken.
TEST_F(RenameClash, TargetCreatedBetweenTestAndRenameIsNeverReplaced) {
    DiskFaultFileSystem naming;
    for (const bool atNaming : {false, true}) {
        SCOPED_TRACE(atNaming ? "at the naming step" : "before the file system's check");
        TempFolder folder;
        const QString photo = folder.makePhoto("src/a.jpg", 40, 30, 1);
        const QString target = folder.filePath("src/Tower.jpg");
        const QByteArray intruder = photoBytes("jpg", 20, 20, 99);
        auto createTarget = [&] {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::NewOnly));
            f.write(intruder);
        };
        if (atNaming) {
            naming.onNaming([&](const QString&) {
                createTarget();
                naming.onNaming({});
            });
            context.services.files = &naming;
        } else {
            doubles.files.beforeNext(FsOp::Rename, [&](const FsCall&) { createTarget(); });
            context.services.files = &doubles.files;
        }
        window.reset();
        SharedState& s = context.state;
        s.SourceFolder = folder.folderPath() + "src/";
        s.FileTypeExt = "jpg";
        MainWindow& w = load(Newer);
        s.SuppressEvents = true;
        w.List1->setSelected(w.addPhoto("a.jpg"), true);
        s.SuppressEvents = false;
        show(0);
        const QByteArray original = hashFile(photo);

        messages.expectOk(Clash);
        enterName("Tower");

        EXPECT_EQ(hashFile(photo), original);
        EXPECT_EQ(hashFile(target),
                  QCryptographicHash::hash(intruder, QCryptographicHash::Sha256).toHex());
        EXPECT_EQ(listed(), (Names{"a.jpg"}));
        EXPECT_TRUE(w.fraDupes->visible());
        EXPECT_EQ(messages.pending(), 0);
    }
    context.services.files = &doubles.files;
}

TEST_F(RenameClash, TargetCreatedMeanwhileInABulkRunOrNumberingRun) {
    makePhotos({"a.jpg", "b.jpg"});
    open(Newer, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    auto createTarget = [this](const QString& name) {
        return [this, name](const FsCall&) { root.makePhoto("src/" + name, 20, 20, 42); };
    };

    s.BatchRunning = true;
    show(0);
    doubles.files.beforeNext(FsOp::Rename, createTarget("x.jpg"));
    snapshot();
    enterName("x");
    EXPECT_EQ(s.DuplicateCount, 1);
    EXPECT_EQ(changes(), sorted(Names{"added src/x.jpg"})); // the other program's file only
    EXPECT_EQ(listed(), (Names{"a.jpg", "b.jpg"}));
    s.BatchRunning = false;

    s.AutoAssignOn = true;
    s.AutoAssignRunning = true;
    show(1);
    doubles.files.beforeNext(FsOp::Rename, createTarget("001.jpg"));
    snapshot();
    window->txtNewName->setText("001");
    window->RenameCurrentPhoto();
    EXPECT_FALSE(s.NameAccepted); // the run tries the next number
    EXPECT_EQ(changes(), sorted(Names{"added src/001.jpg"}));
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
} // namespace ld::test
