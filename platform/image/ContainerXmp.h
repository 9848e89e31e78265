#pragma once
// What a phone's XMP says of the files stored after the picture: its container directory (an
// item each, the primary picture first, then a gain map, a video, in the order they follow
// the picture, each with its length and the padding after it) and its HDR gain-map entries
// (hdrgm). Read and edited through exiv2, so that every length stays true to what is written.

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ld::ContainerXmp {

inline constexpr char kGainMapNamespace[] = "http://ns.adobe.com/hdr-gain-map/1.0/";

struct Item {
    QString semantic; // Primary, GainMap, MotionPhoto, ...
    QString mime;
    std::optional<qint64> length;
    qint64 padding = 0;
};

// The directory's items in order; empty when the packet has none or exiv2 cannot read it.
std::vector<Item> items(const QByteArray& packet);

// Whether the packet records HDR gain-map entries.
bool hasGainMapEntries(const QByteArray& packet);

struct Edit {
    std::map<int, qint64> lengths;      // new lengths of items (numbered from 1) that record one
    std::set<int> removed;              // items that go (the directory with them when only the
                                        // primary's would be left)
    bool withoutGainMapEntries = false; // every hdrgm entry goes
    // The primary's own length, where it records one other than 0 (0 says none).
    std::optional<qint64> primaryLength;

    bool isEmpty() const {
        return lengths.empty() && removed.empty() && !withoutGainMapEntries && !primaryLength;
    }
};

// The packet with `edit` made; nothing when exiv2 cannot read or write it.
std::optional<QByteArray> edited(const QByteArray& packet, const Edit& edit);

// Whether the packet's primary item records a length other than 0.
bool recordsPrimaryLength(const QByteArray& packet);

} // namespace ld::ContainerXmp
