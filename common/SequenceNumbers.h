#pragma once
// Sequence numbers of the automatic numbering: their range and how one is written. The
// numbering dialog refuses a start value outside the range, and the numbering run gives no
// number beyond it; both write numbers in the pattern the user chose.

#include <QString>

namespace ld {

// Sequence numbers are 16-bit: a run gives no number above this.
inline constexpr int HighestSequenceNumber = 32767;
inline constexpr int LowestSequenceNumber = -32768;

// value with at least as many digits as pattern has characters ("000": 7 gives "007"),
// leading zeros added, a minus sign before the digits of a negative number (-5 gives "-005").
QString sequenceText(int value, const QString& pattern);

} // namespace ld
