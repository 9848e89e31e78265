/*
 * Checks four helpers against the fixture's doubles: whether a name is taken, a wait that can be
 * cut short, handing a document to the desktop, and a numbered error box. Each test passes the
 * fixture's context, so a test swaps a double for the real clock or shell by replacing a pointer
 * in context.services. Faults and answers are scripted before the call, and what the doubles
 * recorded is checked after it.
 */
#include "common/Helpers.h"

#include "common/NumberedMessage.h"
#include "platform/shell/Shell.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/TempFolder.h"

#include <QTimer>

namespace {

using ld::test::TempFolder;

class FileExistsTest : public ld::test::ContextFixture {
protected:
    // Photos holds a visible and a hidden file, Empty nothing, and OnlyFolders just a subfolder,
    // so a path ending in a slash can be tried on each kind of content.
    FileExistsTest() {
        photo = folder.makePhoto(QStringLiteral("Photos/IMG_0001.jpg"));
        folder.makePhoto(QStringLiteral("Photos/.hidden.jpg"));
        folder.makeFolder(QStringLiteral("Empty"));
        folder.makeFolder(QStringLiteral("OnlyFolders/Sub"));
    }
    QString at(const char* relative) const {
        return folder.path() + QLatin1Char('/') + QString::fromUtf8(relative);
    }
    TempFolder folder;
    QString photo;
};

TEST_F(FileExistsTest, ExactNamesAnyCaseHiddenIncludedNeverAPattern) {
    // Compared again after the last call, so a lookup that changes anything in the tree fails the
    // test.
    const ld::test::TreeHashes before = folder.hashes();
    struct Case {
        const char* path;
        bool expected;
    };
    for (const Case& c : {
             Case{"Photos/IMG_0001.jpg", true},
             Case{"Photos/img_0001.JPG", true}, // a camera card does not tell case apart
             Case{"Photos/.hidden.jpg", true},  // a hidden file still takes its name
             Case{"Photos/.HIDDEN.jpg", true}, Case{"Photos/IMG_0002.jpg", false},
             Case{"Photos/*.jpg", false}, // no file is literally called that
             Case{"Photos/IMG_000?.jpg", false},
             Case{"Photos/", true}, // a folder that holds a file
             Case{"Empty/", false}, Case{"OnlyFolders/", false}, Case{"Missing/", false},
             Case{"Missing/IMG_0001.jpg", false},
             Case{"Photos", true}, // the name is taken by a folder
         }) {
        EXPECT_EQ(ld::FileExists(context, at(c.path)), c.expected) << c.path;
    }
    // Passed directly, because at("") would give the temporary folder's path with a slash instead
    // of an empty path.
    EXPECT_FALSE(ld::FileExists(context, QString()));
    EXPECT_TRUE(ld::test::treeChanges(before, folder.hashes()).isEmpty());
}

TEST_F(FileExistsTest, AFolderThatCannotBeListedGivesFalse) {
    // The photo does exist, so false can only come from the failing calls. Both the name lookup
    // and the listing fail, as one path names a file and the other asks what a folder holds.
    doubles.files.failAll(ld::test::FsOp::ExistsIgnoringCase);
    doubles.files.failAll(ld::test::FsOp::List);
    EXPECT_FALSE(ld::FileExists(context, photo));
    EXPECT_FALSE(ld::FileExists(context, at("Photos/")));
}

class WaitTest : public ld::test::ContextFixture {};

TEST_F(WaitTest, EndsWhenTheTimeHasPassed) {
    ld::Wait(context, 5.0);
    ASSERT_EQ(clock.waitCount(), 1);
    EXPECT_DOUBLE_EQ(clock.waitsLasted()[0], 5.0);
    EXPECT_FALSE(context.state.AbortWait);
}

TEST_F(WaitTest, EndsWhenAbortWaitIsSetAndLeavesItSet) {
    // The flag is set 2 seconds into a 60-second wait, so the wait must last at least 2.0 and less
    // than 60.0. The bounds leave room for how often the flag is looked at.
    clock.after(2.0, [this] { context.state.AbortWait = true; });
    ld::Wait(context, 60.0);
    ASSERT_EQ(clock.waitCount(), 1);
    EXPECT_LT(clock.waitsLasted()[0], 60.0);
    EXPECT_GE(clock.waitsLasted()[0], 2.0);
    EXPECT_TRUE(context.state.AbortWait);
}

TEST_F(WaitTest, ZeroSecondsOrAnAbortAlreadySetReturnAtOnceWithoutHandlingEvents) {
    // The real clock is needed because the test asks whether Qt events run during the call. The
    // zero timer fires as soon as events are processed, so handled must still be false after waits
    // of 0, -1 and an aborted 3600 seconds.
    ld::SystemClock real;
    context.services.clock = &real;
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    ld::Wait(context, 0.0);
    ld::Wait(context, -1.0);
    context.state.AbortWait = true;
    ld::Wait(context, 3600.0);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(context.state.AbortWait);
    context.state.AbortWait = false;
    // The timer is still pending, and a short real wait lets it fire. This proves that the earlier
    // false was not due to a timer that could not run.
    ld::Wait(context, 0.02);
    EXPECT_TRUE(handled);
}

class OpenDocumentTest : public ld::test::ContextFixture {};

TEST_F(OpenDocumentTest, HandsTheFileToTheShellAndGivesItsAnswer) {
    // The answers are given out in call order, true for the manual and false for the web address.
    // The operation is accepted both as Open and as open.
    doubles.shell.scriptResults({true, false});
    const QString manual = QStringLiteral("/opt/ld/LumoDexel User Manual.PDF");
    EXPECT_TRUE(ld::OpenDocument(context, manual, QStringLiteral("Open"), QStringLiteral("0"),
                                 QStringLiteral("0"), 0));
    EXPECT_FALSE(ld::OpenDocument(context, QStringLiteral("https://example.org/"),
                                  QStringLiteral("open"), QStringLiteral("0"), QStringLiteral("0"),
                                  0));
    ASSERT_EQ(doubles.shell.calls().size(), 2u);
    EXPECT_EQ(doubles.shell.calls()[0].target, manual);
    EXPECT_EQ(doubles.shell.calls()[0].kind, ld::test::RecordingShell::Call::Open);
    EXPECT_EQ(doubles.shell.calls()[1].target, QStringLiteral("https://example.org/"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(OpenDocumentTest, AnOperationOtherThanOpenIsRefused) {
    EXPECT_FALSE(ld::OpenDocument(context, QStringLiteral("/tmp/x.pdf"), QStringLiteral("print"),
                                  QStringLiteral("0"), QStringLiteral("0"), 0));
    // The refusal comes before the shell is reached, so no call is recorded.
    EXPECT_TRUE(doubles.shell.calls().empty());
}

TEST_F(OpenDocumentTest, AMissingFileGivesFalseWithTheRealShell) {
    ld::DesktopShell shell(clock);
    context.services.shell = &shell;
    TempFolder folder;
    EXPECT_FALSE(ld::OpenDocument(context, folder.filePath(QStringLiteral("missing.pdf")),
                                  QStringLiteral("Open"), QStringLiteral("0"), QStringLiteral("0"),
                                  0));
}

class NumberedMessageBoxTest : public ld::test::ContextFixture {};

TEST_F(NumberedMessageBoxTest, ShowsOneOkBoxWithTheText) {
    const QString text = QStringLiteral(
        "Lumo Dexel Error:  LD009:  53 - Please Notify Support Staff Through Email or Phone");
    messages.expectOk(text);
    ld::showNumberedMessage(context, ld::MessageCode::LD009, QStringLiteral("53"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.boxes()[0].text, text);
}

} // namespace
