#pragma once
// The segments of a JPEG before its picture data, for the code that carries metadata over.

#include <QByteArray>
#include <QSize>
#include <array>
#include <optional>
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

// The pixel density of a JFIF segment.
struct JfifDensity {
    int unit = 0; // 0: x to y is the pixels' aspect ratio only; 1: dots per inch; 2: per cm
    int x = 1;
    int y = 1;
    friend bool operator==(const JfifDensity&, const JfifDensity&) = default;
};

// What a JPEG's segments before its picture data say about the picture.
struct JpegHeader {
    QSize size; // as stored (no EXIF rotation); empty when there is no frame header
    int components = 0;
    bool progressive = false;
    std::optional<std::array<int, 64>> luminanceTable; // quantisation table 0, row by row
    std::optional<JfifDensity> density;                // the JFIF segment's, when there is one
};
JpegHeader jpegHeader(const QByteArray& jpeg);

// `encoded` (a JPEG just written by the encoder) with `segments` (whole segments: the
// metadata to carry) right after its SOI. When they carry a colour profile, the encoder's own
// is left out, so that the file holds one. Not a JPEG, or nothing to add: `encoded` as it is.
QByteArray jpegWithSegmentsAfterSoi(const QByteArray& encoded, const QByteArray& segments);

// A JPEG as the program writes it: `segments` after its SOI (as above); a colour profile only
// where its colour space is the picture's (RGB for 3 components, grey for 1, CMYK for 4); and
// a JFIF segment, where there is one, that states the resolution the file's EXIF block
// records, else `otherwise`.
QByteArray jpegToWrite(const QByteArray& encoded, const QByteArray& segments,
                       const JfifDensity& otherwise);

} // namespace ld
