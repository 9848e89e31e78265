// The stored option digits (OptionsValue) and notice flags (FeatureMessageStatus).
#include "common/SharedState.h"
#include "folders/Settings.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <array>

namespace ld {
namespace {

// The option variables in digit order, read back as one text ("." for a variable left at -1).
QString digitsOf(const SharedState& s) {
    // Position in this array is the digit number less one: index 0 is digit 1 and index 14 is
    // digit 15. The expected texts below rely on this order, so swapping two entries here would
    // make a correct reading look wrong, or hide a real mix-up.
    const std::array<int, 15> v = {
        s.OptExpressPrint,  s.AutoScreenFit, s.OptKeepOriginal,     s.OptShowDate,
        s.OptShowDateTime,  s.OptAutoAssign, s.OptSetToolTips,      s.OptThumbNailMode,
        s.OptCaps1,         s.OptCapsA,      s.OptAppendToExisting, s.OptShowNewName,
        s.OptUseCommonText, s.OptSpace,      s.OptAlwaysSaveNames};
    QString text;
    // A value below 0 can only be the -1 set by unreadState, so the dot tells "not assigned" apart
    // from "assigned 0". The sum with '0' gives a readable digit only for 0 to 9.
    for (int d : v)
        text += d < 0 ? QChar('.') : QChar('0' + d);
    return text;
}

// Every option variable set to -1, so the test sees which ones the reading assigned.
SharedState unreadState(bool withAlbum) {
    SharedState s;
    s.OptExpressPrint = s.AutoScreenFit = s.OptKeepOriginal = s.OptShowDate = -1;
    s.OptShowDateTime = s.OptAutoAssign = s.OptSetToolTips = s.OptThumbNailMode = -1;
    s.OptCaps1 = s.OptCapsA = s.OptAppendToExisting = s.OptShowNewName = -1;
    s.OptUseCommonText = s.OptSpace = s.OptAlwaysSaveNames = -1;
    // Digit 15 depends on whether an album folder is stored. Slot 3 is filled rather than slot 0,
    // so a reading that looked at the first slot alone would fail the cases with an album.
    if (withAlbum)
        s.AlbumFolders[3] = QStringLiteral("/photos/Beach/");
    return s;
}

// One stored text with the variables it must leave behind. The album flag is part of the case
// because the same text gives a different digit 15 with and without an album folder.
struct OptionsCase {
    const char* stored;
    bool albumStored;
    const char* expected; // digits 1..15; "." = left as it was
};

class OptionsValueRead : public ::testing::TestWithParam<OptionsCase> {};

// The state starts at -1 throughout, so an option that is wrongly set to 0 shows up as "0" where
// the case expects a dot. The stored text is added to the failure output because the parameter
// itself has no readable name.
TEST_P(OptionsValueRead, AssignsTheDigitsTheLengthHolds) {
    const OptionsCase& c = GetParam();
    SharedState s = unreadState(c.albumStored);
    ReadOptionsValue(s, QString::fromLatin1(c.stored));
    EXPECT_EQ(digitsOf(s), QString::fromLatin1(c.expected)) << "stored \"" << c.stored << "\"";
}

// Worked case for another length: "10110011010" has 11 characters. Digit 6 is the first character,
// 1. Digit 7 is the first of the last nine, "110011010", so 1; digit 8 starts the last eight, so
// 1; digits 9 to 14 go on as 0, 0, 1, 1, 0, 1, and digit 15 is the last character, 0. That gives
// ".....1110011010". The second character is read twice or skipped depending on the length: here
// character 2 is never used.
INSTANTIATE_TEST_SUITE_P(
    Lengths, OptionsValueRead,
    ::testing::Values(
        // Fifteen digits: 1 to 15 in order; digit 15 only while an album folder is stored.
        OptionsCase{"101010101010101", true, "101010101010101"},
        OptionsCase{"101010101010101", false, "10101010101010."},
        OptionsCase{"010101010101010", true, "010101010101010"},
        // Earlier releases: 13 characters hold digits 3-15, 12 hold 4-15, 10 hold 6-15.
        OptionsCase{"1100110011001", true, "..1100110011001"},
        OptionsCase{"110011001100", true, "...110011001100"},
        OptionsCase{"1011001101", true, ".....1011001101"},
        OptionsCase{"1011001101", false, ".....101100110."},
        // Nothing stored: nothing changes.
        OptionsCase{"", true, "..............."},
        // Any other length: digit 6 is the first character, digits 7-14 the first of the last
        // 9, 8, ... 2 characters (all of a shorter text), digit 15 the last one.
        OptionsCase{"10000111111110", true, ".....1111111110"},
        OptionsCase{"1000011111111001", true, ".....1111111001"},
        OptionsCase{"10110011010", true, ".....1110011010"},
        OptionsCase{"110100110", true, ".....1110100110"},
        OptionsCase{"01", true, ".....0000000001"}, OptionsCase{"1", true, ".....1111111111"},
        OptionsCase{"1", false, ".....111111111."}, OptionsCase{"x1", true, "..............1"},
        // Characters other than 0 and 1 are no digits: their options stay as they were.
        OptionsCase{"12x01-1 1010109", true, "1..01.1.101010."},
        OptionsCase{"99999999999999", true, "..............."}));

// A fresh state writes all zeros. The six variables set afterwards are digits 1, 2, 5, 7, 14 and
// 15, which gives "110010100000011". No album folder is set, yet digit 15 is written as 1: the
// album condition belongs to the reading, not to the writing.
TEST(OptionsValueWrite, FifteenDigitsFromTheVariablesInDigitOrder) {
    SharedState s;
    EXPECT_EQ(OptionsValueFromState(s), QStringLiteral("000000000000000"));
    s.OptExpressPrint = 1;
    s.AutoScreenFit = 1;
    s.OptShowDateTime = 1;
    s.OptSetToolTips = 1;
    s.OptSpace = 1;
    s.OptAlwaysSaveNames = 1;
    EXPECT_EQ(OptionsValueFromState(s), QStringLiteral("110010100000011"));
}

// The written text is "001000001000101", with digits 3, 9, 13 and 15 set. Comparing through
// digitsOf covers all fifteen variables, so a digit that lands in its neighbour's variable is
// caught too.
TEST(OptionsValueWrite, WhatIsWrittenReadsBackTheSame) {
    SharedState written;
    written.OptKeepOriginal = 1;
    written.OptCaps1 = 1;
    written.OptUseCommonText = 1;
    written.OptAlwaysSaveNames = 1;
    SharedState read;
    // Without an album folder digit 15 would not be read, and OptAlwaysSaveNames would stay 0
    // against the written 1.
    read.AlbumFolders[0] = QStringLiteral("/a/");
    ReadOptionsValue(read, OptionsValueFromState(written));
    EXPECT_EQ(digitsOf(read), digitsOf(written));
}

// The array is indexed by screen number, so it runs the opposite way to the text: "100000" sets
// the last element, screen 5.
struct NoticeCase {
    const char* stored;
    std::array<int, 6> expected; // screens 0..5
};

class FeatureMessageStatusRead : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(FeatureMessageStatusRead, ScreenFiveComesFirst) {
    SharedState s;
    ReadFeatureMessageStatus(s, QString::fromLatin1(GetParam().stored));
    for (int screen = 0; screen < 6; ++screen)
        EXPECT_EQ(s.NoticeDoNotShow[static_cast<size_t>(screen)],
                  GetParam().expected[static_cast<size_t>(screen)])
            << "screen " << screen << " of \"" << GetParam().stored << "\"";
}

// Worked case: "10101" has five characters, so the first one serves as both screen 5 and screen 4,
// and screens 3 to 0 are 0, 1, 0, 1. In "1100110" the second character belongs to no screen. When
// the text is too short to count that far from the right, the first character is used, so "1" sets
// all six flags.
INSTANTIATE_TEST_SUITE_P(Texts, FeatureMessageStatusRead,
                         ::testing::Values(NoticeCase{"000000", {0, 0, 0, 0, 0, 0}},
                                           NoticeCase{"100000", {0, 0, 0, 0, 0, 1}},
                                           NoticeCase{"000001", {1, 0, 0, 0, 0, 0}},
                                           NoticeCase{"010100", {0, 0, 1, 0, 1, 0}},
                                           // Screen 5 is the first character, screens 4
                                           // to 0 count from the right: a text of another
                                           // length is read by position.
                                           NoticeCase{"10101", {1, 0, 1, 0, 1, 1}},
                                           NoticeCase{"1100110", {0, 1, 1, 0, 0, 1}},
                                           NoticeCase{"0011", {1, 1, 0, 0, 0, 0}},
                                           NoticeCase{"01", {1, 0, 0, 0, 0, 0}},
                                           NoticeCase{"1", {1, 1, 1, 1, 1, 1}},
                                           // No digit: the flag stays 0.
                                           NoticeCase{"7x0101", {1, 0, 1, 0, 0, 0}},
                                           NoticeCase{"x1y", {0, 1, 0, 0, 0, 0}}));

// Screen 0 is the last character and screen 4 the second, so setting both gives "010001", the same
// order the reading expects.
TEST(FeatureMessageStatusWrite, SixDigitsScreenFiveFirst) {
    SharedState s;
    EXPECT_EQ(FeatureMessageStatusText(s), QStringLiteral("000000"));
    s.NoticeDoNotShow[0] = 1;
    s.NoticeDoNotShow[4] = 1;
    EXPECT_EQ(FeatureMessageStatusText(s), QStringLiteral("010001"));
}

// The trailing separator is optional, and commas, "#" and "=" in a folder name are kept as they
// are. An empty path and the bare root have no last folder, so both give an empty name.
TEST(AlbumName, LastFolderNameOfThePath) {
    EXPECT_EQ(AlbumNameOf(QStringLiteral("/photos/Beach/")), QStringLiteral("Beach"));
    EXPECT_EQ(AlbumNameOf(QStringLiteral("/photos/Beach")), QStringLiteral("Beach"));
    EXPECT_EQ(AlbumNameOf(QStringLiteral("/Été, #2 = x/")), QStringLiteral("Été, #2 = x"));
    EXPECT_EQ(AlbumNameOf(QString()), QString());
    EXPECT_EQ(AlbumNameOf(QStringLiteral("/")), QString());
}

// German writes a decimal comma, so number text that followed the user's locale would give "2,54"
// here. Stored numbers must read back on a machine with other regional settings.
TEST(NumberText, CLocaleWhateverTheUsersLocale) {
    // A default-constructed QLocale takes the default in force at that moment. It is put back at
    // the end, since the default is shared by the whole process and would leak into later tests;
    // the checks between are EXPECT, not ASSERT, so a failed one still reaches that line.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NumberText(50), QStringLiteral("50"));
    EXPECT_EQ(NumberText(0), QStringLiteral("0"));
    EXPECT_EQ(NumberText(2.54), QStringLiteral("2.54"));
    EXPECT_EQ(NumberText(1e-7), QStringLiteral("1e-07"));
    double third = 0;
    // One third has no finite decimal form, so the exact comparison holds only if the text carries
    // enough digits to give back the same double.
    EXPECT_TRUE(ReadNumber(NumberText(1.0 / 3.0), third));
    EXPECT_EQ(third, 1.0 / 3.0);
    double value = 0;
    EXPECT_TRUE(ReadNumber(QStringLiteral("2.54"), value));
    EXPECT_DOUBLE_EQ(value, 2.54);
    EXPECT_FALSE(ReadNumber(QStringLiteral("2,54"), value));
    EXPECT_FALSE(ReadNumber(QStringLiteral("abc"), value));
    EXPECT_FALSE(ReadNumber(QStringLiteral("inf"), value));
    EXPECT_FALSE(ReadNumber(QStringLiteral("nan"), value));
    // The value still holds the 2.54 read earlier: each of the four refused texts left the output
    // variable alone, so a caller can set a default before reading.
    EXPECT_DOUBLE_EQ(value, 2.54);
    QLocale::setDefault(before);
}

} // namespace
} // namespace ld
