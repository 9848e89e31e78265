#include "tests/support/RecordingShell.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QFileDevice>
#include <QThread>
#include <gtest/gtest.h>

namespace ld {
namespace {

using test::TempFolder;

TEST(DesktopShell, RefusesAMissingOrEmptyDocument) {
    TempFolder folder;
    DesktopShell shell;
    EXPECT_FALSE(shell.openDocument(folder.filePath("LumoDexel User Manual.PDF")));
    EXPECT_FALSE(shell.openDocument("file://" + folder.filePath("gone.pdf")));
    EXPECT_FALSE(shell.openDocument(""));
    EXPECT_FALSE(shell.openDocument("   "));
}

TEST(DesktopShell, StartsOnlyAnExistingExecutableWithoutAShell) {
    TempFolder folder;
    DesktopShell shell;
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
