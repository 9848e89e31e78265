/*
 * Builds the text of each numbered fault message from a common prefix, the code's name and usually
 * the support tail, and shows it on request. A caller either holds a code already or gets one from
 * messageCodeFromNumber or albumSaveCode, both of which answer with nothing for input out of
 * range. numberedMessageText then picks the wording, and showNumberedMessage hands that text to
 * the message service. No state is kept between calls.
 */
#include "common/NumberedMessage.h"

#include "common/Context.h"
#include "platform/ui/MessageService.h"

namespace ld {

namespace {

const QString kPrefix = QStringLiteral("Lumo Dexel Error:  ");
const QString kTail = QStringLiteral(" - Please Notify Support Staff Through Email or Phone");

int number(MessageCode code) {
    return static_cast<int>(code);
}

// Code, ":  ", description and the support tail: the rule most codes follow.
QString standard(MessageCode code, const QString& description) {
    // LD013, for example, gives "Lumo Dexel Error:  LD013:  Error Saving Default Folder
    // Information", then the tail. Codes with another separator or no tail build their text in
    // numberedMessageText instead.
    return kPrefix + messageCodeName(code) + QStringLiteral(":  ") + description + kTail;
}

QString albumDescription(int slot) {
    return QStringLiteral("Error Saving Album Name %1 Information").arg(slot);
}

} // namespace

std::optional<MessageCode> messageCodeFromNumber(int n) {
    // The cast below checks nothing, so these gaps must match the enumeration: a number let
    // through without an enumerator would end as an empty message text.
    if (n < 1 || n > 30 || n == 5 || n == 7 || n == 16)
        return std::nullopt;
    return static_cast<MessageCode>(n);
}

QString messageCodeName(MessageCode code) {
    // Padded with zeros to three digits: 6 becomes LD006 and 23 becomes LD023.
    return QStringLiteral("LD%1").arg(number(code), 3, 10, QLatin1Char('0'));
}

std::optional<MessageCode> albumSaveCode(SaveCaller caller, int slot) {
    if (slot < 0 || slot > 5)
        return std::nullopt;
    // The slot is a plain offset into a run of six consecutive codes: slot 2 is 17 + 2 = LD019
    // from the main window and 23 + 2 = LD025 from the start-up window. Renumbering either run
    // breaks this sum and the subtraction in numberedMessageText.
    const int first = caller == SaveCaller::StartupWindow ? number(MessageCode::LD023)
                                                          : number(MessageCode::LD017);
    return static_cast<MessageCode>(first + slot);
}

QString numberedMessageText(MessageCode code, const QString& errorNumber,
                            const QString& errorDescription) {
    switch (code) {
    case MessageCode::LD001:
    case MessageCode::LD011:
    case MessageCode::LD030:
        return standard(code, QStringLiteral("Error Saving Options Information"));
    case MessageCode::LD002:
    case MessageCode::LD012:
        return standard(code, QStringLiteral("Error Saving Common Text Information"));
    case MessageCode::LD003:
    case MessageCode::LD004:
        return standard(code, QStringLiteral("Where-At Discrepency"));
    case MessageCode::LD006:
        // Here the error number follows the code after a dash, and the support tail is left out.
        return kPrefix + messageCodeName(code) + QStringLiteral(" - ") + errorNumber +
               QStringLiteral(":  YOU MAY BE TRYING TO WRITE TO A WRITE PROTECTED MEDIA   or  "
                              "THE FOLDER YOU ARE TRYING TO WRITE TO NO LONGER EXISTS.");
    case MessageCode::LD008:
        return kPrefix + messageCodeName(code) +
               QStringLiteral(": System Information Is Unavailable At This Time");
    case MessageCode::LD009:
    case MessageCode::LD010:
        // The error number stands where other codes have their description, so a caller that omits
        // it gets a message with nothing between code and tail.
        return standard(code, errorNumber);
    case MessageCode::LD013:
        return standard(code, QStringLiteral("Error Saving Default Folder Information"));
    case MessageCode::LD014:
        return standard(code, QStringLiteral("Cannot Display Album ThumbNails"));
    case MessageCode::LD015:
        return standard(code, QStringLiteral(" Window Sate Error"));
    case MessageCode::LD017:
    case MessageCode::LD018:
    case MessageCode::LD019:
    case MessageCode::LD020:
    case MessageCode::LD021:
    case MessageCode::LD022:
        // Turns the code back into its slot: LD019 gives 19 - 17 = 2, "Error Saving Album Name 2
        // Information".
        return standard(code, albumDescription(number(code) - number(MessageCode::LD017)));
    case MessageCode::LD023:
    case MessageCode::LD024:
    case MessageCode::LD025:
    case MessageCode::LD026:
    case MessageCode::LD027:
    case MessageCode::LD028:
        return standard(code, albumDescription(number(code) - number(MessageCode::LD023)));
    case MessageCode::LD029:
        return kPrefix + messageCodeName(code) + QStringLiteral(": ") + errorNumber +
               QStringLiteral(" - ") + errorDescription +
               QStringLiteral("  Folder may already exists, please assign a different name.");
    }
    // Reached only by a value that has no case above.
    return {};
}

void showNumberedMessage(Context& context, MessageCode code, const QString& errorNumber,
                         const QString& errorDescription) {
    context.services.messages->ok(numberedMessageText(code, errorNumber, errorDescription));
}

} // namespace ld
