#pragma once
// What a phone's XMP says of the files stored after the picture: its container directory (an
// item each, the primary picture first, then a gain map, a video, in the order they follow
// the picture, each with its length and the padding after it) and its HDR gain-map entries
// (hdrgm). Read and edited through exiv2, so that every length stays true to what is written.

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Exiv2 {
class XmpData;
}

namespace ld::ContainerXmp {

inline constexpr char kGainMapNamespace[] = "http://ns.adobe.com/hdr-gain-map/1.0/";

struct Item {
    QString semantic; // Primary, GainMap, MotionPhoto, ...
    QString mime;
    std::optional<qint64> length;
    qint64 padding = 0;
};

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

// A packet read through exiv2 once, to be looked at and edited as often as asked.
class Packet {
public:
    explicit Packet(const QByteArray& packet);

    // The directory's items in order; empty when the packet has none or exiv2 cannot read it.
    std::vector<Item> items() const;
    // Whether the packet records HDR gain-map entries.
    bool hasGainMapEntries() const;
    // Whether the packet's primary item records a length other than 0.
    bool recordsPrimaryLength() const;
    // The packet with `edit` made; nothing when exiv2 cannot read or write it.
    std::optional<QByteArray> edited(const Edit& edit) const;

private:
    std::shared_ptr<const Exiv2::XmpData> xmp_; // null: exiv2 cannot read it
};

inline std::vector<Item> items(const QByteArray& packet) {
    return Packet(packet).items();
}
inline bool hasGainMapEntries(const QByteArray& packet) {
    return Packet(packet).hasGainMapEntries();
}
inline bool recordsPrimaryLength(const QByteArray& packet) {
    return Packet(packet).recordsPrimaryLength();
}
inline std::optional<QByteArray> edited(const QByteArray& packet, const Edit& edit) {
    return Packet(packet).edited(edit);
}

} // namespace ld::ContainerXmp
