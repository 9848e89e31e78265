/*
 * Finds, checks and rebuilds the metadata of picture files held in byte arrays, without decoding
 * any pixels. walkJpeg is the base of the JPEG side: jpegHeaderSegments collects what it visits up
 * to the start of scan, and the header, profile, EXIF and writing functions work from those
 * positions. FirstDirectory does a like service inside an EXIF segment, giving orientation and
 * resolution. jpegToWrite joins these parts, choosing one colour profile and one density for the
 * result. Nothing is remembered between calls; a position is valid only for the array it was read
 * from.
 */
#include "platform/image/PictureBytes.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace ld::PictureBytes {
namespace {

// The cast matters where char is signed: 0xFF would otherwise compare as -1 and never equal a
// marker byte. No bounds are checked here or in the readers built on it, so callers test the size
// first.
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

// ---- The walk over a JPEG's markers -------------------------------------------------------

using namespace JpegMarker;

// These markers have no length field. Reading one after them would take picture data for a length
// and jump to a wrong place.
bool standsAlone(uint8_t marker) {
    return marker == 0x01 || marker == kSoi || (marker >= 0xD0 && marker <= 0xD7);
}

// Calls `visit(segment)` for each segment with a length, in file order, until it returns
// false or the walk ends (the policy of PictureBytes.h). Returns whether EOI was reached, and
// then puts where it ends in `end`, when given.
// The picture data after a start of scan is passed over as other bytes are: its stuffed
// bytes (FF 00) are no markers, its restart markers stand alone.
template <typename Visit>
bool walkJpeg(const QByteArray& data, Visit visit, qsizetype* end = nullptr) {
    const qsizetype size = data.size();
    if (size < 4 || byteAt(data, 0) != 0xFF || byteAt(data, 1) != kSoi)
        return false;
    const char* base = data.constData();
    qsizetype pos = 2;
    while (pos < size) {
        const void* found = std::memchr(base + pos, 0xFF, size_t(size - pos));
        if (!found)
            return false;
        pos = static_cast<const char*>(found) - base;
        // A marker may be preceded by any number of FF fill bytes. The run is skipped, and the
        // segment is taken to start at the last FF, so FF FF E1 starts at the second byte.
        while (pos < size && byteAt(data, pos) == 0xFF)
            ++pos;
        if (pos >= size)
            return false;
        const uint8_t marker = byteAt(data, pos);
        const qsizetype start = pos - 1;
        ++pos;
        if (marker == kEoi) {
            if (end)
                *end = pos;
            return true;
        }
        if (marker == 0x00 || standsAlone(marker))
            continue;
        if (pos + 2 > size)
            return false;
        // The length counts its own two bytes but not the marker: FF E1 00 08 spans ten bytes in
        // all. Below 2 it is malformed, and past the end the data is cut short; both end the walk.
        const qsizetype length = bigEndian16(data, pos);
        if (length < 2 || pos + length > size)
            return false;
        // Jumping by the length keeps the walk out of payloads, so the EOI of a thumbnail inside
        // an EXIF block does not end it.
        pos += length;
        if (!visit(JpegSegment{marker, start, pos - start}))
            return false;
    }
    return false;
}

// C4, C8 and CC lie in the frame header range but stand for Huffman tables, a reserved marker and
// arithmetic conditioning.
bool isFrameHeader(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(uint8_t marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

bool isIccProfile(const QByteArray& jpeg, const JpegSegment& segment) {
    return isSegment(bytesOf(jpeg, segment), kApp2, kIccSignature);
}

// Sixteen bytes reach to the end of the density, which jpegHeader and jfifWithDensity read or
// overwrite without a further check.
bool isJfif(const QByteArray& jpeg, const JpegSegment& segment) {
    return segment.size >= 16 && isSegment(bytesOf(jpeg, segment), kApp0, kJfifSignature);
}

// Where the zig-zag order of a quantisation table puts each of its 64 values, row by row.
constexpr std::array<int, 64> kNaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Table 0 among the tables of a DQT segment.
std::optional<std::array<int, 64>> luminanceTable(const QByteArray& jpeg,
                                                  const JpegSegment& segment) {
    qsizetype at = segment.start + 4;
    const qsizetype end = segment.start + segment.size;
    while (at < end) {
        const int precision = byteAt(jpeg, at) >> 4;
        const int id = byteAt(jpeg, at) & 0x0F;
        const int width = precision ? 2 : 1;
        // After its leading byte a table takes 64 bytes at precision 0 or 128 at precision 1, and
        // a segment may hold several.
        if (precision > 1 || at + 1 + 64 * width > end)
            return std::nullopt;
        if (id == 0) {
            std::array<int, 64> table{};
            for (int i = 0; i < 64; ++i) {
                const qsizetype value = at + 1 + i * width;
                // Value 2 in file order, for instance, goes to index 8: row 1, column 0.
                table[kNaturalOrder[i]] =
                    int(width == 2 ? bigEndian16(jpeg, value) : byteAt(jpeg, value));
            }
            return table;
        }
        at += 1 + 64 * width;
    }
    return std::nullopt;
}

// How each of a frame header's `components` is sampled; empty when the header is cut short.
std::vector<JpegSampling> frameSampling(const QByteArray& jpeg, const JpegSegment& frame,
                                        int components) {
    constexpr qsizetype kFirstComponent = 10; // marker, length, precision, height, width, count
    std::vector<JpegSampling> sampling;
    if (frame.size < kFirstComponent + 3 * qsizetype(components))
        return sampling;
    for (int c = 0; c < components; ++c) {
        const uint8_t factors = byteAt(jpeg, frame.start + kFirstComponent + 3 * c + 1);
        sampling.push_back(JpegSampling{factors >> 4, factors & 0x0F});
    }
    return sampling;
}

// ---- The JPEG the program writes -----------------------------------------------------------

bool carriesIccProfile(const QByteArray& segments) {
    // The segments stand where a JPEG's would after its SOI.
    const QByteArray asJpeg = QByteArray("\xFF\xD8", 2) + segments;
    // The walk finds no EOI here, but jpegHeaderSegments ignores its result and keeps the segments
    // visited.
    for (const JpegSegment& segment : jpegHeaderSegments(asJpeg))
        if (isIccProfile(asJpeg, segment))
            return true;
    return false;
}

// The JPEG without its colour-profile segments.
QByteArray withoutProfile(const QByteArray& jpeg) {
    QByteArray out;
    // Zero doubles as the sign that no profile has been met: the end of a segment always lies
    // beyond the SOI.
    qsizetype from = 0;
    for (const JpegSegment& segment : jpegHeaderSegments(jpeg)) {
        if (!isIccProfile(jpeg, segment))
            continue;
        if (from == 0)
            out.reserve(jpeg.size());
        out.append(jpeg.constData() + from, segment.start - from);
        from = segment.start + segment.size;
    }
    if (from == 0)
        return jpeg;
    out.append(jpeg.constData() + from, jpeg.size() - from);
    return out;
}

// The JFIF density that says what an EXIF block's resolution says; nothing when it cannot.
std::optional<JfifDensity> jfifDensity(const ExifResolution& resolution) {
    // EXIF counts 2 as inches and 3 as centimetres, JFIF 1 and 2; 0 leaves x and y as a mere
    // ratio.
    const int unit = resolution.unit == 2 ? 1 : resolution.unit == 3 ? 2 : 0;
    const long x = std::lround(resolution.x);
    const long y = std::lround(resolution.y);
    // JFIF holds each density in 16 bits and as a whole number: 299.7 becomes 300, while 0.4
    // rounds to 0 and is refused.
    if (x < 1 || y < 1 || x > 0xFFFF || y > 0xFFFF)
        return std::nullopt;
    return JfifDensity{unit, int(x), int(y)};
}

// A JFIF segment (marker and length included) stating `density`.
QByteArray jfifWithDensity(QByteArray segment, const JfifDensity& density) {
    constexpr qsizetype at = 11; // marker, length, "JFIF\0", version
    // `segment` is the function's own copy, and isJfif must have accepted it so that these five
    // bytes exist. High byte first, 300 becomes 01 2C.
    segment[at] = char(density.unit);
    segment[at + 1] = char(density.x >> 8);
    segment[at + 2] = char(density.x & 0xFF);
    segment[at + 3] = char(density.y >> 8);
    segment[at + 4] = char(density.y & 0xFF);
    return segment;
}

// `data` from `from` on, without `skipped` (in file order, each at or after `from`).
void appendWithout(QByteArray& out, const QByteArray& data, qsizetype from,
                   const std::vector<JpegSegment>& skipped) {
    for (const JpegSegment& segment : skipped) {
        out.append(data.constData() + from, segment.start - from);
        from = segment.start + segment.size;
    }
    out.append(data.constData() + from, data.size() - from);
}

// ---- The EXIF block ------------------------------------------------------------------------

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
    // Any failed check leaves directory_ at -1, and entry and rational then report nothing. The
    // object keeps a reference, so the segment must outlive it.
    explicit FirstDirectory(const QByteArray& segment) : segment_(segment) {
        const qsizetype size = segment.size();
        if (size < kTiffStart + 8 || !isSegment(segment, kApp1, kExifSignature))
            return;
        const QByteArray order = segment.mid(kTiffStart, 2);
        if (order != "II" && order != "MM")
            return;
        bigEndian_ = order == "MM";
        if (u16(kTiffStart + 2) != 42)
            return;
        const qsizetype directory = kTiffStart + qsizetype(u32(kTiffStart + 4));
        // Offsets count from the byte order mark, and the header takes 8 bytes, so a directory
        // nearer than that would overlap it.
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
            // Checked entry by entry, so that a directory cut short still yields the entries
            // before the cut.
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
        // Eight bytes do not fit the entry's four-byte value field, which therefore holds an
        // offset to numerator and denominator. 720000 over 10000 gives 72.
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
    // A SHORT fills the first two of the value field's four bytes in either byte order, so both
    // widths start at entry + 8. Other types give width 0 and count as not recorded.
    width = type == kShortType ? 2 : (type == kLongType || type == kSignedLongType) ? 4 : 0;
    return width ? entry + 8 : -1;
}

// ---- Completeness of the other formats -----------------------------------------------------

// PNG ends with its IEND chunk (length 0, type, CRC).
bool isCompletePng(const QByteArray& data) {
    static const QByteArray iend("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    // Requires more than the signature (8) and IEND (12), and IEND as the very last bytes:
    // anything appended makes the picture count as incomplete.
    return data.size() > 8 + 12 && data.endsWith(iend);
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
    // The 12-byte header has unsigned 16-bit sides; longer ones have signed 32-bit sides, where a
    // negative height means rows stored from the top down.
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
    // Codes 3 and 6 only add colour masks; the rows are as plain as with 0, so their size can be
    // computed. Other codes have to rely on the stated image size, and 0 there leaves nothing to
    // check.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed)
        return imageSize == 0 || int64_t(pixelOffset) + imageSize <= data.size();
    // Rows are padded to four bytes. Five pixels of 24 bits are 120 bits: a stride of 16, of which
    // the last row needs 15. With 2 rows and pixels at 54, 85 bytes suffice: 85 - 54 - 15 leaves
    // 16, one full row.
    const int64_t rowBits = width * bitsPerPixel;
    const int64_t stride = (rowBits + 31) / 32 * 4;
    // The last row's padding may be missing: writers disagree on it and decoders accept it.
    // The rows before it are counted by division: a header may claim more than 64 bits hold.
    const int64_t beforeLastRow = int64_t(data.size()) - pixelOffset - (rowBits + 7) / 8;
    return beforeLastRow >= 0 && height - 1 <= beforeLastRow / stride;
}

// Position after a chain of GIF data sub-blocks starting at `pos`, or -1 when it is cut off.
qsizetype skipGifSubBlocks(const QByteArray& data, qsizetype pos) {
    while (pos < data.size()) {
        const uint8_t length = byteAt(data, pos);
        ++pos;
        if (length == 0)
            return pos;
        // The position may now lie past the end; the loop then stops and returns -1, so a missing
        // terminator is never taken for an end.
        pos += length;
    }
    return -1;
}

qsizetype colourTableBytes(uint8_t packed) {
    // Bit 7 says whether a table follows, the low three bits its size: 0x80 means 2 colours in 6
    // bytes, 0x87 means 256 in 768.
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
            // The first image decides: later frames and the closing trailer byte are not looked
            // at.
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
        return walkJpeg(data, [](const JpegSegment&) { return true; });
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

std::vector<JpegSegment> jpegHeaderSegments(const QByteArray& jpeg) {
    std::vector<JpegSegment> segments;
    walkJpeg(jpeg, [&](const JpegSegment& segment) {
        segments.push_back(segment);
        // The start of scan is included as the last element, which tells callers that the header
        // was seen whole. Without one the list ends where the walk did.
        return segment.marker != kSos;
    });
    return segments;
}

QByteArrayView bytesOf(const QByteArray& jpeg, const JpegSegment& segment) {
    return QByteArrayView(jpeg).sliced(segment.start, segment.size);
}

bool isSegment(QByteArrayView segment, uchar marker, QByteArrayView signature) {
    return segment.size() >= 4 + signature.size() && uchar(segment[0]) == 0xFF &&
           uchar(segment[1]) == marker && segment.sliced(4).startsWith(signature);
}

QByteArray jpegSegment(uchar marker, QByteArrayView payload) {
    // The length field counts itself and has 16 bits, so callers must keep the payload to at most
    // 65533 bytes.
    const qsizetype length = payload.size() + 2;
    QByteArray segment;
    segment.reserve(2 + length);
    segment.append(char(0xFF)).append(char(marker));
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    return segment.append(payload);
}

JpegHeader jpegHeader(const QByteArray& jpeg) {
    JpegHeader header;
    for (const JpegSegment& segment : jpegHeaderSegments(jpeg)) {
        const qsizetype at = segment.start;
        // The first frame header with a non-empty size wins. Height comes before width in the
        // file, at 5 and 7.
        if (isFrameHeader(segment.marker) && segment.size >= 10 && header.size.isEmpty()) {
            header.size = QSize(int(bigEndian16(jpeg, at + 7)), int(bigEndian16(jpeg, at + 5)));
            header.components = byteAt(jpeg, at + 9);
            header.progressive = isProgressive(segment.marker);
            header.sampling = frameSampling(jpeg, segment, header.components);
        } else if (segment.marker == kSos && segment.size >= 5) {
            header.firstScanComponents = byteAt(jpeg, at + 4);
        } else if (segment.marker == kDqt && !header.luminanceTable) {
            header.luminanceTable = luminanceTable(jpeg, segment);
        } else if (isJfif(jpeg, segment) && !header.density) {
            header.density = JfifDensity{byteAt(jpeg, at + 11), int(bigEndian16(jpeg, at + 12)),
                                         int(bigEndian16(jpeg, at + 14))};
        }
    }
    return header;
}

QByteArray jpegWithSegmentsAfterSoi(const QByteArray& encoded, const QByteArray& segments) {
    if (segments.isEmpty() || formatOfData(encoded) != PictureFormat::Jpeg)
        return encoded;
    // Chunks of two profiles would mix and could not be joined, so the encoder's own go when
    // `segments` bring one.
    const QByteArray jpeg = carriesIccProfile(segments) ? withoutProfile(encoded) : encoded;
    QByteArray out;
    out.reserve(jpeg.size() + segments.size());
    out.append(jpeg.constData(), 2);
    out.append(segments);
    out.append(jpeg.constData() + 2, jpeg.size() - 2);
    return out;
}

QByteArray jpegToWrite(const QByteArray& encoded, const JpegAdditions& additions) {
    if (formatOfData(encoded) != PictureFormat::Jpeg)
        return encoded;
    // The encoder's segments: its JFIF segment, its colour profile, its frame.
    int components = 0;
    std::optional<JpegSegment> jfif;
    std::vector<JpegSegment> ownProfile;
    QByteArray ownSpace;
    for (const JpegSegment& segment : jpegHeaderSegments(encoded)) {
        if (isFrameHeader(segment.marker) && segment.size >= 10 && components == 0)
            components = byteAt(encoded, segment.start + 9);
        else if (isJfif(encoded, segment) && !jfif)
            jfif = segment;
        else if (isIccProfile(encoded, segment))
            ownProfile.push_back(segment);
        // Only the first chunk names the colour space; for others profileColourSpace gives nothing
        // and the search goes on.
        if (isIccProfile(encoded, segment) && ownSpace.isEmpty())
            ownSpace = profileColourSpace(bytesOf(encoded, segment));
    }
    // The segments to carry, read where they will stand: after an SOI.
    const QByteArray carried = QByteArray("\xFF\xD8", 2) + additions.segments;
    std::vector<JpegSegment> carriedProfile;
    QByteArray carriedSpace;
    for (const JpegSegment& segment : jpegHeaderSegments(carried)) {
        if (!isIccProfile(carried, segment))
            continue;
        carriedProfile.push_back(segment);
        if (carriedSpace.isEmpty())
            carriedSpace = profileColourSpace(bytesOf(carried, segment));
    }
    // One profile, of the colour space written: the carried one, else the encoder's, else the
    // picture's own.
    const bool keepCarried = !carriedProfile.empty() && profileFits(carriedSpace, components);
    const bool keepOwn = !keepCarried && !ownProfile.empty() && profileFits(ownSpace, components);
    QByteArray added;
    if (!keepCarried && !keepOwn && components == 3 && !additions.profile.isEmpty() &&
        additions.profile.mid(16, 4) == "RGB ")
        added = iccSegments(additions.profile);

    QByteArray out;
    out.reserve(encoded.size() + additions.segments.size() + added.size() +
                additions.trailer.size());
    out.append(encoded.constData(), 2);
    // The JFIF segment has to come right after the SOI, so it is written before the carried
    // segments and removed from its old place below. With additions.jfif off it is left out
    // altogether.
    if (jfif && additions.jfif) {
        JfifDensity density = additions.density;
        // A resolution the JFIF segment cannot state is not contradicted: it then states none.
        if (const auto recorded = exifResolution(jpegExifSegment(carried)))
            density = jfifDensity(*recorded).value_or(JfifDensity{});
        out.append(jfifWithDensity(encoded.mid(jfif->start, jfif->size), density));
    }
    appendWithout(out, carried, 2, keepCarried ? std::vector<JpegSegment>() : carriedProfile);
    out.append(added);
    std::vector<JpegSegment> leftOut = keepOwn ? std::vector<JpegSegment>() : ownProfile;
    if (jfif)
        leftOut.push_back(*jfif);
    // appendWithout needs file order, and the JFIF segment was added last though it normally comes
    // first.
    std::sort(leftOut.begin(), leftOut.end(),
              [](const JpegSegment& a, const JpegSegment& b) { return a.start < b.start; });
    appendWithout(out, encoded, 2, leftOut);
    out.append(additions.trailer);
    return out;
}

QByteArray jpegToWrite(const QByteArray& encoded, const QByteArray& segments,
                       const JfifDensity& otherwise) {
    JpegAdditions additions;
    additions.segments = segments;
    additions.density = otherwise;
    return jpegToWrite(encoded, additions);
}

QByteArray profileColourSpace(QByteArrayView segment) {
    constexpr qsizetype kProfileStart = 4 + 12 + 2; // marker, length, signature, chunk numbers
    // The profile's own header holds the colour space in bytes 16 to 19, and only chunk 1 carries
    // that header. Byte 16 of the segment is the chunk number.
    if (!isSegment(segment, kApp2, kIccSignature) || segment.size() < kProfileStart + 20 ||
        uchar(segment[16]) != 1)
        return {};
    return segment.sliced(kProfileStart + 16, 4).toByteArray();
}

bool profileFits(QByteArrayView colourSpace, int components) {
    // An empty colour space, as profileColourSpace returns when it finds none, fits no picture.
    return (components == 3 && colourSpace == "RGB ") ||
           (components == 1 && colourSpace == "GRAY") || (components == 4 && colourSpace == "CMYK");
}

QByteArray iccSegments(const QByteArray& profile) {
    constexpr qsizetype kChunk = 0xFFFF - 2 - 14; // length field, signature, chunk numbers
    // Rounded up: 100000 bytes make two chunks, of 65519 and 34481. The chunk number and count
    // take one byte each, so more than 255 chunks cannot be written and give an empty result.
    const qsizetype chunks = (profile.size() + kChunk - 1) / kChunk;
    if (profile.isEmpty() || chunks > 255)
        return {};
    QByteArray out;
    for (qsizetype i = 0; i < chunks; ++i)
        out += jpegSegment(kApp2, kIccSignature.toByteArray() + char(i + 1) + char(chunks) +
                                      profile.mid(i * kChunk, kChunk));
    return out;
}

QByteArray jpegTrailer(const QByteArray& jpeg) {
    qsizetype end = -1;
    // Without an EOI there is no telling where the picture ends, so nothing counts as trailer.
    if (!walkJpeg(
            jpeg, [](const JpegSegment&) { return true; }, &end))
        return {};
    return jpeg.mid(end);
}

QByteArray jpegExifSegment(const QByteArray& jpeg, bool* searched) {
    // The EXIF block sits among the leading segments; the picture data starts at SOS.
    const std::vector<JpegSegment> segments = jpegHeaderSegments(jpeg);
    for (const JpegSegment& segment : segments) {
        if (isSegment(bytesOf(jpeg, segment), kApp1, kExifSignature)) {
            if (searched)
                *searched = true;
            return jpeg.mid(segment.start, segment.size);
        }
    }
    // Not found is final only if the start of scan was reached; otherwise more data might still
    // bring the block. fileOrientation relies on this to decide on a second read.
    if (searched)
        *searched = !segments.empty() && segments.back().marker == kSos;
    return {};
}

int exifOrientation(const QByteArray& segment) {
    bool bigEndian = false;
    int width = 0;
    const qsizetype pos = orientationPosition(segment, bigEndian, width);
    // Upright (1) is the answer to every failure: no block, no usable entry, or a value outside 1
    // to 8.
    if (pos < 0)
        return 1;
    uint32_t value = 0;
    // Big-endian 00 06 is shifted by 8 and 0, little-endian 06 00 by 0 and 8; both give 6.
    for (int i = 0; i < width; ++i)
        value |= uint32_t(byteAt(segment, pos + i)) << (8 * (bigEndian ? width - 1 - i : i));
    return value >= 1 && value <= 8 ? int(value) : 1;
}

QByteArray exifSegmentWithOrientation(const QByteArray& segment, int orientation) {
    bool bigEndian = false;
    int width = 0;
    const qsizetype pos = orientationPosition(segment, bigEndian, width);
    // An entry is only overwritten, never added: the size stays, and with it the offsets inside
    // the block.
    if (pos < 0)
        return segment;
    QByteArray result(segment);
    for (int i = 0; i < width; ++i)
        result[pos + i] =
            char((uint32_t(orientation) >> (8 * (bigEndian ? width - 1 - i : i))) & 0xFF);
    return result;
}

std::optional<ExifResolution> exifResolution(const QByteArray& segment) {
    const FirstDirectory directory(segment);
    const std::optional<double> x = directory.rational(kXResolutionTag);
    const std::optional<double> y = directory.rational(kYResolutionTag);
    if (!x || !y || *x <= 0 || *y <= 0)
        return std::nullopt;
    // Without a readable unit entry inches (2) apply, which is the EXIF default.
    ExifResolution resolution{*x, *y, 2};
    const qsizetype unit = directory.entry(kResolutionUnitTag);
    if (unit >= 0 && directory.u16(unit + 2) == kShortType)
        resolution.unit = int(directory.u16(unit + 8));
    return resolution;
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
    // The head ended before the start of scan, so the rest is read and the whole searched again
    // from the SOI. A file already read to its end is spared this.
    if (!searched && !file.atEnd()) {
        data += file.readAll();
        segment = jpegExifSegment(data);
    }
    return exifOrientation(segment);
}

bool swapsSides(int exifOrientation) {
    // Orientations 5 to 8 include a quarter turn: a 4000 by 3000 picture is shown as 3000 by 4000.
    return exifOrientation >= 5 && exifOrientation <= 8;
}

} // namespace ld::PictureBytes
