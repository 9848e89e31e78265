// The save at Exit once a main window has been loaded: the options from its boxes, the common
// prefix, the album folders kept or deleted, and each failure with the caller's code.
#include "startup_fixture.h"

#include "platform/ui/TextBox.h"

namespace ld::test {
namespace {

// Opens a main window through the start-up window, then lets each test set boxes and faults before
// the save. The helpers turn the recorded store calls and the numbered error messages into plain
// text to compare.
class SettingsExit : public StartupFixture {
protected:
    // The start-up window's first "Use Folder" in the newer layout.
    MainWindow& useFolder() {
        photos.makePhoto("a.jpg");
        startIn(photos.path());
        StartupWindow& w = open();
        w.cmdUseFolder->click();
        forms.settle();
        EXPECT_NE(mainWindow(), nullptr);
        // Faults set before this call are wiped here, so a test must call failName or
        // failAllWrites after useFolder, or its writes will succeed.
        doubles.settings.clearFaults();
        return *mainWindow();
    }
    // Gives one entry for each recorded call, in order, so a count taken from calls().size() can
    // also be used as an index into this list.
    QStringList storeCalls() const {
        QStringList calls;
        for (const auto& call : doubles.settings.calls())
            calls << (call.op == FakeSettingsStore::Call::Set ? "set " : "remove ") + call.name;
        return calls;
    }
    // Builds the full message: "LD018" with "Error Saving Album Name 1 Information" gives "Lumo
    // Dexel Error:  LD018:  Error Saving Album Name 1 Information - Please Notify Support Staff
    // Through Email or Phone". Both parts go in through one arg call, so a percent sign in the
    // text would not be taken for a placeholder.
    static QString numbered(const char* code, const QString& text) {
        return QStringLiteral("Lumo Dexel Error:  %1:  %2 - Please Notify Support Staff Through "
                              "Email or Phone")
            .arg(QLatin1String(code), text);
    }
};

TEST_F(SettingsExit, TheMainWindowsBoxesPrefixAndAlbumsAreSavedInOrder) {
    MainWindow& main = useFolder();
    context.state.AlbumFolders[0] = QStringLiteral("/photos/Beach/");
    // The accents, comma, "#" and "=" must come back unchanged; the common prefix below carries
    // the same kind of characters.
    context.state.AlbumFolders[3] = QStringLiteral("/photos/Été, #2 = x/");
    context.state.AutoScreenFit = 1;
    main.chkExpressPrint->setValue(1);
    main.chkThumbNailMode->setValue(1);
    main.chkSaveNames->setValue(1);
    main.txtCommon->setText(QStringLiteral("Trip, #1 = été"));
    // Calls made while the windows opened are left out of the comparison by starting at this
    // count.
    const size_t before = doubles.settings.calls().size();

    main.cmdExit->click();

    EXPECT_EQ(ends, 1);
    // The order is part of the check: options, common prefix, then the slots from 0 to 5. Each
    // slot is written, filled or not.
    EXPECT_EQ(storeCalls().mid(static_cast<int>(before)),
              QStringList({"set OptionsValue", "set CommonTextValue", "set AlbumName0Value",
                           "set AlbumName1Value", "set AlbumName2Value", "set AlbumName3Value",
                           "set AlbumName4Value", "set AlbumName5Value"}));
    // Fifteen digits, of which the first, second and eighth from the left are 1.
    EXPECT_EQ(stored("OptionsValue"), QStringLiteral("110000010000000"));
    EXPECT_EQ(stored("CommonTextValue"), QStringLiteral("Trip, #1 = été"));
    EXPECT_EQ(stored("AlbumName0Value"), QStringLiteral("/photos/Beach/"));
    // An unused slot is stored as an empty text and not removed, as the "set AlbumName1Value"
    // entry above shows.
    EXPECT_EQ(stored("AlbumName1Value"), QString());
    EXPECT_EQ(stored("AlbumName3Value"), QStringLiteral("/photos/Été, #2 = x/"));
    EXPECT_EQ(registryValue("InstalledVersion"), InstalledVersionText());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SettingsExit, WithoutSaveOnExitOrAlwaysSaveTheAlbumsAreDeleted) {
    // An album left from an earlier run, put in before the program starts, so that its absence at
    // the end proves a real delete.
    doubles.settings.put("LD", "AlbumName2Value", "/old/");
    MainWindow& main = useFolder();
    ASSERT_EQ(main.chkSaveNames->value(), 0);
    ASSERT_EQ(main.chkAlwaysSaveNames->value(), 0);
    doubles.settings.failName("AlbumName4Value"); // a failed delete is not reported
    const size_t before = doubles.settings.calls().size();
    // Called directly instead of through the Exit button, with the caller named as the button's
    // window would be.
    SaveSettingsAndEnd(context, SaveCaller::MainWindow);
    EXPECT_EQ(
        storeCalls().mid(static_cast<int>(before)),
        QStringList({"set OptionsValue", "set CommonTextValue", "remove AlbumName0Value",
                     "remove AlbumName1Value", "remove AlbumName2Value", "remove AlbumName3Value",
                     "remove AlbumName4Value", "remove AlbumName5Value"}));
    EXPECT_FALSE(doubles.settings.contains("LD", "AlbumName2Value"));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(ends, 1);
}

// The same failure has a different code for each caller. firstAlbum is the number for slot 0, and
// the other slots count up from it.
struct ExitCodes {
    SaveCaller caller;
    const char* options;
    const char* common;
    int firstAlbum;
};

class SettingsExitFailures : public SettingsExit,
                             public ::testing::WithParamInterface<ExitCodes> {};

TEST_P(SettingsExitFailures, EveryFailedWriteShowsItsOwnCodeAndTheSaveGoesOn) {
    const ExitCodes& c = GetParam();
    MainWindow& main = useFolder();
    // Either of the two save boxes is enough to have the albums written instead of deleted; this
    // test ticks the other one from the tests that use Exit.
    main.chkAlwaysSaveNames->setValue(1);
    doubles.settings.failAllWrites();
    messages.expectOk(numbered(c.options, "Error Saving Options Information"))
        .expectOk(numbered(c.common, "Error Saving Common Text Information"));
    // The number is padded to three digits: with firstAlbum 17, slot 0 gives LD017 and slot 5
    // gives LD022. With the two messages above, eight are expected in all, so no failed write may
    // stop the ones after it.
    for (int slot = 0; slot < 6; ++slot)
        messages.expectOk(
            numbered(QStringLiteral("LD%1")
                         .arg(c.firstAlbum + slot, 3, 10, QLatin1Char('0'))
                         .toLatin1()
                         .constData(),
                     QStringLiteral("Error Saving Album Name %1 Information").arg(slot)));
    SaveSettingsAndEnd(context, c.caller);
    EXPECT_EQ(messages.pending(), 0);
    // The registry values are still written, and the program ends.
    EXPECT_EQ(registryValue("PrintMetricUnits"), QStringLiteral("False"));
    EXPECT_EQ(ends, 1);
}

// The album codes run from LD017 to LD022 for the main window and from LD023 to LD028 for the
// start-up window, so the ranges do not overlap.
INSTANTIATE_TEST_SUITE_P(Callers, SettingsExitFailures,
                         ::testing::Values(ExitCodes{SaveCaller::MainWindow, "LD001", "LD002", 17},
                                           ExitCodes{SaveCaller::StartupWindow, "LD011", "LD012",
                                                     23}));

// Slots 1 and 4 fail while the slots between and after them are still tried. The messages come in
// slot order, and the registry is written even so.
TEST_F(SettingsExit, TwoFailedAlbumWritesGiveTwoMessagesThenTheRegistry) {
    MainWindow& main = useFolder();
    main.chkSaveNames->setValue(1);
    doubles.settings.failName("AlbumName1Value");
    doubles.settings.failName("AlbumName4Value");
    messages.expectOk(numbered("LD018", "Error Saving Album Name 1 Information"))
        .expectOk(numbered("LD021", "Error Saving Album Name 4 Information"));
    main.cmdExit->click();
    EXPECT_EQ(registryValue("MainProcessChoice"), QStringLiteral("2"));
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace ld::test
