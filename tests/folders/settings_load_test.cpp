// LoadSettings, RestoreDefaultFolder and "Save As Default Folder" against the store doubles.
#include "folders/Settings.h"
#include "tests/support/ContextFixture.h"

namespace ld::test {
namespace {

using SettingsLoad = ContextFixture;

TEST_F(SettingsLoad, AFreshMachineGivesTheFirstRunDefaults) {
    // Set to true first, so that the false expected below can come only from LoadSettings and not
    // from the state's starting value.
    context.state.ToolTipsOn = true;
    LoadSettings(context);
    const SharedState& s = context.state;
    EXPECT_EQ(s.MainWindowChoice, QStringLiteral("2"));
    EXPECT_EQ(s.PrintScaleSetting, 50.0);
    EXPECT_EQ(s.PrintLeftSetting, 0.0);
    EXPECT_EQ(s.PrintTopSetting, 0.0);
    EXPECT_TRUE(s.PrintCentreSetting);
    EXPECT_TRUE(s.PrintFitSetting);
    EXPECT_FALSE(s.PrintLandscapeSetting);
    EXPECT_FALSE(s.PrintMetricSetting);
    // All fifteen option digits are 0 when the store holds no options text.
    EXPECT_EQ(OptionsValueFromState(s), QStringLiteral("000000000000000"));
    EXPECT_FALSE(s.ToolTipsOn);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.AlbumFolders[static_cast<size_t>(i)], QString());
        EXPECT_EQ(s.AlbumNames[static_cast<size_t>(i)], QString());
        EXPECT_EQ(s.NoticeDoNotShow[static_cast<size_t>(i)], 0);
    }
    // Reading creates the key, as every key the registry class opens.
    EXPECT_TRUE(doubles.registry.contents().keyExists(ProgramKey));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SettingsLoad, ReadsEveryStoredValue) {
    // The notice flags below count only when the stored version matches the program's own; with
    // another version they would all load as 0.
    putRegistryValue("InstalledVersion", InstalledVersionText());
    // Character i of the text is flag i, so this sets flags 0 and 5 and leaves the four between
    // them at 0.
    putRegistryValue("FeatureMessageStatus", "100001");
    putRegistryValue("MainProcessChoice", "1");
    putRegistryValue("PrintUnitsLeft", "2.54");
    putRegistryValue("PrintUnitsTop", "-1.5");
    putRegistryValue("PrintScale", "75");
    putRegistryValue("PrintLandscape", "True");
    putRegistryValue("PrintCenter", "False");
    putRegistryValue("PrintFit", "False");
    putRegistryValue("PrintMetricUnits", "True");
    doubles.settings.put("LD", "AlbumName0Value", "/photos/Beach/");
    doubles.settings.put("LD", "AlbumName4Value", "/photos/Été, #2 = x/");
    // Digits 1, 3, 7 and 15 are 1. The text has to come back the same from OptionsValueFromState,
    // which checks reading and writing against each other.
    doubles.settings.put("LD", "OptionsValue", "101000100000001");
    doubles.settings.put("LD", "CommonTextValue", "Holiday");
    doubles.settings.put("LD", "DefaultFolderValue", "/photos");

    context.state.ToolTipsOn = true;
    LoadSettings(context);
    const SharedState& s = context.state;
    EXPECT_EQ(s.NoticeDoNotShow[0], 1);
    EXPECT_EQ(s.NoticeDoNotShow[5], 1);
    EXPECT_EQ(s.NoticeDoNotShow[2], 0);
    EXPECT_EQ(s.MainWindowChoice, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(s.PrintLeftSetting, 2.54);
    EXPECT_DOUBLE_EQ(s.PrintTopSetting, -1.5);
    EXPECT_DOUBLE_EQ(s.PrintScaleSetting, 75);
    EXPECT_TRUE(s.PrintLandscapeSetting);
    EXPECT_FALSE(s.PrintCentreSetting);
    EXPECT_FALSE(s.PrintFitSetting);
    EXPECT_TRUE(s.PrintMetricSetting);
    EXPECT_EQ(s.AlbumFolders[0], QStringLiteral("/photos/Beach/"));
    // The album's name is not stored: it is the last part of the path, without the closing
    // separator.
    EXPECT_EQ(s.AlbumNames[0], QStringLiteral("Beach"));
    EXPECT_EQ(s.AlbumFolders[4], QStringLiteral("/photos/Été, #2 = x/"));
    EXPECT_EQ(s.AlbumNames[4], QStringLiteral("Été, #2 = x"));
    EXPECT_EQ(OptionsValueFromState(s), QStringLiteral("101000100000001"));
    EXPECT_TRUE(s.ToolTipsOn); // digit 7 is 1
    // The common prefix and the default folder are read by their own windows.
    EXPECT_EQ(s.DefaultFolder, QString());
}

TEST_F(SettingsLoad, ValuesOfOtherLengthsAreReadByPosition) {
    putRegistryValue("InstalledVersion", InstalledVersionText());
    putRegistryValue("FeatureMessageStatus", "10101");
    // Eleven digits instead of fifteen. The last nine, 110011010, land on positions 7 to 15, which
    // makes digit 7, the tool tips, 1. In front of them position 6 comes out as 1 and positions 1
    // to 5 as 0, so the result is not simply the old text with zeros added on the left.
    doubles.settings.put("LD", "AlbumName1Value", "/photos/Beach/");
    doubles.settings.put("LD", "OptionsValue", "10110011010");
    LoadSettings(context);
    const SharedState& s = context.state;
    EXPECT_EQ(OptionsValueFromState(s), QStringLiteral("000001110011010"));
    EXPECT_EQ(s.OptSetToolTips, 1);
    // The five stored digits fill flags 1 to 5, and flag 0 is 1 as well: a short text is not
    // padded with a 0 in front.
    EXPECT_EQ(FeatureMessageStatusText(s), QStringLiteral("110101"));
}

// All six flags are stored as 1, so a 0 in each can come only from the version check, which keeps
// notices answered in another version from staying hidden.
TEST_F(SettingsLoad, NoticeFlagsOfAnotherVersionAreIgnored) {
    putRegistryValue("InstalledVersion", "099");
    putRegistryValue("FeatureMessageStatus", "111111");
    LoadSettings(context);
    for (int flag : context.state.NoticeDoNotShow)
        EXPECT_EQ(flag, 0);
}

TEST_F(SettingsLoad, UnreadableValuesKeepTheirDefaults) {
    putRegistryValue("PrintUnitsLeft", "2,5cm");
    // Zero is a readable number but no usable scale, so the default of 50 stands.
    putRegistryValue("PrintScale", "0");
    putRegistryValue("PrintCenter", "maybe");
    putRegistryValue("PrintFit", "");
    putRegistryValue("PrintLandscape", "yes");
    LoadSettings(context);
    EXPECT_EQ(context.state.PrintLeftSetting, 0.0);
    EXPECT_EQ(context.state.PrintScaleSetting, 50.0);
    // Unlike the other values here, this one does not fall back to its first-run default, which is
    // true: a text that is neither "True" nor empty switches centring off. The empty PrintFit
    // keeps its default of true.
    EXPECT_FALSE(context.state.PrintCentreSetting);
    EXPECT_TRUE(context.state.PrintFitSetting);
    EXPECT_FALSE(context.state.PrintLandscapeSetting);
}

// The separator is added on loading, so a path stored without one ends up the same in the state as
// a path stored with it, and gives the same name.
TEST_F(SettingsLoad, AnAlbumPathWithoutItsSeparatorGetsOne) {
    doubles.settings.put("LD", "AlbumName2Value", "/photos/Beach");
    LoadSettings(context);
    EXPECT_EQ(context.state.AlbumFolders[2], QStringLiteral("/photos/Beach/"));
    EXPECT_EQ(context.state.AlbumNames[2], QStringLiteral("Beach"));
}

TEST_F(SettingsLoad, AKeyThatCannotBeOpenedLeavesTheDefaultsSilently) {
    // Reading normally creates the key, so refusing its creation makes every registry value
    // unavailable at once.
    doubles.registry.failKeyCreation();
    // Digit 7 is the tool-tip option. It differs from its default of 0, so finding it set shows
    // that the store was read after the registry had failed.
    doubles.settings.put("LD", "OptionsValue", "000000100000000");
    LoadSettings(context);
    EXPECT_FALSE(doubles.registry.contents().keyExists(ProgramKey));
    EXPECT_EQ(context.state.MainWindowChoice, QStringLiteral("2"));
    EXPECT_EQ(context.state.PrintScaleSetting, 50.0);
    EXPECT_TRUE(context.state.PrintCentreSetting);
    // The settings store is read all the same.
    EXPECT_EQ(context.state.OptSetToolTips, 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SettingsLoad, DefaultFolderIsRestored) {
    doubles.settings.put("LD", "DefaultFolderValue", "/photos/2006");
    QString asked;
    // The callback stands for the window that shows the folder: it is given the stored path, and
    // its answer says whether that folder could be opened.
    EXPECT_TRUE(RestoreDefaultFolder(context, [&](const QString& folder) {
        asked = folder;
        return true;
    }));
    EXPECT_EQ(asked, QStringLiteral("/photos/2006"));
    EXPECT_EQ(context.state.DefaultFolder, QStringLiteral("/photos/2006"));
    EXPECT_EQ(context.state.DefaultFolderMessage, QString());
}

// When the callback refuses the folder, the text goes into DefaultFolderMessage for the window to
// show, and no message box appears.
TEST_F(SettingsLoad, ADefaultFolderThatHasGoneIsReportedOnTheWindowOnly) {
    doubles.settings.put("LD", "DefaultFolderValue", "/media/card/DCIM");
    EXPECT_FALSE(RestoreDefaultFolder(context, [](const QString&) { return false; }));
    EXPECT_EQ(context.state.DefaultFolderMessage,
              QStringLiteral("The Folder Previously Saved as a Default Cannot Be Found"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SettingsLoad, NoDefaultFolderLeavesTheListsAlone) {
    bool asked = false;
    // The assignment also returns true, so the false expected from RestoreDefaultFolder cannot
    // have come from the callback: with nothing stored it must not be called at all.
    EXPECT_FALSE(RestoreDefaultFolder(context, [&](const QString&) { return asked = true; }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(context.state.DefaultFolderMessage, QString());
}

TEST_F(SettingsLoad, SaveAsDefaultFolderStoresAtOnce) {
    // An old warning is put in place to show that a successful save clears it.
    context.state.DefaultFolderMessage = settings::DefaultFolderMissing;
    EXPECT_TRUE(SaveDefaultFolder(context, QStringLiteral("/photos/a, b = #1")));
    EXPECT_EQ(stored("DefaultFolderValue"), QStringLiteral("/photos/a, b = #1"));
    EXPECT_EQ(context.state.DefaultFolderMessage, QString());
    // StoreResult is nonzero after a write that worked and 0 after one that failed, as the next
    // test checks.
    EXPECT_NE(context.state.StoreResult, 0);
}

// A failed save changes neither the stored folder nor the warning on the window: the old path
// stays in use, and the user learns of the failure from the message box and the caller from the
// false result.
TEST_F(SettingsLoad, SaveAsDefaultFolderFailureShowsLD013AndKeepsTheOldValue) {
    doubles.settings.put("LD", "DefaultFolderValue", "/old");
    context.state.DefaultFolderMessage = settings::DefaultFolderMissing;
    doubles.settings.failAllWrites();
    messages.expectOk("Lumo Dexel Error:  LD013:  Error Saving Default Folder Information - "
                      "Please Notify Support Staff Through Email or Phone");
    EXPECT_FALSE(SaveDefaultFolder(context, QStringLiteral("/new")));
    EXPECT_EQ(stored("DefaultFolderValue"), QStringLiteral("/old"));
    EXPECT_EQ(context.state.DefaultFolderMessage, settings::DefaultFolderMissing);
    EXPECT_EQ(context.state.StoreResult, 0);
}

} // namespace
} // namespace ld::test
