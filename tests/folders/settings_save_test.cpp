// SaveSettingsAndEnd before any main window was loaded: what it writes, in which order, and
// every failure with the failing store doubles.
#include "folders/Settings.h"
#include "tests/support/ContextFixture.h"

namespace ld::test {
namespace {

using SettingsSave = ContextFixture;

// The tests compare whole lists against this one, so a missing, repeated or moved write fails as
// well as a wrong name. A new registry value has to be added here at the place where it is
// written.
const QStringList RegistryOrder = {"InstalledVersion", "FeatureMessageStatus", "MainProcessChoice",
                                   "PrintUnitsLeft",   "PrintUnitsTop",        "PrintScale",
                                   "PrintLandscape",   "PrintCenter",          "PrintFit",
                                   "PrintMetricUnits"};

// Keeps only the writes out of all logged calls. The log also holds writes that failed, so this
// lists what was attempted and not what was stored.
QStringList registryWrites(const FakeRegistryStore& registry) {
    QStringList names;
    for (const auto& call : registry.calls()) {
        if (call.op == QLatin1String("writeValue"))
            names << call.name;
    }
    return names;
}

// A first run that exits at once: the state the start-up window's first load leaves.
void firstRunState(SharedState& s) {
    // Only the values that differ from a fresh state need setting, except ToolTipsOn, which is
    // spelled out because the save takes the tips digit from it.
    s.MainWindowChoice = QStringLiteral("2");
    s.PrintScaleSetting = 50;
    s.PrintCentreSetting = true;
    s.PrintFitSetting = true;
    s.ToolTipsOn = false;
}

// No main window exists, so there are no name options or common text to collect. The save
// therefore writes a single settings value, and the common text and album stored earlier must
// survive. Values placed with put are not logged as calls, which is why exactly one call is
// expected.
TEST_F(SettingsSave, ExitOfAFirstRunWritesTheOptionsThenTheRegistryAndEnds) {
    firstRunState(context.state);
    doubles.settings.put("LD", "CommonTextValue", "kept");
    doubles.settings.put("LD", "AlbumName0Value", "/kept/");

    SaveSettingsAndEnd(context, SaveCaller::StartupWindow);

    ASSERT_EQ(doubles.settings.calls().size(), 1u);
    EXPECT_EQ(doubles.settings.calls()[0].name, QStringLiteral("OptionsValue"));
    EXPECT_EQ(stored("OptionsValue"), QStringLiteral("000000000000000"));
    EXPECT_EQ(stored("CommonTextValue"), QStringLiteral("kept"));
    EXPECT_EQ(stored("AlbumName0Value"), QStringLiteral("/kept/"));

    // Flags are stored as the words "True" and "False" and numbers as plain text, so the checks
    // below compare exact text and not parsed values.
    EXPECT_EQ(registryWrites(doubles.registry), RegistryOrder);
    EXPECT_EQ(registryValue("InstalledVersion"), InstalledVersionText());
    EXPECT_EQ(registryValue("FeatureMessageStatus"), QStringLiteral("000000"));
    EXPECT_EQ(registryValue("MainProcessChoice"), QStringLiteral("2"));
    EXPECT_EQ(registryValue("PrintUnitsLeft"), QStringLiteral("0"));
    EXPECT_EQ(registryValue("PrintUnitsTop"), QStringLiteral("0"));
    EXPECT_EQ(registryValue("PrintScale"), QStringLiteral("50"));
    EXPECT_EQ(registryValue("PrintLandscape"), QStringLiteral("False"));
    EXPECT_EQ(registryValue("PrintCenter"), QStringLiteral("True"));
    EXPECT_EQ(registryValue("PrintFit"), QStringLiteral("True"));
    EXPECT_EQ(registryValue("PrintMetricUnits"), QStringLiteral("False"));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Program::ended());
    EXPECT_EQ(messages.count(), 0);
}

// ToolTipsOn and OptSetToolTips disagree on purpose. The saved text has digit 7 set, so the
// running tips state wins over the option variable; digit 2 comes from AutoScreenFit and gives
// "010000100000000".
TEST_F(SettingsSave, TheTipsDigitFollowsTheTipsState) {
    firstRunState(context.state);
    context.state.ToolTipsOn = true;
    context.state.OptSetToolTips = 0;
    context.state.AutoScreenFit = 1;
    SaveSettings(context, SaveCaller::StartupWindow);
    EXPECT_EQ(stored("OptionsValue"), QStringLiteral("010000100000000"));
}

// French uses a decimal comma, so "2.54" and "0.5" show that the registry text ignores the user's
// locale. PrintCenter comes out as "False" because this test starts from a fresh state and not
// from firstRunState.
TEST_F(SettingsSave, PrintSettingsAndNoticeFlagsAreWrittenAsTheyStand) {
    SharedState& s = context.state;
    s.MainWindowChoice = QStringLiteral("1");
    s.PrintLeftSetting = 2.54;
    s.PrintTopSetting = 0.5;
    s.PrintScaleSetting = 120;
    s.PrintLandscapeSetting = true;
    s.PrintMetricSetting = true;
    s.NoticeDoNotShow[0] = 1;
    s.NoticeDoNotShow[4] = 1;
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    SaveSettings(context, SaveCaller::StartupWindow);
    // Put back straight after the save, so that neither the checks nor later tests run under the
    // French default.
    QLocale::setDefault(before);
    EXPECT_EQ(registryValue("MainProcessChoice"), QStringLiteral("1"));
    EXPECT_EQ(registryValue("PrintUnitsLeft"), QStringLiteral("2.54"));
    EXPECT_EQ(registryValue("PrintUnitsTop"), QStringLiteral("0.5"));
    EXPECT_EQ(registryValue("PrintScale"), QStringLiteral("120"));
    EXPECT_EQ(registryValue("PrintLandscape"), QStringLiteral("True"));
    EXPECT_EQ(registryValue("PrintCenter"), QStringLiteral("False"));
    EXPECT_EQ(registryValue("PrintMetricUnits"), QStringLiteral("True"));
    EXPECT_EQ(registryValue("FeatureMessageStatus"), QStringLiteral("010001"));
}

// The options go to the settings store before the registry is touched. A failure there gives one
// message and StoreResult 0, but it neither skips the registry writes nor keeps the program from
// ending.
TEST_F(SettingsSave, AFailedOptionsWriteShowsLD030AndTheRegistryIsStillWritten) {
    firstRunState(context.state);
    doubles.settings.failAllWrites();
    messages.expectOk("Lumo Dexel Error:  LD030:  Error Saving Options Information - Please "
                      "Notify Support Staff Through Email or Phone");
    SaveSettingsAndEnd(context, SaveCaller::StartupWindow);
    EXPECT_EQ(context.state.StoreResult, 0);
    EXPECT_EQ(registryWrites(doubles.registry), RegistryOrder);
    EXPECT_EQ(ends, 1);
}

// Two refused values give two boxes, one for each. The full order is still attempted, and
// PrintMetricUnits, which comes after the second failure, is really stored.
TEST_F(SettingsSave, EachFailedRegistryWriteIsReportedAndTheSaveGoesOn) {
    firstRunState(context.state);
    doubles.registry.failWritesOf("MainProcessChoice");
    doubles.registry.failWritesOf("PrintFit");
    messages.expectOk("Darn!!  Couldn't write new value.")
        .expectOk("Darn!!  Couldn't write new value.");
    SaveSettingsAndEnd(context, SaveCaller::StartupWindow);
    QStringList attempted;
    for (const auto& call : doubles.registry.calls()) {
        if (call.op == QLatin1String("writeValue"))
            attempted << call.name;
    }
    EXPECT_EQ(attempted, RegistryOrder);
    EXPECT_EQ(registryValue("PrintMetricUnits"), QStringLiteral("False"));
    EXPECT_EQ(registryValue("MainProcessChoice"), QString());
    EXPECT_EQ(ends, 1);
}

// Without the key there is nothing to write into, so there is one message in place of ten and no
// write is tried. The options are in the other store and were already saved.
TEST_F(SettingsSave, AKeyThatCannotBeCreatedWritesNoRegistryValueButTheOptionsStay) {
    firstRunState(context.state);
    doubles.registry.failKeyCreation();
    messages.expectOk("Unable to open Key");
    SaveSettingsAndEnd(context, SaveCaller::StartupWindow);
    EXPECT_TRUE(registryWrites(doubles.registry).isEmpty());
    EXPECT_EQ(stored("OptionsValue"), QStringLiteral("000000000000000"));
    EXPECT_EQ(ends, 1);
}

TEST_F(SettingsSave, AlwaysSaveDigitWithoutAlbumIsWrittenAsZero) {
    // Digit 15 stored as 1 with no album folder: it is not read, and the next Exit writes 0.
    doubles.settings.put("LD", "OptionsValue", "000000000000001");
    LoadSettings(context);
    // The fresh state has 0 here and the load leaves it so, which is why the save has no 1 to
    // write back.
    EXPECT_EQ(context.state.OptAlwaysSaveNames, 0);
    SaveSettings(context, SaveCaller::StartupWindow);
    EXPECT_EQ(stored("OptionsValue"), QStringLiteral("000000000000000"));
}

// Thirteen characters hold digits 3 to 15, so "1010000000001" sets digits 3, 5 and 15. The save
// puts two zeros in front for digits 1 and 2, giving "001010000000001".
TEST_F(SettingsSave, AThirteenDigitValueIsSavedAsFifteen) {
    doubles.settings.put("LD", "OptionsValue", "1010000000001");
    // Digit 15 is read only while an album folder is stored, so the load must know the albums
    // before it settles the digits. Without this line the last digit would be saved as 0.
    doubles.settings.put("LD", "AlbumName1Value", "/a/");
    LoadSettings(context);
    SaveSettings(context, SaveCaller::StartupWindow);
    EXPECT_EQ(stored("OptionsValue"), QStringLiteral("001010000000001"));
}

} // namespace
} // namespace ld::test
