/*
 * Pins the exact wording of the numbered error messages and the mapping between code numbers, code
 * names and album slots. A table with one row per code goes through numberedMessageText, and two
 * plain tests cover the lookup of a code by its number and by the window and slot being saved. No
 * fixture is needed, since the functions take plain values and return a text or an optional code.
 * The optional is empty where no code fits.
 */
#include "common/NumberedMessage.h"

#include <gtest/gtest.h>

namespace {

using ld::MessageCode;

// The error number and description are texts, left empty in the rows whose message does not use
// them. The expected text is the whole message and is compared character for character, double
// spaces included.
struct MessageCase {
    MessageCode code;
    const char* errorNumber;
    const char* errorDescription;
    const char* expected;
};

class NumberedMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(NumberedMessageTest, TextIsExact) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(ld::numberedMessageText(c.code, QString::fromUtf8(c.errorNumber),
                                      QString::fromUtf8(c.errorDescription)),
              QString::fromUtf8(c.expected));
}

// A macro and not a constant, because only adjacent string literals are joined by the compiler
// into the single text that expected points to. LD006, LD008 and LD029 end differently and leave
// it out.
#define TAIL " - Please Notify Support Staff Through Email or Phone"

// The place of the number differs between codes: 13 in LD006 stands before the colon, 53 in LD009
// after it, and LD029 takes both 17 and the description. A new code needs a row here, and one
// numbered 31 would also have to change the next test, which expects nothing at 31.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, NumberedMessageTest,
    ::testing::Values(
        MessageCase{MessageCode::LD001, "", "",
                    "Lumo Dexel Error:  LD001:  Error Saving Options Information" TAIL},
        MessageCase{MessageCode::LD002, "", "",
                    "Lumo Dexel Error:  LD002:  Error Saving Common Text Information" TAIL},
        MessageCase{MessageCode::LD003, "", "",
                    "Lumo Dexel Error:  LD003:  Where-At Discrepency" TAIL},
        MessageCase{MessageCode::LD004, "", "",
                    "Lumo Dexel Error:  LD004:  Where-At Discrepency" TAIL},
        MessageCase{MessageCode::LD006, "13", "",
                    "Lumo Dexel Error:  LD006 - 13:  YOU MAY BE TRYING TO WRITE TO A WRITE "
                    "PROTECTED MEDIA   or  THE FOLDER YOU ARE TRYING TO WRITE TO NO LONGER "
                    "EXISTS."},
        MessageCase{MessageCode::LD008, "", "",
                    "Lumo Dexel Error:  LD008: System Information Is Unavailable At This Time"},
        MessageCase{MessageCode::LD009, "53", "", "Lumo Dexel Error:  LD009:  53" TAIL},
        MessageCase{MessageCode::LD010, "62", "", "Lumo Dexel Error:  LD010:  62" TAIL},
        MessageCase{MessageCode::LD011, "", "",
                    "Lumo Dexel Error:  LD011:  Error Saving Options Information" TAIL},
        MessageCase{MessageCode::LD012, "", "",
                    "Lumo Dexel Error:  LD012:  Error Saving Common Text Information" TAIL},
        MessageCase{MessageCode::LD013, "", "",
                    "Lumo Dexel Error:  LD013:  Error Saving Default Folder Information" TAIL},
        MessageCase{MessageCode::LD014, "", "",
                    "Lumo Dexel Error:  LD014:  Cannot Display Album ThumbNails" TAIL},
        MessageCase{MessageCode::LD015, "", "",
                    "Lumo Dexel Error:  LD015:   Window Sate Error" TAIL},
        MessageCase{MessageCode::LD017, "", "",
                    "Lumo Dexel Error:  LD017:  Error Saving Album Name 0 Information" TAIL},
        MessageCase{MessageCode::LD018, "", "",
                    "Lumo Dexel Error:  LD018:  Error Saving Album Name 1 Information" TAIL},
        MessageCase{MessageCode::LD019, "", "",
                    "Lumo Dexel Error:  LD019:  Error Saving Album Name 2 Information" TAIL},
        MessageCase{MessageCode::LD020, "", "",
                    "Lumo Dexel Error:  LD020:  Error Saving Album Name 3 Information" TAIL},
        MessageCase{MessageCode::LD021, "", "",
                    "Lumo Dexel Error:  LD021:  Error Saving Album Name 4 Information" TAIL},
        MessageCase{MessageCode::LD022, "", "",
                    "Lumo Dexel Error:  LD022:  Error Saving Album Name 5 Information" TAIL},
        MessageCase{MessageCode::LD023, "", "",
                    "Lumo Dexel Error:  LD023:  Error Saving Album Name 0 Information" TAIL},
        MessageCase{MessageCode::LD024, "", "",
                    "Lumo Dexel Error:  LD024:  Error Saving Album Name 1 Information" TAIL},
        MessageCase{MessageCode::LD025, "", "",
                    "Lumo Dexel Error:  LD025:  Error Saving Album Name 2 Information" TAIL},
        MessageCase{MessageCode::LD026, "", "",
                    "Lumo Dexel Error:  LD026:  Error Saving Album Name 3 Information" TAIL},
        MessageCase{MessageCode::LD027, "", "",
                    "Lumo Dexel Error:  LD027:  Error Saving Album Name 4 Information" TAIL},
        MessageCase{MessageCode::LD028, "", "",
                    "Lumo Dexel Error:  LD028:  Error Saving Album Name 5 Information" TAIL},
        MessageCase{MessageCode::LD029, "17", "File exists",
                    "Lumo Dexel Error:  LD029: 17 - File exists  Folder may already exists, "
                    "please assign a different name."},
        MessageCase{MessageCode::LD030, "", "",
                    "Lumo Dexel Error:  LD030:  Error Saving Options Information" TAIL}));

#undef TAIL

TEST(NumberedMessage, CodesFiveSevenAndSixteenDoNotExist) {
    // 0 and 31 lie just outside the range of numbers and -1 is negative, while 5, 7 and 16 are
    // gaps within it.
    for (int n : {0, 5, 7, 16, 31, -1})
        EXPECT_FALSE(ld::messageCodeFromNumber(n).has_value()) << n;
    for (int n = 1; n <= 30; ++n) {
        if (n == 5 || n == 7 || n == 16)
            continue;
        const auto code = ld::messageCodeFromNumber(n);
        ASSERT_TRUE(code.has_value()) << n;
        // The name is LD followed by the number padded with zeros to three digits, so 4 gives
        // LD004 and 30 gives LD030.
        EXPECT_EQ(ld::messageCodeName(*code), QStringLiteral("LD%1").arg(n, 3, 10, QChar(u'0')));
    }
}

TEST(NumberedMessage, AlbumSlotCodesFollowTheSavingWindow) {
    // The first and last slot are checked for each window. The code rises with the slot: 23 + 5 =
    // 28 for the start-up window and 17 + 5 = 22 for the main window.
    EXPECT_EQ(ld::albumSaveCode(ld::SaveCaller::StartupWindow, 0), MessageCode::LD023);
    EXPECT_EQ(ld::albumSaveCode(ld::SaveCaller::StartupWindow, 5), MessageCode::LD028);
    EXPECT_EQ(ld::albumSaveCode(ld::SaveCaller::MainWindow, 0), MessageCode::LD017);
    EXPECT_EQ(ld::albumSaveCode(ld::SaveCaller::MainWindow, 5), MessageCode::LD022);
    // The two ranges touch, so plain addition would give a code of the other window: 17 + 6 = 23
    // and 23 - 1 = 22. A slot outside 0 to 5 must therefore give no code at all.
    EXPECT_FALSE(ld::albumSaveCode(ld::SaveCaller::MainWindow, 6).has_value());
    EXPECT_FALSE(ld::albumSaveCode(ld::SaveCaller::StartupWindow, -1).has_value());
}

} // namespace
