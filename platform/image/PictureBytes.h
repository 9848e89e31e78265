#pragma once
// Byte-level checks and surgery on picture files that the decoders do not offer: whether a
// file holds its whole first picture (Qt's decoders fill a cut-off picture with grey and
// report success), and the JPEG EXIF block that a re-encoded JPEG must carry over.

#include <QByteArray>

namespace ld {

enum class PictureFormat { Unknown, Jpeg, Bmp, Gif };

namespace PictureBytes {

// The format the file's first bytes announce.
PictureFormat formatOfData(const QByteArray& data);

// True when the data holds a complete first picture of its format: a JPEG runs from SOI to
// EOI, a BMP holds all the pixel rows its header declares, a GIF holds all the data of its
// first image.
bool isComplete(const QByteArray& data, PictureFormat format);

// The first APP1 segment with the "Exif" identifier, marker and length included; empty when
// the JPEG has none.
QByteArray jpegExifSegment(const QByteArray& jpeg);

// The JPEG with `segment` placed right after its SOI marker; the input unchanged when it is
// not a JPEG or the segment is empty.
QByteArray jpegWithSegmentAfterSoi(const QByteArray& jpeg, const QByteArray& segment);

} // namespace PictureBytes
} // namespace ld
