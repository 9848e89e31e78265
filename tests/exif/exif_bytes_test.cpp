// The byte routines and the buffered source the reader and the probe read through.

#include "Fixtures.h"
#include "common/exif/ExifBytes.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ld::exif;
using namespace ld::exif::test;

TEST(ExifBytes, TypeSizes) {
    // Indexed by type code. RATIONAL, code 5, takes 8 bytes for its two 4-byte halves, while 0, 13
    // and 14 are outside the known types and give 0, as do the far-off codes checked after the
    // loop.
    const int expected[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 0, 0};
    for (int type = 0; type < 15; ++type)
        EXPECT_EQ(ExifTypeSize(type), expected[type]) << "type " << type;
    EXPECT_EQ(ExifTypeSize(-1), 0);
    EXPECT_EQ(ExifTypeSize(65535), 0);
}

TEST(ExifBytes, HexBytesToNumberReadsOneToFourBytesBigEndian) {
    const std::uint8_t b[] = {0x0A, 0xFF, 0x01, 0x02, 0x03};
    EXPECT_EQ(HexBytesToNumber(ByteView(b, 1)), 0x0Au);
    EXPECT_EQ(HexBytesToNumber(ByteView(b, 2)), 0x0AFFu);
    EXPECT_EQ(HexBytesToNumber(ByteView(b, 4)), 0x0AFF0102u);
    // No bytes, or more than four, give no value at all, so a caller can tell them from a real 0.
    EXPECT_FALSE(HexBytesToNumber(ByteView(b, 0)).has_value());
    EXPECT_FALSE(HexBytesToNumber(ByteView(b, 5)).has_value());
}

TEST(ExifBytes, BytesToHexGivesTwoUpperCaseDigitsPerByte) {
    const std::uint8_t b[] = {0x0A, 0xFF, 0x00, 0x9c};
    EXPECT_EQ(BytesToHex(ByteView(b, 2)), QStringLiteral("0AFF"));
    EXPECT_EQ(BytesToHex(ByteView(b, 4)), QStringLiteral("0AFF009C"));
    EXPECT_EQ(BytesToHex(ByteView()), QString());
}

TEST(ExifBytes, ToBigEndianReversesOnlyLittleEndianData) {
    const std::uint8_t b[] = {0x48, 0x00, 0x01};
    EXPECT_EQ(ToBigEndian(ByteView(b, 3), true), (std::vector<std::uint8_t>{0x48, 0x00, 0x01}));
    EXPECT_EQ(ToBigEndian(ByteView(b, 3), false), (std::vector<std::uint8_t>{0x01, 0x00, 0x48}));
    // The bytes 48 00 read little-endian are 0x0048 = 72; from the next byte, 00 01 read
    // big-endian is 1.
    EXPECT_EQ(readUnsigned(b, 2, false), 72u);
    EXPECT_EQ(readUnsigned(b + 1, 2, true), 1u);
}

TEST(ExifBytes, DisplayTextStopsAtNulAndKeepsUtf8OrLatin1) {
    // The length is given so that the NUL and the bytes after it are part of the view; a plain
    // literal would already end at the NUL.
    EXPECT_EQ(displayText(std::string_view("Canon\0junk", 10)), QStringLiteral("Canon"));
    EXPECT_EQ(displayText("caf\xC3\xA9"), QStringLiteral("caf\u00E9"));           // valid UTF-8
    EXPECT_EQ(displayText("caf\xE9"), QStringLiteral("caf\u00E9"));               // Latin-1
    // 0xC3 opens a two-byte UTF-8 sequence; with nothing after it the text is not valid UTF-8 and
    // is read as Latin-1. The next case has the shape of a three-byte sequence but encodes U+D800,
    // a surrogate, and falls back in the same way, one character per byte.
    EXPECT_EQ(displayText("\xC3"), QString(QChar(0xC3)));                         // cut UTF-8
    EXPECT_EQ(displayText("\xED\xA0\x80"), QStringLiteral("\u00ED\u00A0\u0080")); // surrogate
    EXPECT_EQ(displayText(""), QString());
}

TEST(ExifBytes, MemorySourceRefusesRangesOutsideTheBytes) {
    const std::uint8_t b[] = {1, 2, 3, 4};
    ByteSource source{ByteView(b, 4)};
    EXPECT_EQ(source.size(), 4);
    ASSERT_NE(source.at(0, 4), nullptr);
    EXPECT_EQ(source.at(2, 2)[1], 4);
    EXPECT_EQ(source.at(3, 2), nullptr);
    EXPECT_EQ(source.at(-1, 1), nullptr);
    // Even an empty range is refused when it starts past the end. In the last case offset plus
    // length would overflow a signed 64-bit integer, so the bounds check cannot rest on that sum.
    EXPECT_EQ(source.at(5, 0), nullptr);
    EXPECT_EQ(source.at(INT64_MAX, 2), nullptr);
}

TEST(ExifBytes, FileSourceReadsInBlocksNotPerByte) {
    PhotoFolder folder;
    Bytes data(3 * 1024 * 1024);
    // Neighbouring bytes differ and the pattern repeats only after 256, so data taken from a
    // slightly wrong offset shows up.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    const QString path = folder.write(QStringLiteral("big.bin"), data);
    PhotoHashes hashes;
    hashes.add(path);

    auto source = ByteSource::openFile(path);
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->size(), static_cast<std::int64_t>(data.size()));
    for (std::int64_t o = 0; o + 2 <= source->size(); o += 2) {
        const std::uint8_t* p = source->at(o, 2);
        // ASSERT ends the test at the first bad step; EXPECT could report each of some 1.5
        // million.
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p[0], data[static_cast<std::size_t>(o)]);
    }
    // Walking 3 MB two bytes at a time takes a handful of reads, not one per step.
    EXPECT_LT(source->blockReads(), 16);
    // The first byte of this range exists and the second does not; a partly covered range is
    // refused, not shortened.
    EXPECT_EQ(source->at(source->size() - 1, 2), nullptr);
    // A range larger than a block is read whole.
    const std::uint8_t* block = source->at(100, 2 * 1024 * 1024);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[2 * 1024 * 1024 - 1], data[100 + 2 * 1024 * 1024 - 1]);
    hashes.expectUnchanged();
}

// Files read one after another share memory between them: each must still show only its own
// bytes, also a shorter file after a longer one and a file read while another is open.
TEST(ExifBytes, FilesReadInTurnEachShowTheirOwnBytes) {
    PhotoFolder folder;
    const Bytes big(200 * 1024, 0xAB);
    const Bytes small = {1, 2, 3, 4};
    const QString bigPath = folder.write(QStringLiteral("big.bin"), big);
    const QString smallPath = folder.write(QStringLiteral("small.bin"), small);
    PhotoHashes hashes;
    hashes.add(bigPath);
    hashes.add(smallPath);

    {
        // Closed at the end of this block, so that the files opened next may take over its memory.
        auto first = ByteSource::openFile(bigPath);
        ASSERT_TRUE(first.has_value());
        const std::uint8_t* p = first->at(150 * 1024, 4);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[3], 0xAB);
    }
    auto second = ByteSource::openFile(smallPath);
    ASSERT_TRUE(second.has_value());
    auto third = ByteSource::openFile(bigPath);
    ASSERT_TRUE(third.has_value());
    const std::uint8_t* s = second->at(0, 4);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Bytes(s, s + 4), small);
    // The limit is this file's own 4 bytes, even if the shared memory behind it holds more from
    // the longer file.
    EXPECT_EQ(second->at(2, 4), nullptr);
    const std::uint8_t* b = third->at(0, 4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Bytes(b, b + 4), Bytes(4, 0xAB));
    // Checked again after the other file was read: the pointer from `second` must survive reads
    // through `third`.
    EXPECT_EQ(Bytes(s, s + 4), small);
    hashes.expectUnchanged();
}

TEST(ExifBytes, FileSourceReportsAFileThatCannotBeOpened) {
    PhotoFolder folder;
    int error = 0;
    EXPECT_FALSE(ByteSource::openFile(folder.path(QStringLiteral("missing.jpg")), &error));
    EXPECT_EQ(error, ENOENT);
}

TEST(ExifBytes, OnlyRegularFilesAreRead) {
    PhotoFolder folder;
    const QString pipe = folder.path(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    int error = 0;
    // A pipe under a photo's name is refused at once instead of waiting for a writer.
    EXPECT_FALSE(ByteSource::openFile(pipe, &error).has_value());
    EXPECT_EQ(error, EINVAL);
    // An empty name gives the folder itself.
    EXPECT_FALSE(ByteSource::openFile(folder.path(QString()), &error).has_value());
    EXPECT_EQ(error, EISDIR);
}
