#include "platform/image/JpegSegments.h"

namespace ld {

std::vector<JpegSegment> jpegHeaderSegments(const QByteArray& jpeg) {
    std::vector<JpegSegment> segments;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const uchar marker = uchar(jpeg[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9)
            break;
        const qsizetype length = (qsizetype(uchar(jpeg[at + 2])) << 8) | uchar(jpeg[at + 3]);
        if (length < 2 || at + 2 + length > jpeg.size())
            break;
        segments.push_back({marker, at, 2 + length});
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return segments;
}

namespace {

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

} // namespace

QByteArray jpegWithSegmentsAfterSoi(const QByteArray& encoded, const QByteArray& segments) {
    if (segments.isEmpty() || encoded.size() < 4 || uchar(encoded[0]) != 0xFF ||
        uchar(encoded[1]) != 0xD8)
        return encoded;
    QByteArray out;
    out.reserve(encoded.size() + segments.size());
    out.append(encoded.constData(), 2);
    out.append(segments);
    qsizetype from = 2;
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
