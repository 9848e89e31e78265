/*
 * Reads the first APP1 segment of a JPEG and turns its EXIF directories into display lines,
 * capture dates and settings captions. Control goes from the two public entry points to the marker
 * walk in `read`, which sets the block view and the byte order, and then to `readDirectories`,
 * which relies on both being set. For each entry the value is formatted, translated if its tag
 * asks for it, appended as a line, and possibly followed as a pointer to another directory. Damage
 * ends the reading, but what was gathered so far stays in the result. The scratch members are
 * shared between these steps, so one reader object serves one read at a time.
 */
#include "common/exif/ExifReader.h"

#include "common/exif/ExifFormat.h"
#include "common/exif/ExifTags.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ld::exif {

namespace {

// Offsets are taken as 32-bit signed positions: from this value on they are refused.
constexpr std::uint32_t kOffsetLimit = 2147483647u;
// The entry loop counts in 16 bits: the 2732nd entry of a directory, and a directory that
// declares more than 32768 entries, end the reading.
constexpr std::uint32_t kEntryLimit = 2731;
constexpr std::uint32_t kDeclaredEntryLimit = 32768;

// These six bytes stand between the segment length and the TIFF header; the two zeros belong to
// the identifier and are compared too.
constexpr std::uint8_t kExifIdentifier[6] = {'E', 'x', 'i', 'f', 0, 0};

// Pending sub-directories, in the order they are read.
enum PendingSlot { PendingExif = 0, PendingGps = 1, PendingInterop = 2, PendingCount = 3 };

// The match is on the display name from the tag table, so rewording one of these three names there
// would stop its directory from being read and leave its pointer as an ordinary line.
int pendingSlotOf(std::string_view name) {
    if (name == "Exif IFD")
        return PendingExif;
    if (name == "GPS IFD")
        return PendingGps;
    if (name == "Interoperability IFD")
        return PendingInterop;
    return -1;
}

Directory directoryOfSlot(int slot) {
    switch (slot) {
    case PendingExif:
        return Directory::Exif;
    case PendingGps:
        return Directory::Gps;
    default:
        return Directory::Interop;
    }
}

// The 3 is the length of " = ". The value counts for at most 256 characters in the reservation, so
// a huge value does not claim memory up front; the line still grows as needed.
QString lineText(std::string_view name, std::string_view value) {
    QString line;
    line.reserve(
        static_cast<qsizetype>(name.size() + 3 + std::min<std::size_t>(value.size(), 256)));
    line.append(QLatin1String(name.data(), static_cast<qsizetype>(name.size())));
    line.append(QLatin1String(" = "));
    appendDisplayText(line, value);
    return line;
}

std::string_view upToNul(std::string_view text) {
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

} // namespace

// Returning none makes `readDirectories` stop, so a slot that merely lacks a value must return
// "Unknown" instead.
std::optional<QString> slotCaption(int slot, std::string_view t) {
    static const QString unknown = QStringLiteral("Unknown");
    // A label shows a text value up to the NUL that ends it in the file.
    const std::string_view v = upToNul(t);
    switch (slot) {
    case 1: {
        const auto date = FormatExifDate(t, DateFormat::DateTime, DateOrder::USA);
        // A camera without a clock leaves the date blank: the slot says so.
        return date ? displayText(*date) : unknown;
    }
    // An image size of 0 means the size is not known.
    case 2:
    case 3:
        return v == "0" ? unknown : displayText(v);
    case 4:
    case 15: {
        const std::optional<double> number = parseNumber(v);
        if (!number)
            return std::nullopt;
        // Rounds to one decimal: "2.84" becomes 28.4, then 28, then "2.8". A value such as "0.04"
        // rounds to "0" and shows as "Unknown".
        const std::string rounded = numberText(std::nearbyint(*number * 10.0) / 10.0);
        const QString shown =
            (rounded == "0" || rounded.empty()) ? unknown : QString::fromStdString(rounded);
        return slot == 4 ? QStringLiteral("F ") + shown : shown;
    }
    // "0" is kept as a real value for these slots; an exposure bias of 0, for instance, is a
    // normal setting.
    case 7:
    case 18:
    case 19:
        return v.empty() ? unknown : displayText(v);
    default:
        return (v.empty() || v == "0") ? unknown : displayText(v);
    }
}

ExifResult ExifReader::readFile(const QString& path, bool showDetails) {
    std::optional<ByteSource> source = ByteSource::openFile(path);
    if (!source)
        return {};
    ExifResult result = read(*source, showDetails);
    // The view points into bytes held through `source`, which ends with this function, so it is
    // cleared before the return.
    ExifTiffBlock = {};
    return result;
}

ExifResult ExifReader::readBuffer(ByteView bytes, bool showDetails) {
    ByteSource source(bytes);
    ExifResult result = read(source, showDetails);
    ExifTiffBlock = {};
    return result;
}

ExifResult ExifReader::read(ByteSource& source, bool showDetails) {
    ExifResult result;
    auto notice = [&result](const char* text) {
        result.lines.push_back({QString::fromLatin1(text), 0, Directory::None});
    };

    const std::uint8_t* p = source.at(0, 2);
    if (!p)
        return result;
    if (p[0] != 0xFF || p[1] != 0xD8) {
        notice("JPEG Data Not Available");
        return result;
    }

    // Walk the markers to the first APP1 segment, skipping every other segment by its length.
    const std::int64_t size = source.size();
    // `o` is the position of the next expected marker. Each branch that goes on adds at least 1,
    // so the walk ends at the file size at the latest.
    std::int64_t o = 2;
    for (;;) {
        if (o >= size)
            return result;
        p = source.at(o, 2);
        if (!p)
            return result;
        if (p[0] != 0xFF || p[1] == 0xD9) {
            o += 2;
        } else if (p[1] == 0xFF) {
            // FF may be repeated as fill before a marker; moving by one byte lets the second FF
            // start the marker.
            o += 1;
        } else if (p[1] == 0xE1) {
            break;
        } else {
            const std::uint8_t* length = source.at(o + 2, 2);
            if (!length)
                return result;
            // The length is big-endian and counts its own two bytes but not the marker. A segment
            // at 2 with length 16 puts the next marker at 20.
            o += 2 + readU16(length, true);
        }
    }

    // Eight bytes cover the segment length (2) and the identifier (6).
    const std::uint8_t* header = source.at(o + 2, 8);
    if (!header)
        return result;
    if (std::memcmp(header + 2, kExifIdentifier, sizeof kExifIdentifier) != 0) {
        result.messages << QStringLiteral("NOT REALLY EXIF DATA");
        notice("EXIF Data Not Avaialble");
        return result;
    }
    // The length includes itself and the identifier, so 8 is the smallest valid value and the TIFF
    // block is the remainder: 256 leaves 248 bytes.
    const std::uint16_t segmentLength = readU16(header, true);
    if (segmentLength < 8)
        return result;
    const std::size_t blockLength = segmentLength - 8u;
    // The block starts 10 bytes after the marker: marker 2, length 2, identifier 6.
    if (o + 10 + static_cast<std::int64_t>(blockLength) > size)
        return result;
    const std::uint8_t* block = blockLength ? source.at(o + 10, blockLength) : header + 8;
    if (!block)
        return result;
    ExifTiffBlock = ByteView(block, blockLength);

    const bool intel = blockLength >= 2 && block[0] == 'I' && block[1] == 'I';
    const bool motorola = blockLength >= 2 && block[0] == 'M' && block[1] == 'M';
    if (!intel && !motorola) {
        notice("Unknown/Error Header Format");
        return result;
    }
    MotorolaByteOrder = motorola;
    if (motorola)
        notice("Motarola Header Format");
    // A TIFF header takes 8 bytes, and the first directory offset in bytes 4 to 7 is read without
    // another check.
    if (blockLength < 8)
        return result;
    result.ok = true;
    readDirectories(result, showDetails);
    return result;
}

bool ExifReader::readDirectories(ExifResult& result, bool showDetails) {
    const ByteView block = ExifTiffBlock;
    const std::size_t blockSize = block.size();
    const bool m = MotorolaByteOrder;

    std::uint32_t pending[PendingCount] = {0, 0, 0};
    bool slotTaken[PendingCount] = {false, false, false};
    // Room for IFD0 and one read of each slot; `slotTaken` keeps the count within that.
    std::uint32_t readOffsets[1 + PendingCount];
    int readCount = 0;

    Directory directory = Directory::Ifd0;
    std::uint32_t d = readU32(block.data() + 4, m);

    for (;;) {
        // The sum is made in 64 bits so that a large offset cannot wrap round and pass the test.
        if (d >= kOffsetLimit || static_cast<std::uint64_t>(d) + 2 > blockSize)
            return false;
        readOffsets[readCount++] = d;
        const std::uint32_t n = readU16(block.data() + d, m);
        if (n > kDeclaredEntryLimit)
            return false;

        for (std::uint32_t i = 0; i < n; ++i) {
            if (i >= kEntryLimit)
                return false;
            // Entries of 12 bytes follow the 2-byte count: with d = 8, entry 2 starts at 8 + 2 +
            // 24 = 34.
            const std::uint64_t e = static_cast<std::uint64_t>(d) + 2 + 12ull * i;
            if (e + 12 > blockSize)
                return false;
            const std::uint8_t* entry = block.data() + e;

            const std::uint16_t tag = readU16(entry, m);
            ExifCurrentTag = tag;
            TagLookup lookup;
            // Tag numbers mean different things in each directory, so the directory picks the
            // table. GPS and Interoperability tags have no display slot.
            switch (directory) {
            case Directory::Gps:
                lookup = GpsTagName(tag);
                break;
            case Directory::Interop:
                lookup = InteropTagName(tag);
                break;
            default:
                lookup = ExifTagName(tag);
                ExifDisplaySlot = lookup.displaySlot;
                break;
            }
            ExifCurrentTagName = lookup.name;

            const int type = readU16(entry + 2, m);
            const std::uint32_t count = readU32(entry + 4, m);
            const std::uint64_t byteLength = static_cast<std::uint64_t>(ExifTypeSize(type)) * count;
            if (byteLength > 2147483647u)
                return false;

            CaptureDates dates;
            ByteView value;
            std::optional<std::string> text;
            // Values of up to 4 bytes stand in the entry itself; for longer ones the field holds
            // an offset from the start of the block.
            if (byteLength <= 4) {
                value = ByteView(entry + 8, byteLength);
                text = FormatExifValue(type, value, m, tag, &dates);
                if (!text)
                    return false;
                // A single value that reads as 0 is read again from the field's last two
                // bytes, where some writers put a short value.
                if (*text == "0" && count == 1) {
                    // In Motorola order a short stored as 00 00 00 05 reads as 0 first and as 5
                    // here.
                    const std::size_t k = std::min<std::uint64_t>(byteLength, 2);
                    text = FormatExifValue(type, ByteView(entry + 10, k), m, tag, &dates);
                    if (!text)
                        return false;
                }
            } else {
                const std::uint32_t offset = readU32(entry + 8, m);
                if (offset >= kOffsetLimit)
                    return false;
                // Cut short at the block's end; never read past it.
                const std::uint64_t available = offset < blockSize ? blockSize - offset : 0;
                // With a 1010-byte block, 40 bytes at offset 1000 are cut to 10.
                const std::uint64_t length = std::min(byteLength, available);
                value = ByteView(length ? block.data() + offset : block.data(), length);
                text = FormatExifValue(type, value, m, tag, &dates);
                if (!text)
                    return false;
            }
            if (dates.found) {
                result.capturedDateText = QString::fromStdString(dates.dateText);
                result.capturedDateTimeText = QString::fromStdString(dates.dateTimeText);
            }

            if (lookup.needsTranslation) {
                // Cameras store some coded values as one raw byte: translate its number.
                if (type == 7 && value.size() == 1 && translatesByNumber(tag))
                    text = TranslateExifValue(tag, numberText(value[0]));
                else
                    text = TranslateExifValue(tag, *text);
            }

            result.lines.push_back({lineText(lookup.name, *text), tag, directory});

            if (showDetails) {
                if (ExifDisplaySlot >= 1 && ExifDisplaySlot <= kSlotCount) {
                    std::optional<QString> caption = slotCaption(ExifDisplaySlot, *text);
                    if (!caption)
                        return false;
                    result.slotTexts[static_cast<std::size_t>(ExifDisplaySlot - 1)] =
                        std::move(*caption);
                }
                // Cleared so that a following GPS or Interoperability entry, which does not set
                // the slot, cannot overwrite this caption.
                ExifDisplaySlot = 0;
            }

            const int slot = (directory == Directory::Ifd0 || directory == Directory::Exif)
                                 ? pendingSlotOf(lookup.name)
                                 : -1;
            if (slot >= 0) {
                // Takes the last `k` bytes of the entry, so a 4-byte pointer is read from byte 8
                // and a 2-byte one from byte 10.
                const std::size_t k = std::min<std::uint64_t>(byteLength, 4);
                const auto pointerText =
                    FormatExifValue(type, ByteView(entry + 12 - k, k), m, tag, nullptr);
                if (!pointerText)
                    return false;
                const std::optional<double> pointer = parseNumber(*pointerText);
                // The range is checked first because converting a double outside 32 bits to an
                // integer is undefined.
                if (!pointer || !std::isfinite(*pointer) || *pointer < 0 || *pointer > 4294967295.0)
                    return false;
                // A pointer leaves no line of its own.
                result.lines.pop_back();
                // Each sub-directory is read at most once per file.
                if (!slotTaken[slot])
                    pending[slot] = static_cast<std::uint32_t>(std::nearbyint(*pointer));
            }
        }

        // Next: the Exif, GPS and Interoperability directories, each at most once and never
        // at an offset already read.
        int next = -1;
        // The lowest waiting slot goes first, so GPS is read before an Interoperability directory
        // found inside Exif. Offset 0 means nothing is waiting.
        for (int s = 0; s < PendingCount && next < 0; ++s) {
            if (pending[s] == 0)
                continue;
            const std::uint32_t offset = pending[s];
            pending[s] = 0;
            slotTaken[s] = true;
            bool seen = false;
            for (int r = 0; r < readCount; ++r)
                seen = seen || readOffsets[r] == offset;
            if (!seen) {
                next = s;
                d = offset;
            }
        }
        if (next < 0)
            return true;
        directory = directoryOfSlot(next);
    }
}

} // namespace ld::exif
