#pragma once
// What the fuzz targets share.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Stops the run on a result that breaks a reader's promise, saying which; libFuzzer keeps the
// input.
#define LD_FUZZ_REQUIRE(condition)                                                                 \
    ::ld::fuzz::require(static_cast<bool>(condition), #condition, __FILE__, __LINE__)

namespace ld::fuzz {

inline void require(bool condition, const char* what, const char* file, int line) {
    if (condition)
        return;
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
    std::abort();
}

// The input as the readers take it, not copied: a read past its end reaches the sanitizer's
// guard at once instead of a copy's spare room.
inline QByteArray inputBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace ld::fuzz
