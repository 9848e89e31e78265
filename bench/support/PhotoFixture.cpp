/*
 * Makes JPEGs from a computed picture and splices a hand-built EXIF segment into each. A file's
 * bytes depend on its size, its position in the name list and the progressive flag, not on which
 * thread makes it. The threads share no data, and writePhotos returns only when all of them have
 * finished.
 */
#include "bench/support/PhotoFixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QThreadPool>

namespace ld::bench {

namespace {

// The EXIF APP1 segment: IFD0 with the camera make and the Exif directory holding the capture
// date (little-endian TIFF).
QByteArray exifSegment() {
    QByteArray tiff;
    auto u16 = [&tiff](int v) {
        tiff.append(char(v & 0xFF));
        tiff.append(char((v >> 8) & 0xFF));
    };
    auto u32 = [&](int v) {
        u16(v & 0xFFFF);
        u16((v >> 16) & 0xFFFF);
    };
    // A directory entry takes 12 bytes. A value longer than 4 bytes is stored elsewhere, and the
    // last field then holds its offset from the start of the TIFF data.
    auto entry = [&](int tag, int type, int count, int value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    };
    // The offsets are fixed by hand: 8 for the header, then 2 + 2 * 12 + 4 = 30 bytes of IFD0 up
    // to 38, 6 of text up to 44, 2 + 12 + 4 = 18 of the Exif directory up to 62. A longer make or
    // another entry moves everything after it.
    tiff.append("II", 2);
    u16(42);
    u32(8);
    u16(2); // IFD0 at 8: 2 entries, ends at 38
    entry(0x010F, 2, 6, 38);
    entry(0x8769, 4, 1, 44);
    u32(0);
    tiff.append("Bench\0", 6);
    u16(1); // Exif directory at 44: 1 entry, ends at 62
    entry(0x9003, 2, 20, 62);
    u32(0);
    tiff.append("2024:05:06 07:08:09\0", 20);

    QByteArray segment("\xFF\xE1", 2);
    // Counts its own 2 bytes and the 6 of the Exif mark but not the FF E1 marker: 2 + 6 + 82 = 90.
    // It is written high byte first, unlike the TIFF data.
    const int length = 2 + 6 + tiff.size();
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    segment.append("Exif\0\0", 6);
    segment.append(tiff);
    return segment;
}

} // namespace

QByteArray photoJpeg(int width, int height, int seed, bool progressive) {
    QImage image(width, height, QImage::Format_RGB32);
    quint32 noise = 2463534242u + static_cast<quint32>(seed) * 7919u;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // The low four bits give 0 to 15, so the grain runs from -8 to 7.
            const int grain = static_cast<int>(noise & 15) - 8;
            const int r = (x * 255 / width + seed * 40 + grain) & 255;
            const int g = (y * 255 / height + grain) & 255;
            const int b = ((x + y) * 255 / (width + height) + grain) & 255;
            line[x] = qRgb(r, g, b);
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    // The first two bytes are the JPEG start marker, and the EXIF segment has to follow it
    // directly.
    return jpeg.left(2) + exifSegment() + jpeg.mid(2);
}

QStringList writePhotos(const QString& folder, const QStringList& names, int width, int height,
                        bool progressive) {
    QStringList paths;
    QThreadPool pool;
    for (int i = 0; i < names.size(); ++i) {
        const QString path = folder + names[i];
        paths << path;
        // Captured by value, since the loop's variables are gone or changed when the task runs.
        // The index is the seed, so each picture differs.
        pool.start([path, width, height, i, progressive] {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(photoJpeg(width, height, i, progressive));
        });
    }
    pool.waitForDone();
    return paths;
}

} // namespace ld::bench
