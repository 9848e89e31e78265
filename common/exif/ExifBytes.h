#pragma once
// Byte routines shared by the EXIF reader and the picture-size probe, and the buffered source
// both read files through: a file is read in a few large blocks, never a call per byte.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ld::exif {

using ByteView = std::span<const std::uint8_t>;

// Size in bytes of one value of a TIFF field type (1 to 12); 0 for any other type.
int ExifTypeSize(int type);

// The bytes as one unsigned big-endian number; none for an empty view or more than 4 bytes.
std::optional<std::uint32_t> HexBytesToNumber(ByteView bytes);

// Two upper-case hexadecimal digits per byte, in the order of the bytes ("0AFF").
QString BytesToHex(ByteView bytes);

// The bytes unchanged for big-endian ("MM") data, reversed for little-endian ("II") data.
std::vector<std::uint8_t> ToBigEndian(ByteView bytes, bool motorolaByteOrder);

// An unsigned number of 1 to 4 bytes stored in the given byte order.
inline std::uint32_t readUnsigned(const std::uint8_t* p, std::size_t n, bool motorola) {
    std::uint32_t v = 0;
    if (motorola) {
        for (std::size_t i = 0; i < n; ++i)
            v = (v << 8) | p[i];
    } else {
        for (std::size_t i = n; i-- > 0;)
            v = (v << 8) | p[i];
    }
    return v;
}

inline std::uint16_t readU16(const std::uint8_t* p, bool motorola) {
    return static_cast<std::uint16_t>(readUnsigned(p, 2, motorola));
}

inline std::uint32_t readU32(const std::uint8_t* p, bool motorola) {
    return readUnsigned(p, 4, motorola);
}

// Text bytes as the user sees them: up to the first NUL, as UTF-8 when they are valid UTF-8,
// else one Latin-1 character per byte.
QString displayText(std::string_view bytes);
void appendDisplayText(QString& out, std::string_view bytes);

// Random access to a file's bytes (or to bytes in memory). A request outside the window in
// memory reads one new block from the file; the window grows when the reading runs on.
class ByteSource {
public:
    // Bytes in memory; nothing is copied, so they must outlive the source.
    explicit ByteSource(ByteView memory);
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;
    ~ByteSource();

    // A file opened for reading only. Fails (errno in `error`) when the file cannot be opened.
    static std::optional<ByteSource> openFile(const QString& path, int* error = nullptr);
    ByteSource(ByteSource&& other) noexcept;

    std::int64_t size() const { return size_; }

    // The `n` bytes at `offset`, or nullptr when they do not all lie inside the file (or the
    // file cannot be read there; `lastError()` then holds the errno).
    const std::uint8_t* at(std::int64_t offset, std::size_t n);

    int lastError() const { return error_; }
    // How many blocks were read from the file so far.
    int blockReads() const { return blockReads_; }

private:
    ByteSource() = default;
    bool fill(std::int64_t offset, std::size_t n);

    int fd_ = -1;
    std::int64_t size_ = 0;
    const std::uint8_t* memory_ = nullptr;
    std::unique_ptr<std::uint8_t[]> window_; // not zeroed: only read bytes are looked at
    std::size_t windowCapacity_ = 0;
    std::int64_t windowOffset_ = 0;
    std::size_t windowLength_ = 0;
    std::size_t nextBlock_ = 0;
    int error_ = 0;
    int blockReads_ = 0;
};

} // namespace ld::exif
