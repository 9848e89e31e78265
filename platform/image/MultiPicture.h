#pragma once
// The multi-picture index of a JPEG (an APP2 segment opening "MPF\0"): a TIFF-structured
// directory in the first picture that lists every picture of the file (the first, a stereo
// partner, a large preview, an HDR gain map) with its size and where it starts. Offsets count
// from the byte after "MPF\0"; the first picture's is 0. The pictures after the first carry
// attribute segments of their own, which hold no offsets and so are no index here.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

namespace ld::MultiPicture {

inline constexpr QByteArrayView kSignature("MPF\0", 4);
// From a segment's first byte (FF E2, length, signature) to the byte its offsets count from.
inline constexpr qsizetype kOffsetBase = 8;

// The kinds of picture an entry names (the low 24 bits of its attribute).
enum Type : quint32 {
    kUndefined = 0x000000, // what an HDR gain map is listed as, among others
    kLargeThumbnailVga = 0x010001,
    kLargeThumbnailFullHd = 0x010002,
    kPanorama = 0x020001,
    kDisparity = 0x020002, // a stereo partner
    kMultiAngle = 0x020003,
    kPrimary = 0x030000,
};

struct Entry {
    quint32 attribute = 0;  // flags, data format and type
    quint32 size = 0;       // bytes, SOI to EOI
    quint32 offset = 0;     // from the byte after the signature; 0 for the first picture
    quint16 dependent1 = 0; // entry numbers from 1; 0: none
    quint16 dependent2 = 0;

    quint32 type() const { return attribute & 0xFFFFFF; }
    bool isJpeg() const { return (attribute & 0x07000000) == 0; }
};

// An index as read, with where its values lie in its segment so that it can be written again
// at the same size.
struct Index {
    QByteArray segment; // marker and length included
    bool bigEndian = false;
    std::vector<Entry> entries;
    qsizetype imagesAt = -1;       // NumberOfImages' value
    qsizetype entriesCountAt = -1; // the MP Entry tag's count
    qsizetype entriesAt = -1;      // the first entry
    qsizetype uidsCountAt = -1;    // the Image UID List tag's count, when there is one
    qsizetype uidsAt = -1;
};

// The index in an APP2 `segment` (marker and length included); nothing when it is no
// multi-picture segment, holds no index or is cut short.
std::optional<Index> readIndex(QByteArrayView segment);

// A picture to list in a rewritten index: its entry as read (a number in Index::entries; the
// first picture stays first) and where it now is.
struct Listed {
    int entry = 0;
    quint32 size = 0;
    quint32 offset = 0;
};

// The index's segment, of the same size as read, listing `listed` in that order: each entry's
// attribute and unique id as read, the size and offset given, its dependent pictures numbered
// as now listed (0 where one is no longer listed). The rest of the segment (version, attributes
// of the first picture) stays as it was. At most as many as were read.
QByteArray rewritten(const Index& index, const std::vector<Listed>& listed);

} // namespace ld::MultiPicture
