// Every setting through the real stores in a temporary config folder: one run saves them at
// Exit, the next start restores them. Also a damaged settings or registry file.
#include "program_run.h"

#include "folders/Settings.h"
#include "platform/fs/Paths.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

namespace ld::test {
namespace {

// Two program runs share nothing but the config folder, so whatever the second one knows must have
// passed through the files. The folder names hold commas, equals signs, "#", semicolons, brackets
// and accents, because such characters can have a meaning of their own in a settings file.
TEST(SettingsRoundTrip, EverySettingComesBackAtTheNextStart) {
    TempFolder config;
    TempFolder photos;
    const QString folder = photos.makeFolder("Trip, 2006 = #1 été");
    photos.makePhoto("Trip, 2006 = #1 été/IMG_1.JPG");
    const QString album0 = Paths::withTrailingSeparator(photos.makeFolder("a b, c = #d"));
    const QString album5 = Paths::withTrailingSeparator(photos.makeFolder("Été;[x]"));
    ASSERT_TRUE(RealFileSystem().setCurrentFolder(photos.path()).ok());
    const TreeHashes before = photos.hashes();

    {
        // The inner block ends the first run, with its windows and stores, before the second one
        // opens the same files.
        ProgramRun first(config.path());
        first.printer.setPresent(true);
        first.refuseNotices();
        StartupWindow& w = first.open();
        // The expected box has to be announced before the layout is changed, because the message
        // opens while setValue runs.
        first.messages.expectOk(); // the layout explains itself
        w.optOriginal->setValue(true);
        w.chkSetToolTips->setValue(1);
        ASSERT_TRUE(w.Folders->setPath(folder));
        w.cmdSetDefault->click();
        w.cmdUseFolder->click();
        first.forms.settle();
        MainWindow* main = first.mainWindow.get();
        ASSERT_NE(main, nullptr);
        ASSERT_FALSE(main->isRevised());
        SharedState& s = first.context.state;
        // Slots 0 and 5 are filled with a gap between them. The second run finds slot 1 still
        // empty, so albums are stored by slot and not moved together.
        s.AlbumFolders[0] = album0;
        s.AlbumFolders[5] = album5;
        s.PrintLeftSetting = 2.54;
        // One third checks that no precision is lost on the way through the text form.
        s.PrintTopSetting = 1.0 / 3.0;
        s.PrintScaleSetting = 75;
        s.PrintLandscapeSetting = true;
        s.PrintCentreSetting = false;
        s.PrintMetricSetting = true;
        // These values are set on the main window's own controls and not in the state, so Exit has
        // to collect them from the window before it saves.
        main->chkSaveNames->setValue(1);
        main->chkSpace->setValue(1);
        main->chkCaps1->setValue(1);
        main->txtCommon->setText(QStringLiteral("Vacances, été = #1 ; \"x\""));
        main->cmdExit->click();
        EXPECT_EQ(first.ends, 1);
        EXPECT_EQ(first.messages.pending(), 0);
    }

    ProgramRun second(config.path());
    // The current folder is moved away before the second window opens. If the stored default
    // folder were not used, the folder list could not end up on the trip folder by chance.
    ASSERT_TRUE(RealFileSystem().setCurrentFolder(QDir::tempPath()).ok());
    StartupWindow& w = second.open(); // the notice of screen 0 was refused: none opens
    const SharedState& s = second.context.state;
    EXPECT_EQ(w.Folders->path(), folder);
    EXPECT_EQ(s.DefaultFolderMessage, QString());
    EXPECT_TRUE(w.optOriginal->value());
    EXPECT_EQ(s.MainWindowChoice, QStringLiteral("1"));
    EXPECT_EQ(w.chkSetToolTips->value(), 1);
    EXPECT_TRUE(s.ToolTipsOn);
    EXPECT_EQ(s.AlbumFolders[0], album0);
    EXPECT_EQ(s.AlbumNames[0], QStringLiteral("a b, c = #d"));
    EXPECT_EQ(s.AlbumFolders[5], album5);
    EXPECT_EQ(s.AlbumFolders[1], QString());
    EXPECT_DOUBLE_EQ(s.PrintLeftSetting, 2.54);
    EXPECT_DOUBLE_EQ(s.PrintTopSetting, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(s.PrintScaleSetting, 75);
    EXPECT_TRUE(s.PrintLandscapeSetting);
    EXPECT_FALSE(s.PrintCentreSetting);
    // The test never sets this one: it is the start value of the first run, saved and restored
    // like the others.
    EXPECT_TRUE(s.PrintFitSetting);
    EXPECT_TRUE(s.PrintMetricSetting);
    EXPECT_EQ(s.OptSpace, 1);
    EXPECT_EQ(s.OptCaps1, 1);
    EXPECT_EQ(s.OptSetToolTips, 1);
    EXPECT_EQ(s.NoticeDoNotShow[0], 1);
    EXPECT_EQ(second.settings.get("LD", "CommonTextValue"),
              QStringLiteral("Vacances, été = #1 ; \"x\""));
    EXPECT_EQ(second.messages.count(), 0);
    EXPECT_TRUE(treeChanges(before, photos.hashes()).isEmpty());
}

// The settings file breaks off inside a section header and the registry file inside an object.
// Each is kept under a new name ending in ".corrupt-1", and one message is shown for each file.
TEST(SettingsRoundTrip, DamagedFilesStartWithDefaultsAndSayNothingIsLost) {
    TempFolder config;
    const QString ini =
        config.writeFile("LumoDexel/settings.ini", "[LD]\nOptionsValue=010000100000000\n[L");
    const QString json = config.writeFile("LumoDexel/registry.json", "{\"format\": 1, \"keys\": {");
    ProgramRun run(config.path());
    QStringList problems = {run.registry.startProblem(), run.settings.startProblem()};
    run.messages.expectOk().expectOk();
    ReportSettingsProblems(run.context, problems);
    ASSERT_EQ(run.messages.count(), 2);
    for (const QString& text : run.messages.texts()) {
        EXPECT_TRUE(text.contains("corrupt-1")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("Nothing has been lost.")) << text.toStdString();
    }
    EXPECT_TRUE(QFile::exists(ini + ".corrupt-1"));
    EXPECT_TRUE(QFile::exists(json + ".corrupt-1"));

    // The value is turned on first so that the load has to turn it off itself. The damaged file
    // held "010000100000000" with only digit 2 set, and even that digit is not picked up: the
    // options read as fifteen zeros.
    run.context.state.ToolTipsOn = true;
    LoadSettings(run.context);
    EXPECT_EQ(run.context.state.MainWindowChoice, QStringLiteral("2"));
    EXPECT_EQ(OptionsValueFromState(run.context.state), QStringLiteral("000000000000000"));
    EXPECT_FALSE(run.context.state.ToolTipsOn);
}

// The list still has two entries, one from each store, so it is their content and not their number
// that decides whether a box opens.
TEST(SettingsRoundTrip, NothingToReportGivesNoMessage) {
    TempFolder config;
    ProgramRun run(config.path());
    ReportSettingsProblems(run.context, {run.registry.startProblem(), run.settings.startProblem()});
    EXPECT_EQ(run.messages.count(), 0);
}

} // namespace
} // namespace ld::test
