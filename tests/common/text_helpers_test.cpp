/*
 * Runs tables of short texts through the helpers that capitalise words, trim blanks and drop path
 * characters. Several helpers change the variable they are given as well as returning something,
 * so those tests check both the result and what is left in the variable. Two further tests cover
 * very long texts and the choice between the automatic case rules.
 */
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

// With lowerRest the letters after the first are made small, so mcDONALD becomes Mcdonald; without
// it they stay, giving McDONALD. Only a blank starts a new word, so the letter after a tab is left
// alone. Runs of blanks are kept, and a leading ß or digit stays as it is.
struct CapsCase {
    const char16_t* input;
    bool lowerRest;
    const char16_t* expected;
};

class CapitaliseWordsTest : public ::testing::TestWithParam<CapsCase> {};

TEST_P(CapitaliseWordsTest, CapitalisesEachBlankSeparatedWord) {
    const CapsCase& c = GetParam();
    const QString input = QString::fromUtf16(c.input);
    // The copy shows that the caller's text is not changed, unlike with the trimming helpers
    // below.
    const QString before = input;
    EXPECT_EQ(ld::CapitaliseWords(input, c.lowerRest), QString::fromUtf16(c.expected));
    EXPECT_EQ(input, before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CapitaliseWordsTest,
    ::testing::Values(
        CapsCase{u"", false, u""}, CapsCase{u"", true, u""}, CapsCase{u"a", false, u"A"},
        CapsCase{u"a", true, u"A"}, CapsCase{u"mcDONALD", false, u"McDONALD"},
        CapsCase{u"mcDONALD", true, u"Mcdonald"}, CapsCase{u"big  dog", false, u"Big  Dog"},
        CapsCase{u" lead", false, u" Lead"}, CapsCase{u"trail ", false, u"Trail "},
        CapsCase{u"   ", false, u"   "}, CapsCase{u"tab\there", false, u"Tab\there"},
        CapsCase{u"ÉTÉ à PARIS", true, u"Été À Paris"}, CapsCase{u"ßtraße", false, u"ßtraße"},
        CapsCase{u"1st place", false, u"1st Place"}, CapsCase{u"x y z", false, u"X Y Z"}));

struct TrimCase {
    const char16_t* input;
    bool blank;                // IsBlank's result
    const char16_t* afterLead; // the variable after IsBlank
};

class IsBlankTest : public ::testing::TestWithParam<TrimCase> {};

// The question has a side effect: leading blanks are gone from the variable afterwards, also when
// the answer is false. Stripping stops at a tab, which counts as text, so blank, tab, blank leaves
// tab, blank and is not blank.
TEST_P(IsBlankTest, StripsLeadingBlanksFromTheVariable) {
    const TrimCase& c = GetParam();
    QString text = QString::fromUtf16(c.input);
    EXPECT_EQ(ld::IsBlank(text), c.blank);
    EXPECT_EQ(text, QString::fromUtf16(c.afterLead));
}

INSTANTIATE_TEST_SUITE_P(Table, IsBlankTest,
                         ::testing::Values(TrimCase{u"", true, u""}, TrimCase{u"   ", true, u""},
                                           TrimCase{u"  ab ", false, u"ab "},
                                           TrimCase{u"ab", false, u"ab"},
                                           TrimCase{u"\t", false, u"\t"},
                                           TrimCase{u" \t ", false, u"\t "}));

struct TrailCase {
    const char16_t* input;
    const char16_t* expected;
};

class TrimTrailingBlanksTest : public ::testing::TestWithParam<TrailCase> {};

// Only blanks at the end go; leading and inner ones stay, and so does a final tab. A text of
// nothing but blanks becomes empty.
TEST_P(TrimTrailingBlanksTest, TrimsTheVariableAndReturnsIt) {
    const TrailCase& c = GetParam();
    QString text = QString::fromUtf16(c.input);
    EXPECT_EQ(ld::TrimTrailingBlanks(text), QString::fromUtf16(c.expected));
    EXPECT_EQ(text, QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, TrimTrailingBlanksTest,
                         ::testing::Values(TrailCase{u"ab  ", u"ab"}, TrailCase{u" a", u" a"},
                                           TrailCase{u"   ", u""}, TrailCase{u"", u""},
                                           TrailCase{u"a b ", u"a b"}, TrailCase{u"a\t", u"a\t"}));

class RemovePathCharactersTest : public ::testing::TestWithParam<TrailCase> {};

// The result is handed back and the variable is left empty, even when there was nothing to drop,
// as with Holiday 2006. A caller must therefore use the return value. Colons and asterisks are
// kept.
TEST_P(RemovePathCharactersTest, DropsSlashesBackslashesAndFullStops) {
    const TrailCase& c = GetParam();
    QString text = QString::fromUtf16(c.input);
    EXPECT_EQ(ld::RemovePathCharacters(text), QString::fromUtf16(c.expected));
    EXPECT_TRUE(text.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, RemovePathCharactersTest,
                         ::testing::Values(TrailCase{u"a/b\\c.d", u"abcd"}, TrailCase{u"..", u""},
                                           TrailCase{u"", u""},
                                           TrailCase{u"Holiday 2006", u"Holiday 2006"},
                                           TrailCase{u"/etc/passwd", u"etcpasswd"},
                                           TrailCase{u"a:b*c", u"a:b*c"}));

// The lengths exceed 32767, so a 16-bit position or counter would fail here.
TEST(TextHelpers, LongTextsAreHandledWhole) {
    QString blanks(40000, u' ');
    EXPECT_TRUE(ld::IsBlank(blanks));
    QString trailing = QStringLiteral("x") + QString(40000, u' ');
    EXPECT_EQ(ld::TrimTrailingBlanks(trailing), QStringLiteral("x"));
}

// With both switches on, upper case decides. First letters alone leave the rest of each word
// untouched, so mcDonald farm becomes McDonald Farm, and with both off the name is kept as typed.
// Double blanks survive in each case.
TEST(AutomaticCase, AllUpperWinsThenFirstLetters) {
    // typed, {all upper case, first letter caps}, the name as it is kept
    const std::tuple<QString, ld::AutomaticCase, QString> cases[] = {
        {"my  summer trip", {false, false}, "my  summer trip"},
        {"my  summer trip", {true, false}, "MY  SUMMER TRIP"},
        {"my  summer trip", {false, true}, "My  Summer Trip"},
        {"my  summer trip", {true, true}, "MY  SUMMER TRIP"},
        {"mcDonald farm", {false, true}, "McDonald Farm"},
        {" lead", {false, true}, " Lead"},
    };
    for (const auto& [typed, rule, kept] : cases)
        EXPECT_EQ(ld::applyAutomaticCase(typed, rule), kept) << typed.toStdString();
}

} // namespace
