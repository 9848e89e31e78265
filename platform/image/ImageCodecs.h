#pragma once
// Reading and writing the picture files the program handles (JPEG, BMP, GIF).
// Pictures are read at the size they are shown, never decoded whole and then shrunk; every
// write goes through QSaveFile, so a failed write leaves the old file as it was.

#include "platform/image/PictureBytes.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace ld::ImageCodecs {

constexpr int kDefaultJpegQuality = 90;

struct Decoded {
    QImage image;   // opaque RGB32, at the decoded size
    QSize fullSize; // the picture's own size
    PictureFormat format = PictureFormat::Unknown;
    bool scaledByDecoder = false; // the decoder itself produced the smaller size
    QByteArray exifSegment;       // a JPEG's APP1 EXIF segment, empty when it has none
};

// The format an extension names: jpg/jpeg, bmp, gif, without regard to case.
PictureFormat formatForPath(const QString& path);

// The picture's size from its header only; invalid when the file is no readable picture.
QSize readSize(const QString& path);

// Size of a picture shrunk to fit `box`, keeping its proportions: the percentage is the
// smaller of 100 x box width / width and 100 x box height / height, each side rounded to whole
// pixels. A picture that fits, or an invalid box, gives the picture's own size.
QSize shrunkToFit(QSize picture, QSize box);

// Raises Qt's limit on a decoded picture's memory so that large photos load; read() does it
// itself. Call it on the window thread before reading pictures on other threads.
void allowLargePictures();

// Reads the first picture of a JPEG, BMP or GIF file (format taken from the content), shrunk
// to fit `fitInto` when that is valid and the picture is larger, without EXIF rotation.
// Nothing when the file is missing, empty, of another format, damaged or cut short.
std::optional<Decoded> read(const QString& path, QSize fitInto = {});
std::optional<Decoded> readData(const QByteArray& data, QSize fitInto = {});

// The picture encoded in `format`; empty on failure. `quality` (0..100) is for JPEG only.
QByteArray encode(const QImage& image, PictureFormat format, int quality = kDefaultJpegQuality);

// Writes `bytes` to `path` atomically; false, with the old file untouched, on any failure.
bool writeFile(const QString& path, const QByteArray& bytes);

// Encodes by the extension of `path` and writes it. For a JPEG, `exifSegment` (an APP1 EXIF
// segment from the source JPEG, or empty) is placed right after the SOI marker.
bool save(const QImage& image, const QString& path, const QByteArray& exifSegment = {},
          int quality = kDefaultJpegQuality);

} // namespace ld::ImageCodecs
