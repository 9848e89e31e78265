/*
 * Writes a number padded with zeros to the pattern's length; the pattern's characters are not
 * looked at.
 */
#include "common/SequenceNumbers.h"

namespace ld {

QString sequenceText(int value, const QString& pattern) {
    const int digits = static_cast<int>(pattern.size());
    // Widened before negating, because the lowest int has no positive counterpart.
    const qint64 magnitude = value < 0 ? -static_cast<qint64>(value) : value;
    const QString text = QString::number(magnitude).rightJustified(digits, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + text : text;
}

} // namespace ld
