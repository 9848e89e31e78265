// libFuzzer target: the JPEG segment walker (PictureBytes) on any bytes: the segments before
// the picture, what its headers say, what follows its end, its EXIF block and orientation,
// and the completeness of every format; then the JPEG the program writes carrying the
// input's application segments and what followed its picture. Besides the sanitizers'
// findings it stops on a result that breaks the walker's promises.

#include "fuzz/FuzzSupport.h"
#include "platform/image/PictureBytes.h"

#include <cmath>

namespace {

using namespace ld;

int lengthField(const QByteArray& jpeg, qsizetype at) {
    return (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
}

// Segments in file order, each whole within the data and as long as its length field says;
// a start of scan only last.
void checkSegments(const QByteArray& jpeg, const std::vector<JpegSegment>& segments) {
    qsizetype end = 2;
    for (size_t i = 0; i < segments.size(); ++i) {
        const JpegSegment& s = segments[i];
        LD_FUZZ_REQUIRE(s.start >= end && s.size >= 4 && s.start + s.size <= jpeg.size());
        LD_FUZZ_REQUIRE(uchar(jpeg[s.start]) == 0xFF && uchar(jpeg[s.start + 1]) == s.marker);
        LD_FUZZ_REQUIRE(lengthField(jpeg, s.start) + 2 == s.size);
        LD_FUZZ_REQUIRE(s.marker != 0xDA || i + 1 == segments.size());
        end = s.start + s.size;
    }
}

void checkExif(const QByteArray& jpeg) {
    bool searched = false;
    const QByteArray exif = PictureBytes::jpegExifSegment(jpeg, &searched);
    LD_FUZZ_REQUIRE(exif.isEmpty() || (searched && PictureBytes::isSegment(
                                                       exif, 0xE1, PictureBytes::kExifSignature)));
    const int orientation = PictureBytes::exifOrientation(exif);
    LD_FUZZ_REQUIRE(orientation >= 1 && orientation <= 8);
    for (int wanted = 1; wanted <= 8; ++wanted) {
        const QByteArray turned = PictureBytes::exifSegmentWithOrientation(exif, wanted);
        LD_FUZZ_REQUIRE(turned.size() == exif.size());
        // An orientation the block records is replaced; one it does not is not made up.
        LD_FUZZ_REQUIRE(orientation == 1 || PictureBytes::exifOrientation(turned) == wanted);
        LD_FUZZ_REQUIRE(turned == exif || PictureBytes::exifOrientation(turned) == wanted);
    }
    if (const auto resolution = PictureBytes::exifResolution(exif))
        LD_FUZZ_REQUIRE(resolution->x > 0 && resolution->y > 0 && std::isfinite(resolution->x) &&
                        std::isfinite(resolution->y));
}

// The application segments and comments of the input, as camera data is carried, and what
// followed its picture: the JPEG written with them still holds the encoder's picture, and
// what followed it last.
void checkWritten(const QByteArray& jpeg, const std::vector<JpegSegment>& segments) {
    PictureBytes::JpegAdditions additions;
    for (const JpegSegment& segment : segments) {
        if ((segment.marker >= 0xE0 && segment.marker <= 0xEF) || segment.marker == 0xFE)
            additions.segments += PictureBytes::bytesOf(jpeg, segment).toByteArray();
        // A profile's first chunk, as a picture's own colour space would offer it.
        constexpr qsizetype kChunkStart = 4 + 14; // marker, length, signature, chunk numbers
        if (PictureBytes::isSegment(PictureBytes::bytesOf(jpeg, segment), 0xE2,
                                    PictureBytes::kIccSignature) &&
            segment.size > kChunkStart && additions.profile.isEmpty())
            additions.profile = jpeg.mid(segment.start + kChunkStart, segment.size - kChunkStart);
    }
    additions.trailer = PictureBytes::jpegTrailer(jpeg);
    additions.jfif = jpeg.size() % 2 == 0;
    const QByteArray& encoded = fuzz::smallPicture().jpeg;
    const QByteArray written = PictureBytes::jpegToWrite(encoded, additions);
    LD_FUZZ_REQUIRE(written.startsWith("\xFF\xD8") && written.endsWith(additions.trailer));
    LD_FUZZ_REQUIRE(PictureBytes::jpegTrailer(written) == additions.trailer);
    const JpegHeader header = PictureBytes::jpegHeader(written);
    LD_FUZZ_REQUIRE(header.size == QSize(9, 7) && header.components == 3);
    checkSegments(written, PictureBytes::jpegHeaderSegments(written));
    // The first profile it holds is of the colour space written.
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(written)) {
        const QByteArray space =
            PictureBytes::profileColourSpace(PictureBytes::bytesOf(written, segment));
        if (space.isEmpty())
            continue;
        LD_FUZZ_REQUIRE(PictureBytes::profileFits(space, 3));
        break;
    }

    const QByteArray after = PictureBytes::jpegWithSegmentsAfterSoi(encoded, additions.segments);
    LD_FUZZ_REQUIRE(PictureBytes::jpegHeader(after).size == QSize(9, 7));

    fuzz::requireWholeSegments(PictureBytes::iccSegments(additions.profile));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray jpeg = fuzz::inputBytes(data, size);
    for (const PictureFormat format :
         {PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Gif, PictureFormat::Png})
        PictureBytes::isComplete(jpeg, format);
    PictureBytes::formatOfData(jpeg);

    const std::vector<JpegSegment> segments = PictureBytes::jpegHeaderSegments(jpeg);
    checkSegments(jpeg, segments);
    const JpegHeader header = PictureBytes::jpegHeader(jpeg);
    LD_FUZZ_REQUIRE(header.sampling.empty() || int(header.sampling.size()) == header.components);

    const QByteArray trailer = PictureBytes::jpegTrailer(jpeg);
    LD_FUZZ_REQUIRE(jpeg.endsWith(trailer));
    LD_FUZZ_REQUIRE(trailer.isEmpty() || PictureBytes::isComplete(jpeg, PictureFormat::Jpeg));

    checkExif(jpeg);
    checkWritten(jpeg, segments);
    return 0;
}
