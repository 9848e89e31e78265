// Inputs the fuzz runs of fuzz/ found a fault with (kept in tests/data/fuzz/found), read as
// the program reads a photo, and the pure pieces they went wrong in: no fault, and the answer
// the bytes call for.

#include "image_fixtures.h"

#include "platform/image/ImageCodecs.h"
#include "platform/image/PictureBytes.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace ld {
namespace {

QString foundPath(const QString& name) {
    return QStringLiteral(LD_TEST_DATA_DIR "/fuzz/found/") + name;
}

// The bytes of a found input, and that reading them left the file as it was.
class FoundInput {
public:
    explicit FoundInput(const QString& name)
        : path_(foundPath(name)), hash_(imagetest::fileHash(path_)),
          bytes_(imagetest::fileBytes(path_)) {}
    ~FoundInput() { EXPECT_EQ(imagetest::fileHash(path_), hash_) << path_.toStdString(); }

    const QByteArray& bytes() const { return bytes_; }

private:
    QString path_;
    QByteArray hash_;
    QByteArray bytes_;
};

// A BMP's first bytes: the file header and a 40-byte information header.
QByteArray bmpHeader(qint32 width, qint32 height, quint16 bitsPerPixel) {
    QByteArray header(54, '\0');
    auto* at = reinterpret_cast<uchar*>(header.data());
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(54, at + 10); // pixels right after the headers
    qToLittleEndian<quint32>(40, at + 14);
    qToLittleEndian<qint32>(width, at + 18);
    qToLittleEndian<qint32>(height, at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    qToLittleEndian<quint16>(bitsPerPixel, at + 28);
    return header;
}

// A BMP holds every row its header declares, the last one perhaps without its padding; the
// rows are counted without overflow, however many the header claims.
TEST(HostileInput, ABmpIsCompleteWithEveryRowItsHeaderClaims) {
    struct Case {
        const char* what;
        qint32 width;
        qint32 height;
        quint16 bitsPerPixel;
        qint64 pixelBytes; // after the headers
        bool complete;
    };
    // 31 pixels of 24 bits: rows of 96 bytes, 93 without their padding.
    const Case cases[] = {
        {"every row", 31, 7, 24, 96 * 7, true},
        {"the last row without its padding", 31, 7, 24, 96 * 6 + 93, true},
        {"a byte short", 31, 7, 24, 96 * 6 + 92, false},
        {"top-down, every row", 31, -7, 24, 96 * 6 + 93, true},
        {"top-down, a byte short", 31, -7, 24, 96 * 6 + 92, false},
        {"rows past what 64 bits count", 0x7FFFFFFF, 0x7FFFFFFF, 32, 64, false},
        {"rows past what 64 bits count, top-down", 0x7FFFFFFF, -0x7FFFFFFF, 32, 64, false},
        {"one narrow row too many", 1, 0x7FFFFFFF, 1, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bmp =
            bmpHeader(c.width, c.height, c.bitsPerPixel) + QByteArray(c.pixelBytes, '\x55');
        EXPECT_EQ(PictureBytes::isComplete(bmp, PictureFormat::Bmp), c.complete);
    }
}

TEST(HostileInput, ABmpClaimingMoreRowsThan64BitsCountIsRefused) {
    const FoundInput found("bmp_rows_past_64_bits.bmp");
    const QByteArray& bmp = found.bytes();
    ASSERT_EQ(PictureBytes::formatOfData(bmp), PictureFormat::Bmp);
    EXPECT_FALSE(PictureBytes::isComplete(bmp, PictureFormat::Bmp));
    EXPECT_FALSE(ImageCodecs::readData(bmp));
    EXPECT_FALSE(ImageCodecs::readData(bmp, QSize(160, 120)));
}

} // namespace
} // namespace ld
