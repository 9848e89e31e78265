// Value texts, the exposure-time form and the capture dates.

#include "ExifBuilder.h"
#include "common/exif/ExifFormat.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ld::exif;
using namespace ld::exif::test;

namespace {

// Turns the optional result into one comparable string. A failure becomes "<failure>", which keeps
// it apart from a success with an empty text such as types 0 and 13 give. The default tag 0x0100
// takes neither the exposure-time nor the subsampling path, so the plain rules by type apply.
std::string format(int type, const Bytes& bytes, bool motorola, std::uint16_t tag = 0x0100) {
    auto text = FormatExifValue(type, ByteView(bytes.data(), bytes.size()), motorola, tag);
    return text ? *text : std::string("<failure>");
}

} // namespace

// The round trip is checked on texts, not on doubles: 2.0 / 3 prints as fifteen digits, which
// parse to a slightly different double, yet that double must print the same text again.
TEST(ExifFormat, NumberTextsReadBackToTheSameNumber) {
    EXPECT_EQ(numberText(72), "72");
    EXPECT_EQ(numberText(2.8), "2.8");
    // A negative zero must lose its sign; printf-style formatting would keep it and give "-0".
    EXPECT_EQ(numberText(-0.0), "0");
    EXPECT_EQ(numberText(4294967295.0), "4294967295");
    EXPECT_EQ(numberText(-1.0 / 3), "-0.333333333333333");
    for (double v : {1e-7, 123456.789, 2.0 / 3, 1e20, -5e-5, 0.1}) {
        const auto back = parseNumber(numberText(v));
        ASSERT_TRUE(back.has_value()) << v;
        EXPECT_EQ(numberText(*back), numberText(v));
    }
    // A float needs its own function with fewer digits. Widened to double, 0.1f is about
    // 0.10000000149, and fifteen digits would show that tail.
    EXPECT_EQ(floatText(0.1f), "0.1");
    EXPECT_FALSE(parseNumber("").has_value());
    // Characters left over after the number make the parse fail instead of giving 2.8, while a
    // blank on either side, as in the next check, is accepted.
    EXPECT_FALSE(parseNumber("2.8x").has_value());
    EXPECT_EQ(parseNumber(" 2.5 "), 2.5);
}

// One value in both byte orders with the single text that both must give. The text is a
// std::string because the ASCII case holds a NUL, at which a plain char pointer would end.
struct ValueCase {
    const char* what;
    int type;
    Bytes little; // the value's bytes in a little-endian block
    Bytes big;    // the same value in a big-endian block
    std::string text;
};

TEST(ExifFormat, ValueTextsByTypeInBothByteOrders) {
    const ValueCase cases[] = {
        {"SHORT 72", 3, {0x48, 0x00}, {0x00, 0x48}, "72"},
        {"SHORT 65535 stays unsigned", 3, {0xFF, 0xFF}, {0xFF, 0xFF}, "65535"},
        {"BYTE", 1, {0x07}, {0x07}, "7"},
        {"LONG", 4, {0x40, 0x0C, 0x00, 0x00}, {0x00, 0x00, 0x0C, 0x40}, "3136"},
        {"SBYTE 128", 6, {0x80}, {0x80}, "-128"},
        {"SSHORT 65535", 8, {0xFF, 0xFF}, {0xFF, 0xFF}, "-1"},
        {"SLONG 4294967294", 9, {0xFE, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFE}, "-2"},
        {"RATIONAL 28/10", 5, {28, 0, 0, 0, 10, 0, 0, 0}, {0, 0, 0, 28, 0, 0, 0, 10}, "2.8"},
        {"SRATIONAL -1/3",
         10,
         {0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0},
         {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 3},
         "-0.333333333333333"},
        {"FLOAT 1.5", 11, {0x00, 0x00, 0xC0, 0x3F}, {0x3F, 0xC0, 0x00, 0x00}, "1.5"},
        {"DOUBLE 0.25", 12, {0, 0, 0, 0, 0, 0, 0xD0, 0x3F}, {0x3F, 0xD0, 0, 0, 0, 0, 0, 0}, "0.25"},
        {"UNDEFINED keeps its byte order", 7, {'0', '2', '2', '0'}, {'0', '2', '2', '0'}, "0220"},
        {"ASCII keeps its NUL", 2, {'N', 0}, {'N', 0}, std::string("N\0", 2)},
        {"type 0", 0, {1, 2}, {1, 2}, ""},
        {"type 13", 13, {1, 2}, {1, 2}, ""},
        // Several values: the first is shown (mend: the whole field read as one number, or a
        // failure when the values lie outside the field).
        {"SHORT[3] shows the first", 3, {8, 0, 9, 0, 10, 0}, {0, 8, 0, 9, 0, 10}, "8"},
        {"SHORT[2] shows the first", 3, {100, 0, 200, 0}, {0, 100, 0, 200}, "100"},
        {"BYTE[4] shows the first", 1, {2, 2, 0, 0}, {2, 2, 0, 0}, "2"},
        {"LONG[2] shows the first", 4, {1, 0, 0, 0, 2, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 2}, "1"},
        // Denominator 0: shown as 0 (mend: a failure that ended the reading).
        {"RATIONAL n/0", 5, {28, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 28, 0, 0, 0, 0}, "0"},
        {"SRATIONAL n/0", 10, {1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}, "0"},
        // Fewer bytes than a value needs.
        {"SHORT empty", 3, {}, {}, "<failure>"},
        {"RATIONAL count 0", 5, {}, {}, "<failure>"},
        {"RATIONAL cut short", 5, {1, 0, 0, 0}, {0, 0, 0, 1}, "<failure>"},
        {"FLOAT cut short", 11, {1, 2}, {1, 2}, "<failure>"},
    };
    // The flag has to match the bytes: false reads the little-endian form, true the big-endian
    // one. For example FE FF FF FF with false and FF FF FF FE with true are both the bit pattern
    // 4294967294, which as an SLONG is -2.
    for (const ValueCase& c : cases) {
        EXPECT_EQ(format(c.type, c.little, false), c.text) << c.what << " (II)";
        EXPECT_EQ(format(c.type, c.big, true), c.text) << c.what << " (MM)";
    }
}

// Tag 0x0212 is the exception to the rule that several values show only the first: under the
// default tag two SHORTs 100 and 200 give "100", but here both values go into the text.
TEST(ExifFormat, SubsamplingCodesReadTheSameInBothOrders) {
    // 2, 1 is 2 x 65536 + 1 = 131073 whatever the byte order (the whole field read as one
    // number gave 65538 for little-endian data).
    EXPECT_EQ(format(3, {2, 0, 1, 0}, false, 0x0212), "131073");
    EXPECT_EQ(format(3, {0, 2, 0, 1}, true, 0x0212), "131073");
    // 2, 2 gives 2 x 65536 + 2 = 131074, so the second value reaches the text too.
    EXPECT_EQ(format(3, {2, 0, 2, 0}, false, 0x0212), "131074");
}

// Up to 10000 the numerator is divided by ten until it is at most 1, and the denominator by the
// same factor. 30/1 goes 30, 3, 0.3 with factor 100, so the text is "0.3/0.01 sec". 1929/156250
// takes four steps and gives 0.1929 and 15.625.
TEST(ExifFormat, ExposureTimeForm) {
    const struct {
        // Unsigned 32-bit parts, as a RATIONAL stores them; the cases with 4294967295 would turn
        // into -1 in a signed type.
        std::uint32_t n, d;
        const char* text;
    } cases[] = {
        {10, 600, "1/60 sec"},
        {1, 250, "1/250 sec"},
        {5, 10, "0.5/1 sec"},
        {30, 1, "0.3/0.01 sec"},
        {0, 0, "0/0 sec"},
        {1, 0, "1/0 sec"},
        {1929, 156250, "0.1929/15.625 sec"},
        {10000, 600000, "1/60 sec"}, // the largest numerator brought down by tens
        {10000, 3000, "1/0.3 sec"},
        // Larger numerators read as a person writes the time (tens gave
        // "0.8947849/53.6870912 sec" for 1/60 s).
        {8947849, 536870912, "1/60 sec"},
        {10001, 600060, "1/60 sec"},
        {12500, 1000000, "1/80 sec"},
        {13421773, 536870912, "1/40 sec"},
        {50000, 100000, "1/2 sec"},
        {80000, 100000, "0.8 sec"},   // the nearest 1/N would be 1/1
        {99999, 100000, "1 sec"},
        {10001, 10001, "1 sec"},
        {25000000, 10000000, "2.5 sec"},
        {1342177280, 536870912, "2.5 sec"},
        {3000000, 100000, "30 sec"},
        {4294967295u, 1, "4294967295 sec"},
        {4294967295u, 4294967294u, "1 sec"},
        {10001, 4294967295u, "1/429454 sec"},
        {4294967295u, 0, "0.4294967295/0 sec"}, // no time to read: the form by tens
    };
    // In the cases above 10000, d / n is rounded to a whole number first. 1000000 / 12500 gives
    // 80, hence "1/80 sec"; 100000 / 80000 = 1.25 rounds to 1, which is below 2, so the time is
    // written in seconds as "0.8 sec".
    for (const auto& c : cases)
        EXPECT_EQ(exposureTimeText(c.n, c.d), c.text) << c.n << "/" << c.d;
    // The same form must be reached through FormatExifValue when the tag is the exposure time.
    // 0x0258 is 600, so this is 10/600; under another tag a RATIONAL shows its quotient.
    const Bytes big{0, 0, 0, 10, 0, 0, 2, 0x58};
    EXPECT_EQ(format(5, big, true, kTagExposureTime), "1/60 sec");
    // 8947849/536870912 in both byte orders.
    EXPECT_EQ(format(5, {0x00, 0x88, 0x88, 0x89, 0x20, 0, 0, 0}, true, kTagExposureTime),
              "1/60 sec");
    // 0x00888889 is 8947849 and 0x20000000 is 536870912. Each half of the rational is reversed by
    // itself; the numerator still comes first.
    EXPECT_EQ(format(5, {0x89, 0x88, 0x88, 0x00, 0, 0, 0, 0x20}, false, kTagExposureTime),
              "1/60 sec");
}

// The expected text separates two outcomes: a date of zeros is a success with the text "No Date
// Available", while a date that cannot be taken apart gives no value.
struct DateCase {
    const char* text;
    DateFormat format;
    DateOrder order;
    const char* expected; // nullptr: no date
};

TEST(ExifFormat, CaptureDateTexts) {
    using F = DateFormat;
    using O = DateOrder;
    const DateCase cases[] = {
        {"2006:05:14 13:05:09", F::DateTime, O::USA, "05/14/2006  @  1:05 p.m."},
        {"2006:05:14 13:05:09", F::DateOnly, O::USA, "MAY  14, 2006"},
        {"2006:05:14 13:05:09", F::DateTime, O::European, "14/05/2006  @  1:05 p.m."},
        {"2006:05:14 13:05:09", F::DateOnly, O::European, "14  MAY  2006"},
        {"2006:05:14 12:30:00", F::DateTime, O::USA, "05/14/2006  @  12:30 p.m."},
        {"2006:05:14 09:05:00", F::DateTime, O::USA, "05/14/2006  @  09:05 a.m."},
        {"2006:05:14 00:10:00", F::DateTime, O::USA, "05/14/2006  @  00:10 a.m."},
        {"2006:05:14 23:59:59", F::DateTime, O::USA, "05/14/2006  @  11:59 p.m."},
        {"0000:00:00 00:00:00", F::DateTime, O::USA, "No Date Available"},
        {"0000:00:00 00:00:00", F::DateOnly, O::USA, "No Date Available"},
        {"2006:13:14 13:05:09", F::DateOnly, O::USA, "???  14, 2006"},
        {"2006:00:14 13:05:09", F::DateOnly, O::USA, "???  14, 2006"},
        {"2006:05:14 13:0", F::DateTime, O::USA, "05/14/2006  @  1:0 p.m."},
        {"2006:05:14 13:", F::DateTime, O::USA, "05/14/2006  @  1: p.m."},
        {"2006:05:14 13", F::DateTime, O::USA, nullptr},
        {"2006:05:14 1", F::DateTime, O::USA, nullptr},
        {"    :  :     :  :  ", F::DateTime, O::USA, nullptr},
        {"2006:05:14 ab:05:09", F::DateOnly, O::USA, nullptr},
        {"", F::DateOnly, O::USA, nullptr},
    };
    for (const DateCase& c : cases) {
        const auto got = FormatExifDate(c.text, c.format, c.order);
        if (c.expected) {
            // An assertion that ends the test, since the next line dereferences the optional.
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, c.expected) << c.text;
        } else {
            EXPECT_FALSE(got.has_value()) << c.text;
        }
    }
}

TEST(ExifFormat, Tag9003FillsBothCaptureDateTexts) {
    // The explicit length 20 keeps the closing NUL in the string: 19 characters of date and one
    // NUL. Without it the string would end before the NUL and the check for an unchanged value
    // would not cover it.
    const std::string text("2006:05:14 13:05:09\0", 20);
    const Bytes bytes(text.begin(), text.end());
    CaptureDates dates;
    const auto value = FormatExifValue(2, ByteView(bytes.data(), bytes.size()), false,
                                       kTagDateTimeOriginal, &dates);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, text); // the value itself is returned unchanged
    EXPECT_TRUE(dates.found);
    // Both texts use the USA order and carry the "Captured On:   " prefix, which FormatExifDate
    // itself does not add.
    EXPECT_EQ(dates.dateText, "Captured On:   MAY  14, 2006");
    EXPECT_EQ(dates.dateTimeText, "Captured On:   05/14/2006  @  1:05 p.m.");

    // Another tag with a date leaves them alone; so does a date that cannot be taken apart.
    CaptureDates other;
    // The same bytes under 0x0132 show that the tag decides, not the look of the text.
    FormatExifValue(2, ByteView(bytes.data(), bytes.size()), false, 0x0132, &other);
    EXPECT_FALSE(other.found);
    const Bytes blank = bytesOf(std::string("    :  :     :  :  \0", 20));
    CaptureDates none;
    // A blank date is still a valid ASCII value, so the call succeeds and only the dates stay
    // unset. Were it a failure, the reader would stop at such an entry.
    const auto kept = FormatExifValue(2, ByteView(blank.data(), blank.size()), false,
                                      kTagDateTimeOriginal, &none);
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(none.found);
}
