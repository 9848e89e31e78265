#include "platform/Clock.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/StandInOpener.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <gtest/gtest.h>

namespace ld {
namespace {

using test::StandInOpener;
using test::TempFolder;

TEST(DesktopShell, RefusesAMissingOrEmptyDocument) {
    TempFolder folder;
    StandInOpener opener(StandInOpener::Succeeds);
    SystemClock clock;
    DesktopShell shell(clock);
    EXPECT_FALSE(shell.openDocument(folder.filePath("LumoDexel User Manual.PDF")));
    EXPECT_FALSE(shell.openDocument("file://" + folder.filePath("gone.pdf")));
    EXPECT_FALSE(shell.openDocument(""));
    EXPECT_FALSE(shell.openDocument("   "));
    EXPECT_EQ(opener.arguments(), QStringList());
}

// The opener's exit status is the desktop's answer: a start alone proves nothing (xdg-open
// without a viewer for the document exits 3). The document reaches it as one argument, as
// it stands.
TEST(DesktopShell, TheOpenersExitStatusIsTheAnswer) {
    TempFolder folder;
    const QString manual =
        folder.writeFile("LumoDexel User Manual; $(touch hacked).PDF", "%PDF-1.4\n");
    const QString address = "https://lumodexel.example/";
    for (const auto& [then, taken] : StandInOpener::Answers) {
        SCOPED_TRACE(then.toStdString());
        StandInOpener opener(then);
        SystemClock clock;
        DesktopShell shell(clock);
        EXPECT_EQ(shell.openDocument(manual), taken);
        EXPECT_EQ(shell.openDocument(QUrl::fromLocalFile(manual).toString(QUrl::FullyEncoded)),
                  taken);
        EXPECT_EQ(shell.openDocument(address), taken);
        EXPECT_EQ(opener.arguments(), (QStringList{manual, manual, address}));
    }
    EXPECT_FALSE(QFile::exists("hacked"));
}

// The opener works in the home folder, not in the program's current folder (a photo folder
// on a card that a viewer left running would keep busy).
TEST(DesktopShell, TheOpenerWorksInTheHomeFolder) {
    TempFolder home;
    TempFolder photos;
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldFolder = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(home.path()));
    QDir::setCurrent(photos.path());
    StandInOpener opener(StandInOpener::Succeeds);
    SystemClock clock;
    DesktopShell shell(clock);
    const bool taken = shell.openDocument("https://lumodexel.example/");
    QDir::setCurrent(oldFolder);
    qputenv("HOME", oldHome);
    EXPECT_TRUE(taken);
    EXPECT_EQ(opener.folders(), QStringList{QDir(home.path()).canonicalPath()})
        << opener.folders().join(" ").toStdString();
}

TEST(DesktopShell, NoOpenerOnThePathRefuses) {
    TempFolder empty;
    const QString manual = empty.writeFile("manual.pdf", "%PDF-1.4\n");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    SystemClock clock;
    DesktopShell shell(clock);
    const bool taken = shell.openDocument(manual);
    qputenv("PATH", path);
    EXPECT_FALSE(taken);
}

// The windows stay alive while the answer is awaited.
TEST(DesktopShell, EventsAreTakenWhileTheAnswerIsAwaited) {
    TempFolder folder;
    const QString go = folder.filePath("go");
    StandInOpener opener(StandInOpener::until(go) + StandInOpener::FindsNoMethod);
    SystemClock clock;
    DesktopShell shell(clock);
    bool handled = false;
    QTimer::singleShot(0, [&] {
        handled = true;
        folder.writeFile("go", "");
    });
    EXPECT_FALSE(shell.openDocument("https://lumodexel.example/"));
    EXPECT_TRUE(handled);
}

// An opener that runs the viewer in its own place answers only when the viewer closes: once
// the time limit has passed the request counts as taken, and the opener is left to run (the
// viewer with it) and reaped when it ends.
TEST(DesktopShell, AnOpenerStillRunningAtTheLimitCountsAsTakenAndIsLeftToRun) {
    StandInOpener opener(StandInOpener::KeepsRunning);
    test::FakeClock clock;
    DesktopShell shell(clock);
    // The time runs out once the opener is surely running: on a loaded machine the shell may
    // not have read its script 20 ms after the start.
    QTimer waitForTheOpener;
    QObject::connect(&waitForTheOpener, &QTimer::timeout, [&] {
        if (!opener.processes().isEmpty() && waitForTheOpener.isActive()) {
            waitForTheOpener.stop();
            clock.advance(DesktopShell::OpenerLimitSeconds);
        }
    });
    waitForTheOpener.start(10);
    EXPECT_TRUE(shell.openDocument("https://lumodexel.example/"));
    ASSERT_EQ(opener.processes().size(), 1);
    const auto pid = static_cast<pid_t>(opener.processes()[0]);
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    EXPECT_TRUE(QFile::exists(proc));
    EXPECT_EQ(::kill(pid, 0), 0);
    ::kill(pid, SIGKILL);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(proc); }, 10000));
}

TEST(DesktopShell, StartsOnlyAnExistingExecutableWithoutAShell) {
    TempFolder folder;
    SystemClock clock;
    DesktopShell shell(clock);
    EXPECT_FALSE(shell.startProgram(folder.filePath("missing")));
    EXPECT_FALSE(shell.startProgram(""));
    EXPECT_FALSE(shell.startProgram(folder.path()));
    const QString plain = folder.writeFile("plain.sh", "#!/bin/sh\ntouch ran\n");
    EXPECT_FALSE(shell.startProgram(plain));
    EXPECT_FALSE(QFile::exists(folder.filePath("ran")));

    // An executable script that records its arguments; shell characters stay plain text.
    const QString marker = folder.filePath("args.txt");
    const QString script =
        folder.writeFile("record.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$1.tmp\" && mv "
                                      "\"$1.tmp\" \"$1\"\n");
    QFile::setPermissions(script,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(shell.startProgram(script, {marker, "a b; touch hacked", "$(touch hacked2)"}));
    for (int i = 0; i < 500 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    QFile args(marker);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), marker.toUtf8() + "\na b; touch hacked\n$(touch hacked2)\n");
    EXPECT_FALSE(QFile::exists(folder.filePath("hacked")));
    EXPECT_FALSE(QFile::exists(folder.filePath("hacked2")));
}

TEST(RecordingShell, RecordsAndAnswersAsScripted) {
    test::RecordingShell shell;
    shell.scriptResults({false, true});
    shell.setDefaultResult(false);
    EXPECT_FALSE(shell.openDocument("/opt/ld/LumoDexel User Manual.PDF"));
    EXPECT_TRUE(shell.openDocument("https://example.org/"));
    EXPECT_FALSE(shell.startProgram("/usr/bin/sysinfo", {"-x"}));
    ASSERT_EQ(shell.calls().size(), 3u);
    EXPECT_EQ(shell.calls()[0].kind, test::RecordingShell::Call::Open);
    EXPECT_EQ(shell.calls()[1].target, "https://example.org/");
    EXPECT_EQ(shell.calls()[2].kind, test::RecordingShell::Call::Start);
    EXPECT_EQ(shell.calls()[2].arguments, QStringList{"-x"});
}

} // namespace
} // namespace ld
