/*
 * Decodes raw EXIF bytes into numbers, hexadecimal digits and text, and gives random access to a
 * file through one sliding window. A caller asks at() for a range; when the window does not cover
 * it, fill() replaces the whole window with a new block that starts at the requested offset. The
 * window's memory outlives its source: the destructor leaves it in a thread-local slot, and the
 * next openFile() on that thread takes it over.
 */
#include "common/exif/ExifBytes.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ld::exif {

namespace {

// The first block covers the start of almost every JPEG up to its frame header; a file read
// further (a long EXIF block, a walk through damaged data) gets blocks that double in size.
constexpr std::size_t kFirstBlock = 32 * 1024;
// Caps the growth of the blocks only; a single request for more than this is still read whole.
constexpr std::size_t kLargestBlock = 1024 * 1024;

// Photos are read one after another: the window of the last file read on this thread is kept
// for the next one, so a run of files does not take fresh memory (and, once the heap has given
// it back, fresh pages from the system) for every file.
constexpr std::size_t kKeptWindowLimit = 256 * 1024;
// Empty while a source has the window in use. Being per thread, it needs no lock.
struct KeptWindow {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t capacity = 0;
};
thread_local KeptWindow keptWindow;

// Strict check: it also refuses overlong forms, surrogates and values above U+10FFFF. For example
// C3 A9 gives cp = 3, then (3 << 6) | 0x29 = 0xE9, and passes.
bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        // C0 and C1 are left out because they could only start an overlong form of an ASCII
        // character.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text fails before it is read.
        if (i + extra >= n)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The lead byte alone cannot rule these out: E0 80 80 has the right shape but decodes to
        // 0, below the 0x800 where three-byte forms begin.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

int ExifTypeSize(int type) {
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
        return 1;
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 11:
        return 4;
    case 5:
    case 10:
    case 12:
        return 8;
    default:
        return 0;
    }
}

std::optional<std::uint32_t> HexBytesToNumber(ByteView bytes) {
    if (bytes.empty() || bytes.size() > 4)
        return std::nullopt;
    // The bytes are taken as big-endian, so 01 02 gives 258; little-endian data has to pass
    // through ToBigEndian first.
    return readUnsigned(bytes.data(), bytes.size(), true);
}

QString BytesToHex(ByteView bytes) {
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size() * 2));
    for (const std::uint8_t b : bytes) {
        out.append(QLatin1Char(digits[b >> 4]));
        out.append(QLatin1Char(digits[b & 0x0F]));
    }
    return out;
}

std::vector<std::uint8_t> ToBigEndian(ByteView bytes, bool motorolaByteOrder) {
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    // Reverses the whole view, not each value in it, so pass one value at a time: two
    // little-endian shorts would also change places.
    if (!motorolaByteOrder)
        std::reverse(out.begin(), out.end());
    return out;
}

void appendDisplayText(QString& out, std::string_view bytes) {
    const auto nul = bytes.find('\0');
    if (nul != std::string_view::npos)
        bytes = bytes.substr(0, nul);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const auto length = static_cast<qsizetype>(bytes.size());
    // Pure ASCII reads the same either way and skips the UTF-8 check. A lone E9 is not valid UTF-8
    // and becomes the Latin-1 "é".
    if (!ascii && isValidUtf8(bytes))
        out.append(QString::fromUtf8(bytes.data(), length));
    else
        out.append(QLatin1String(bytes.data(), length));
}

QString displayText(std::string_view bytes) {
    QString out;
    appendDisplayText(out, bytes);
    return out;
}

ByteSource::ByteSource(ByteView memory)
    : size_(static_cast<std::int64_t>(memory.size())), memory_(memory.data()) {}

ByteSource::ByteSource(ByteSource&& other) noexcept
    : fd_(other.fd_), size_(other.size_), memory_(other.memory_), window_(std::move(other.window_)),
      windowCapacity_(other.windowCapacity_), windowOffset_(other.windowOffset_),
      windowLength_(other.windowLength_), nextBlock_(other.nextBlock_), error_(other.error_),
      blockReads_(other.blockReads_) {
    // Leaves a single owner of the descriptor; otherwise both destructors would close it.
    other.fd_ = -1;
}

ByteSource::~ByteSource() {
    if (fd_ >= 0)
        ::close(fd_);
    // A moved-from source has no window and leaves the slot alone. Of two windows the larger is
    // kept, but one above the limit is freed so that a single big read does not hold its memory
    // for the life of the thread.
    if (window_ && windowCapacity_ <= kKeptWindowLimit && windowCapacity_ > keptWindow.capacity) {
        keptWindow.bytes = std::move(window_);
        keptWindow.capacity = windowCapacity_;
    }
}

std::optional<ByteSource> ByteSource::openFile(const QString& path, int* error) {
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK a pipe under a photo's name would hold the program until a writer
    // came; only regular files are read.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    struct stat info {};
    int refusal = 0;
    // A directory can be opened read-only without an error, so the kind of file is checked on the
    // open descriptor. The reason is stored before close(), which may change errno.
    if (::fstat(fd, &info) != 0)
        refusal = errno;
    else if (!S_ISREG(info.st_mode))
        refusal = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (refusal) {
        if (error)
            *error = refusal;
        ::close(fd);
        return std::nullopt;
    }
    ByteSource source;
    source.fd_ = fd;
    // The size is fixed here; at() refuses anything beyond it even if the file grows later.
    source.size_ = static_cast<std::int64_t>(info.st_size);
    source.nextBlock_ = kFirstBlock;
    source.window_ = std::move(keptWindow.bytes);
    source.windowCapacity_ = std::exchange(keptWindow.capacity, 0);
    return source;
}

// For a file, the pointer is good only until the next call that has to refill the window, or until
// the source is destroyed. Copy what is needed before asking for another range.
const std::uint8_t* ByteSource::at(std::int64_t offset, std::size_t n) {
    // Compares n with the bytes left instead of adding it to the offset, so a huge n from damaged
    // data cannot overflow. Later steps rely on this check.
    if (offset < 0 || offset > size_ || static_cast<std::uint64_t>(size_ - offset) < n)
        return nullptr;
    if (memory_ || fd_ < 0)
        return memory_ ? memory_ + offset : nullptr;
    if (offset < windowOffset_ ||
        static_cast<std::uint64_t>(offset - windowOffset_) + n > windowLength_) {
        if (!fill(offset, n))
            return nullptr;
    }
    return window_.get() + (offset - windowOffset_);
}

bool ByteSource::fill(std::int64_t offset, std::size_t n) {
    // Read at least the next block size, never past the end of the file.
    ++blockReads_;
    // In a file of 100000 bytes, a first request at 0 reads 32768 bytes; a next one at 40000 wants
    // 65536 but gets the 60000 that are left.
    const std::size_t want = std::max(n, nextBlock_);
    const auto available = static_cast<std::uint64_t>(size_ - offset);
    const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(want, available));
    // The old content is dropped, not copied, since the new block replaces it entirely.
    if (windowCapacity_ < length) {
        window_.reset(new std::uint8_t[length]);
        windowCapacity_ = length;
    }
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd_, window_.get() + done, length - done,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            // The buffer may be partly overwritten by now, so the old window must not be served
            // again.
            windowLength_ = 0;
            return false;
        }
        if (got == 0)
            break; // the file shrank while we read it
        done += static_cast<std::size_t>(got);
    }
    windowOffset_ = offset;
    windowLength_ = done;
    nextBlock_ = std::min(nextBlock_ * 2, kLargestBlock);
    // The bytes that did arrive stay in the window and can still answer a smaller request.
    if (done < n) {
        error_ = ENODATA;
        return false;
    }
    return true;
}

} // namespace ld::exif
