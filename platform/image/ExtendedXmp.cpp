/*
 * Joins the parts of an extended XMP packet spread over APP1 segments, and splits a packet into
 * such segments again. Both directions share one layout, in which the full length and the offset
 * are big-endian 32-bit numbers just before the data. Joining sorts the parts by offset and
 * accepts them only when they fill the stated length exactly.
 */
#include "platform/image/ExtendedXmp.h"

#include "platform/image/CarriedSegments.h"
#include "platform/image/PictureBytes.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <algorithm>

namespace ld::ExtendedXmp {
namespace {

using JpegMarker::kApp1;
constexpr qsizetype kGuidSize = 32;
// Marker and length, signature, GUID, full length, offset.
constexpr qsizetype kPartAt = 4 + CarriedSegments::kXmpExtensionSignature.size() + kGuidSize + 8;

struct Part {
    quint32 fullLength = 0;
    quint32 offset = 0;
    QByteArrayView data;
};

} // namespace

QByteArray guidOf(QByteArrayView packet) {
    return QCryptographicHash::hash(packet, QCryptographicHash::Md5).toHex().toUpper();
}

std::optional<QByteArray> joined(const std::vector<QByteArray>& segments, QByteArrayView guid) {
    std::vector<Part> parts;
    for (const QByteArray& segment : segments) {
        // An empty GUID matches no segment, so the result is then nothing.
        if (guid.isEmpty() || CarriedSegments::extensionGuid(segment) != guid)
            continue;
        const auto* numbers = segment.constData() + kPartAt - 8;
        parts.push_back({qFromBigEndian<quint32>(numbers), qFromBigEndian<quint32>(numbers + 4),
                         QByteArrayView(segment).sliced(kPartAt)});
    }
    if (parts.empty())
        return std::nullopt;
    std::sort(parts.begin(), parts.end(),
              [](const Part& a, const Part& b) { return a.offset < b.offset; });
    const quint32 length = parts.front().fullLength;
    QByteArray packet;
    packet.reserve(length);
    for (const Part& part : parts) {
        // After 65000 bytes the next offset must be 65000, so a gap or a repeated part fails here.
        // The sum is taken in 64 bits because offset plus size could wrap in 32.
        if (part.fullLength != length || part.offset != quint64(packet.size()) ||
            quint64(part.offset) + quint64(part.data.size()) > length)
            return std::nullopt;
        packet += part.data;
    }
    if (packet.size() != qsizetype(length))
        return std::nullopt;
    return packet;
}

QByteArray segmentsOf(const QByteArray& packet) {
    const QByteArray named = CarriedSegments::kXmpExtensionSignature.toByteArray() + guidOf(packet);
    QByteArray out;
    char numbers[8];
    qToBigEndian<quint32>(quint32(packet.size()), numbers);
    // A packet of 150000 bytes gives parts at 0, 65000 and 130000, the last of 20000 bytes; an
    // empty one gives no segment.
    for (qsizetype offset = 0; offset < packet.size(); offset += kPartSize) {
        qToBigEndian<quint32>(quint32(offset), numbers + 4);
        out += PictureBytes::jpegSegment(kApp1, named + QByteArray(numbers, 8) +
                                                    packet.mid(offset, kPartSize));
    }
    return out;
}

} // namespace ld::ExtendedXmp
