// libFuzzer target: the camera data of a photo carried into the JPEG the program writes
// (PhotoMetadata::fromJpeg, then segmentsFor through exiv2, with a new EXIF thumbnail) on
// any bytes. Besides the sanitizers' findings it stops when the segments made are not whole
// JPEG segments, or the JPEG written with them loses its picture or records a turn.

#include "fuzz/FuzzSupport.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/Metadata.h"
#include "platform/image/PictureBytes.h"

namespace {

using namespace ld;

constexpr std::size_t kMostInput = 256 * 1024;

// The edited picture written: small, as a look for the new thumbnail and as the JPEG.
const fuzz::SmallPicture& editedPicture() {
    static const fuzz::SmallPicture picture = [] {
        QImage image(36, 20, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 7, y * 12, 90));
        return fuzz::SmallPicture{image, JpegEncoder::encode(image, {})};
    }();
    return picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMostInput)
        return 0;
    const PhotoMetadata metadata = PhotoMetadata::fromJpeg(fuzz::inputBytes(data, size));
    const QImage& picture = editedPicture().image;
    PhotoMetadata::Written written{picture.size(), picture, size % 2 == 1};
    QByteArray segments;
    QStringList leftOut;
    if (!metadata.segmentsFor(written, segments, &leftOut))
        return 0;
    fuzz::requireWholeSegments(segments);
    const QByteArray jpeg =
        PictureBytes::jpegToWrite(editedPicture().jpeg, segments, JfifDensity{});
    LD_FUZZ_REQUIRE(PictureBytes::jpegHeader(jpeg).size == picture.size());
    LD_FUZZ_REQUIRE(PictureBytes::exifOrientation(PictureBytes::jpegExifSegment(jpeg)) == 1);
    return 0;
}
