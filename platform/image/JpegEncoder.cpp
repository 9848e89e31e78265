/*
 * Encodes a picture as a JPEG through TurboJPEG, and works out from the header of an existing JPEG
 * which chroma sampling comes closest to its own. The sampling found reaches the encoder through
 * Settings, where it is turned into TurboJPEG's constant. No state is kept between calls, and a
 * failure shows as an empty result.
 */
#include "platform/image/JpegEncoder.h"

#include "platform/image/ImageCodecs.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>

namespace ld::JpegEncoder {
namespace {

int turbojpegSampling(Sampling sampling) {
    switch (sampling) {
    case Sampling::Full:
        return TJSAMP_444;
    case Sampling::HalfAcross:
        return TJSAMP_422;
    case Sampling::HalfEachWay:
        return TJSAMP_420;
    case Sampling::HalfDown:
        return TJSAMP_440;
    case Sampling::QuarterAcross:
        return TJSAMP_411;
    case Sampling::Grey:
        return TJSAMP_GRAY;
    }
    return TJSAMP_420;
}

} // namespace

Sampling samplingOf(const JpegHeader& header) {
    if (header.components == 1)
        return Sampling::Grey;
    const std::vector<JpegSampling>& s = header.sampling;
    if (s.size() < 3)
        return Sampling::HalfEachWay;
    const JpegSampling& brightness = s[0];
    const JpegSampling& colour = s[1];
    // The checks for 0 or less come before the remainders, so that a damaged header cannot cause a
    // division by zero.
    if (colour.across != s[2].across || colour.down != s[2].down || colour.across <= 0 ||
        colour.down <= 0 || brightness.across % colour.across || brightness.down % colour.down)
        return Sampling::Full;
    // Factors of 2 x 2 for brightness and 1 x 1 for colour give 2 and 2, which is 4:2:0; 2 x 1
    // against 1 x 1 gives 4:2:2. A ratio without a constant, such as 3 and 1, ends as Full.
    const int across = brightness.across / colour.across;
    const int down = brightness.down / colour.down;
    if (across == 1 && down == 1)
        return Sampling::Full;
    if (across == 2 && down == 1)
        return Sampling::HalfAcross;
    if (across == 2 && down == 2)
        return Sampling::HalfEachWay;
    if (across == 1 && down == 2)
        return Sampling::HalfDown;
    if (across == 4 && down == 1)
        return Sampling::QuarterAcross;
    return Sampling::Full;
}

QByteArray encode(const QImage& image, const Settings& settings) {
    if (image.isNull())
        return {};
    const bool grey = image.format() == QImage::Format_Grayscale8;
    // RGB32 is what TurboJPEG reads as it is: 0xffRRGGBB words, BGRX bytes on a little-endian
    // machine.
    const QImage pixels =
        grey || image.format() == QImage::Format_RGB32 ? image : ImageCodecs::opaqueRgb32(image);
    const int pixelFormat =
        grey ? TJPF_GRAY : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB);
    // A grey picture overrides the sampling asked for, as it has no colour to sample. The buffer
    // size below must be computed with this same value.
    const int sampling = grey ? TJSAMP_GRAY : turbojpegSampling(settings.sampling);
    const int flags = TJFLAG_ACCURATEDCT | (settings.progressive ? TJFLAG_PROGRESSIVE : 0);

    const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitCompress(), tjDestroy);
    const unsigned long capacity = tjBufSize(pixels.width(), pixels.height(), sampling);
    if (!handle || capacity == static_cast<unsigned long>(-1))
        return {};
    // Written straight into room for the largest JPEG it can make: left to grow its own
    // buffer, TurboJPEG copies it over and over.
    QByteArray jpeg(qsizetype(capacity), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(jpeg.data());
    unsigned long outSize = capacity;
    // outSize goes in as the room available and comes back as the bytes written. TJFLAG_NOREALLOC
    // keeps TurboJPEG from replacing a buffer that the QByteArray owns.
    const int failed =
        tjCompress2(handle.get(), pixels.constBits(), pixels.width(), int(pixels.bytesPerLine()),
                    pixels.height(), pixelFormat, &out, &outSize, sampling,
                    std::clamp(settings.quality, 1, 100), flags | TJFLAG_NOREALLOC);
    if (failed || outSize == 0 || outSize > capacity)
        return {};
    jpeg.truncate(qsizetype(outSize));
    return jpeg;
}

} // namespace ld::JpegEncoder
