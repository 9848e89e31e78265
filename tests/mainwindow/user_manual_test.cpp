// "User Manual": the manual is found through the installation folder the install step (or the
// build) records in the registry store, looked for on the disk before the desktop is asked to
// open it, and each way it can be missing has its own message.

#include "load_fixture.h"

#include "platform/shell/Shell.h"
#include "platform/store/FileRegistryStore.h"
#include "tests/support/StandInOpener.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QTest>
#include <QTimer>

namespace ld::test {
namespace {

const QString UninstallKey = QStringLiteral(
    "HKEY_LOCAL_MACHINE/Software/Microsoft/Windows/CurrentVersion/Uninstall/Lumo Dexel");
const QString ManualName = QStringLiteral("LumoDexel User Manual.PDF");

QString notFound(const QString& folder) {
    return QStringLiteral(
               "\"User Manual\" not found in location \"%1\". It may have been moved to another "
               "folder or deleted by mistake. The document cannot be displayed. To correct the "
               "problem, download a new version of the file called \"LUMO DEXEL USER "
               "MANUAL.PDF\" to this location. If you know the file is located in another "
               "folder, then move the document to the proper location (%1). ")
        .arg(folder);
}

const QString Reinstall = QStringLiteral(
    "\"User Manual\" not found. No Registry entry is available to indicate where it has been "
    "stored. As such, the document cannot be displayed. To correct the problem, you need to "
    "re-install Lumo Dexel by running the program called \"setupld.exe\".  None of your data or "
    "settings will be lost by doing this.");

enum class Record { Folder, NoValue, NoKey, KeyRefused };

struct Row {
    const char* name;
    Record record;
    bool manualThere;
    bool desktopAccepts;
    int opened;  // requests to the desktop
    int message; // 0 none, 1 not found in the folder, 2 re-install
    const char* layout;
};

class UserManualTest : public MainWindowFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(UserManualTest, OpensTheManualOnceOrSaysWhyNot) {
    const Row& row = GetParam();
    TempFolder install;
    if (row.manualThere)
        install.writeFile(ManualName, "%PDF-1.4\n");
    const TreeHashes before = install.hashes();
    MemoryRegistryStore& registry = doubles.registry.contents();
    if (row.record == Record::Folder || row.record == Record::NoValue)
        registry.createKey(UninstallKey);
    if (row.record == Record::Folder)
        registry.writeValue(UninstallKey, "InstallLocation", install.path());
    if (row.record == Record::KeyRefused)
        doubles.registry.failKeyCreation();
    doubles.shell.setDefaultResult(row.desktopAccepts);
    context.state.SourceFolder = QStringLiteral("/");
    context.state.FileTypeExt = QStringLiteral("jpg");
    MainWindow& w = loadAndActivate(row.layout);

    if (row.message == 1)
        messages.expectOk(notFound(install.path()));
    else if (row.message == 2)
        messages.expectOk(Reinstall);
    // The older layout shows the picture beside the button; both open the manual.
    if (row.layout == Older)
        w.picUserManual_Click();
    else
        w.cmdUserManual->click();

    ASSERT_EQ(static_cast<int>(doubles.shell.calls().size()), row.opened);
    if (row.opened) {
        EXPECT_EQ(doubles.shell.calls()[0].target, install.filePath(ManualName));
    }
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.count(), row.message ? 1 : 0);
    EXPECT_EQ(treeChanges(before, install.hashes()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserManualTest,
    ::testing::Values(Row{"Present", Record::Folder, true, true, 1, 0, "2"},
                      Row{"PresentOlderPicture", Record::Folder, true, true, 1, 0, "1"},
                      Row{"NotInTheFolder", Record::Folder, false, true, 0, 1, "2"},
                      Row{"DesktopRefuses", Record::Folder, true, false, 1, 1, "2"},
                      Row{"NoValue", Record::NoValue, true, true, 0, 2, "2"},
                      Row{"NoKey", Record::NoKey, true, true, 0, 2, "1"},
                      Row{"KeyRefused", Record::KeyRefused, true, true, 0, 2, "2"}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The desktop's own answer counts: xdg-open on a machine without a PDF viewer exits 3, and
// the user is told the manual cannot be shown; an opener that exits 0 opened it.
class UserManualOpenerTest : public MainWindowFixture {
protected:
    UserManualOpenerTest() {
        install.writeFile(ManualName, "%PDF-1.4\n");
        doubles.registry.contents().createKey(UninstallKey);
        doubles.registry.contents().writeValue(UninstallKey, "InstallLocation", install.path());
        context.services.shell = &shell;
        context.state.SourceFolder = QStringLiteral("/");
        context.state.FileTypeExt = QStringLiteral("jpg");
    }
    TempFolder install;
    DesktopShell shell{clock};
};

TEST_F(UserManualOpenerTest, AFailedOpenerGivesTheNotFoundMessage) {
    const TreeHashes before = install.hashes();
    for (const QString& layout : {Newer, Older}) {
        MainWindow& w = loadAndActivate(layout);
        for (const auto& [then, opened] : StandInOpener::Answers) {
            SCOPED_TRACE((layout + " " + then).toStdString());
            StandInOpener opener(then);
            if (!opened)
                messages.expectOk(notFound(install.path()));
            if (layout == Older)
                w.picUserManual_Click();
            else
                w.cmdUserManual->click();
            EXPECT_EQ(opener.arguments(), QStringList{install.filePath(ManualName)});
            EXPECT_EQ(messages.pending(), 0);
        }
        window.reset();
    }
    EXPECT_EQ(messages.count(), 4);
    EXPECT_EQ(treeChanges(before, install.hashes()), QStringList());
}

// While the answer is awaited the main window takes no click: the manual is asked for once.
TEST_F(UserManualOpenerTest, ASecondClickWhileTheDesktopAnswersIsNotTaken) {
    TempFolder gate;
    const QString go = gate.filePath("go");
    StandInOpener opener(StandInOpener::until(go) + StandInOpener::Succeeds);
    MainWindow& w = loadAndActivate(Newer);
    w.showModeless();
    forms.settle();
    QTimer::singleShot(0, [&] {
        gate.writeFile("go", "");
        QTest::mouseClick(w.cmdUserManual->widget(), Qt::LeftButton);
    });
    w.cmdUserManual->click();
    QTest::qWait(0);
    EXPECT_EQ(opener.arguments().size(), 1);
    EXPECT_EQ(messages.count(), 0);
    // Afterwards the window takes clicks again.
    QTest::mouseClick(w.cmdUserManual->widget(), Qt::LeftButton);
    EXPECT_EQ(opener.arguments().size(), 2);
}

// Installed, the registry defaults lie in share/lumodexel beside bin/; run from its build
// folder, the program finds the ones the build wrote beside it.
TEST(RegistryDefaultsFile, BesideTheExecutableWinsOverTheInstalledPlace) {
    TempFolder prefix;
    const QString bin = prefix.makeFolder("bin");
    const QString installed = prefix.filePath("share/lumodexel/registry-defaults.json");
    EXPECT_EQ(FileRegistryStore::defaultsFileFor(bin), installed);
    prefix.writeFile("share/lumodexel/registry-defaults.json", "{}");
    EXPECT_EQ(FileRegistryStore::defaultsFileFor(bin), installed);
    prefix.writeFile("bin/registry-defaults.json", "{}");
    EXPECT_EQ(FileRegistryStore::defaultsFileFor(bin), bin + "/registry-defaults.json");
}

// The build makes the manual and records where it is, so "User Manual" works from the build
// folder too.
TEST(RegistryDefaultsFile, TheBuildFolderRecordsAFolderThatHoldsTheManual) {
    TempFolder user;
    FileRegistryStore store(user.filePath("registry.json"),
                            FileRegistryStore::defaultsFileFor(QStringLiteral(LD_BINARY_DIR)));
    RegValue location;
    ASSERT_TRUE(store.readValue(UninstallKey, "InstallLocation", location).ok());
    QFile manual(location.data + "/" + ManualName);
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly)) << manual.fileName().toStdString();
    EXPECT_EQ(manual.read(5), "%PDF-");
    EXPECT_GT(manual.size(), 100 * 1024); // text and pictures, not an empty document
}

} // namespace
} // namespace ld::test
