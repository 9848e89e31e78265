// Drive, folder and file lists over real folders.
#include "tests/support/TempFolder.h"
#include "ui_fixture.h"

#include <QDir>
#include <QListWidget>

namespace ld::test {
namespace {

using ui::Kind;
using ui::spec;

// Each test gets its own folder, filled in the constructor, and a form whose three lists read the
// real disk. The members are built in declared order, so the folder exists before the form, and
// the form manager comes from the base class.
class FileLists : public UiTest {
protected:
    FileLists()
        : form(forms, {spec(Kind::DriveList, "Drives").at(120, 120, 1935, 315),
                       spec(Kind::FolderList, "Folders").at(120, 600, 4000, 1890),
                       spec(Kind::FileList, "Files").at(120, 2600, 4000, 1980).pattern("*.jpg")}) {
        // The names are chosen to tell the rules apart: extensions in mixed case, a second dot, 9
        // against 10 for number order, a dot file, an empty file and a folder whose name also fits
        // *.jpg.
        folder.makePhoto("Beach.jpg");
        folder.makePhoto("IMG_10.JPG");
        folder.makePhoto("IMG_9.jpg");
        folder.makePhoto("pic.Jpg");
        folder.makePhoto("a.b.jpg");
        folder.makePhoto("other.bmp");
        folder.makePhoto(".hidden.jpg");
        folder.writeFile("empty.jpg", QByteArray());
        folder.makeFolder("sub.jpg");
        folder.makeFolder("Zoo");
        folder.makeFolder("album 2");
        folder.makeFolder("album 10");
        folder.makeFolder(".cache");
        // Taken after the last entry is made, because the destructor compares the whole tree with
        // this state.
        before = folder.hashes();
    }
    // The body runs before the members are destroyed, so the folder can still be read. A test that
    // adds a file must remove it again or this check fails.
    ~FileLists() override { EXPECT_EQ(folder.hashes(), before) << "a list never changes the disk"; }

    TempFolder folder;
    TreeHashes before;
    ProbeForm form;
};

TEST_F(FileLists, FileListMatchesWithoutCaseSkipsHiddenAndSortsAsADialog) {
    auto* files = form.ctl<ui::FileList>("Files");
    ASSERT_TRUE(files->setPath(folder.path()));
    QStringList names;
    for (int i = 0; i < files->listCount(); ++i)
        names << files->list(i);
    // Of the eight names that fit *.jpg, the dot file and the folder sub.jpg are left out, which
    // gives six. Letter case does not count in the order, and IMG_9 comes before IMG_10 because
    // digits compare as numbers.
    EXPECT_EQ(names, QStringList({"a.b.jpg", "Beach.jpg", "empty.jpg", "IMG_9.jpg", "IMG_10.JPG",
                                  "pic.Jpg"}));
    EXPECT_EQ(files->listIndex(), -1);
    EXPECT_EQ(files->fileName(), "");
    // A new pattern lists the folder again at once, without another setPath.
    files->setPattern("*.bmp");
    ASSERT_EQ(files->listCount(), 1);
    EXPECT_EQ(files->list(0), "other.bmp");
}

TEST_F(FileLists, FileListOfEveryEntryAlsoShowsHiddenFilesAndFolders) {
    auto* files = form.ctl<ui::FileList>("Files");
    files->setAllEntries(true);
    ASSERT_TRUE(files->setPath(folder.path()));
    QStringList names;
    for (int i = 0; i < files->listCount(); ++i)
        names << files->list(i);
    // The pattern still applies: other.bmp, Zoo and the albums stay out, while .hidden.jpg and the
    // folder sub.jpg come in, six plus two.
    EXPECT_EQ(names, QStringList({".hidden.jpg", "a.b.jpg", "Beach.jpg", "empty.jpg", "IMG_9.jpg",
                                  "IMG_10.JPG", "pic.Jpg", "sub.jpg"}));
    files->setAllEntries(false);
    EXPECT_EQ(files->listCount(), 6);
}

TEST_F(FileLists, FileListClickOnCodeChangeAndRefreshKeepsTheSelection) {
    auto* files = form.ctl<ui::FileList>("Files");
    ASSERT_TRUE(files->setPath(folder.path()));
    Counter clicks;
    files->Click = clicks.fn();
    // Setting the index by code raises Click just as a user's choice would.
    files->setListIndex(1);
    EXPECT_EQ(clicks.n, 1);
    EXPECT_EQ(files->fileName(), "Beach.jpg");
    folder.makePhoto("aaa.jpg");
    // The new file sorts ahead of Beach.jpg, which moves from row 1 to row 2. The selection is
    // therefore kept by name and not by row, and moving it raises no Click.
    files->refresh();
    EXPECT_EQ(files->fileName(), "Beach.jpg");
    EXPECT_EQ(files->listCount(), 7);
    EXPECT_EQ(clicks.n, 1);
    // Removed so that the folder matches its first hashes again when the fixture ends.
    QFile::remove(folder.filePath("aaa.jpg"));
    files->refresh();
    // A path that cannot be opened returns false and leaves the list on the folder it had.
    EXPECT_FALSE(files->setPath(folder.filePath("missing")));
    EXPECT_EQ(files->path(), QDir::cleanPath(folder.path()));
}

TEST_F(FileLists, FolderListShowsAncestorsAndVisibleSubfolders) {
    auto* folders = form.ctl<ui::FolderList>("Folders");
    Counter changes;
    folders->Change = changes.fn();
    ASSERT_TRUE(folders->setPath(folder.path() + "/"));
    EXPECT_EQ(changes.n, 1);
    EXPECT_EQ(folders->path(), QDir::cleanPath(folder.path()));
    EXPECT_EQ(folders->listIndex(), -1);
    // Index -1 is the open folder itself. Subfolders count up from 0 and ancestors count down from
    // -2.
    EXPECT_EQ(folders->list(-1), folders->path());
    QStringList subs;
    for (int i = 0; i < folders->listCount(); ++i)
        subs << folders->list(i).section('/', -1);
    EXPECT_EQ(subs, QStringList({"album 2", "album 10", "sub.jpg", "Zoo"}));
    // The root is the topmost ancestor.
    int top = -1;
    // An index beyond the root gives an empty string, which ends the walk.
    while (!folders->list(top - 1).isEmpty())
        --top;
    EXPECT_EQ(folders->list(top), "/");

    folders->setPath(folder.path());
    EXPECT_EQ(changes.n, 1) << "the same path is no change";
    // Entries are full paths, so one can be passed straight back to setPath; only the comparison
    // above cuts them to the last part.
    folders->setPath(folders->list(0));
    EXPECT_EQ(changes.n, 2);
    EXPECT_TRUE(folders->path().endsWith("/album 2"));
    EXPECT_FALSE(folders->setPath(folder.filePath("Beach.jpg")));
    EXPECT_TRUE(folders->path().endsWith("/album 2"));
}

TEST_F(FileLists, FolderListDoubleClickOpensTheEntry) {
    auto* folders = form.ctl<ui::FolderList>("Folders");
    form.showModeless();
    ASSERT_TRUE(folders->setPath(folder.path()));
    Counter clicks;
    Counter changes;
    folders->Click = clicks.fn();
    folders->Change = changes.fn();
    auto* w = static_cast<QListWidget*>(folders->widget());
    // The widget's rows hold the ancestors and the open folder first, but listCount counts only
    // the subfolders. The difference is the row of subfolder 0, so Zoo, subfolder 3, is three rows
    // further down.
    const int ancestors = w->count() - folders->listCount();
    QListWidgetItem* zoo = w->item(ancestors + 3);
    ASSERT_NE(zoo, nullptr);
    // A row outside the viewport could not be hit, so it is scrolled into view before its place is
    // read.
    w->scrollToItem(zoo);
    const QPoint at = w->visualItemRect(zoo).center();
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.n, 1);
    EXPECT_EQ(folders->listIndex(), 3);
    EXPECT_EQ(changes.n, 0) << "a click only highlights";
    QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(changes.n, 1);
    EXPECT_TRUE(folders->path().endsWith("/Zoo"));
}

TEST_F(FileLists, DriveListStartsWithTheRoot) {
    auto* drives = form.ctl<ui::DriveList>("Drives");
    ASSERT_GE(drives->listCount(), 1);
    EXPECT_EQ(drives->list(0), "/");
    EXPECT_TRUE(drives->setDrive(folder.path()));
    EXPECT_FALSE(drives->drive().isEmpty());
    EXPECT_TRUE(folder.path().startsWith(drives->drive()));
}

} // namespace
} // namespace ld::test
