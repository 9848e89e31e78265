#pragma once
// Builds small JPEG files with an EXIF block in memory, in either byte order, so each test
// shows the one entry or marker it is about.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ld::exif::test {

using Bytes = std::vector<std::uint8_t>;

enum Type : std::uint16_t {
    BYTE = 1,
    ASCII = 2,
    SHORT = 3,
    LONG = 4,
    RATIONAL = 5,
    SBYTE = 6,
    UNDEFINED = 7,
    SSHORT = 8,
    SLONG = 9,
    SRATIONAL = 10,
    FLOAT = 11,
    DOUBLE = 12,
};

struct Entry {
    // `rawField`: `value` is the 4-byte value field itself, written as it stands whatever the
    // count says (for offsets and counts that do not fit).
    Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, Bytes value = {},
          bool rawField = false)
        : tag(tag), type(type), count(count), value(std::move(value)), rawField(rawField) {}

    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    Bytes value; // the value's bytes in the block's byte order
    bool rawField;
    std::string pointsTo; // when set: a LONG pointer to that directory
};

class TiffBuilder {
public:
    explicit TiffBuilder(bool motorola) : motorola_(motorola) {}
    bool motorola() const { return motorola_; }

    // Values in the block's byte order.
    Bytes u16(std::initializer_list<std::uint32_t> values) const;
    Bytes u32(std::initializer_list<std::uint32_t> values) const;
    Bytes rational(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> values) const;

    // Entries of a directory ("ifd0", "exif", "gps", "interop" or any name), in order.
    TiffBuilder& add(const std::string& dir, Entry entry);
    TiffBuilder& ascii(const std::string& dir, std::uint16_t tag, const std::string& text);
    TiffBuilder& shorts(const std::string& dir, std::uint16_t tag,
                        std::initializer_list<std::uint32_t> values);
    TiffBuilder& longs(const std::string& dir, std::uint16_t tag,
                       std::initializer_list<std::uint32_t> values);
    TiffBuilder& rationals(const std::string& dir, std::uint16_t tag,
                           std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> values);
    TiffBuilder& pointer(const std::string& dir, std::uint16_t tag, const std::string& target);

    // The TIFF block: header, then each directory (IFD0 first) with its values after it.
    Bytes build() const;
    std::uint32_t offsetOf(const std::string& dir) const;

private:
    bool motorola_;
    std::vector<std::string> order_;
    std::map<std::string, std::vector<Entry>> dirs_;
};

// A JPEG: SOI, the `before` bytes, an APP1 "Exif" segment holding `tiff`, then a baseline
// frame header of the given size and EOI.
Bytes jpegWithExif(const Bytes& tiff, const Bytes& before = {}, int width = 64, int height = 48);
// A segment: marker, big-endian length, payload.
Bytes segment(std::uint8_t marker, const Bytes& payload);
Bytes frameHeader(std::uint8_t marker, int width, int height);
Bytes concat(std::initializer_list<Bytes> parts);
Bytes bytesOf(const std::string& text);

} // namespace ld::exif::test
