#include "platform/image/PictureBytes.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace ld::PictureBytes {
namespace {

uint8_t byteAt(const QByteArray& data, qsizetype pos) {
    return static_cast<uint8_t>(data[pos]);
}

uint32_t bigEndian16(const QByteArray& data, qsizetype pos) {
    return (uint32_t(byteAt(data, pos)) << 8) | byteAt(data, pos + 1);
}

uint32_t littleEndian16(const QByteArray& data, qsizetype pos) {
    return uint32_t(byteAt(data, pos)) | (uint32_t(byteAt(data, pos + 1)) << 8);
}

uint32_t littleEndian32(const QByteArray& data, qsizetype pos) {
    return littleEndian16(data, pos) | (littleEndian16(data, pos + 2) << 16);
}

constexpr uint8_t kSoi = 0xD8;
constexpr uint8_t kEoi = 0xD9;
constexpr uint8_t kSos = 0xDA;
constexpr uint8_t kApp1 = 0xE1;

bool isStandaloneMarker(uint8_t marker) {
    return marker == 0x01 || marker == kSoi || (marker >= 0xD0 && marker <= 0xD7);
}

// Position of the next marker after entropy-coded data that starts at `pos`, or -1 when the
// data ends first. Stuffed bytes (FF 00) and restart markers belong to the data.
qsizetype endOfEntropyData(const QByteArray& data, qsizetype pos) {
    const qsizetype size = data.size();
    const char* base = data.constData();
    while (pos < size) {
        const void* found = std::memchr(base + pos, 0xFF, size_t(size - pos));
        if (!found)
            return -1;
        pos = static_cast<const char*>(found) - base;
        if (pos + 1 >= size)
            return -1;
        const uint8_t next = byteAt(data, pos + 1);
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
            pos += 2;
        else if (next == 0xFF)
            pos += 1;
        else
            return pos;
    }
    return -1;
}

// Calls `visit(marker, segmentStart, segmentEnd)` for each segment with a length field, in
// file order, until it returns false or EOI is reached. Returns whether EOI was reached.
template <typename Visit> bool walkJpeg(const QByteArray& data, Visit visit) {
    const qsizetype size = data.size();
    if (size < 4 || byteAt(data, 0) != 0xFF || byteAt(data, 1) != kSoi)
        return false;
    qsizetype pos = 2;
    while (pos < size) {
        // Decoders pass over stray bytes before a marker; so does this walk.
        while (pos < size && byteAt(data, pos) != 0xFF)
            ++pos;
        while (pos < size && byteAt(data, pos) == 0xFF)
            ++pos;
        if (pos >= size)
            return false;
        const uint8_t marker = byteAt(data, pos);
        const qsizetype segmentStart = pos - 1;
        ++pos;
        if (marker == kEoi)
            return true;
        if (isStandaloneMarker(marker))
            continue;
        if (pos + 2 > size)
            return false;
        const uint32_t length = bigEndian16(data, pos);
        if (length < 2 || pos + length > size)
            return false;
        pos += length;
        if (!visit(marker, segmentStart, pos))
            return false;
        if (marker == kSos) {
            pos = endOfEntropyData(data, pos);
            if (pos < 0)
                return false;
        }
    }
    return false;
}

// PNG ends with its IEND chunk (length 0, type, CRC).
bool isCompletePng(const QByteArray& data) {
    static const QByteArray iend("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    return data.size() > 8 + 12 && data.endsWith(iend);
}

constexpr qsizetype kTiffStart = 10; // FF E1, length, "Exif\0\0"
constexpr uint32_t kOrientationTag = 0x0112;
constexpr uint32_t kShortType = 3;
constexpr uint32_t kLongType = 4;
constexpr uint32_t kSignedLongType = 9; // some cameras write the orientation so

constexpr uint32_t kXResolutionTag = 0x011A;
constexpr uint32_t kYResolutionTag = 0x011B;
constexpr uint32_t kResolutionUnitTag = 0x0128;
constexpr uint32_t kRationalType = 5;

// The first directory of an EXIF segment, read in the block's byte order.
class FirstDirectory {
public:
    explicit FirstDirectory(const QByteArray& segment) : segment_(segment) {
        const qsizetype size = segment.size();
        if (size < kTiffStart + 8 || segment.mid(4, 6) != QByteArray("Exif\0\0", 6))
            return;
        const QByteArray order = segment.mid(kTiffStart, 2);
        if (order != "II" && order != "MM")
            return;
        bigEndian_ = order == "MM";
        if (u16(kTiffStart + 2) != 42)
            return;
        const qsizetype directory = kTiffStart + qsizetype(u32(kTiffStart + 4));
        if (directory < kTiffStart + 8 || directory + 2 > size)
            return;
        directory_ = directory;
    }

    bool bigEndian() const { return bigEndian_; }

    uint32_t u16(qsizetype pos) const {
        return bigEndian_ ? bigEndian16(segment_, pos) : littleEndian16(segment_, pos);
    }
    uint32_t u32(qsizetype pos) const {
        return bigEndian_ ? (bigEndian16(segment_, pos) << 16) | bigEndian16(segment_, pos + 2)
                          : littleEndian32(segment_, pos);
    }

    // Where the 12-byte entry of `tag` starts; -1 when the directory records none.
    qsizetype entry(uint32_t tag) const {
        if (directory_ < 0)
            return -1;
        const uint32_t entries = u16(directory_);
        for (uint32_t i = 0; i < entries; ++i) {
            const qsizetype entry = directory_ + 2 + qsizetype(i) * 12;
            if (entry + 12 > segment_.size())
                return -1;
            if (u16(entry) == tag)
                return entry;
        }
        return -1;
    }

    // A single RATIONAL value; nothing when it is missing, cut off or divides by zero.
    std::optional<double> rational(uint32_t tag) const {
        const qsizetype at = entry(tag);
        if (at < 0 || u16(at + 2) != kRationalType || u32(at + 4) != 1)
            return std::nullopt;
        const qsizetype value = kTiffStart + qsizetype(u32(at + 8));
        if (value < kTiffStart + 8 || value + 8 > segment_.size())
            return std::nullopt;
        const uint32_t denominator = u32(value + 4);
        if (denominator == 0)
            return std::nullopt;
        return double(u32(value)) / denominator;
    }

private:
    const QByteArray& segment_;
    bool bigEndian_ = false;
    qsizetype directory_ = -1;
};

// Where the Orientation value of an EXIF segment's first directory lies (`width` bytes in the
// block's byte order), with that byte order; -1 when it records none.
qsizetype orientationPosition(const QByteArray& segment, bool& bigEndian, int& width) {
    const FirstDirectory directory(segment);
    const qsizetype entry = directory.entry(kOrientationTag);
    if (entry < 0)
        return -1;
    bigEndian = directory.bigEndian();
    const uint32_t type = directory.u16(entry + 2);
    if (directory.u32(entry + 4) != 1)
        return -1;
    width = type == kShortType ? 2 : (type == kLongType || type == kSignedLongType) ? 4 : 0;
    return width ? entry + 8 : -1;
}

bool isCompleteJpeg(const QByteArray& data) {
    return walkJpeg(data, [](uint8_t, qsizetype, qsizetype) { return true; });
}

bool isCompleteBmp(const QByteArray& data) {
    if (data.size() < 26 || !data.startsWith("BM"))
        return false;
    const uint32_t pixelOffset = littleEndian32(data, 10);
    const uint32_t headerSize = littleEndian32(data, 14);
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    if (headerSize == 12) {
        width = littleEndian16(data, 18);
        height = littleEndian16(data, 20);
        bitsPerPixel = littleEndian16(data, 24);
    } else {
        if (data.size() < 38)
            return false;
        width = int32_t(littleEndian32(data, 18));
        height = int32_t(littleEndian32(data, 22));
        bitsPerPixel = littleEndian16(data, 28);
        compression = littleEndian32(data, 30);
        imageSize = littleEndian32(data, 34);
    }
    height = std::llabs(height);
    if (width <= 0 || height <= 0 || bitsPerPixel == 0 || bitsPerPixel > 32)
        return false;
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed)
        return imageSize == 0 || int64_t(pixelOffset) + imageSize <= data.size();
    const int64_t rowBits = width * bitsPerPixel;
    const int64_t stride = (rowBits + 31) / 32 * 4;
    // The last row's padding may be missing: writers disagree on it and decoders accept it.
    const int64_t needed = int64_t(pixelOffset) + stride * (height - 1) + (rowBits + 7) / 8;
    return needed <= data.size();
}

// Position after a chain of GIF data sub-blocks starting at `pos`, or -1 when it is cut off.
qsizetype skipGifSubBlocks(const QByteArray& data, qsizetype pos) {
    while (pos < data.size()) {
        const uint8_t length = byteAt(data, pos);
        ++pos;
        if (length == 0)
            return pos;
        pos += length;
    }
    return -1;
}

qsizetype colourTableBytes(uint8_t packed) {
    return (packed & 0x80) ? 3 * (qsizetype(1) << ((packed & 0x07) + 1)) : 0;
}

bool isCompleteGif(const QByteArray& data) {
    if (data.size() < 13 || !(data.startsWith("GIF87a") || data.startsWith("GIF89a")))
        return false;
    qsizetype pos = 13 + colourTableBytes(byteAt(data, 10));
    while (pos < data.size()) {
        const uint8_t introducer = byteAt(data, pos);
        if (introducer == 0x21) {
            pos = skipGifSubBlocks(data, pos + 2);
        } else if (introducer == 0x2C) {
            if (pos + 10 > data.size())
                return false;
            pos += 10 + colourTableBytes(byteAt(data, pos + 9));
            // Then the LZW minimum code size and the image data.
            pos = skipGifSubBlocks(data, pos + 1);
            return pos >= 0;
        } else {
            return false;
        }
        if (pos < 0)
            return false;
    }
    return false;
}

} // namespace

PictureFormat formatOfData(const QByteArray& data) {
    if (data.size() >= 3 && byteAt(data, 0) == 0xFF && byteAt(data, 1) == kSoi &&
        byteAt(data, 2) == 0xFF)
        return PictureFormat::Jpeg;
    if (data.startsWith("BM"))
        return PictureFormat::Bmp;
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return PictureFormat::Gif;
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return PictureFormat::Png;
    return PictureFormat::Unknown;
}

bool isComplete(const QByteArray& data, PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg:
        return isCompleteJpeg(data);
    case PictureFormat::Bmp:
        return isCompleteBmp(data);
    case PictureFormat::Gif:
        return isCompleteGif(data);
    case PictureFormat::Png:
        return isCompletePng(data);
    case PictureFormat::Unknown:
        break;
    }
    return false;
}

QByteArray jpegExifSegment(const QByteArray& jpeg, bool* searched) {
    static const QByteArray identifier("Exif\0\0", 6);
    QByteArray found;
    bool reachedData = false;
    walkJpeg(jpeg, [&](uint8_t marker, qsizetype start, qsizetype end) {
        if (marker == kApp1 && jpeg.mid(start + 4, identifier.size()) == identifier) {
            found = jpeg.mid(start, end - start);
            return false;
        }
        // The EXIF block sits among the leading segments; the picture data starts at SOS.
        reachedData = marker == kSos;
        return !reachedData;
    });
    if (searched)
        *searched = !found.isEmpty() || reachedData;
    return found;
}

int exifOrientation(const QByteArray& segment) {
    bool bigEndian = false;
    int width = 0;
    const qsizetype pos = orientationPosition(segment, bigEndian, width);
    if (pos < 0)
        return 1;
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= uint32_t(byteAt(segment, pos + i)) << (8 * (bigEndian ? width - 1 - i : i));
    return value >= 1 && value <= 8 ? int(value) : 1;
}

QByteArray exifSegmentWithOrientation(const QByteArray& segment, int orientation) {
    bool bigEndian = false;
    int width = 0;
    const qsizetype pos = orientationPosition(segment, bigEndian, width);
    if (pos < 0)
        return segment;
    QByteArray result(segment);
    for (int i = 0; i < width; ++i)
        result[pos + i] =
            char((uint32_t(orientation) >> (8 * (bigEndian ? width - 1 - i : i))) & 0xFF);
    return result;
}

QByteArray jpegWithSegmentAfterSoi(const QByteArray& jpeg, const QByteArray& segment) {
    if (segment.isEmpty() || formatOfData(jpeg) != PictureFormat::Jpeg)
        return jpeg;
    QByteArray result;
    result.reserve(jpeg.size() + segment.size());
    result.append(jpeg.constData(), 2);
    result.append(segment);
    result.append(jpeg.constData() + 2, jpeg.size() - 2);
    return result;
}

int fileOrientation(const QString& path) {
    // The EXIF block comes before the picture data, mostly within the first few kilobytes.
    constexpr qint64 kHead = 256 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray data = file.read(kHead);
    if (formatOfData(data) != PictureFormat::Jpeg)
        return 1;
    bool searched = false;
    QByteArray segment = jpegExifSegment(data, &searched);
    if (!searched && !file.atEnd()) {
        data += file.readAll();
        segment = jpegExifSegment(data);
    }
    return exifOrientation(segment);
}

std::optional<ExifResolution> exifResolution(const QByteArray& segment) {
    const FirstDirectory directory(segment);
    const std::optional<double> x = directory.rational(kXResolutionTag);
    const std::optional<double> y = directory.rational(kYResolutionTag);
    if (!x || !y || *x <= 0 || *y <= 0)
        return std::nullopt;
    ExifResolution resolution{*x, *y, 2};
    const qsizetype unit = directory.entry(kResolutionUnitTag);
    if (unit >= 0 && directory.u16(unit + 2) == kShortType)
        resolution.unit = int(directory.u16(unit + 8));
    return resolution;
}

bool swapsSides(int exifOrientation) {
    return exifOrientation >= 5 && exifOrientation <= 8;
}

} // namespace ld::PictureBytes
