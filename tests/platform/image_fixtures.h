#pragma once
// Pictures and file checks shared by the image control's tests.

#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageOps.h"
#include "platform/image/ImagePicture.h"
#include "platform/image/PictureBytes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <QWidget>
#include <cstdlib>

namespace ld::imagetest {

inline QString fixturePath(const QString& name) {
    return QStringLiteral(LD_TEST_DATA_DIR "/image/") + name;
}

// Hash of a file's bytes; empty for a missing file.
inline QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A smooth picture: red grows to the right, green downwards, blue fixed.
inline QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1), 96);
    }
    return image;
}

// Writes a picture of the format the extension names.
inline bool writePicture(const QString& path, const QImage& image) {
    const QByteArray bytes = ImageCodecs::encode(image, ImageCodecs::formatForPath(path), 92);
    return !bytes.isEmpty() && writeBytes(path, bytes);
}

// The image control's picture on its own (no control around it), to load and save files.
class StandalonePicture : public ImagePicture {
protected:
    QSize pixelSize() const override { return {}; }
};

// Writes `image` as the program writes every picture (ImagePicture::SaveToFile), in the
// format the extension of `path` names.
inline FsResult savePicture(const QImage& image, const QString& path) {
    ImageCodecs::Decoded decoded;
    decoded.image = image;
    decoded.fullSize = image.size();
    StandalonePicture picture;
    picture.LoadDecoded(QString(), std::move(decoded));
    return picture.SaveToFile(path);
}

// An APP1 EXIF segment whose first directory holds only the Orientation, as a SHORT or, as
// some cameras write it, a signed LONG, in either byte order.
inline QByteArray orientationSegment(int orientation, bool bigEndian, bool asLong = false) {
    QByteArray tiff;
    const auto put = [&](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            tiff.append(char((value >> (8 * (bigEndian ? bytes - 1 - i : i))) & 0xFF));
    };
    tiff.append(bigEndian ? "MM" : "II", 2);
    put(42, 2);
    put(8, 4);
    put(1, 2); // one entry
    put(0x0112, 2);
    put(asLong ? 9 : 3, 2);
    put(1, 4);
    put(quint32(orientation), asLong ? 4 : 2);
    if (!asLong)
        put(0, 2);
    put(0, 4);
    QByteArray segment("\xFF\xE1", 2);
    const int length = 2 + 6 + int(tiff.size());
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    segment.append("Exif\0\0", 6);
    return segment + tiff;
}

// A portrait photo as a phone held upright stores it: the picture turned a quarter
// counter-clockwise, with Orientation 6. Upright it is white above and black below.
inline QByteArray phonePortraitJpeg(int width, int height) {
    QImage upright(width, height, QImage::Format_RGB32);
    upright.fill(Qt::black);
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width; ++x)
            upright.setPixel(x, y, qRgb(255, 255, 255));
    const QByteArray stored =
        ImageCodecs::encode(ImageOps::turned(upright, 1), PictureFormat::Jpeg, 92);
    return PictureBytes::jpegWithSegmentsAfterSoi(stored, orientationSegment(6, true));
}

// Mean grey of a row of a picture.
inline int rowGrey(const QImage& image, int y) {
    int sum = 0;
    for (int x = 0; x < image.width(); ++x)
        sum += qGray(image.pixel(x, y));
    return sum / std::max(1, image.width());
}

// Calls `each` with the difference of every colour channel of every pixel of two pictures of
// one size.
template <typename Each>
void forEachChannelDifference(const QImage& a, const QImage& b, Each each) {
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < first.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            each(qRed(p[x]) - qRed(q[x]));
            each(qGreen(p[x]) - qGreen(q[x]));
            each(qBlue(p[x]) - qBlue(q[x]));
        }
    }
}

// Largest difference of one colour channel between two pictures of one size (255 when the
// sizes differ).
inline int largestChannelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 255;
    int largest = 0;
    forEachChannelDifference(a, b, [&](int d) { largest = std::max(largest, std::abs(d)); });
    return largest;
}

// Average difference per channel, for lossy round trips.
inline double averageChannelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 255.0;
    double total = 0;
    forEachChannelDifference(a, b, [&](int d) { total += std::abs(d); });
    return total / (3.0 * a.width() * a.height());
}

// Names of the entries of a folder, hidden ones included.
inline QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Sends one mouse event straight to a widget (QTest keeps a pressed-button state of its own
// across calls, which would leak into the held-buttons code).
inline void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers, QPoint at) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace ld::imagetest
