#pragma once
// The numbered messages "Lumo Dexel Error:  LDnnn..." for internal faults: one place that knows
// each code's separator, description and tail. Codes 5, 7 and 16 are not used and cannot be
// named.

#include <QString>
#include <optional>

namespace ld {

struct Context;

enum class MessageCode {
    LD001 = 1,  // main window: options
    LD002 = 2,  // main window: common text
    LD003 = 3,  // work pointer past the list, stepping backwards
    LD004 = 4,  // work pointer past the list, stepping forwards
    LD006 = 6,  // rename, move or copy refused (error number)
    LD008 = 8,  // system information not available
    LD009 = 9,  // display refresh failed (error number)
    LD010 = 10, // picture-size probe failed (error number)
    LD011 = 11, // start-up window: options
    LD012 = 12, // start-up window: common text
    LD013 = 13, // default folder
    LD014 = 14, // album thumbnails: unknown picture type
    LD015 = 15, // thumbnail grid not in its normal state
    LD017 = 17, // main window: album slots 0..5 are LD017..LD022
    LD018 = 18,
    LD019 = 19,
    LD020 = 20,
    LD021 = 21,
    LD022 = 22,
    LD023 = 23, // start-up window: album slots 0..5 are LD023..LD028
    LD024 = 24,
    LD025 = 25,
    LD026 = 26,
    LD027 = 27,
    LD028 = 28,
    LD029 = 29, // folder rename failed (error number and description)
    LD030 = 30, // start-up window before any main window: options
};

// The code of that number, or none for 5, 7, 16 and numbers outside 1..30.
std::optional<MessageCode> messageCodeFromNumber(int number);

// "LD001" .. "LD030".
QString messageCodeName(MessageCode code);

// Which window saves the settings; it chooses the codes of the save's messages.
enum class SaveCaller { StartupWindow, MainWindow };

// The code of a failed write of album slot 0..5 (LD023.. from the start-up window, LD017.. from
// the main window), or none for a slot outside 0..5.
std::optional<MessageCode> albumSaveCode(SaveCaller caller, int slot);

// The full text. `errorNumber` fills LD006, LD009, LD010 and LD029, `errorDescription` LD029;
// the other codes ignore both.
QString numberedMessageText(MessageCode code, const QString& errorNumber = {},
                            const QString& errorDescription = {});

// Shows the text in a message box with OK only.
void showNumberedMessage(Context& context, MessageCode code, const QString& errorNumber = {},
                         const QString& errorDescription = {});

} // namespace ld
