// The folder-rename dialog, opened by the main window's "ReName Source" on real folders: the
// captions and paths it shows, the automatic case, the rename on disk and everything that
// follows the folder, and the refusals that leave every file where it was.

#include "folders/RenameFolder.h"

#include "startup_fixture.h"

#include "common/TypedName.h"
#include "platform/fs/Paths.h"
#include "tests/support/FileModes.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <optional>

namespace ld::test {
namespace {

const QString CurrentPath = QStringLiteral("CURRENT PATH:  ");
const QString NewPath = QStringLiteral("NEW PATH:  ");
const QString EmptyName =
    QStringLiteral("The folder needs a name: the box is empty or holds blanks only. The folder "
                   "keeps its name; please type another name.");

TEST(FollowRenamedFolder, OnlyPathsInsideTheFolderFollowIt) {
    struct Case {
        const char* path;
        const char* followed;
    };
    const Case cases[] = {
        {"/p/trip/", "/p/Rome/"},
        {"/p/trip/a.jpg", "/p/Rome/a.jpg"},
        {"/p/trip/best/", "/p/Rome/best/"},
        {"/p/trip2/a.jpg", "/p/trip2/a.jpg"},
        {"/p/Trip/a.jpg", "/p/Trip/a.jpg"},
        {"/p/", "/p/"},
        {"/q/p/trip/a.jpg", "/q/p/trip/a.jpg"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(followRenamedFolder(c.path, "/p/trip/", "/p/Rome/"), c.followed) << c.path;
}

class RenameFolderTest : public StartupFixture {
protected:
    // A source folder "holiday" with two photos beside a sibling folder "other", used as the
    // program's source folder in the given layout.
    void useSource(const QString& layout = QStringLiteral("2")) {
        parent = photos.makeFolder("photos");
        source = photos.makeFolder("photos/holiday");
        photos.makePhoto("photos/holiday/a.jpg", 64, 48, 1);
        photos.makePhoto("photos/holiday/b.jpg", 64, 48, 2);
        photos.makePhoto("photos/other/c.jpg", 64, 48, 3);
        putRegistryValue("MainProcessChoice", layout);
        startIn(source);
        open().cmdUseFolder->click();
        forms.settle();
        ASSERT_NE(mainWindow(), nullptr);
        photosChangedByTheTest(); // each test checks the tree itself
        before = photos.hashes();
    }

    // Opens the dialog through "ReName Source" and runs action inside it; the dialog is left
    // open or closed as the action leaves it (a test that leaves it open closes it).
    void withDialog(const std::function<void(RenameFolder&)>& action) {
        ModalScript modal(forms);
        modal.then(RenameFolder::FormName, [&](ui::Form& f) {
            auto& dialog = dynamic_cast<RenameFolder&>(f);
            action(dialog);
            if (dialog.isLoaded())
                dialog.cmdExit->click();
        });
        mainWindow()->cmdRenameFolder->click();
        forms.settle();
        EXPECT_EQ(modal.opened(), 1);
        EXPECT_EQ(modal.pending(), 0);
    }

    static void type(RenameFolder& d, const QString& text) {
        d.txtNewFolderName->setText(QString());
        QTest::keyClicks(d.txtNewFolderName->widget(), text);
    }
    static void enter(RenameFolder& d) {
        QTest::keyClick(d.txtNewFolderName->widget(), Qt::Key_Return);
    }

    // The tree as it was, with the source folder under its new name.
    TreeHashes renamedTree(const QString& newName) const {
        const QString from = QStringLiteral("photos/holiday");
        const QString to = QStringLiteral("photos/") + newName;
        TreeHashes expected;
        for (const auto& [path, hash] : before)
            expected[path.startsWith(from) ? to + path.mid(from.size()) : path] = hash;
        return expected;
    }
    void expectNothingChanged() const {
        EXPECT_EQ(treeChanges(before, photos.hashes()), QStringList());
        const SharedState& s = context.state;
        EXPECT_EQ(s.SourceFolder, source + "/");
        EXPECT_EQ(s.SourceFolderName, "holiday");
        EXPECT_EQ(s.SourceDirListPath, source);
        EXPECT_EQ(mainWindow()->lblFolder->caption(), "SOURCE FOLDER:  \"holiday\"");
        EXPECT_EQ(context.listing.folderPath(), source);
    }

    QString parent;
    QString source;
    TreeHashes before;
};

TEST_F(RenameFolderTest, OpensOnTheCurrentNameAndOkWaitsForTypingOrEnter) {
    useSource();
    context.state.ToolTipsOn = true;
    withDialog([&](RenameFolder& d) {
        EXPECT_EQ(d.caption(), "Rename Folder");
        EXPECT_EQ(d.txtNewFolderName->text(), "holiday");
        EXPECT_EQ(d.txtNewFolderName->selLength(), 7);
        EXPECT_EQ(d.lblPath->caption(), CurrentPath + parent + "/holiday");
        EXPECT_EQ(d.lblResultingPath->caption(), NewPath + parent + "/holiday");
        EXPECT_EQ(d.cmdOK->widget()->toolTip(),
                  "  Process Folder Name Change then Return to Main Screen  ");
        EXPECT_FALSE(d.cmdOK->enabled());
        enter(d);
        EXPECT_TRUE(d.cmdOK->enabled());
    });
    withDialog([&](RenameFolder& d) {
        EXPECT_FALSE(d.cmdOK->enabled());
        QTest::keyClicks(d.txtNewFolderName->widget(), "x");
        EXPECT_TRUE(d.cmdOK->enabled());
        d.cmdExit->click(); // "No Change && Return"
    });
    expectNothingChanged();
    EXPECT_EQ(messages.count(), 0);
    // The folder rename looks after its own return: the activation only gave the focus back.
    EXPECT_FALSE(mainWindow()->ReturningFromChild);
}

// "First Letter Caps" and "All Upper Case" of the main window, applied on Enter and on OK.
struct CaseRow {
    int caps1;
    int capsA;
    const char* name;
};

class RenameFolderCase : public RenameFolderTest, public ::testing::WithParamInterface<CaseRow> {};

TEST_P(RenameFolderCase, RenamesTheFolderInTheAutomaticCase) {
    const CaseRow& c = GetParam();
    useSource();
    SharedState& s = context.state;
    MainWindow& main = *mainWindow();
    s.SuppressEvents = true; // the boxes alone, not their handlers' focus steps
    main.chkCaps1->setValue(c.caps1);
    main.chkCapsA->setValue(c.capsA);
    s.SuppressEvents = false;
    const QString renamed = parent + "/" + c.name;
    withDialog([&](RenameFolder& d) {
        type(d, "summer trip");
        enter(d);
        EXPECT_EQ(d.txtNewFolderName->text(), c.name);
        EXPECT_EQ(d.lblResultingPath->caption(), NewPath + renamed);
        d.cmdOK->click();
        EXPECT_FALSE(d.isLoaded());
    });
    EXPECT_EQ(treeChanges(renamedTree(c.name), photos.hashes()), QStringList());
    EXPECT_EQ(s.SourceFolderName, c.name);
    EXPECT_EQ(s.SourceFolder, renamed + "/");
    EXPECT_EQ(s.SourceDirListPath, renamed);
    EXPECT_EQ(main.lblFolder->caption(), QStringLiteral("SOURCE FOLDER:  \"%1\"").arg(c.name));
    EXPECT_EQ(context.listing.folderPath(), renamed);
    EXPECT_EQ(context.listing.count(), 2);
    EXPECT_EQ(context.services.files->currentFolder(), renamed);
    EXPECT_EQ(photoList(), QStringList({"a", "b"}));

    // The start-up window's lists show the folder under its new name at the next visit.
    ModalScript modal(forms);
    modal.then(StartupWindow::FormName, [&](ui::Form&) {
        EXPECT_EQ(startup->Folders->path(), renamed);
        EXPECT_EQ(listedFiles(), QStringList({"a.jpg", "b.jpg"}));
        startup->cmdUseFolder->click();
    });
    main.cmdSelectFolder->click();
    forms.settle();
    EXPECT_EQ(s.SourceFolder, renamed + "/");
    EXPECT_EQ(photoList(), QStringList({"a", "b"}));
    EXPECT_EQ(messages.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenameFolderCase,
                         ::testing::Values(CaseRow{1, 0, "Summer Trip"},
                                           CaseRow{0, 1, "SUMMER TRIP"},
                                           CaseRow{1, 1, "SUMMER TRIP"},
                                           CaseRow{0, 0, "summer trip"}));

// Names the rename must refuse: the dialog stays open with the typed name, nothing on disk
// changes, and the caption and source folder keep the old name.
TEST_F(RenameFolderTest, RefusedNamesAndTakenNamesChangeNothing) {
    struct Case {
        const char* typed;
        const char* sibling; // made before the rename ("" for none); a trailing "/" = a folder
        QString message;
    };
    const QString taken = QStringLiteral(
        "Lumo Dexel Error:  LD029: 17 - \"%1\" already exists  Folder may already exists, please "
        "assign a different name.");
    const QString refused = QStringLiteral("The folder name \"%1\" cannot be used: %2. The "
                                           "folder keeps its name; please type another name.");
    const Case cases[] = {
        {"Rome", "Rome/", taken.arg("Rome")},
        {"Rome", "Rome", taken.arg("Rome")},
        {"Rome", "ROME/", taken.arg("ROME")},
        {"other", "", taken.arg("other")},
        {"a/b", "", refused.arg("a/b", typedNameReason(NameProblem::Separator))},
        {"", "", EmptyName},
        {"..", "", refused.arg("..", typedNameReason(NameProblem::DotName))},
        {".hidden", "", refused.arg(".hidden", typedNameReason(NameProblem::Hidden))},
        {"tab\there", "", refused.arg("tab\there", typedNameReason(NameProblem::ControlChar))},
    };
    useSource();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString sibling = c.sibling;
        if (sibling.endsWith('/'))
            photos.makeFolder("photos/" + sibling);
        else if (!sibling.isEmpty())
            photos.writeFile("photos/" + sibling, "not a folder");
        before = photos.hashes();
        messages.expectOk(c.message);
        withDialog([&](RenameFolder& d) {
            d.txtNewFolderName->setText(c.typed);
            d.cmdOK->click();
            EXPECT_TRUE(d.isLoaded());
            EXPECT_EQ(d.txtNewFolderName->text(), c.typed);
            expectNothingChanged();
        });
        expectNothingChanged();
        EXPECT_EQ(messages.pending(), 0);
        const QString made = parent + "/" + Paths::withoutTrailingSeparator(sibling);
        if (sibling.endsWith('/'))
            QDir(made).removeRecursively();
        else if (!sibling.isEmpty())
            QFile::remove(made);
    }
}

// As for a photo's name, trailing blanks go before the rename, and blanks alone are no name.
TEST_F(RenameFolderTest, BlankNamesAreRefusedAndTrailingBlanksDropped) {
    useSource();
    SharedState& s = context.state;
    for (const char* blanks : {" ", "   "}) {
        SCOPED_TRACE(std::string("\"") + blanks + "\"");
        messages.expectOk(EmptyName);
        withDialog([&](RenameFolder& d) {
            type(d, blanks);
            d.cmdOK->click();
            EXPECT_TRUE(d.isLoaded());
            EXPECT_EQ(d.txtNewFolderName->text(), "");
            EXPECT_EQ(d.lblResultingPath->caption(), NewPath + parent + "/");
            expectNothingChanged();
        });
        EXPECT_EQ(messages.pending(), 0);
        expectNothingChanged();
        EXPECT_EQ(doubles.files.count(FsOp::Rename), 0);
    }

    withDialog([&](RenameFolder& d) {
        type(d, "Rome   ");
        d.cmdOK->click();
        EXPECT_FALSE(d.isLoaded());
        EXPECT_EQ(d.txtNewFolderName->text(), "Rome");
    });
    EXPECT_EQ(treeChanges(renamedTree("Rome"), photos.hashes()), QStringList());
    EXPECT_FALSE(QFileInfo::exists(parent + "/Rome   "));
    EXPECT_EQ(s.SourceFolderName, "Rome");
    EXPECT_EQ(s.SourceFolder, parent + "/Rome/");
    EXPECT_EQ(mainWindow()->lblFolder->caption(), "SOURCE FOLDER:  \"Rome\"");
    EXPECT_EQ(messages.count(), 2);
}

// "Exactly 16 attributes": the folder and its parent must be writable by the program.
TEST_F(RenameFolderTest, AFolderOrParentThatCannotBeWrittenIsRefusedAndTheDialogCloses) {
    useSource();
    // Refused by the system (through the double), or nobody may write it (real permission
    // bits, which hold for root too).
    for (const bool byMode : {false, true}) {
        for (const QString& readOnly : {parent, source}) {
            SCOPED_TRACE(readOnly.toStdString() + (byMode ? " 555" : " refused"));
            std::optional<ModeFor> mode;
            if (byMode)
                mode.emplace(readOnly, 0555);
            else
                doubles.files.setReadOnly(readOnly);
            messages.expectOk("Cannot rename folder as requested. Probably because the destination "
                              "is a device that cannot be written to, such as a CD Drive. ");
            withDialog([&](RenameFolder& d) {
                type(d, "Rome");
                d.cmdOK->click();
                EXPECT_FALSE(d.isLoaded());
            });
            mode.reset();
            doubles.files.setReadOnly(readOnly, false);
            expectNothingChanged();
            EXPECT_EQ(doubles.files.count(FsOp::Rename), 0);
        }
    }
}

TEST_F(RenameFolderTest, AFolderThatVanishedIsSaidAndTheDialogStaysUsable) {
    useSource();
    const QString elsewhere = photos.path() + "/elsewhere";
    messages.expectOk(QStringLiteral("The folder \"%1\" is no longer there: another program may "
                                     "have moved, renamed or deleted it. Nothing has been "
                                     "renamed.")
                          .arg(source));
    withDialog([&](RenameFolder& d) {
        ASSERT_TRUE(QDir().rename(source, elsewhere)); // another program moves it away
        type(d, "Rome");
        d.cmdOK->click();
        EXPECT_TRUE(d.isLoaded());
        EXPECT_TRUE(d.cmdExit->enabled());
        EXPECT_EQ(mainWindow()->lblFolder->caption(), "SOURCE FOLDER:  \"holiday\"");
        ASSERT_TRUE(QDir().rename(elsewhere, source));
    });
    expectNothingChanged();
}

// After the rename nothing points into the old path: the photo shown and an album inside the
// folder follow it, so the next Enter renames the right photo and Exit saves albums that exist.
TEST_F(RenameFolderTest, ThePhotoShownAndAnAlbumInsideTheFolderFollowIt) {
    photos.makeFolder("photos/holiday/best");
    useSource();
    SharedState& s = context.state;
    MainWindow& main = *mainWindow();
    s.AlbumFolders[2] = source + "/best/";
    s.AlbumNames[2] = "best";
    s.AlbumFolders[4] = parent + "/other/";
    s.AlbumNames[4] = "other";
    EXPECT_EQ(s.CurrentPhotoPath, source + "/a.jpg");

    withDialog([&](RenameFolder& d) {
        type(d, "Rome");
        d.cmdOK->click();
    });
    const QString rome = parent + "/Rome";
    EXPECT_EQ(treeChanges(renamedTree("Rome"), photos.hashes()), QStringList());
    EXPECT_EQ(s.CurrentPhotoPath, rome + "/a.jpg");
    EXPECT_EQ(s.RenameSourcePath, rome + "/a.jpg");
    EXPECT_EQ(s.AlbumFolders[2], rome + "/best/");
    EXPECT_EQ(s.AlbumNames[2], "best");
    EXPECT_EQ(main.imgAlbum[2]->toolTipText(), rome + "/best/");
    EXPECT_EQ(s.AlbumFolders[4], parent + "/other/");
    EXPECT_EQ(main.photoPath(1), rome + "/b.jpg");

    const QByteArray photoA = hashFile(rome + "/a.jpg");
    main.txtNewName->setText("first");
    QTest::keyClick(main.txtNewName->widget(), Qt::Key_Return);
    EXPECT_EQ(hashFile(rome + "/first.jpg"), photoA);
    EXPECT_FALSE(QFile::exists(rome + "/a.jpg"));
    EXPECT_EQ(photoList(), QStringList({"b"}));

    main.chkSaveNames->setValue(1);
    main.cmdExit->click();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stored("AlbumName2Value"), rome + "/best/");
    EXPECT_TRUE(QDir(stored("AlbumName2Value")).exists());
    EXPECT_EQ(messages.count(), 0);
}

// An album slot that is the source folder refuses before the dialog: the same path, or a path
// that differs only in case and leads to the same folder (here through a link, as on a card
// whose names ignore case).
TEST_F(RenameFolderTest, ASourceFolderThatIsAnAlbumIsNotRenamed) {
    useSource(QStringLiteral("1"));
    ASSERT_TRUE(QFile::link(source, parent + "/HOLIDAY"));
    before = photos.hashes();
    SharedState& s = context.state;
    for (const QString& album : {s.SourceFolder, parent + "/HOLIDAY/"}) {
        SCOPED_TRACE(album.toStdString());
        s.AlbumFolders[4] = album;
        s.AlbumNames[4] = "HOLIDAY";
        messages.expectOk("The Folder cannot be renamed because it is currently assigned to a "
                          "Destination Album");
        ModalScript modal(forms); // no dialog may open
        mainWindow()->cmdRenameFolder->click();
        forms.settle();
        EXPECT_EQ(modal.opened(), 0);
        EXPECT_FALSE(mainWindow()->ReturningFromChild);
        expectNothingChanged();
        EXPECT_EQ(messages.pending(), 0);
    }
}

// On a disk whose names count case, /photos/Holiday/ is another folder than /photos/holiday/:
// an album there does not stop the source folder's rename, and stays where it is.
TEST_F(RenameFolderTest, AnAlbumWhosePathDiffersOnlyInCaseIsAnotherFolder) {
    photos.makePhoto("photos/Holiday/d.jpg", 64, 48, 4);
    useSource(QStringLiteral("1"));
    SharedState& s = context.state;
    const QString album = parent + "/Holiday/";
    s.AlbumFolders[4] = album;
    s.AlbumNames[4] = "Holiday";
    withDialog([&](RenameFolder& d) {
        type(d, "Rome");
        d.cmdOK->click();
        EXPECT_FALSE(d.isLoaded());
    });
    EXPECT_EQ(treeChanges(renamedTree("Rome"), photos.hashes()), QStringList());
    EXPECT_EQ(s.SourceFolder, parent + "/Rome/");
    EXPECT_EQ(s.AlbumFolders[4], album);
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
} // namespace ld::test
