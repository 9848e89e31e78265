#pragma once
// The one room for a picture file's bytes below what the decoders offer. For any picture:
// its format and whether it holds its whole first picture (Qt's decoders fill a cut-off
// picture with grey and report success). For a JPEG, one walk over its segments serves every
// reader: what its headers say, its EXIF block and the Orientation that block records, and
// the JPEG the program writes with camera data after its SOI. (The EXIF reader and the
// picture-size probe of common/exif walk the file in their own way.)
//
// How the walk reads a damaged JPEG, everywhere alike: from the SOI on, a marker is 0xFF
// (after any number of 0xFF fill bytes) and a byte other than 0x00; other bytes between
// segments are passed over, as the decoders and exiv2 pass over them, so that what a
// reader here finds is what the decoder read; markers without a length (RSTn, TEM) stand
// alone; the walk ends at EOI, and at a length below 2 or one that runs past the data.
// After a start of scan it goes through the picture data to the next marker.
//
// Qt Core only: the EXIF tests build this file with the probe on its own (fuzz/).

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace ld {

// PNG is read only, for previews of files of that type; the program writes the other three.
enum class PictureFormat { Unknown, Jpeg, Bmp, Gif, Png };

// A segment of a JPEG that has a length field.
struct JpegSegment {
    uchar marker = 0;    // the byte after 0xFF
    qsizetype start = 0; // of the 0xFF
    qsizetype size = 0;  // marker and length included
};

// The pixel density of a JFIF segment.
struct JfifDensity {
    int unit = 0; // 0: x to y is the pixels' aspect ratio only; 1: dots per inch; 2: per cm
    int x = 1;
    int y = 1;
    friend bool operator==(const JfifDensity&, const JfifDensity&) = default;
};

// How a component of a JPEG's frame is sampled: its blocks per unit of the picture's
// coarsest grid, across and down (1 to 4 in a JPEG a decoder reads).
struct JpegSampling {
    int across = 0;
    int down = 0;
};

// What a JPEG's segments before its picture data say about the picture.
struct JpegHeader {
    QSize size; // as stored (no EXIF rotation); empty when there is no frame header
    int components = 0;
    bool progressive = false;
    std::vector<JpegSampling> sampling; // one a component, as the frame header lists them;
                                        // empty when the header is cut short
    int firstScanComponents = 0; // of the first start of scan; 0 when the walk did not reach it
    std::optional<std::array<int, 64>> luminanceTable; // quantisation table 0, row by row
    std::optional<JfifDensity> density;                // the JFIF segment's, when there is one
};

// The markers of a JPEG's segments (the byte after FF) that the program looks for.
namespace JpegMarker {
inline constexpr uchar kSoi = 0xD8;
inline constexpr uchar kEoi = 0xD9;
inline constexpr uchar kSos = 0xDA;
inline constexpr uchar kDqt = 0xDB;
inline constexpr uchar kApp0 = 0xE0;
inline constexpr uchar kApp1 = 0xE1;
inline constexpr uchar kApp2 = 0xE2;
inline constexpr uchar kApp8 = 0xE8;
inline constexpr uchar kApp11 = 0xEB;
inline constexpr uchar kApp13 = 0xED;
inline constexpr uchar kApp14 = 0xEE;
inline constexpr uchar kApp15 = 0xEF;
inline constexpr uchar kCom = 0xFE;
} // namespace JpegMarker

namespace PictureBytes {

// The format the file's first bytes announce.
PictureFormat formatOfData(const QByteArray& data);

// True when the data holds a complete first picture of its format: a JPEG runs from SOI to
// EOI, a BMP holds all the pixel rows its header declares, a GIF holds all the data of its
// first image, a PNG ends with its end chunk.
bool isComplete(const QByteArray& data, PictureFormat format);

// The signatures that open the data of the application segments the program carries.
inline constexpr QByteArrayView kExifSignature("Exif\0\0", 6);
inline constexpr QByteArrayView kXmpSignature("http://ns.adobe.com/xap/1.0/\0", 29);
inline constexpr QByteArrayView kIccSignature("ICC_PROFILE\0", 12);
inline constexpr QByteArrayView kPhotoshopSignature("Photoshop 3.0\0", 14);
inline constexpr QByteArrayView kJfifSignature("JFIF\0", 5);
// An encoder's colour transform (APP14).
inline constexpr QByteArrayView kAdobeSignature("Adobe", 5);

// The JPEG's segments from the one after SOI up to its first start of scan (included), or
// to where the walk ends.
std::vector<JpegSegment> jpegHeaderSegments(const QByteArray& jpeg);

// A segment's bytes within its JPEG, marker and length included.
QByteArrayView bytesOf(const QByteArray& jpeg, const JpegSegment& segment);

// Whether `segment` (marker and length included) has `marker` and data that opens with
// `signature`.
bool isSegment(QByteArrayView segment, uchar marker, QByteArrayView signature);

// A whole segment: marker, length and `payload` (which must fit a length field).
QByteArray jpegSegment(uchar marker, QByteArrayView payload);

JpegHeader jpegHeader(const QByteArray& jpeg);

// `encoded` (a JPEG just written by the encoder) with `segments` (whole segments) right after
// its SOI. When they carry a colour profile, the encoder's own is left out, so that the file
// holds one. Not a JPEG, or nothing to add: `encoded` as it is.
QByteArray jpegWithSegmentsAfterSoi(const QByteArray& encoded, const QByteArray& segments);

// What a JPEG the program writes holds beside the encoder's picture (jpegToWrite).
struct JpegAdditions {
    QByteArray segments = {}; // whole segments: the camera data to carry
    bool jfif = true;         // the encoder's JFIF segment stays (false: the photo had none)
    JfifDensity density = {}; // the JFIF density, unless the carried EXIF block records one
    QByteArray profile = {};  // an RGB profile of the picture's own colour space; empty: none
    QByteArray trailer = {};  // what follows the picture's EOI (what followed the photo's own)
};

// A JPEG as the program writes it: SOI; the encoder's JFIF segment, where it stays, stating
// the resolution the carried EXIF block records, else `density`; the segments carried; the
// encoder's other segments and picture; the trailer. It holds one colour profile, and only of
// the colour space written (RGB for 3 components, grey for 1, CMYK for 4): the carried one,
// else the encoder's, else, for an RGB picture, `profile`.
QByteArray jpegToWrite(const QByteArray& encoded, const JpegAdditions& additions);
// The same with `segments` carried and the JFIF density `otherwise`.
QByteArray jpegToWrite(const QByteArray& encoded, const QByteArray& segments,
                       const JfifDensity& otherwise);

// The colour space ("RGB ", "GRAY", "CMYK", ...) that a colour-profile segment (APP2 ICC, marker
// and length included) names, when it is the profile's first chunk; else empty.
QByteArray profileColourSpace(QByteArrayView segment);

// Whether a profile of `colourSpace` describes the values of a JPEG of `components` components:
// RGB 3, grey 1, CMYK 4.
bool profileFits(QByteArrayView colourSpace, int components);

// The APP2 segments that hold a colour profile (ICC), in as many chunks as it needs; empty
// when it is empty or too large for a JPEG.
QByteArray iccSegments(const QByteArray& profile);

// What follows a JPEG's first picture, after its EOI (the video of a phone's motion photo,
// found by its distance from the end of the file); empty when nothing does or there is no EOI.
QByteArray jpegTrailer(const QByteArray& jpeg);

// The first APP1 segment with the EXIF signature, marker and length included; empty when
// the JPEG has none. `searched`, when given, tells whether the answer is sure: the segment was
// found, or the walk reached the picture data within `jpeg` (which may be the beginning of a
// file only).
QByteArray jpegExifSegment(const QByteArray& jpeg, bool* searched = nullptr);

// The EXIF Orientation (1 to 8) that an APP1 EXIF segment records in its first directory;
// 1 when it records none or a value outside 1..8.
int exifOrientation(const QByteArray& segment);

// The segment with its recorded Orientation replaced by `orientation`; the segment unchanged
// when it records none.
QByteArray exifSegmentWithOrientation(const QByteArray& segment, int orientation);

// The resolution an EXIF segment's first directory records: XResolution and YResolution, and
// ResolutionUnit (1 none, 2 inches, 3 centimetres; 2 when it records none). Nothing when it
// does not record both resolutions.
struct ExifResolution {
    double x = 0;
    double y = 0;
    int unit = 2;
};
std::optional<ExifResolution> exifResolution(const QByteArray& segment);

// The EXIF Orientation (1..8) of a JPEG file, read from its first segments; 1 for other files
// and for JPEGs that record none. Decoding applies it; a box sized for the picture swaps its
// sides when swapsSides says so.
int fileOrientation(const QString& path);

// Whether a picture of this EXIF Orientation is shown a quarter turned (5 to 8).
bool swapsSides(int exifOrientation);

} // namespace PictureBytes
} // namespace ld
