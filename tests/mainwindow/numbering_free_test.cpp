// Sequence numbers without a window: the number in its pattern, and the lowest free number of
// a folder from one listing, with names the run takes and frees on the way.

#include "mainwindow/FreeNumbers.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

// The pattern sets the least number of digits, not a fixed width: 123 in "00" stays "123". The
// sign isn't counted among the digits, so -5 in "000" has three digits and four characters,
// "-005".
TEST(SequenceText, AtLeastThePatternsDigitsWithTheSignInFront) {
    struct Case {
        int value;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {7, "0", "7"},      {7, "00", "07"},       {7, "000", "007"},          {7, "0000", "0007"},
        {123, "00", "123"}, {123, "0000", "0123"}, {-5, "000", "-005"},        {-2, "00", "-02"},
        {0, "00", "00"},    {32767, "0", "32767"}, {-32768, "0000", "-32768"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sequenceText(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(FreeNumbers, TheLowestFreeNumbersAroundTakenOnes) {
    FreeNumbers numbers("", "000", "jpg", 1);
    // "003.JPG" takes number 3 although its extension is in capitals, and "notes.txt" takes none,
    // so the free numbers from 1 on are 1, 4 and 5.
    numbers.takeAll(QStringList{"002.jpg", "003.JPG", "notes.txt"});
    std::vector<int> given;
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> n = numbers.lowestFree();
        ASSERT_TRUE(n);
        given.push_back(*n);
        // Asking for a number does not take it; without this call the loop would be given 1 three
        // times.
        numbers.take(numbers.fileName(*n));
    }
    EXPECT_EQ(given, (std::vector<int>{1, 4, 5}));
}

TEST(FreeNumbers, NamesAreComparedWithoutRegardToCaseAndHiddenOnesCount) {
    FreeNumbers numbers("Trip ", "0", "jpg", 1);
    // "Trip 3.jpg.bak" begins like a numbered name but the whole name has to match, so 3 stays
    // free.
    numbers.takeAll(QStringList{"TRIP 1.JPG", "trip 2.jpg", "Trip 3.jpg.bak", "Trip 4.gif"});
    EXPECT_EQ(numbers.lowestFree(), 3);
    FreeNumbers hidden("", "0", "jpg", 1);
    hidden.takeAll(QStringList{".1.jpg", "1.jpg"});
    EXPECT_EQ(hidden.lowestFree(), 2);
    EXPECT_EQ(hidden.fileName(2), "2.jpg");
}

TEST(FreeNumbers, ThePhotosOwnNameCountsAsFree) {
    FreeNumbers numbers("", "000", "jpg", 1);
    numbers.takeAll(QStringList{"001.jpg", "004.JPG", "x.jpg"});
    EXPECT_EQ(numbers.numberOf("004.JPG"), 4);
    // Below the search point and above it.
    EXPECT_EQ(numbers.lowestFree(numbers.numberOf("001.jpg")), 1);
    // "x.jpg" has no number in this pattern, so the search gets no number to treat as free: 1 is
    // taken and 2 is the answer.
    EXPECT_EQ(numbers.lowestFree(numbers.numberOf("x.jpg")), 2);
    numbers.take("002.jpg");
    numbers.take("003.jpg");
    // By now 1 to 4 are all taken. The photo that bears 4 may keep it, while the same search
    // without an own number goes on to 5.
    EXPECT_EQ(numbers.lowestFree(numbers.numberOf("004.JPG")), 4);
    EXPECT_EQ(numbers.lowestFree(), 5);
}

TEST(FreeNumbers, ANameFreedBelowTheSearchPointIsGivenAgain) {
    FreeNumbers numbers("", "000", "jpg", 1);
    numbers.takeAll(QStringList{"001.jpg", "002.jpg", "003.jpg"});
    EXPECT_EQ(numbers.lowestFree(), 4);
    // The name is released in another case than it was listed in. It frees 2, which lies below the
    // 4 already given, so the search has to go back.
    numbers.release("002.JPG");
    EXPECT_EQ(numbers.lowestFree(), 2);
    numbers.take("002.jpg");
    numbers.release("holiday.jpg"); // not a number: changes nothing
    EXPECT_EQ(numbers.lowestFree(), 4);
}

TEST(FreeNumbers, OnlyNamesThisPatternGivesAreNumbers) {
    FreeNumbers numbers("P ", "00", "jpg", -5);
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    // A name counts only if writing its number in the pattern gives the same name again. 7 in "00"
    // is "07", so "7", "007" and "+7" are refused, and 99999 lies above the highest number, 32767.
    const Case cases[] = {
        {"P 07.jpg", 7},  {"p 07.JPG", 7},     {"P -02.jpg", -2}, {"P 123.jpg", 123},
        {"P 7.jpg", {}},  {"P 007.jpg", {}},   {"P 07.gif", {}},  {"07.jpg", {}},
        {"P +7.jpg", {}}, {"P 99999.jpg", {}}, {"P .jpg", {}},    {"P 0a.jpg", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers.numberOf(c.name), c.number) << c.name;
}

TEST(FreeNumbers, NoNumberIsLeftAbove32767) {
    FreeNumbers numbers("", "0", "jpg", 32766);
    numbers.takeAll(QStringList{"32766.jpg"});
    EXPECT_EQ(numbers.lowestFree(), 32767);
    numbers.take("32767.jpg");
    EXPECT_EQ(numbers.lowestFree(), std::nullopt);
    // Running out is a lasting answer, yet not a final one: it is repeated on a second call, and
    // the release below makes 32766 available again.
    EXPECT_EQ(numbers.lowestFree(), std::nullopt);
    numbers.release("32766.jpg");
    EXPECT_EQ(numbers.lowestFree(), 32766);
}

TEST(FreeNumbers, NegativeStartValuesCountUpThroughZero) {
    FreeNumbers numbers("", "00", "jpg", -2);
    std::vector<QString> given;
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> n = numbers.lowestFree();
        ASSERT_TRUE(n);
        given.push_back(numbers.fileName(*n));
        numbers.take(given.back());
    }
    EXPECT_EQ(given, (std::vector<QString>{"-02.jpg", "-01.jpg", "00.jpg", "01.jpg"}));
}

TEST(FreeNumbers, AfterFiveThousandTakenNamesTheNextOnesFollow) {
    FreeNumbers numbers("", "0000", "jpg", 1);
    QStringList names;
    for (int i = 1; i <= 5000; ++i)
        names << sequenceText(i, "0000") + ".jpg";
    numbers.takeAll(names);
    for (int i = 0; i < 100; ++i) {
        const std::optional<int> n = numbers.lowestFree();
        // The assertion also guards the dereference below: with no number left, the test ends
        // here.
        ASSERT_EQ(n, 5001 + i);
        numbers.take(numbers.fileName(*n));
    }
}

} // namespace
} // namespace ld
