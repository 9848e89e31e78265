#pragma once
// Byte-level checks and surgery on picture files that the decoders do not offer: whether a
// file holds its whole first picture (Qt's decoders fill a cut-off picture with grey and
// report success), the JPEG EXIF block that a re-encoded JPEG must carry over, and the
// orientation that block records.

#include <QByteArray>
#include <QString>
#include <optional>

namespace ld {

// PNG is read only, for previews of files of that type; the program writes the other three.
enum class PictureFormat { Unknown, Jpeg, Bmp, Gif, Png };

namespace PictureBytes {

// The format the file's first bytes announce.
PictureFormat formatOfData(const QByteArray& data);

// True when the data holds a complete first picture of its format: a JPEG runs from SOI to
// EOI, a BMP holds all the pixel rows its header declares, a GIF holds all the data of its
// first image.
bool isComplete(const QByteArray& data, PictureFormat format);

// The first APP1 segment with the "Exif" identifier, marker and length included; empty when
// the JPEG has none. `searched`, when given, tells whether the answer is sure: the segment was
// found, or the segments before the picture data all lie within `jpeg` (which may be the
// beginning of a file only).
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

// The JPEG with `segment` placed right after its SOI marker; the input unchanged when it is
// not a JPEG or the segment is empty.
QByteArray jpegWithSegmentAfterSoi(const QByteArray& jpeg, const QByteArray& segment);

// The EXIF Orientation (1..8) of a JPEG file, read from its first segments; 1 for other files
// and for JPEGs that record none. Decoding applies it; a box sized for the picture swaps its
// sides when swapsSides says so.
int fileOrientation(const QString& path);

// Whether a picture of this EXIF Orientation is shown a quarter turned (5 to 8).
bool swapsSides(int exifOrientation);

} // namespace PictureBytes
} // namespace ld
