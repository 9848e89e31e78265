/*
 * Parses a picture index into entries plus the positions of its counts and values, and later
 * patches a copy of those same bytes in place. readIndex copies the segment and accepts it only
 * once signature, byte order, directory and counts agree, so rewritten can write through the
 * stored positions without checking them again. Both read or write numbers through Numbers, which
 * hides the byte order. Nothing moves or grows: a shorter list leaves zeros behind it, so offsets
 * elsewhere in the segment stay valid.
 */
#include "platform/image/MultiPicture.h"

#include <algorithm>

namespace ld::MultiPicture {
namespace {

constexpr quint32 kNumberOfImages = 0xB001;
constexpr quint32 kMpEntry = 0xB002;
constexpr quint32 kImageUidList = 0xB003;
constexpr qsizetype kEntrySize = 16;
constexpr qsizetype kUidSize = 33;

// Reads and writes numbers of the index's byte order, within its segment.
class Numbers {
public:
    // Holds a reference, so put changes the caller's array, which must outlive this object.
    // Callers establish that a range lies within the array before using it.
    Numbers(QByteArray& bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    quint32 get(qsizetype at, int width) const {
        quint32 value = 0;
        for (int i = 0; i < width; ++i) {
            const quint32 byte = uchar(bytes_[at + i]);
            // With width 2, bytes 01 02 give 0x0102 when big-endian (shifts 8, 0) and 0x0201
            // otherwise (shifts 0, 8).
            value |= byte << (8 * (bigEndian_ ? width - 1 - i : i));
        }
        return value;
    }
    void put(qsizetype at, int width, quint32 value) {
        for (int i = 0; i < width; ++i)
            bytes_[at + i] = char((value >> (8 * (bigEndian_ ? width - 1 - i : i))) & 0xFF);
    }

private:
    QByteArray& bytes_;
    bool bigEndian_;
};

bool fits(const QByteArray& bytes, qsizetype at, qsizetype length) {
    return at >= 0 && length >= 0 && at + length <= bytes.size();
}

} // namespace

std::optional<Index> readIndex(QByteArrayView segment) {
    Index index;
    index.segment = segment.toByteArray();
    QByteArray& bytes = index.segment;
    // The eight bytes from the offset base are the TIFF header (order, 42, directory offset), so
    // this length makes the reads up to the directory offset valid.
    if (bytes.size() < kOffsetBase + 8 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xE2 ||
        !QByteArrayView(bytes).sliced(4).startsWith(kSignature))
        return std::nullopt;
    const QByteArray order = bytes.mid(kOffsetBase, 2);
    if (order != "II" && order != "MM")
        return std::nullopt;
    index.bigEndian = order == "MM";
    const Numbers numbers(bytes, index.bigEndian);
    if (numbers.get(kOffsetBase + 2, 2) != 42)
        return std::nullopt;
    const qsizetype directory = kOffsetBase + qsizetype(numbers.get(kOffsetBase + 4, 4));
    if (!fits(bytes, directory, 2))
        return std::nullopt;
    const quint32 tags = numbers.get(directory, 2);
    // A tag takes 12 bytes, with id, type, count and value at 0, 2, 4 and 8. This one check covers
    // each tag read in the loop below; values stored elsewhere are checked on their own.
    if (!fits(bytes, directory + 2, qsizetype(tags) * 12))
        return std::nullopt;
    quint32 images = 0;
    for (quint32 i = 0; i < tags; ++i) {
        const qsizetype tag = directory + 2 + qsizetype(i) * 12;
        const quint32 id = numbers.get(tag, 2);
        const quint32 count = numbers.get(tag + 4, 4);
        // Values over four bytes lie where the tag's value field points.
        const qsizetype values =
            count > 4 ? kOffsetBase + qsizetype(numbers.get(tag + 8, 4)) : tag + 8;
        if (id == kNumberOfImages) {
            index.imagesAt = tag + 8;
            images = numbers.get(tag + 8, 4);
        } else if (id == kMpEntry && fits(bytes, values, count)) {
            index.entriesCountAt = tag + 4;
            index.entriesAt = values;
        } else if (id == kImageUidList && fits(bytes, values, count)) {
            index.uidsCountAt = tag + 4;
            index.uidsAt = values;
        }
    }
    // The count of an MP Entry tag is in bytes: 3 images need 48. As fits has already passed that
    // count, equality here bounds the entry loop below, whatever number of images the segment
    // claims.
    if (index.imagesAt < 0 || index.entriesAt < 0 || images == 0 ||
        numbers.get(index.entriesCountAt, 4) != images * kEntrySize)
        return std::nullopt;
    if (index.uidsAt >= 0 && numbers.get(index.uidsCountAt, 4) != images * kUidSize)
        index.uidsCountAt = index.uidsAt = -1; // a list of another length names no entry
    for (quint32 i = 0; i < images; ++i) {
        const qsizetype at = index.entriesAt + qsizetype(i) * kEntrySize;
        index.entries.push_back(Entry{numbers.get(at, 4), numbers.get(at + 4, 4),
                                      numbers.get(at + 8, 4), quint16(numbers.get(at + 12, 2)),
                                      quint16(numbers.get(at + 14, 2))});
    }
    return index;
}

QByteArray rewritten(const Index& index, const std::vector<Listed>& listed) {
    QByteArray bytes = index.segment;
    if (index.entriesAt < 0 || listed.size() > index.entries.size())
        return bytes;
    Numbers numbers(bytes, index.bigEndian);
    const auto images = quint32(listed.size());
    // Where each entry as read is now listed, numbered from 1.
    std::vector<quint16> listedAs(index.entries.size() + 1, 0);
    // With entries 0 and 2 of three kept, listedAs becomes {0, 1, 0, 2}: a dependent number 3
    // turns into 2, while 2 turns into 0. Slot 0 stays 0, so none remains none.
    for (size_t i = 0; i < listed.size(); ++i)
        listedAs[size_t(listed[i].entry) + 1] = quint16(i + 1);
    const auto renumbered = [&](quint16 dependent) {
        return dependent < listedAs.size() ? listedAs[dependent] : quint16(0);
    };
    numbers.put(index.imagesAt, 4, images);
    numbers.put(index.entriesCountAt, 4, images * kEntrySize);
    // The ids exist only in the segment, so they are copied before their area is cleared; the
    // entries need no copy, as the index holds them parsed.
    const QByteArray uids =
        index.uidsAt >= 0 ? bytes.mid(index.uidsAt, qsizetype(index.entries.size()) * kUidSize)
                          : QByteArray();
    std::fill(bytes.begin() + index.entriesAt,
              bytes.begin() + index.entriesAt + qsizetype(index.entries.size()) * kEntrySize, 0);
    for (size_t i = 0; i < listed.size(); ++i) {
        const Entry& was = index.entries[size_t(listed[i].entry)];
        const qsizetype at = index.entriesAt + qsizetype(i) * kEntrySize;
        numbers.put(at, 4, was.attribute);
        numbers.put(at + 4, 4, listed[i].size);
        numbers.put(at + 8, 4, listed[i].offset);
        numbers.put(at + 12, 2, renumbered(was.dependent1));
        numbers.put(at + 14, 2, renumbered(was.dependent2));
    }
    if (index.uidsAt >= 0) {
        numbers.put(index.uidsCountAt, 4, images * kUidSize);
        std::fill(bytes.begin() + index.uidsAt, bytes.begin() + index.uidsAt + uids.size(), 0);
        for (size_t i = 0; i < listed.size(); ++i)
            bytes.replace(index.uidsAt + qsizetype(i) * kUidSize, kUidSize,
                          uids.mid(qsizetype(listed[i].entry) * kUidSize, kUidSize));
    }
    return bytes;
}

} // namespace ld::MultiPicture
