#pragma once
// The segments of a JPEG before its picture data, for the code that carries metadata over.

#include <QByteArray>
#include <vector>

namespace ld {

struct JpegSegment {
    uchar marker = 0;    // the byte after 0xFF
    qsizetype start = 0; // of the 0xFF
    qsizetype size = 0;  // marker and length included
};

// From the one after SOI up to the start of scan (SOS included) or the end (EOI excluded);
// stops at anything that is not a well-formed segment.
std::vector<JpegSegment> jpegHeaderSegments(const QByteArray& jpeg);

// `encoded` (a JPEG just written by the encoder) with `segments` (whole segments: the
// metadata to carry) right after its SOI. When they carry a colour profile, the encoder's own
// is left out, so that the file holds one. Not a JPEG, or nothing to add: `encoded` as it is.
QByteArray jpegWithSegmentsAfterSoi(const QByteArray& encoded, const QByteArray& segments);

} // namespace ld
