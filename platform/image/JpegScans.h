#pragma once
// What libjpeg does with a JPEG, told from its header as PictureBytes reads it, and the quick
// decode of a progressive JPEG that is shown at an eighth of its size or less.
//
// A progressive JPEG keeps every coefficient of the picture until its last scan (2 bytes
// each, for all components), whatever size it is decoded at, so it costs far more memory than
// a baseline one, which is decoded a few rows at a time. At an eighth of its size a picture
// needs only the first coefficient of each 8 x 8 block, and a progressive JPEG sends those
// first: reading stops there instead of running through every later scan.
//
// The facts about the file (its header, EXIF block, orientation, whether it is whole) are
// PictureBytes'; here are only the decoder's rules and the decode itself.

#include "platform/image/PictureBytes.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

namespace ld::JpegScans {

// The bytes of coefficients libjpeg holds while it decodes the JPEG of `header`: all of them
// (padded to whole sampling units, as it pads them) when its components come in scans of
// their own (progressive, or a sequential JPEG whose first scan holds fewer than all of
// them); 0 when it decodes a few rows at a time. Nothing when the header is not one it
// decodes: no frame header, a component's sampling cut short or outside 1..4, no scan.
std::optional<qint64> heldCoefficientBytes(const JpegHeader& header);

// Whether a picture of `storedSize` (as stored: no EXIF rotation) of the JPEG of `header`
// comes from its first scans: a progressive JPEG in grey or colour (one or three components;
// libjpeg reads three as YCbCr or RGB), shown at most an eighth of its own size on both sides
// (the scale the ordinary decode takes too).
bool servesFromFirstScans(const JpegHeader& header, QSize storedSize);

// The picture of `jpeg` at `storedSize` (opaque RGB32, not turned), made from the first
// coefficient of each block as the first scans give it, for a JPEG servesFromFirstScans
// accepts. `header` is the JPEG's own (PictureBytes::jpegHeader); a null picture when libjpeg
// reads another frame from the bytes (a damaged file) or fails. The caller has made sure that
// the file is whole: a file cut short would give a picture.
QImage decodeFromFirstScans(const QByteArray& jpeg, const JpegHeader& header, QSize storedSize);

} // namespace ld::JpegScans
