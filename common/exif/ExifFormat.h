#pragma once
// The texts of EXIF values: one entry's value from its TIFF type and bytes, the exposure-time
// form, and the capture-date texts.

#include "common/exif/ExifBytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace ld::exif {

constexpr std::uint16_t kTagExposureTime = 0x829A;
constexpr std::uint16_t kTagDateTimeOriginal = 0x9003;
constexpr std::uint16_t kTagSubsampling = 0x0212;

// A number as text: whole numbers without decimals, at most 15 significant digits (7 for
// single precision); `parseNumber` reads every such text back to the same number.
std::string numberText(double value);
std::string floatText(float value);
// The whole text as one number (blanks around it allowed); none when it is not a number.
std::optional<double> parseNumber(std::string_view text);

enum class DateFormat { DateOnly, DateTime };
enum class DateOrder { USA, European };

// An EXIF date "YYYY:MM:DD HH:MM:SS" as a date or a date and time in USA or European order.
// None when the text is shorter than 14 characters or its hour is not a number.
std::optional<std::string> FormatExifDate(std::string_view text, DateFormat format,
                                          DateOrder order);

// "n/d sec" with the numerator brought to at most 1 by tens, the denominator divided alike
// (10/600 gives "1/60 sec"). A numerator above kLargestTenthsNumerator (with a denominator)
// reads as a person writes it instead: "1/60 sec" below a second, "2.5 sec" or "30 sec" above.
constexpr std::uint32_t kLargestTenthsNumerator = 10000;
std::string exposureTimeText(std::uint32_t numerator, std::uint32_t denominator);

// The capture-date texts that tag 9003 produces, each "Captured On:   " and a date.
struct CaptureDates {
    bool found = false;
    std::string dateText;
    std::string dateTimeText;
};

// The text of one entry's value from its type and its bytes as they stand in the block.
// Integer types show their first value; a rational with denominator 0 shows 0. None when the
// bytes cannot hold a value of the type. For tag 9003 fills `dates` when the date can be
// taken apart.
std::optional<std::string> FormatExifValue(int type, ByteView bytes, bool motorola,
                                           std::uint16_t tag, CaptureDates* dates = nullptr);

} // namespace ld::exif
