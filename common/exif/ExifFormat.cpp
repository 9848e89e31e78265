/*
 * Turns the raw value bytes of an EXIF field into the text shown for it. FormatExifValue chooses
 * by TIFF type, reads the bytes in the file's byte order and passes numbers to numberText or
 * floatText; exposure times and the capture date have their own routines. The capture date also
 * goes out through the caller's CaptureDates, the only result besides the returned text. No value
 * means too few bytes, while an unknown type gives an empty text.
 */
#include "common/exif/ExifFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace ld::exif {

namespace {

constexpr const char* kMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Accepts exactly two digits from 01 to 12; "00", "13" or " 5" give the question marks, so a
// damaged month does not spoil the rest of the date.
std::string_view monthName(std::string_view digits) {
    if (digits.size() == 2 && digits[0] >= '0' && digits[0] <= '1' && digits[1] >= '0' &&
        digits[1] <= '9') {
        const int month = (digits[0] - '0') * 10 + (digits[1] - '0');
        if (month >= 1 && month <= 12)
            return kMonthNames[month - 1];
    }
    return "???";
}

std::string_view part(std::string_view text, std::size_t from, std::size_t length) {
    // substr() throws when the start lies past the end, so a short text gives an empty part here.
    if (from >= text.size())
        return {};
    return text.substr(from, length);
}

// The first value's bytes of an integer type: its own size, or all the bytes when fewer.
std::uint32_t firstUnsigned(ByteView bytes, int size, bool motorola) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(size));
    return readUnsigned(bytes.data(), n, motorola);
}

} // namespace

// Fifteen significant digits hide the rounding noise of a double: 0.1 + 0.2 gives "0.3", and 1.0 /
// 3 gives "0.333333333333333". Very small or large values switch to an exponent, such as "1e-05".
std::string numberText(double value) {
    if (value == 0.0)
        return "0"; // also for -0
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

// Seven digits are about what a float holds; more would show 0.1f as 0.100000001490116.
std::string floatText(float value) {
    if (value == 0.0f)
        return "0";
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // from_chars accepts neither a plus sign nor leading blanks, so both are removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12x" is refused, not read as 12.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Cuts the text at the fixed places of "YYYY:MM:DD HH:MM:SS" without checking the separators.
// "2004:07:15 14:05:30" in USA order gives "07/15/2004  @  2:05 p.m." or, as date only, "JUL  15,
// 2004".
std::optional<std::string> FormatExifDate(std::string_view text, DateFormat format,
                                          DateOrder order) {
    // Fourteen characters reach past the hour; the minute starts right after them and may come out
    // empty.
    if (text.size() < 14)
        return std::nullopt;
    const std::string_view year = part(text, 0, 4);
    const std::string_view month = part(text, 5, 2);
    const std::string_view day = part(text, 8, 2);
    const std::string_view hourChars = part(text, 11, 2);
    const std::string_view minute = part(text, 14, 2);

    const std::optional<double> hour = parseNumber(hourChars);
    // Comes before the year test, so a date with a blank hour gives no value, whereas one filled
    // with zeros gets the "No Date Available" text.
    if (!hour)
        return std::nullopt;
    std::string hourText;
    const char* half = "a.m.";
    if (*hour > 12) {
        hourText = numberText(*hour - 12);
        half = "p.m.";
    } else if (*hour == 12) {
        hourText = "12";
        half = "p.m.";
    } else {
        // Morning hours keep their characters, so "09" stays "09", while afternoon hours are
        // computed and lose the zero: 14 becomes "2".
        hourText = std::string(hourChars);
    }

    if (year == "0000")
        return std::string("No Date Available");

    std::string out;
    if (format == DateFormat::DateOnly) {
        if (order == DateOrder::USA) {
            out.append(monthName(month)).append("  ").append(day).append(", ").append(year);
        } else {
            out.append(day).append("  ").append(monthName(month)).append("  ").append(year);
        }
    } else {
        if (order == DateOrder::European)
            out.append(day).append("/").append(month).append("/").append(year);
        else
            out.append(month).append("/").append(day).append("/").append(year);
        out.append("  @  ").append(hourText).append(":").append(minute).append(" ").append(half);
    }
    return out;
}

namespace {

// A time written as a large fraction (1/60 s as 8947849/536870912 on some cameras): tens would
// give "0.8947849/53.6870912 sec", too long for its caption and read by no one. Below a second
// it is the nearest 1/N; where that would be 1/1 (above 2/3 s), and from a second on, whole or
// one-decimal seconds, as a camera shows slow speeds ("0.8 sec", "2.5 sec").
std::string readableExposureTime(std::uint32_t numerator, std::uint32_t denominator) {
    const double seconds = static_cast<double>(numerator) / denominator;
    // For 8947849/536870912 the inverse rounds to 60, giving "1/60 sec". For 0.8 s it rounds to 1,
    // so the decimal form below is used.
    if (seconds < 1.0) {
        const double over = std::round(static_cast<double>(denominator) / numerator);
        if (over > 1.0)
            return "1/" + numberText(over) + " sec";
    }
    return numberText(std::round(seconds * 10.0) / 10.0) + " sec";
}

} // namespace

// Divides both parts by ten until the numerator is at most 1: 10/600 takes one step and gives
// "1/60 sec", while 5/10 becomes "0.5/1 sec". A zero denominator is only printed, not divided by.
std::string exposureTimeText(std::uint32_t numerator, std::uint32_t denominator) {
    if (numerator > kLargestTenthsNumerator && denominator != 0)
        return readableExposureTime(numerator, denominator);
    // The numerator text is read back at each step, as the text the user sees is.
    std::string top = numberText(numerator);
    double factor = 1.0;
    for (;;) {
        const double value = parseNumber(top).value_or(0.0);
        if (!(value > 1.0))
            break;
        top = numberText(value / 10.0);
        factor *= 10.0;
    }
    return top + "/" + numberText(denominator / factor) + " sec";
}

// For the numeric types only the first value is formatted, and further values in the view are
// ignored. Pass null for dates when the capture date is not wanted.
std::optional<std::string> FormatExifValue(int type, ByteView bytes, bool motorola,
                                           std::uint16_t tag, CaptureDates* dates) {
    const std::uint8_t* p = bytes.data();
    switch (type) {
    case 1:
    case 3:
    case 4: {
        if (bytes.empty())
            return std::nullopt;
        // The two shorts are read one by one because the byte order swaps the bytes within each,
        // not their sequence. The pair 2, 1 gives 2 x 65536 + 1 = 131073; read as one
        // little-endian long it would give 65538.
        if (tag == kTagSubsampling && type == 3 && bytes.size() >= 4) {
            // The table's codes are horizontal x 65536 + vertical in either byte order.
            const double v = readU16(p, motorola) * 65536.0 + readU16(p + 2, motorola);
            return numberText(v);
        }
        return numberText(firstUnsigned(bytes, type == 1 ? 1 : type == 3 ? 2 : 4, motorola));
    }
    case 2:
    case 7: {
        std::string text(reinterpret_cast<const char*>(p), bytes.size());
        if (tag == kTagDateTimeOriginal && dates) {
            auto dateTime = FormatExifDate(text, DateFormat::DateTime, DateOrder::USA);
            auto date = FormatExifDate(text, DateFormat::DateOnly, DateOrder::USA);
            // Both forms are set together or not at all, so found guarantees both texts. The
            // field's own text is returned unchanged in either case.
            if (dateTime && date) {
                dates->found = true;
                dates->dateTimeText = "Captured On:   " + *dateTime;
                dates->dateText = "Captured On:   " + *date;
            }
        }
        return text;
    }
    case 5: {
        if (bytes.size() < 8)
            return std::nullopt;
        const std::uint32_t numerator = readU32(p, motorola);
        const std::uint32_t denominator = readU32(p + 4, motorola);
        if (tag == kTagExposureTime)
            return exposureTimeText(numerator, denominator);
        // A zero denominator gives "0" instead of an infinity or a NaN in the text.
        if (denominator == 0)
            return std::string("0");
        return numberText(static_cast<double>(numerator) / denominator);
    }
    case 6: {
        if (bytes.empty())
            return std::nullopt;
        const std::uint32_t v = p[0];
        // Two's complement by hand: 0xFE is 254, and 254 - 256 = -2. The signed types 8 and 9
        // below do the same with 65536 and 4294967296.
        return numberText(v > 127 ? static_cast<double>(v) - 256 : v);
    }
    case 8: {
        if (bytes.empty())
            return std::nullopt;
        const std::uint32_t v = firstUnsigned(bytes, 2, motorola);
        return numberText(v > 32767 ? static_cast<double>(v) - 65536 : v);
    }
    case 9: {
        if (bytes.empty())
            return std::nullopt;
        const std::uint32_t v = firstUnsigned(bytes, 4, motorola);
        return numberText(v > 2147483647u ? static_cast<double>(v) - 4294967296.0 : v);
    }
    case 10: {
        if (bytes.size() < 8)
            return std::nullopt;
        const auto numerator = static_cast<std::int32_t>(readU32(p, motorola));
        const auto denominator = static_cast<std::int32_t>(readU32(p + 4, motorola));
        if (denominator == 0)
            return std::string("0");
        // Dividing as doubles also avoids the integer overflow of -2147483648 / -1.
        return numberText(static_cast<double>(numerator) / denominator);
    }
    case 11: {
        if (bytes.size() < 4)
            return std::nullopt;
        // readU32 has already settled the byte order, so the bits can be copied as they are:
        // 0x3FC00000 gives "1.5".
        const std::uint32_t bits = readU32(p, motorola);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return floatText(value);
    }
    case 12: {
        if (bytes.size() < 8)
            return std::nullopt;
        // Little-endian data stores the low half first, so the halves change places as well as the
        // bytes within them.
        const std::uint64_t high = readU32(motorola ? p : p + 4, motorola);
        const std::uint64_t low = readU32(motorola ? p + 4 : p, motorola);
        const std::uint64_t bits = (high << 32) | low;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return numberText(value);
    }
    default:
        return std::string();
    }
}

} // namespace ld::exif
