/*
 * Converts twips to whole pixels: divide by the twips per pixel, then round halves away from zero.
 * A resolution of zero or less is replaced by 96 DPI, which keeps the divisor finite and positive.
 */
#include "platform/ui/Twips.h"

#include <cmath>

namespace ld {

Twips::Twips(double dpiX, double dpiY)
    : dpiX_(dpiX > 0 ? dpiX : 96.0), dpiY_(dpiY > 0 ? dpiY : 96.0) {}

int Twips::round(double value) {
    // Negative values are rounded as positives and negated: -2.5 gives -3, where a plain
    // floor(value + 0.5) would give -2.
    return static_cast<int>(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

int Twips::xToPixels(double twips) const {
    return round(twips / perPixelX());
}

int Twips::yToPixels(double twips) const {
    return round(twips / perPixelY());
}

// At 96 DPI, left 7 and width 16 have edges at 0.47 and 1.53, rounded to 0 and 2, so the result is
// 2 pixels wide although 16 twips alone round to 1. A negative size gives 0.
QRect Twips::rectToPixels(double left, double top, double width, double height) const {
    const int x = xToPixels(left);
    const int y = yToPixels(top);
    const int right = xToPixels(left + width);
    const int bottom = yToPixels(top + height);
    return QRect(x, y, std::max(0, right - x), std::max(0, bottom - y));
}

} // namespace ld
