#pragma once
// The stored settings: ten registry values under "Software\Corvane\Lumo Dexel" and the
// settings-store values under AppId. Read once when the start-up window first loads
// (LoadSettings, RestoreDefaultFolder), the default folder written at once by "Save As
// Default Folder", everything else written by the one save at Exit (SaveSettingsAndEnd).
//
// Numbers are written and read in the C locale. Option digits are "0" or "1"; any other
// character counts as no digit and leaves its option as it was.

#include "common/NumberedMessage.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ld {

struct Context;
struct SharedState;

namespace settings {
inline const QString RegistryKey = QStringLiteral("Software\\Corvane\\Lumo Dexel");
inline const QString DefaultFolderMissing =
    QStringLiteral("The Folder Previously Saved as a Default Cannot Be Found");
} // namespace settings

// The running version as stored in InstalledVersion: major, minor and revision joined
// ("100" for 1.0.0).
QString InstalledVersionText();

// Assigns the digits of a stored OptionsValue to the option variables. Texts of 15, 13, 12
// and 10 characters hold digits 1-15, 3-15, 4-15 and 6-15; a text of any other length gives
// digit 6 its first character and digits 7-15 the first of its last 9, 8, ... 2 characters and
// its last one. Digit 15 is read only when some album folder is set; a character other than
// 0 or 1 leaves its option as it was.
void ReadOptionsValue(SharedState& state, const QString& text);

// The fifteen digits from the option variables, as the save writes them before any main
// window was loaded.
QString OptionsValueFromState(const SharedState& state);

// The six notice flags as FeatureMessageStatus holds them (screen 5 first) and back. Reading
// takes screen 5 from the first character and screens 4 to 0 from the fifth to the last
// character from the right, so a text of another length is read by position; a character
// other than 0 or 1 leaves its flag as it was.
QString FeatureMessageStatusText(const SharedState& state);
void ReadFeatureMessageStatus(SharedState& state, const QString& text);

// A number as stored, in the C locale ("50", "2.54"; as many digits as it takes to read back
// the same number), and back (false when the text is no finite number).
QString NumberText(double value);
bool ReadNumber(const QString& text, double& value);

// The last folder name of an album path ("/photos/Beach/" gives "Beach"); "" for a free slot.
QString AlbumNameOf(const QString& albumFolder);

// Tells the user, one message box each, about stored settings that could not be read when
// the program started (the stores keep such a file aside and start from the defaults).
void ReportSettingsProblems(Context& context, const QStringList& problems);

// Reads the registry values and the settings-store values (all but CommonTextValue and
// DefaultFolderValue) into the shared state. Reports nothing: what cannot be read keeps its
// default.
void LoadSettings(Context& context);

// Reads DefaultFolderValue into DefaultFolder and, when one is stored, asks moveListsTo to put
// the start-up window's drive and folder lists on it (false: the folder cannot be found or
// read, and the lists stay where they were). Sets DefaultFolderMessage: empty when the lists
// moved, else the "Cannot Be Found" text. Returns true when the lists moved.
bool RestoreDefaultFolder(Context& context,
                          const std::function<bool(const QString& folder)>& moveListsTo);

// "Save As Default Folder": stores folderPath at once. On failure shows LD013 and returns
// false; on success empties DefaultFolderMessage.
bool SaveDefaultFolder(Context& context, const QString& folderPath);

// The save of Exit, without ending the program: the settings-store values (from the option
// variables before any main window was loaded, else from the main window's boxes), then the
// registry values. Every failure shows its message (the caller's codes) and the save goes on.
void SaveSettings(Context& context, SaveCaller caller);

// SaveSettings, then ends the program at once; nothing of the program runs after it.
void SaveSettingsAndEnd(Context& context, SaveCaller caller);

// What the save takes from the main window once one has been loaded.
struct MainWindowExitValues {
    QString optionsValue;
    QString commonText;
    bool saveAlbums = false; // "Always Save" or "Save on Exit" ticked
};
MainWindowExitValues ExitValuesFromMainWindow(const Context& context);

} // namespace ld
