// What keeps the photo editor from damaging a photo it writes over, or writing where it must
// not: the owner, group, mode, desktop attributes and access list of the photo it replaces, a
// photo with other names on the disk, a photo another program changed, removed or put a link
// in place of after the editor read it, and a folder that went away while the editor was
// open.

#include "editor_fixture.h"

#include "platform/fs/RealFileSystem.h"
#include "platform/image/ImageCodecs.h"
#include "tests/support/FileAttributes.h"
#include "tests/support/FileOwners.h"
#include "tests/support/InodeFlag.h"
#include "tests/support/MountedVolume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ld::test {
namespace {

using editor::Command;

class EditorGuardTest : public EditorFixture {
protected:
    static FileStamp stampOf(const QString& path) { return RealFileSystem().fileStamp(path); }
    static void flip(EditorWindow& e) { e.commandButtons[size_t(Command::FlipV)]->click(); }

    // Flips a.jpg and presses Save, which refuses with a message that says why (each of `says`)
    // and that the photo is as it was; the folder is as it was.
    void expectSaveRefused(const QStringList& says) {
        const int shown = messages.count();
        edit([&](EditorWindow& e) {
            flip(e);
            messages.expectOk();
            e.cmdSave->click();
            EXPECT_TRUE(e.cmdSave->enabled());
        });
        expectChanges({});
        ASSERT_EQ(messages.count(), shown + 1);
        const QString said = messages.texts().back();
        EXPECT_TRUE(
            said.startsWith(
                QStringLiteral("The photo could not be saved as \"%1\": ").arg(src("a.jpg"))) &&
            said.endsWith("The photo on the disk is as it was."))
            << said.toStdString();
        for (const QString& part : says)
            EXPECT_TRUE(said.contains(part)) << said.toStdString();
    }
};

// The photos' folder is a camera card's file system mounted through FUSE, as phones and some
// shares are; it stays mounted until the fixture's last look at the folder.
class EditorOnFuseCardTest : public EditorGuardTest {
protected:
    bool mountCard() {
        card.emplace(folder.makeFolder("src"), 16, ExfatDriver::Fuse);
        return card->mounted();
    }
    std::optional<ExfatVolume> card;
};

// Save in place works there: the card gives every file the same owner and mode, so the new
// photo has the old one's, whatever the card says to a change of them.
TEST_F(EditorOnFuseCardTest, SaveInPlaceWorks) {
    if (!mountCard())
        GTEST_SKIP() << card->unavailable().toStdString();
    openOnPhotos();
    const uint mode = stampOf(src("a.jpg")).mode;
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Rotate)]->click();
        e.cmdSave->click();
        EXPECT_FALSE(e.cmdSave->enabled());
        flip(e);
        e.cmdSave->click();
        EXPECT_FALSE(e.cmdSave->enabled());
    });
    expectChanges({"changed src/a.jpg"});
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(ImageCodecs::readSize(src("a.jpg")), QSize(300, 400));
    EXPECT_EQ(stampOf(src("a.jpg")).mode, mode);
}

// A photo Save writes over keeps its owner, group and mode: another user's photo stays
// theirs, and one only its owner may read stays so.
TEST_F(EditorGuardTest, AsRootSaveKeepsTheOwnerGroupAndMode) {
    if (!runningAsRoot())
        GTEST_SKIP() << "giving a photo another user's owner needs root";
    openOnPhotos();
    for (const Ownership& c : ownershipsToKeep()) {
        SCOPED_TRACE(QString::number(c.mode, 8).toStdString());
        ASSERT_TRUE(giveOwnership(src("a.jpg"), c));
        edit([&](EditorWindow& e) {
            flip(e);
            e.cmdSave->click();
            EXPECT_FALSE(e.cmdSave->enabled());
        });
        expectChanges({"changed src/a.jpg"});
        const FileStamp now = stampOf(src("a.jpg"));
        EXPECT_EQ(now.owner, c.owner);
        EXPECT_EQ(now.group, c.group);
        EXPECT_EQ(now.mode, c.mode);
    }
}

// On a file system that cannot change an owner, group or mode (FAT through FUSE, a phone,
// some network shares), Save writes in place when the new file already has the photo's; when
// it has not, Save says why and the photo is as it was.
TEST_F(EditorGuardTest, SaveWhereModesCannotBeSetWorksWhenTheNewFileHasThem) {
    openOnPhotos();
    for (const int error : {ENOSYS, EPERM, ENOTSUP}) {
        SCOPED_TRACE(qt_error_string(error).toStdString());
        doubles.disk.refuseOwnerAndMode(error);
        ASSERT_EQ(::chmod(QFile::encodeName(src("a.jpg")).constData(), 0600), 0);
        edit([&](EditorWindow& e) {
            flip(e);
            e.cmdSave->click();
            EXPECT_FALSE(e.cmdSave->enabled());
        });
        expectChanges({"changed src/a.jpg"});
        EXPECT_EQ(messages.count(), 0);

        ASSERT_EQ(::chmod(QFile::encodeName(src("a.jpg")).constData(), 0644), 0);
        expectSaveRefused(
            {"the owner, group and permissions of \"a.jpg\"", qt_error_string(error)});
        EXPECT_EQ(stampOf(src("a.jpg")).mode, 0644u);
        messages.clear();
        doubles.disk.refuseOwnerAndMode(0);
    }
}

// The photo's desktop tags, comment and access list stay with it through Save (getfattr and
// getfacl tell): the new file carries exactly what the photo carried.
TEST_F(EditorGuardTest, SaveKeepsTheDesktopTagsCommentAndAccessList) {
    openOnPhotos();
    const QString refused =
        giveAttributes(src("a.jpg"), desktopAttributes(), "u:65534:r--,g:65534:r--");
    if (!refused.isEmpty())
        GTEST_SKIP() << "this folder's file system holds no such attributes: "
                     << refused.toStdString();
    const QByteArray carried = attributeDump(src("a.jpg"));
    ASSERT_TRUE(carried.contains("user.xdg.tags") && carried.contains("user:65534:r--"));
    const uint mode = stampOf(src("a.jpg")).mode;
    edit([&](EditorWindow& e) {
        flip(e);
        e.cmdSave->click();
        EXPECT_FALSE(e.cmdSave->enabled());
    });
    expectChanges({"changed src/a.jpg"});
    EXPECT_EQ(attributeDump(src("a.jpg")), carried);
    EXPECT_EQ(stampOf(src("a.jpg")).mode, mode);
    EXPECT_EQ(messages.count(), 0);
}

// Where the new file cannot carry one of them (here the disk's attribute seam refuses the
// tags, as a file system without them would), Save says which and why, and the photo stays
// as it was, tags and all.
TEST_F(EditorGuardTest, TagsThatCannotBeKeptLeaveThePhotoAsItWas) {
    openOnPhotos();
    const QString refused = giveAttributes(src("a.jpg"), desktopAttributes());
    if (!refused.isEmpty())
        GTEST_SKIP() << "this folder's file system holds no such attributes: "
                     << refused.toStdString();
    const QByteArray carried = attributeDump(src("a.jpg"));
    doubles.disk.failAttributes("user.xdg.tags", ENOTSUP);
    expectSaveRefused({"\"user.xdg.tags\"", "Operation not supported"});
    EXPECT_EQ(attributeDump(src("a.jpg")), carried);
    EXPECT_EQ(messages.count(), 1);
}

// Another program put a link in the photo's place, to a text file in another folder. The
// question says the photo is now a link and where it leads (No by default); No writes
// nothing; Yes puts the picture in the place of the link, and the text file keeps its bytes.
TEST_F(EditorGuardTest, APhotoSwappedForALinkIsNotWrittenThroughIt) {
    openOnPhotos();
    const QString notes = folder.writeFile("other/notes.txt", "a text file, not a photo");
    before = folder.hashes();
    const QString question =
        EditorWindow::photoNowALinkQuestion(src("a.jpg"), QFileInfo(notes).canonicalFilePath());
    edit([&](EditorWindow& e) {
        ASSERT_TRUE(QFile::remove(src("a.jpg")));
        ASSERT_TRUE(QFile::link(notes, src("a.jpg")));
        expectChanges({"changed src/a.jpg"});
        flip(e);
        messages.answerNo(question);
        e.cmdSave->click();
        EXPECT_TRUE(e.cmdSave->enabled());
        expectChanges({});

        messages.answerYes(question);
        e.cmdSave->click();
        EXPECT_FALSE(e.cmdSave->enabled());
        expectChanges({"changed src/a.jpg"});
    });
    EXPECT_FALSE(stampOf(src("a.jpg")).isLink);
    EXPECT_EQ(ImageCodecs::readSize(src("a.jpg")), QSize(400, 300));
    QFile in(notes);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), "a text file, not a photo");
    ASSERT_EQ(messages.count(), 2);
    for (const auto& box : messages.boxes()) {
        EXPECT_EQ(box.text, question);
        EXPECT_FALSE(box.defaultYes);
    }
    EXPECT_TRUE(question.contains(
        QStringLiteral("is now a link to \"%1\"").arg(QFileInfo(notes).canonicalFilePath())));
}

// A photo that was a link when the editor read it is written through that link, as before:
// the file it leads to takes the edit, and the link stays a link.
TEST_F(EditorGuardTest, APhotoReadThroughALinkIsWrittenThroughIt) {
    openOnPhotos();
    folder.makeFolder("store");
    ASSERT_TRUE(QFile::rename(src("a.jpg"), folder.filePath("store/a.jpg")));
    ASSERT_TRUE(QFile::link(folder.filePath("store/a.jpg"), src("a.jpg")));
    before = folder.hashes();
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Rotate)]->click();
        e.cmdSave->click();
        EXPECT_FALSE(e.cmdSave->enabled());
    });
    expectChanges({"changed store/a.jpg"});
    EXPECT_TRUE(stampOf(src("a.jpg")).isLink);
    EXPECT_EQ(ImageCodecs::readSize(folder.filePath("store/a.jpg")), QSize(300, 400));
    EXPECT_EQ(messages.count(), 0);
}

// A photo with a second name elsewhere would be split by a new file: one name on the edit,
// the other on the old photo. Save refuses and says why; Save As under a new name still
// works; both names keep the one photo.
TEST_F(EditorGuardTest, APhotoWithTwoNamesIsNotSplit) {
    openOnPhotos();
    const QString second = folder.makeFolder("keep") + QStringLiteral("/a.jpg");
    ASSERT_EQ(
        ::link(QFile::encodeName(src("a.jpg")).constData(), QFile::encodeName(second).constData()),
        0);
    before = folder.hashes();
    edit([&](EditorWindow& e) {
        flip(e);
        messages.expectOk(EditorWindow::hardLinksMessage(src("a.jpg"), 2));
        e.cmdSave->click();
        EXPECT_TRUE(e.cmdSave->enabled());
        expectChanges({});
        saveAs(e, "flipped");
        expectChanges({"added src/flipped.jpg"});
    });
    EXPECT_EQ(stampOf(src("a.jpg")).inode, stampOf(second).inode);
    EXPECT_EQ(stampOf(src("a.jpg")).links, 2);
}

// Another program replaced the photo's bytes, or removed it, after the editor read it: Save,
// the save on closing and a save under its own name say so and ask (No by default); No writes
// nothing. Yes writes, and from then the editor's own file is the photo it knows.
TEST_F(EditorGuardTest, APhotoChangedOrRemovedByAnotherProgramIsNotWrittenWithoutAsking) {
    enum class Change { Replaced, RewrittenInPlace, Removed };
    struct Case {
        const char* what;
        Change change;
        bool removed = false;
    };
    for (const Case& c :
         {Case{"replaced", Change::Replaced},
          Case{"rewritten in place, its size and time put back", Change::RewrittenInPlace},
          Case{"removed", Change::Removed, true}}) {
        SCOPED_TRACE(c.what);
        QByteArray strangers = photoBytes("jpg", 400, 300, 9);
        if (!window)
            openOnPhotos();
        const auto byAnother = [&] {
            switch (c.change) {
            case Change::Removed:
                ASSERT_TRUE(QFile::remove(src("a.jpg")));
                break;
            case Change::Replaced:
                folder.writeFile("src/a.jpg", strangers);
                break;
            case Change::RewrittenInPlace: {
                // As a tool that edits in place and keeps the time does: only the change
                // time tells.
                const QByteArray path = QFile::encodeName(src("a.jpg"));
                struct stat was;
                ASSERT_EQ(::stat(path.constData(), &was), 0);
                QFile file(src("a.jpg"));
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(file.seek(file.size() / 2));
                ASSERT_EQ(file.write(QByteArray(16, 'X')), 16);
                file.close();
                const struct timespec times[2] = {{0, UTIME_OMIT}, was.st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                strangers = file.readAll();
                break;
            }
            }
        };
        const QString question = c.removed ? EditorWindow::photoGoneQuestion(src("a.jpg"))
                                           : EditorWindow::photoChangedQuestion(src("a.jpg"));
        const QStringList theirs = {c.removed ? "removed src/a.jpg" : "changed src/a.jpg"};
        edit([&](EditorWindow& e) {
            byAnother();
            expectChanges(theirs);
            flip(e);
            messages.answerNo(question);
            e.cmdSave->click();
            // Gone, the name is free: no replace question.
            if (!c.removed)
                messages.answerYes(EditorWindow::replaceQuestion("a"));
            messages.answerNo(question);
            saveAs(e, "a");
            EXPECT_TRUE(e.fraSaveAs->visible());
            e.cmdSkipRename->click();
            EXPECT_TRUE(e.cmdSave->enabled());
            expectChanges({});
            if (!c.removed) {
                QFile file(src("a.jpg"));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), strangers);
            }

            messages.answerYes(question);
            e.cmdSave->click();
            EXPECT_FALSE(e.cmdSave->enabled());
            expectChanges({c.removed ? "added src/a.jpg" : "changed src/a.jpg"});
            // What the editor wrote is now the photo it knows: no question.
            flip(e);
            e.cmdSave->click();
            expectChanges({"changed src/a.jpg"});
        });
        EXPECT_EQ(messages.pending(), 0);
        for (const auto& box : messages.boxes()) {
            if (box.text == question) {
                EXPECT_FALSE(box.defaultYes);
            }
        }
        messages.clear();

        // Closing with Yes to saving: the same question; No closes without writing.
        edit([&](EditorWindow& e) {
            byAnother();
            expectChanges(theirs);
            flip(e);
            messages.answerYes(EditorWindow::SaveQuestion);
            messages.answerNo(question);
            if (c.removed)
                messages.expectOk(); // the main window, back, finds the photo gone
            e.cmdReturn->click();
            EXPECT_FALSE(e.isLoaded());
        });
        expectChanges({});
        EXPECT_EQ(messages.pending(), 0);
        messages.clear();
        if (c.removed)
            folder.makePhoto("src/a.jpg", 400, 300, 1);
        before = folder.hashes();
    }
}

// Another program changes or removes the photo while the editor encodes and writes it (just
// before the new file would take its name): the same question as before a save. No leaves the
// other program's file byte for byte and no temporary file; Yes writes the picture.
TEST_F(EditorGuardTest, APhotoChangedWhileItIsWrittenIsNotWrittenOverUnasked) {
    struct Case {
        const char* what;
        bool removed;
        bool answer;
    };
    openOnPhotos();
    const QByteArray strangers = photoBytes("jpg", 400, 300, 9);
    for (const Case& c : {Case{"rewritten, No", false, false}, Case{"rewritten, Yes", false, true},
                          Case{"removed, No", true, false}, Case{"removed, Yes", true, true}}) {
        SCOPED_TRACE(c.what);
        bool changed = false;
        doubles.disk.onNaming([&](const QString& target) {
            if (changed || target != src("a.jpg"))
                return;
            changed = true;
            if (c.removed)
                ASSERT_TRUE(QFile::remove(src("a.jpg")));
            else
                folder.writeFile("src/a.jpg", strangers);
        });
        const QString question = c.removed ? EditorWindow::photoGoneQuestion(src("a.jpg"))
                                           : EditorWindow::photoChangedQuestion(src("a.jpg"));
        const auto bytesNow = [&] {
            QFile file(src("a.jpg"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        edit([&](EditorWindow& e) {
            flip(e);
            (c.answer ? messages.answerYes(question) : messages.answerNo(question));
            e.cmdSave->click();
            EXPECT_TRUE(changed);
            EXPECT_EQ(e.cmdSave->enabled(), !c.answer);
            if (c.answer) {
                expectChanges({"changed src/a.jpg"});
                EXPECT_EQ(ImageCodecs::readSize(src("a.jpg")), QSize(400, 300));
                EXPECT_NE(bytesNow(), strangers);
            } else if (c.removed) {
                expectChanges({"removed src/a.jpg"});
                // Back for the main window, which shows it when the editor closes.
                folder.makePhoto("src/a.jpg", 400, 300, 1);
                before = folder.hashes();
            } else {
                expectChanges({"changed src/a.jpg"});
                EXPECT_EQ(bytesNow(), strangers);
            }
        });
        doubles.disk.onNaming({});
        ASSERT_EQ(messages.count(), 1);
        EXPECT_FALSE(messages.boxes().front().defaultYes);
        messages.clear();
        expectChanges({});
    }
}

// Which question a change by another program brings, by what is under the name now.
TEST(EditorChangedOnDisk, TheQuestionFollowsWhatIsThereNow) {
    FileStamp file;
    file.exists = file.isFile = true;
    FileStamp link = file;
    link.isLink = true;
    link.linkTarget = QStringLiteral("/elsewhere/notes.txt");
    const FileStamp gone;
    const QString photo = QStringLiteral("/photos/a.jpg");
    struct Case {
        const char* what;
        QString path;
        bool photoRead;
        FileStamp now;
        bool asLink;
        QString question;
    };
    const Case cases[] = {
        {"read, changed", photo, true, file, false, EditorWindow::photoChangedQuestion(photo)},
        {"read, gone", photo, true, gone, false, EditorWindow::photoGoneQuestion(photo)},
        {"read, now a link", photo, true, link, true,
         EditorWindow::photoNowALinkQuestion(photo, "/elsewhere/notes.txt")},
        {"read through its link, changed", photo, true, link, false,
         EditorWindow::photoChangedQuestion(photo)},
        {"new name, a file came", "/photos/new.jpg", false, file, false,
         EditorWindow::replaceQuestion("new")},
        {"new name, a link came", "/photos/new.jpg", false, link, true,
         EditorWindow::replaceQuestion("new")},
        {"new name, with dots", "/photos/trip.2024.jpg", false, file, false,
         EditorWindow::replaceQuestion("trip.2024")},
        {"replaced name, gone", "/photos/b.jpg", false, gone, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EditorWindow::changedOnDiskQuestion(c.path, c.photoRead, c.now, c.asLink),
                  c.question);
    }
}

// Save As under a free name, and another program makes a file of that name meanwhile: the
// question before replacing a photo; No keeps that file.
TEST_F(EditorGuardTest, AFileMadeUnderTheNewNameWhileItIsWrittenIsNotReplacedUnasked) {
    openOnPhotos();
    const QByteArray strangers = photoBytes("jpg", 40, 30, 9);
    doubles.disk.onNaming([&](const QString& target) {
        if (target == src("new.jpg") && !QFile::exists(target))
            folder.writeFile("src/new.jpg", strangers);
    });
    edit([&](EditorWindow& e) {
        flip(e);
        messages.answerNo(EditorWindow::replaceQuestion("new"));
        saveAs(e, "new");
        EXPECT_TRUE(e.fraSaveAs->visible());
        EXPECT_EQ(context.state.CurrentPhotoPath, src("a.jpg"));
    });
    doubles.disk.onNaming({});
    expectChanges({"added src/new.jpg"});
    QFile file(src("new.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), strangers);
    EXPECT_EQ(messages.count(), 1);
}

// The folder is flushed after the new photo takes its name. Where that fails the photo is
// already replaced: Save says it was saved, and that a power cut may still bring the old one
// back (not that the photo on the disk is as it was).
TEST_F(EditorGuardTest, ASaveTheSystemCannotFlushSaysSo) {
    openOnPhotos();
    doubles.disk.clearSteps();
    edit([&](EditorWindow& e) {
        flip(e);
        e.cmdSave->click();
    });
    expectChanges({"changed src/a.jpg"});
    ASSERT_GE(doubles.disk.steps().size(), 2u);
    const DiskStep& named = doubles.disk.steps().rbegin()[1];
    const DiskStep& flushed = doubles.disk.steps().back();
    EXPECT_EQ(named.kind, DiskStep::Replacing);
    EXPECT_EQ(named.to, src("a.jpg"));
    EXPECT_EQ(flushed.kind, DiskStep::FolderSync);
    EXPECT_EQ(flushed.from, folder.filePath("src"));

    doubles.disk.failFolderSync(EIO);
    const QString said = EditorWindow::notSurelyOnDiskMessage(
        src("a.jpg"), QStringLiteral("the folder \"src\" could not be flushed to the disk (%1)")
                          .arg(qt_error_string(EIO)));
    edit([&](EditorWindow& e) {
        flip(e);
        messages.expectOk(said);
        e.cmdSave->click();
        EXPECT_FALSE(e.cmdSave->enabled());
        // The photo written is the one the editor knows: no question at the next Save.
        flip(e);
        messages.expectOk(said);
        e.cmdSave->click();
    });
    expectChanges({"changed src/a.jpg"});
    EXPECT_EQ(ImageCodecs::readSize(src("a.jpg")), QSize(400, 300));
    EXPECT_TRUE(said.startsWith("The photo was saved as \"a.jpg\", but the folder \"src\""));
    EXPECT_FALSE(said.contains("as it was."));
    EXPECT_EQ(messages.count(), 2);
}

// A folder marked append-only takes new files but lets none go: Save and Save As are refused
// with the reason before any copy is made, and the photos are as they were. Skipped where the
// file system keeps no such mark.
TEST_F(EditorGuardTest, AnAppendOnlyFolderIsRefusedAndKeepsNoCopy) {
    openOnPhotos();
    InodeFlag flag(folder.filePath("src"), InodeFlag::AppendOnly);
    const InodeFlag::Outcome marked = flag.set();
    if (marked == InodeFlag::Unsupported)
        GTEST_SKIP() << "the file system keeps no such mark: " << flag.error().toStdString();
    ASSERT_EQ(marked, InodeFlag::Set) << flag.error().toStdString();
    const QString reason = QStringLiteral("the folder \"src\" is marked append-only.");
    edit([&](EditorWindow& e) {
        flip(e);
        for (int attempt = 0; attempt < 2; ++attempt) {
            messages.expectOk(EditorWindow::saveFailedMessage(src("a.jpg"), reason));
            e.cmdSave->click();
            EXPECT_TRUE(e.cmdSave->enabled());
        }
        messages.expectOk(EditorWindow::saveFailedMessage(src("new.jpg"), reason));
        saveAs(e, "new");
        EXPECT_TRUE(e.fraSaveAs->visible());
    });
    expectChanges({});
    EXPECT_EQ(messages.count(), 3);
}

// Undo reads the photo again: what another program wrote is then the photo the editor
// knows, and Save writes over it without asking.
TEST_F(EditorGuardTest, UndoReadsTheChangedPhotoAndSaveNoLongerAsks) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        folder.writeFile("src/a.jpg", photoBytes("jpg", 400, 300, 9));
        expectChanges({"changed src/a.jpg"});
        flip(e);
        e.cmdUndo->click();
        flip(e);
        e.cmdSave->click();
        expectChanges({"changed src/a.jpg"});
    });
    EXPECT_EQ(messages.count(), 0);
}

// The folder was moved away while the editor was open: Save says the folder is gone (not
// that the drive is read-only) and writes nothing; back in the main window the list is read
// again with a plain word, and no numbered error.
TEST_F(EditorGuardTest, AFolderMovedAwaySaysSoAndTheMainWindowReadsTheListAgain) {
    openOnPhotos();
    const QString moved = folder.filePath("moved");
    edit([&](EditorWindow& e) {
        ASSERT_TRUE(QDir().rename(folder.filePath("src"), moved));
        before = folder.hashes();
        flip(e);
        messages.expectOk(EditorWindow::folderGoneMessage(folder.folderPath() + "src/"));
        e.cmdSave->click();
        EXPECT_TRUE(e.cmdSave->enabled());
        messages.expectOk(EditorWindow::folderGoneMessage(folder.folderPath() + "src/"));
        saveAs(e, "new");
        EXPECT_TRUE(e.fraSaveAs->visible());
        e.cmdSkipRename->click();
        messages.answerNo(EditorWindow::SaveQuestion);
        messages.expectOk();
        e.cmdReturn->click();
    });
    expectChanges({});
    const QString back = messages.texts().last();
    EXPECT_TRUE(back.startsWith(
        QStringLiteral("The folder \"%1\" is no longer there").arg(folder.folderPath() + "src/")))
        << back.toStdString();
    for (const QString& text : messages.texts())
        EXPECT_FALSE(text.contains("LD0")) << text.toStdString();
    EXPECT_EQ(window->List1->listCount(), 0);
    EXPECT_FALSE(window->cmdManipulatePhoto->enabled());
}

} // namespace
} // namespace ld::test
