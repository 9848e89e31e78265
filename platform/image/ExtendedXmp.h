#pragma once
// The extended XMP of a JPEG: the part of its XMP too large for one segment, written as a
// packet of its own over APP1 segments that each carry its GUID (the MD5 of the whole packet,
// which the main XMP names in xmpNote:HasExtendedXMP), the packet's full length and where
// their part of it starts.
//
// Qt Core only.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

namespace ld::ExtendedXmp {

// The most of the packet one segment carries: writers keep well below the segment's limit.
inline constexpr qsizetype kPartSize = 65000;

// The GUID of `packet`: its MD5 in upper-case hexadecimal digits.
QByteArray guidOf(QByteArrayView packet);

// The packet that the extension segments (marker and length included) of `guid` among
// `segments` make together, in whatever order they stand; nothing when they do not make it
// whole and once (a part missing, overlapping another or beyond the length the parts state,
// or parts that disagree on that length).
std::optional<QByteArray> joined(const std::vector<QByteArray>& segments, QByteArrayView guid);

// The extension segments that carry `packet`, one after the other, named by its GUID, each at
// most kPartSize bytes of it.
QByteArray segmentsOf(const QByteArray& packet);

} // namespace ld::ExtendedXmp
