#pragma once
// A JPEG written again in the form of the one it was read from: the quality, chroma sampling
// and progressive form of its encoding, and its JFIF segment or its lack. The photo's own
// picture and the pictures stored after it are written so alike.

#include "platform/image/JpegEncoder.h"
#include "platform/image/PictureBytes.h"

#include <QImage>

namespace ld::JpegForm {

// The encoder's settings for `picture` as the JPEG of `header` was encoded; a grey JPEG stays
// grey (the picture made a grey one) while the picture is, else it gets 4:2:0 colour.
JpegEncoder::Settings encoderSettings(const JpegHeader& header, QImage& picture);

// What a JPEG of `header` carries beside its picture (PictureBytes::jpegToWrite): its JFIF
// segment where it had one, with the density it stated, turned with the picture when
// `turnedQuarter`.
PictureBytes::JpegAdditions additions(const JpegHeader& header, bool turnedQuarter);

} // namespace ld::JpegForm
