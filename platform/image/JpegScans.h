#pragma once
// What libjpeg tells of a JPEG before decoding it, and the quick decode of a progressive JPEG
// that is shown at an eighth of its size or less.
//
// A progressive JPEG keeps every coefficient of the picture until its last scan (2 bytes
// each, for all components), whatever size it is decoded at, so it costs far more memory than
// a baseline one, which is decoded a few rows at a time. At an eighth of its size a picture
// needs only the first coefficient of each 8 x 8 block, and a progressive JPEG sends those
// first: reading stops there instead of running through every later scan.

#include "platform/image/ImageCodecs.h"

#include <QByteArray>
#include <QSize>
#include <optional>

namespace ld {

struct JpegLayout {
    QSize size; // as stored (no EXIF rotation)
    int components = 0;
    bool progressive = false;
    // The components come in scans of their own (progressive, or a sequential JPEG whose
    // first scan holds fewer than all of them): the decoder keeps every coefficient.
    bool wholeCoefficients = false;
    qint64 coefficientBytes = 0;    // of all components, padded as the decoder pads them
    bool colourConvertible = false; // grey, YCbCr or RGB (not CMYK)
};

// The layout from the JPEG's first bytes (enough of them to reach the first scan header);
// nothing when they do not hold a readable JPEG header.
std::optional<JpegLayout> jpegLayout(const QByteArray& head);

// The picture for `request` (sized, turned and described as ImageCodecs::readData gives it),
// when `data` is a progressive JPEG in grey or colour and the size asked is at most an eighth
// of its own on both sides; nothing otherwise (the caller then decodes it the ordinary way).
// The picture is made from the first coefficient of each block as the first scans give it.
// The caller has made sure that the file is whole: a file cut short would give a picture.
std::optional<ImageCodecs::Decoded>
readProgressiveFromFirstScans(const QByteArray& data, const ImageCodecs::ReadRequest& request);

} // namespace ld
