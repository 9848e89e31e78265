// The photo editor's writes: Save As into the source folder (names refused, cleaned, cased;
// a taken name in any letter case; the photo's own name), a target that cannot be written, a
// full disk, the questions on closing, and what the main window does afterwards.

#include "editor_fixture.h"

#include "common/TypedName.h"
#include "platform/fs/RealFileSystem.h"
#include "tests/support/FileOwners.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace ld::test {
namespace {

using editor::Command;

class EditorSaveTest : public EditorFixture {};

TEST_F(EditorSaveTest, SaveAsWritesANewPhotoAndTheListIsReadAgain) {
    openOnPhotos();
    window->lblMetrics->setCaption("stale");
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Rotate)]->click();
        e.cmdSaveAs->click();
        EXPECT_TRUE(e.fraSaveAs->visible());
        EXPECT_FALSE(e.cmdAccept->enabled());
        e.txtNewName->setText("turned");
        EXPECT_TRUE(e.cmdAccept->enabled());
        e.cmdAccept->click();
        expectChanges({"added src/turned.jpg"});
        EXPECT_EQ(ImageCodecs::readSize(src("turned.jpg")), QSize(300, 400));
        EXPECT_EQ(context.state.CurrentPhotoPath, src("turned.jpg"));
        EXPECT_EQ(context.state.CurrentPhotoName, "turned");
        EXPECT_EQ(context.state.CurrentFileName, "turned.jpg");
        EXPECT_TRUE(context.state.PhotoListChanged);
        EXPECT_EQ(e.caption(), "Photo Manipulation for: turned");
        EXPECT_FALSE(e.fraSaveAs->visible());
        EXPECT_TRUE(e.txtNewName->text().isEmpty());
        EXPECT_FALSE(e.cmdAccept->enabled());
        EXPECT_FALSE(e.cmdSave->enabled());

        // Save and Undo now work on the new file; the one opened stays as it was.
        e.commandButtons[size_t(Command::FlipH)]->click();
        e.cmdSave->click();
        expectChanges({"changed src/turned.jpg"});
    });
    // "ReFresh Source" ran: the new photo is in the list and the flag is cleared.
    EXPECT_FALSE(context.state.PhotoListChanged);
    EXPECT_EQ(window->List1->listCount(), 3);
    EXPECT_NE(window->lblMetrics->caption(), "stale");
}

// A new photo from Save As takes the permission bits of the photo it was made from, never
// more than the umask lets through: a photo only its owner may read gives a copy only its
// owner may read.
TEST_F(EditorSaveTest, SaveAsTakesThePhotosOwnPermissionBits) {
    struct Case {
        const char* name;
        uint mode;
        mode_t umask;
        uint expected;
    };
    openOnPhotos();
    for (const Case& c : {Case{"private", 0600, 022, 0600}, Case{"group", 0640, 027, 0640},
                          Case{"masked", 0644, 027, 0640}, Case{"shared", 0664, 022, 0644}}) {
        SCOPED_TRACE(c.name);
        const QString photo = context.state.CurrentPhotoPath;
        ASSERT_EQ(::chmod(QFile::encodeName(photo).constData(), c.mode), 0);
        const mode_t was = ::umask(c.umask);
        edit([&](EditorWindow& e) {
            e.commandButtons[size_t(Command::FlipV)]->click();
            saveAs(e, c.name);
            EXPECT_FALSE(e.fraSaveAs->visible());
        });
        ::umask(was);
        expectChanges({QStringLiteral("added src/%1.jpg").arg(c.name)});
        EXPECT_EQ(RealFileSystem().fileStamp(src(QStringLiteral("%1.jpg").arg(c.name))).mode,
                  c.expected);
        EXPECT_EQ(RealFileSystem().fileStamp(photo).mode, c.mode) << "the photo is as it was";
    }
}

TEST_F(EditorSaveTest, AfterAPlainSaveTheMainWindowOnlyRefreshes) {
    openOnPhotos();
    window->List1->setSelected(1, false);
    window->lblMetrics->setCaption("stale");
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::FlipV)]->click();
        e.cmdSave->click();
    });
    expectChanges({"changed src/a.jpg"});
    EXPECT_NE(window->lblMetrics->caption(), "stale");
    // A list read again would have ticked b again.
    EXPECT_FALSE(window->List1->selected(1));
}

// The question names the photo; Yes writes the photo over itself and the list is read again.
TEST_F(EditorSaveTest, SaveAsOntoItsOwnNameAsksThenWrites) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::FlipV)]->click();
        messages.answerYes(EditorWindow::replaceQuestion("a"));
        saveAs(e, "a");
        expectChanges({"changed src/a.jpg"});
        EXPECT_TRUE(context.state.PhotoListChanged);
        EXPECT_EQ(context.state.CurrentPhotoPath, src("a.jpg"));
    });
    EXPECT_EQ(messages.texts(),
              QStringList{"Photo \"a\"  already exists.  Do you want to replace that photo with "
                          "this one???"});
    EXPECT_FALSE(messages.boxes()[0].defaultYes);
}

// A taken name is found in any letter case, and it is that photo that Yes replaces; the
// question names it as it is on the disk.
TEST_F(EditorSaveTest, ANameTakenInAnotherCaseIsThatPhoto) {
    openOnPhotos({"a.jpg", "Beach.jpg"});
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::FlipV)]->click();
        messages.answerNo(EditorWindow::replaceQuestion("Beach"));
        saveAs(e, "beach");
        expectChanges({});
        EXPECT_TRUE(e.fraSaveAs->visible());
        EXPECT_EQ(e.txtNewName->selLength(), 5);

        messages.answerYes(EditorWindow::replaceQuestion("Beach"));
        saveAs(e, "beach");
        expectChanges({"changed src/Beach.jpg"});
        EXPECT_EQ(context.state.CurrentPhotoName, "Beach");
    });
}

// Where both "beach.jpg" and "Beach.jpg" are there, the name typed exactly is the one asked
// about and replaced, whichever of the two it is.
TEST_F(EditorSaveTest, AnExactMatchOfTheNameComesFirst) {
    folder.makePhoto("src/beach.jpg", 40, 30, 7);
    folder.makePhoto("src/Beach.jpg", 40, 30, 8);
    openOnPhotos();
    edit([&](EditorWindow& e) {
        for (const QString typed : {"beach", "Beach"}) {
            SCOPED_TRACE(typed.toStdString());
            e.commandButtons[size_t(Command::FlipV)]->click();
            messages.answerYes(EditorWindow::replaceQuestion(typed));
            saveAs(e, typed);
            expectChanges({QStringLiteral("changed src/%1.jpg").arg(typed)});
            EXPECT_EQ(context.state.CurrentPhotoName, typed);
            EXPECT_EQ(context.state.CurrentFileName, typed + ".jpg");
        }
    });
}

// A folder, or anything else that is no photo file, under the new name is not a photo to
// replace: the message says what is there, and nothing is written or replaced.
TEST_F(EditorSaveTest, AFolderUnderTheNewNameIsNotReplaced) {
    openOnPhotos();
    folder.makeFolder("src/trip.jpg");
    folder.makeFolder("src/Other.jpg");
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(src("dangling.jpg")).constData()), 0);
    before = folder.hashes();
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::FlipV)]->click();
        messages.expectOk(EditorWindow::notAPhotoMessage(src("trip.jpg"), true));
        saveAs(e, "trip");
        messages.expectOk(EditorWindow::notAPhotoMessage(src("Other.jpg"), true));
        saveAs(e, "other");
        messages.expectOk(EditorWindow::notAPhotoMessage(src("dangling.jpg"), false));
        saveAs(e, "dangling");
        EXPECT_TRUE(e.fraSaveAs->visible());
        EXPECT_FALSE(context.state.PhotoListChanged);
    });
    EXPECT_TRUE(messages.texts()[0].startsWith("A folder named \"trip.jpg\" already exists"));
    expectChanges({});
}

TEST_F(EditorSaveTest, NamesThatCannotBeUsedSaveNothing) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::FlipV)]->click();
        // Slashes, backslashes and full stops are taken out first, and nothing is saved yet.
        messages.expectOk(EditorWindow::PathCharactersRemoved);
        saveAs(e, "../x\\y.z");
        EXPECT_EQ(e.txtNewName->text(), "xyz");
        struct Case {
            QString typed;
            NameProblem problem;
        };
        for (const Case& c : {Case{"", NameProblem::Empty}, Case{"   ", NameProblem::Empty},
                              Case{QString("a") + QChar(7), NameProblem::ControlChar}}) {
            messages.expectOk(
                EditorWindow::refusedNameMessage(c.typed, typedNameReason(c.problem)));
            saveAs(e, c.typed);
            EXPECT_TRUE(e.fraSaveAs->visible());
        }
        EXPECT_TRUE(e.cmdSave->enabled());
    });
    expectChanges({});
}

// A selection still dragged on the picture is cancelled first: the whole picture is saved.
TEST_F(EditorSaveTest, SaveAsWritesTheWholePictureWhateverIsSelected) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        e.cmdRect->click();
        drag(e, QPoint(10, 10), QPoint(60, 40));
        ASSERT_FALSE(e.imageBox->selection().isEmpty());
        saveAs(e, "whole");
        EXPECT_FALSE(e.SelectionActive());
        EXPECT_TRUE(e.imageBox->selection().isEmpty());
    });
    expectChanges({"added src/whole.jpg"});
    EXPECT_EQ(ImageCodecs::readSize(src("whole.jpg")), QSize(400, 300));
}

// A BMP or GIF photo is written in its own format (GIF through giflib), whole and upright.
class EditorSaveFormatTest : public EditorSaveTest,
                             public testing::WithParamInterface<const char*> {};

TEST_P(EditorSaveFormatTest, APhotoIsWrittenInItsOwnFormat) {
    const QString type = QString::fromLatin1(GetParam());
    const QString name = QStringLiteral("p.") + type;
    folder.makePhoto(QStringLiteral("src/") + name, 400, 300, 3);
    open(Newer, {name});
    SharedState& s = context.state;
    s.FileTypeExt = type;
    s.CurrentPhotoPath = src(name);
    s.CurrentPhotoName = QStringLiteral("p");
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Rotate)]->click();
        e.cmdSave->click();
        saveAs(e, "q");
        EXPECT_FALSE(e.fraSaveAs->visible());
    });
    for (const QString& written : {name, QStringLiteral("q.") + type}) {
        const std::optional<ImageCodecs::Decoded> read = ImageCodecs::read(src(written));
        ASSERT_TRUE(read.has_value()) << written.toStdString();
        EXPECT_EQ(read->format, ImageCodecs::formatForPath(written));
        EXPECT_EQ(read->image.size(), QSize(300, 400));
    }
    expectChanges({"changed src/" + name, "added src/q." + type});
}

INSTANTIATE_TEST_SUITE_P(BmpAndGif, EditorSaveFormatTest, testing::Values("bmp", "gif"));

TEST_F(EditorSaveTest, TheMainWindowsCaseRulesUnlessIgnored) {
    openOnPhotos();
    window->chkCapsA->setValue(1);
    edit([&](EditorWindow& e) {
        saveAs(e, "big one");
        e.cmdSaveAs->click();
        e.chkIgnoreCaseChange->setValue(1);
        saveAs(e, "small one");
    });
    expectChanges({"added src/BIG ONE.jpg", "added src/small one.jpg"});
}

// How a photo comes to be one the program may not write: the double says its folder cannot
// be written (for any user), or, as root, where permissions stop nothing, the photos or their
// folder have no write permission for anyone (mode 444, mode 555).
enum class ReadOnlyBy { Folder, Mode444, Folder555 };

class EditorReadOnlyTest : public EditorSaveTest, public testing::WithParamInterface<ReadOnlyBy> {};

// The test looks at the file that will be written and its folder: the read-only message from
// Save, from a save over another photo or under a new name, and from closing; nothing is written,
// the photos keep their mode, and the window keeps its state.
TEST_P(EditorReadOnlyTest, APhotoThatCannotBeWrittenIsKept) {
    openOnPhotos();
    if (GetParam() == ReadOnlyBy::Mode444) {
        if (!runningAsRoot())
            GTEST_SKIP() << "only root may write over a file without write permission";
        for (const char* name : {"a.jpg", "b.jpg"})
            ASSERT_TRUE(giveOwnership(src(name), {0, 0, 0444}));
    } else if (GetParam() == ReadOnlyBy::Folder555) {
        ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath("src")).constData(), 0555), 0);
    } else {
        doubles.files.setReadOnly(folder.filePath("src"));
    }
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::FlipV)]->click();
        messages.expectOk(EditorWindow::ReadOnlyMessage);
        e.cmdSave->click();
        EXPECT_TRUE(e.cmdSave->enabled());
        messages.answerYes(EditorWindow::replaceQuestion("b"));
        messages.expectOk(EditorWindow::ReadOnlyMessage);
        saveAs(e, "b");
        EXPECT_TRUE(e.fraSaveAs->visible());
        // A folder that takes no new file takes no new name either.
        if (GetParam() != ReadOnlyBy::Mode444) {
            messages.expectOk(EditorWindow::ReadOnlyMessage);
            saveAs(e, "new");
            EXPECT_TRUE(e.fraSaveAs->visible());
        }
        EXPECT_FALSE(context.state.PhotoListChanged);
        e.cmdSkipRename->click();
        // Closing with Yes: the message, and the window closes without saving.
        messages.answerYes(EditorWindow::SaveQuestion);
        messages.expectOk(EditorWindow::ReadOnlyMessage);
        e.cmdReturn->click();
        EXPECT_FALSE(e.isLoaded());
    });
    expectChanges({});
    EXPECT_EQ(doubles.files.count(FsOp::ReplaceWholeFile), 0);
    if (GetParam() == ReadOnlyBy::Mode444) {
        for (const char* name : {"a.jpg", "b.jpg"})
            EXPECT_EQ(RealFileSystem().fileStamp(src(name)).mode, 0444u) << name;
    }
    if (GetParam() == ReadOnlyBy::Folder555) {
        EXPECT_EQ(RealFileSystem().fileStamp(folder.filePath("src")).mode, 0555u);
        EXPECT_EQ(::chmod(QFile::encodeName(folder.filePath("src")).constData(), 0755), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FolderAndMode, EditorReadOnlyTest,
                         testing::Values(ReadOnlyBy::Folder, ReadOnlyBy::Mode444,
                                         ReadOnlyBy::Folder555));

// A write that fails says why; the photo is as it was and the window as it was.
TEST_F(EditorSaveTest, AFullDiskKeepsThePhotoAndSaysWhy) {
    openOnPhotos();
    const QString full = QStringLiteral("No space left on device");
    doubles.files.failAll(FsOp::ReplaceWholeFile, FsError::DiskFull, full);
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Color)]->click();
        e.cboConvert->setListIndex(5);
        messages.answerYes(EditorWindow::AlteredQuestion);
        messages.expectOk(EditorWindow::saveFailedMessage(src("a.jpg"), full + "."));
        e.cmdSave->click();
        EXPECT_TRUE(e.cmdSave->enabled());
        EXPECT_TRUE(e.Altered);

        messages.expectOk(EditorWindow::saveFailedMessage(src("new.jpg"), full + "."));
        saveAs(e, "new");
        EXPECT_TRUE(e.fraSaveAs->visible());
        EXPECT_FALSE(context.state.PhotoListChanged);
        EXPECT_EQ(context.state.CurrentPhotoPath, src("a.jpg"));
    });
    expectChanges({});
    EXPECT_EQ(doubles.files.count(FsOp::ReplaceWholeFile), 2);
}

TEST_F(EditorSaveTest, ClosingAsksThenSaves) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Color)]->click();
        e.cboConvert->setListIndex(6);
        messages.answerYes(EditorWindow::SaveQuestion);
        messages.answerNo(EditorWindow::AlteredQuestion);
        e.cmdReturn->click();
        EXPECT_FALSE(e.isLoaded());
    });
    expectChanges({});
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Color)]->click();
        e.cboConvert->setListIndex(6);
        messages.answerYes(EditorWindow::SaveQuestion);
        messages.answerYes(EditorWindow::AlteredQuestion);
        e.cmdReturn->click();
    });
    expectChanges({"changed src/a.jpg"});
    const QRgb p = ImageCodecs::read(src("a.jpg"))->image.pixel(200, 150);
    EXPECT_TRUE(qGray(p) < 40 || qGray(p) > 215);
}

} // namespace
} // namespace ld::test
