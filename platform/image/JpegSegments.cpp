/*
 * Walks the marker segments that stand before a JPEG's picture data, reads facts such as size,
 * tables and density from them, and splices segments into a newly encoded JPEG. The other steps
 * rest on the positions found by the walk, which hold just for the bytes walked, so changed bytes
 * are walked again. For writing, the segments go in first, then a colour profile that does not
 * suit the picture is taken out, and the density is set last.
 */
#include "platform/image/JpegSegments.h"

#include "platform/image/PictureBytes.h"

#include <cmath>

namespace ld {

// Starts after the two bytes of the SOI, which it does not check. A segment's length counts its
// own two bytes but not the marker, so a length of 16 makes a segment of 18 bytes, and the next
// marker is looked for 18 bytes on.
std::vector<JpegSegment> jpegHeaderSegments(const QByteArray& jpeg) {
    std::vector<JpegSegment> segments;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const uchar marker = uchar(jpeg[at + 1]);
        // Extra 0xFF bytes may fill the space before a marker; they are stepped over one at a
        // time.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9)
            break;
        const qsizetype length = (qsizetype(uchar(jpeg[at + 2])) << 8) | uchar(jpeg[at + 3]);
        // A length that is impossible or runs past the end stops the walk. The segments found so
        // far are returned, and each of them lies wholly inside the data.
        if (length < 2 || at + 2 + length > jpeg.size())
            break;
        segments.push_back({marker, at, 2 + length});
        // The start of scan is the last segment listed: compressed data follows it, which has no
        // lengths to walk by.
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return segments;
}

namespace {

int bigEndian16(const QByteArray& data, qsizetype at) {
    return (int(uchar(data[at])) << 8) | uchar(data[at + 1]);
}

// C4, C8 and CC lie in the range of the frame markers but stand for Huffman tables, a reserved
// code and arithmetic conditioning.
bool isFrameHeader(uchar marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(uchar marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// Where the zig-zag order of a quantisation table puts each of its 64 values, row by row.
constexpr std::array<int, 64> kNaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Table 0 among the tables of a DQT segment.
std::optional<std::array<int, 64>> luminanceTable(const QByteArray& jpeg,
                                                  const JpegSegment& segment) {
    // Tables follow one another after the marker and length: a byte with the precision and number,
    // then 64 values of one or two bytes, so 65 or 129 bytes each.
    qsizetype at = segment.start + 4;
    const qsizetype end = segment.start + segment.size;
    while (at < end) {
        const int precision = uchar(jpeg[at]) >> 4;
        const int id = uchar(jpeg[at]) & 0x0F;
        const int width = precision ? 2 : 1;
        if (precision > 1 || at + 1 + 64 * width > end)
            return std::nullopt;
        if (id == 0) {
            std::array<int, 64> table{};
            for (int i = 0; i < 64; ++i) {
                const qsizetype value = at + 1 + i * width;
                // The third value stored, i = 2, goes to index 8: the second row, first column.
                table[kNaturalOrder[i]] =
                    width == 2 ? bigEndian16(jpeg, value) : uchar(jpeg[value]);
            }
            return table;
        }
        at += 1 + 64 * width;
    }
    return std::nullopt;
}

const QByteArray JfifSignature("JFIF\0", 5);

// The 16 bytes asked for reach to the end of the density, at offset 15, so that jpegHeader and
// withJfifDensity can use those offsets without a check of their own.
bool isJfif(const QByteArray& jpeg, const JpegSegment& segment) {
    return segment.marker == 0xE0 && segment.size >= 16 &&
           jpeg.mid(segment.start + 4, JfifSignature.size()) == JfifSignature;
}

const QByteArray IccSignature("ICC_PROFILE\0", 12);

bool isIccProfile(const QByteArray& jpeg, const JpegSegment& segment) {
    return segment.marker == 0xE2 && segment.size >= 4 + IccSignature.size() &&
           QByteArrayView(jpeg).sliced(segment.start + 4, IccSignature.size()) == IccSignature;
}

bool carriesIccProfile(const QByteArray& segments) {
    // The segments stand where a JPEG's would after its SOI.
    const QByteArray asJpeg = QByteArray("\xFF\xD8", 2) + segments;
    for (const JpegSegment& segment : jpegHeaderSegments(asJpeg))
        if (isIccProfile(asJpeg, segment))
            return true;
    return false;
}

// The colour space a profile's first chunk names (bytes 16 to 19 of the profile); empty when
// the segment is not that chunk.
QByteArray profileColourSpace(const QByteArray& jpeg, const JpegSegment& segment) {
    constexpr qsizetype kProfileStart = 4 + 12 + 2; // marker, length, signature, chunk numbers
    // Offset 16 holds the chunk number, counted from 1. The profile's first 20 bytes must be there
    // for the four letters to be read.
    if (segment.size < kProfileStart + 20 || uchar(jpeg[segment.start + 16]) != 1)
        return {};
    return jpeg.mid(segment.start + kProfileStart + 16, 4);
}

bool profileFits(const QByteArray& colourSpace, int components) {
    return (components == 3 && colourSpace == "RGB ") ||
           (components == 1 && colourSpace == "GRAY") || (components == 4 && colourSpace == "CMYK");
}

// The JPEG without its colour profile when the profile is not of the picture's colour space.
QByteArray withoutForeignProfile(const QByteArray& jpeg) {
    const std::vector<JpegSegment> segments = jpegHeaderSegments(jpeg);
    int components = 0;
    QByteArray colourSpace;
    for (const JpegSegment& segment : segments) {
        // The component count is at offset 9, after the marker (2), length (2), precision (1),
        // height (2) and width (2).
        if (isFrameHeader(segment.marker) && segment.size >= 10)
            components = uchar(jpeg[segment.start + 9]);
        if (isIccProfile(jpeg, segment) && colourSpace.isEmpty())
            colourSpace = profileColourSpace(jpeg, segment);
    }
    // Without a profile colourSpace is empty and does not fit either; the loop below then finds
    // nothing to remove, from stays 0 and the JPEG comes back as it was.
    if (profileFits(colourSpace, components))
        return jpeg;
    QByteArray out;
    out.reserve(jpeg.size());
    qsizetype from = 0;
    for (const JpegSegment& segment : segments) {
        if (!isIccProfile(jpeg, segment))
            continue;
        // Copies what lies between the last profile segment removed and this one, so that a
        // profile split over several segments goes as a whole.
        out.append(jpeg.constData() + from, segment.start - from);
        from = segment.start + segment.size;
    }
    if (from == 0)
        return jpeg;
    out.append(jpeg.constData() + from, jpeg.size() - from);
    return out;
}

// The JFIF density that says what an EXIF block's resolution says; nothing when it cannot.
std::optional<JfifDensity> jfifDensity(const PictureBytes::ExifResolution& resolution) {
    // EXIF counts 2 for inches and 3 for centimetres where JFIF has 1 and 2; another unit becomes
    // 0, which gives the ratio of the two numbers alone.
    const int unit = resolution.unit == 2 ? 1 : resolution.unit == 3 ? 2 : 0;
    const long x = std::lround(resolution.x);
    const long y = std::lround(resolution.y);
    // JFIF has 16 bits for each number and no zero: 0.4 rounds to 0 and cannot be stated, nor can
    // 70000.
    if (x < 1 || y < 1 || x > 0xFFFF || y > 0xFFFF)
        return std::nullopt;
    return JfifDensity{unit, int(x), int(y)};
}

// Overwrites five bytes in place, so the positions found stay valid throughout the loop. A density
// of 300 is stored as 0x01 and 0x2C. A JPEG without a JFIF segment comes back unchanged.
QByteArray withJfifDensity(QByteArray jpeg, const JfifDensity& density) {
    for (const JpegSegment& segment : jpegHeaderSegments(jpeg)) {
        if (!isJfif(jpeg, segment))
            continue;
        const qsizetype at = segment.start + 11;
        jpeg[at] = char(density.unit);
        jpeg[at + 1] = char(density.x >> 8);
        jpeg[at + 2] = char(density.x & 0xFF);
        jpeg[at + 3] = char(density.y >> 8);
        jpeg[at + 4] = char(density.y & 0xFF);
    }
    return jpeg;
}

} // namespace

JpegHeader jpegHeader(const QByteArray& jpeg) {
    JpegHeader header;
    for (const JpegSegment& segment : jpegHeaderSegments(jpeg)) {
        const qsizetype at = segment.start;
        // The first frame with a size counts. A thumbnail inside the EXIF block is not mistaken
        // for it, as the walk steps over that segment whole.
        if (isFrameHeader(segment.marker) && segment.size >= 10 && header.size.isEmpty()) {
            // A frame header gives the height before the width.
            header.size = QSize(bigEndian16(jpeg, at + 7), bigEndian16(jpeg, at + 5));
            header.components = uchar(jpeg[at + 9]);
            header.progressive = isProgressive(segment.marker);
        } else if (segment.marker == 0xDB && !header.luminanceTable) {
            header.luminanceTable = luminanceTable(jpeg, segment);
        } else if (isJfif(jpeg, segment) && !header.density) {
            header.density = JfifDensity{uchar(jpeg[at + 11]), bigEndian16(jpeg, at + 12),
                                         bigEndian16(jpeg, at + 14)};
        }
    }
    return header;
}

QByteArray jpegToWrite(const QByteArray& encoded, const QByteArray& segments,
                       const JfifDensity& otherwise) {
    // The segments must be in place before the EXIF resolution is looked for, since they may bring
    // the EXIF block. They may also bring an RGB profile to a picture now encoded in grey, which
    // is then removed.
    const QByteArray jpeg = withoutForeignProfile(jpegWithSegmentsAfterSoi(encoded, segments));
    JfifDensity density = otherwise;
    // A resolution the JFIF segment cannot state is not contradicted: it then states none.
    if (const auto recorded = PictureBytes::exifResolution(PictureBytes::jpegExifSegment(jpeg)))
        density = jfifDensity(*recorded).value_or(JfifDensity{});
    return withJfifDensity(jpeg, density);
}

// Bytes that do not begin with an SOI are returned as they are, without the segments.
QByteArray jpegWithSegmentsAfterSoi(const QByteArray& encoded, const QByteArray& segments) {
    if (segments.isEmpty() || encoded.size() < 4 || uchar(encoded[0]) != 0xFF ||
        uchar(encoded[1]) != 0xD8)
        return encoded;
    QByteArray out;
    out.reserve(encoded.size() + segments.size());
    out.append(encoded.constData(), 2);
    out.append(segments);
    qsizetype from = 2;
    // A profile among the new segments replaces the encoder's own; otherwise the picture would
    // carry two.
    if (carriesIccProfile(segments)) {
        for (const JpegSegment& segment : jpegHeaderSegments(encoded)) {
            if (!isIccProfile(encoded, segment))
                continue;
            out.append(encoded.constData() + from, segment.start - from);
            from = segment.start + segment.size;
        }
    }
    out.append(encoded.constData() + from, encoded.size() - from);
    return out;
}

} // namespace ld
