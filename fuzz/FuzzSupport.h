#pragma once
// What the fuzz targets share.

#include "platform/image/JpegEncoder.h"
#include "platform/image/PictureBytes.h"

#include <QByteArray>
#include <QImage>
#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Stops the run on a result that breaks a reader's promise, saying which; libFuzzer keeps the
// input.
#define LD_FUZZ_REQUIRE(condition)                                                                 \
    ::ld::fuzz::require(static_cast<bool>(condition), #condition, __FILE__, __LINE__)

namespace ld::fuzz {

inline void require(bool condition, const char* what, const char* file, int line) {
    if (condition)
        return;
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
    std::abort();
}

// The input as the readers take it, not copied: a read past its end reaches the sanitizer's
// guard at once instead of a copy's spare room.
inline QByteArray inputBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Segments a writer made stand end to end, whole, with nothing between or after them.
inline void requireWholeSegments(const QByteArray& segments) {
    const QByteArray asJpeg = QByteArray("\xFF\xD8", 2) + segments;
    qsizetype end = 2;
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(asJpeg)) {
        LD_FUZZ_REQUIRE(segment.start == end);
        end += segment.size;
    }
    LD_FUZZ_REQUIRE(end == asJpeg.size());
}

// A small picture of one colour, 9 by 7 or turned a quarter, and the JPEG the encoder makes
// of it: made once, for the targets that write a JPEG of their own around the input's parts.
struct SmallPicture {
    QImage image;
    QByteArray jpeg;
};

inline const SmallPicture& smallPicture(bool turned = false) {
    static const auto made = [](bool quarter) {
        QImage image(9, 7, QImage::Format_RGB32);
        image.fill(qRgb(40, 120, 200));
        if (quarter)
            image = image.transformed(QTransform().rotate(90));
        return SmallPicture{image, JpegEncoder::encode(image, {})};
    };
    static const SmallPicture pictures[2] = {made(false), made(true)};
    return pictures[turned ? 1 : 0];
}

} // namespace ld::fuzz
