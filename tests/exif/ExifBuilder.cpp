/*
 * Assembles TIFF blocks and JPEG segments byte by byte. Entries are gathered per directory name
 * with their value bytes already encoded, and nothing is laid out until build() runs. build() and
 * offsetOf() work out the same layout separately, which lets a pointer be written before its
 * target, so directorySize() has to predict exactly the bytes that build() emits. The JPEG helpers
 * write lengths and sizes big-endian, whatever the order of the TIFF block they wrap.
 */
#include "ExifBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace ld::exif::test {

namespace {

// Writes the low `size` bytes of the value: 0x0102 in two bytes becomes 01 02 in Motorola order
// and 02 01 otherwise. Higher bits are dropped without notice, so 70000 in two bytes comes out as
// 4464.
void put(Bytes& out, std::uint32_t value, int size, bool motorola) {
    for (int i = 0; i < size; ++i) {
        const int shift = motorola ? 8 * (size - 1 - i) : 8 * i;
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t directorySize(const std::vector<Entry>& entries) {
    std::uint32_t size = 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
    for (const Entry& e : entries) {
        // Must stay the same test that build() uses to move a value out of its entry, or later
        // offsets go wrong. Two entries, one with a 7-byte value, take 2 + 24 + 4 + 8 = 38 bytes.
        if (!e.rawField && e.pointsTo.empty() && e.value.size() > 4)
            size += static_cast<std::uint32_t>(e.value.size() + (e.value.size() & 1));
    }
    return size;
}

} // namespace

Bytes TiffBuilder::u16(std::initializer_list<std::uint32_t> values) const {
    Bytes out;
    for (auto v : values)
        put(out, v, 2, motorola_);
    return out;
}

Bytes TiffBuilder::u32(std::initializer_list<std::uint32_t> values) const {
    Bytes out;
    for (auto v : values)
        put(out, v, 4, motorola_);
    return out;
}

Bytes TiffBuilder::rational(
    std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> values) const {
    Bytes out;
    for (auto [n, d] : values) {
        put(out, n, 4, motorola_);
        put(out, d, 4, motorola_);
    }
    return out;
}

TiffBuilder& TiffBuilder::add(const std::string& dir, Entry entry) {
    // The map sorts by name, so order_ keeps the order in which directories were first mentioned.
    if (!dirs_.count(dir))
        order_.push_back(dir);
    dirs_[dir].push_back(std::move(entry));
    return *this;
}

TiffBuilder& TiffBuilder::ascii(const std::string& dir, std::uint16_t tag,
                                const std::string& text) {
    Bytes value(text.begin(), text.end());
    return add(dir, {tag, ASCII, static_cast<std::uint32_t>(value.size()), value});
}

TiffBuilder& TiffBuilder::shorts(const std::string& dir, std::uint16_t tag,
                                 std::initializer_list<std::uint32_t> values) {
    return add(dir, {tag, SHORT, static_cast<std::uint32_t>(values.size()), u16(values)});
}

TiffBuilder& TiffBuilder::longs(const std::string& dir, std::uint16_t tag,
                                std::initializer_list<std::uint32_t> values) {
    return add(dir, {tag, LONG, static_cast<std::uint32_t>(values.size()), u32(values)});
}

TiffBuilder&
TiffBuilder::rationals(const std::string& dir, std::uint16_t tag,
                       std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> values) {
    return add(dir, {tag, RATIONAL, static_cast<std::uint32_t>(values.size()), rational(values)});
}

TiffBuilder& TiffBuilder::pointer(const std::string& dir, std::uint16_t tag,
                                  const std::string& target) {
    // Only the target's name is kept. The offset is looked up in build(), so the target may be
    // added later, but if it never is, build() throws from offsetOf().
    Entry e(tag, LONG, 1);
    e.pointsTo = target;
    return add(dir, e);
}

std::uint32_t TiffBuilder::offsetOf(const std::string& dir) const {
    std::vector<std::string> order = order_;
    // Brings ifd0 to the front and leaves the rest in order: exif, gps, ifd0 becomes ifd0, exif,
    // gps. build() must do the same.
    auto ifd0 = std::find(order.begin(), order.end(), "ifd0");
    if (ifd0 != order.end())
        std::rotate(order.begin(), ifd0, ifd0 + 1);
    std::uint32_t pos = 8;
    for (const std::string& name : order) {
        if (name == dir)
            return pos;
        pos += directorySize(dirs_.at(name));
    }
    throw std::invalid_argument("no directory " + dir);
}

Bytes TiffBuilder::build() const {
    Bytes out;
    out.push_back(motorola_ ? 'M' : 'I');
    out.push_back(motorola_ ? 'M' : 'I');
    put(out, 42, 2, motorola_);
    put(out, dirs_.count("ifd0") ? offsetOf("ifd0") : 8, 4, motorola_);

    std::vector<std::string> order = order_;
    auto ifd0 = std::find(order.begin(), order.end(), "ifd0");
    if (ifd0 != order.end())
        std::rotate(order.begin(), ifd0, ifd0 + 1);
    for (const std::string& name : order) {
        const std::vector<Entry>& entries = dirs_.at(name);
        const std::uint32_t start = static_cast<std::uint32_t>(out.size());
        // Values too long for an entry start after the entry table and the 4-byte next-directory
        // field: with one entry at offset 8 that is 8 + 2 + 12 + 4 = 26.
        std::uint32_t dataPos = start + 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
        Bytes data;
        put(out, static_cast<std::uint32_t>(entries.size()), 2, motorola_);
        for (const Entry& e : entries) {
            put(out, e.tag, 2, motorola_);
            put(out, e.type, 2, motorola_);
            put(out, e.count, 4, motorola_);
            if (!e.pointsTo.empty()) {
                put(out, offsetOf(e.pointsTo), 4, motorola_);
            } else if (e.rawField || e.value.size() <= 4) {
                Bytes field = e.value;
                // Short values sit at the start of the field in either byte order; a raw field
                // over four bytes is cut, so the entry stays 12 bytes long.
                field.resize(4, 0);
                out.insert(out.end(), field.begin(), field.end());
            } else {
                put(out, dataPos + static_cast<std::uint32_t>(data.size()), 4, motorola_);
                data.insert(data.end(), e.value.begin(), e.value.end());
                // Keeps the next value on an even offset; the entry's count is not raised for the
                // filler byte.
                if (e.value.size() & 1)
                    data.push_back(0);
            }
        }
        put(out, 0, 4, motorola_);
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

Bytes segment(std::uint8_t marker, const Bytes& payload) {
    Bytes out{0xFF, marker};
    // The length counts its own two bytes but not the marker, so the 9-byte payload of
    // frameHeader() gives 11. Only 16 bits are written, which limits a payload to 65533 bytes.
    const std::size_t length = payload.size() + 2;
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes frameHeader(std::uint8_t marker, int width, int height) {
    return segment(marker,
                   {8, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                    static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 1, 1,
                    0x11, 0});
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes jpegWithExif(const Bytes& tiff, const Bytes& before, int width, int height) {
    // The explicit length keeps both NULs; without it the string would end after Exif.
    Bytes payload = bytesOf(std::string("Exif\0\0", 6));
    payload.insert(payload.end(), tiff.begin(), tiff.end());
    return concat({{0xFF, 0xD8},
                   before,
                   segment(0xE1, payload),
                   frameHeader(0xC0, width, height),
                   {0xFF, 0xD9}});
}

} // namespace ld::exif::test
