#pragma once
// The JPEG encoder of the pictures the program writes (libjpeg-turbo's TurboJPEG), where it
// chooses what Qt's writer cannot: the chroma sampling and the progressive form, so that a
// photo encoded again keeps the colour detail and the form it had, as well as its quality.

#include "platform/image/PictureBytes.h"

#include <QByteArray>
#include <QImage>

namespace ld::JpegEncoder {

// How finely the colour is kept beside the brightness, as JPEGs name it.
enum class Sampling {
    Full,          // 4:4:4
    HalfAcross,    // 4:2:2
    HalfEachWay,   // 4:2:0, what most encoders write
    HalfDown,      // 4:4:0
    QuarterAcross, // 4:1:1
    Grey,          // brightness only
};

struct Settings {
    int quality = 90; // 1..100
    Sampling sampling = Sampling::HalfEachWay;
    bool progressive = false;
};

// The sampling that keeps the colour detail a JPEG of this header holds: one component is
// grey; of three or four, the first against the second and third (the colour), where those
// two agree and divide it evenly into one of the samplings above, else 4:4:4 (nothing of the
// photo's detail lost); 4:2:0 when the header does not say.
Sampling samplingOf(const JpegHeader& header);

// The picture encoded (a grey-scale picture, QImage::Format_Grayscale8, or the Grey sampling
// gives a grey JPEG; what is transparent is drawn on white), with the encoder's JFIF segment
// and no other application segment; empty on failure.
QByteArray encode(const QImage& image, const Settings& settings);

} // namespace ld::JpegEncoder
