#pragma once
// Decoding and encoding the picture files the program handles (JPEG, BMP, GIF; PNG is read
// for previews only). Every picture the program shows is read here: at the size it is shown,
// never decoded whole and then shrunk, and upright, as the EXIF Orientation of a JPEG says.
// What the bytes say beyond the decoder is PictureBytes'; the one way a picture is written to
// a file is ImagePicture::SaveToFile, which encodes here.

#include "platform/fs/FileSystem.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/PictureBytes.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace ld::ImageCodecs {

// The quality of a JPEG made from a picture that was no JPEG, or whose own is not known.
constexpr int kDefaultJpegQuality = 90;

struct Decoded {
    QImage image;   // opaque RGB32, upright, at the decoded size
    QSize fullSize; // the picture's own size, upright (the header's, sides swapped for 5..8)
    PictureFormat format = PictureFormat::Unknown;
    bool scaledByDecoder = false; // the decoder itself produced the smaller size
    QByteArray exifSegment;       // a JPEG's APP1 EXIF segment as found, empty when it has none
    int orientation = 1;          // the EXIF Orientation applied (1..8; 1 when none)
    JpegHeader jpegHeader;        // what a JPEG's own headers say
};

// How a picture is read.
struct ReadRequest {
    QSize box;            // the size it is shown at; invalid: its own size
    bool stretch = false; // false: shrunk to fit the box, keeping its proportions (never
                          // enlarged); true: exactly the box's size (a stretched picture)
    bool png = false;     // PNG too (previews of any picture type); else JPEG, BMP, GIF only
};

// The format an extension names: jpg/jpeg, bmp, gif, without regard to case.
PictureFormat formatForPath(const QString& path);

// The picture's size from its header only (as stored: no EXIF rotation); invalid when the
// file is no readable picture.
QSize readSize(const QString& path);

// Size of a picture shrunk to fit `box`, keeping its proportions: the percentage is the
// smaller of 100 x box width / width and 100 x box height / height, each side rounded to whole
// pixels. A picture that fits, or an invalid box, gives the picture's own size.
QSize shrunkToFit(QSize picture, QSize box);

// The picture as every picture is shown: opaque RGB32, what is transparent drawn on white.
QImage opaqueRgb32(const QImage& image);

// Raises Qt's limit on a decoded picture's memory so that large photos load; read() does it
// itself. Call it on the window thread before reading pictures on other threads.
void allowLargePictures();

// Reads the first picture of a JPEG, BMP or GIF file (format taken from the content), upright,
// at the size the request asks for. Nothing when the file is missing, empty, of another
// format, damaged or cut short. A JPEG's size, EXIF block and orientation are its header's
// as PictureBytes reads them; a progressive one shown at an eighth of its size or less is
// made from its first scans (JpegScans); a CMYK one is turned into sRGB through its colour
// profile (CmykColour), and its picture carries that colour space.
std::optional<Decoded> read(const QString& path, const ReadRequest& request);
std::optional<Decoded> readData(const QByteArray& data, const ReadRequest& request);

// Shrunk to fit `fitInto` when that is valid and the picture is larger.
std::optional<Decoded> read(const QString& path, QSize fitInto = {});
std::optional<Decoded> readData(const QByteArray& data, QSize fitInto = {});

// The quality (1..100) a JPEG was written at, as the usual estimate has it: the quality whose
// standard (IJG) luminance table, scaled, comes nearest to the JPEG's own; nothing when it
// has no such table.
std::optional<int> estimatedQuality(const JpegHeader& header);

// The picture encoded in `format`; empty on failure. `quality` (0..100) is for JPEG only; a
// grey-scale picture (QImage::Format_Grayscale8) gives a grey JPEG.
QByteArray encode(const QImage& image, PictureFormat format, int quality = kDefaultJpegQuality);

// The picture encoded by the extension of `path` (jpg/jpeg, bmp, gif), or why it cannot be.
// A JPEG is encoded by JpegEncoder with `jpeg` and made as PictureBytes::jpegToWrite says with
// `additions` (the camera data to carry, the JFIF segment and density, what follows the
// picture); a picture that knows its colour space offers it as the file's profile.
FsResult encodeForPath(const QImage& image, const QString& path, QByteArray& bytes,
                       const JpegEncoder::Settings& jpeg = {},
                       PictureBytes::JpegAdditions additions = {});

} // namespace ld::ImageCodecs
