/*
 * Draws from a JPEG's header what a picture needs to be written again in the same form: the
 * encoder's settings and the JFIF density.
 */
#include "platform/image/JpegForm.h"

#include "platform/image/ImageCodecs.h"

#include <utility>

namespace ld::JpegForm {

JpegEncoder::Settings encoderSettings(const JpegHeader& header, QImage& picture) {
    JpegEncoder::Settings settings;
    settings.quality =
        ImageCodecs::estimatedQuality(header).value_or(ImageCodecs::kDefaultJpegQuality);
    settings.sampling = JpegEncoder::samplingOf(header);
    settings.progressive = header.progressive;
    // The caller's picture itself is converted, because the encoder goes by the image format; one
    // with colour in it must not lose it.
    if (settings.sampling == JpegEncoder::Sampling::Grey) {
        if (picture.allGray())
            picture = picture.convertToFormat(QImage::Format_Grayscale8);
        else
            settings.sampling = JpegEncoder::Sampling::HalfEachWay;
    }
    return settings;
}

PictureBytes::JpegAdditions additions(const JpegHeader& header, bool turnedQuarter) {
    PictureBytes::JpegAdditions additions;
    additions.jfif = header.density.has_value();
    // Without an EXIF resolution the file's own JFIF density goes along, turned with it.
    additions.density = header.density.value_or(JfifDensity{});
    // A quarter turn exchanges the axes: 300 x 72 becomes 72 x 300.
    if (turnedQuarter)
        std::swap(additions.density.x, additions.density.y);
    return additions;
}

} // namespace ld::JpegForm
