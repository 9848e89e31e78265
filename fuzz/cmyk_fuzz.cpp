// libFuzzer target: the CMYK JPEG path on any bytes: the decode as the program reads a photo
// (ImageCodecs::readData, which hands a four-component JPEG to CmykColour: libjpeg, the
// photo's own colour profile through LittleCMS, else the standard one), at its own size and
// smaller, and the decode with no standard profile at all (the textbook formula). Other
// pictures go to Qt's decoders, which are not ours to fuzz, and are passed over. Besides the
// sanitizers' findings it stops on a picture of another size than the one asked for.
//
// Pictures are kept small here, so that a run spends its time on the bytes rather than on
// decoding large pictures the program is allowed to decode.

#include "fuzz/FuzzSupport.h"
#include "platform/image/CmykColour.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/PictureBytes.h"

namespace {

using namespace ld;

constexpr std::size_t kMostInput = 128 * 1024;
constexpr qint64 kMostPixels = 1024 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray jpeg = fuzz::inputBytes(data, size);
    const JpegHeader header = PictureBytes::jpegHeader(jpeg);
    if (size > kMostInput || header.components != 4 ||
        qint64(header.size.width()) * header.size.height() > kMostPixels)
        return 0;
    // The box a thumbnail or a window shows it in, from the bytes.
    const QSize box(1 + int(size % 97), 1 + int(size % 89));
    for (const QSize shownIn : {QSize(), box}) {
        const auto decoded = ImageCodecs::readData(jpeg, shownIn);
        if (!decoded)
            continue;
        LD_FUZZ_REQUIRE(decoded->image.size() ==
                        ImageCodecs::shrunkToFit(decoded->fullSize, shownIn));
        LD_FUZZ_REQUIRE(decoded->image.format() == QImage::Format_RGB32);
    }
    if (!header.size.isEmpty()) {
        const QImage formula = CmykColour::decodeJpeg(jpeg, box, QByteArray()).image;
        LD_FUZZ_REQUIRE(formula.isNull() || formula.size() == box);
    }
    return 0;
}
