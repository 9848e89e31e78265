#include "platform/image/ImageCodecs.h"

#include "platform/image/CmykColour.h"
#include "platform/image/GifFirstFrame.h"
#include "platform/image/GifWriter.h"
#include "platform/image/ImageOps.h"
#include "platform/image/JpegScans.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace ld::ImageCodecs {
namespace {

// Qt refuses pictures above 128 MB by default, which shuts out full-size photos of the
// larger cameras (a 61-megapixel picture takes 244 MB).
constexpr int kAllocationLimitMb = 1024;

// A picture whose full size would pass that limit is refused even when it is to be decoded
// smaller: the JPEG decoder keeps whole-picture buffers for progressive files, so a damaged
// header claiming 64250 x 64250 pixels would take tens of gigabytes.
bool isTooLarge(QSize size) {
    return qint64(size.width()) * size.height() * 4 > qint64(kAllocationLimitMb) * 1024 * 1024;
}

// The largest canvas of a GIF the editor's reader cannot read that Qt's decoder is given.
constexpr qint64 kQtGifPixels = qint64(4096) * 4096;

const char* qtFormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Unknown:
        break;
    }
    return "";
}

// The reader reports a top-down BMP with a negative height.
QSize headerSize(QImageReader& reader) {
    const QSize size = reader.size();
    const auto side = [](int value) { return value == INT_MIN ? 0 : std::abs(value); };
    return QSize(side(size.width()), side(size.height()));
}

QByteArray encodeWithQt(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(qBound(0, quality, 100));
    const bool grey = image.format() == QImage::Format_Grayscale8;
    if (!writer.write(grey ? image : opaqueRgb32(image)))
        return {};
    return bytes;
}

} // namespace

QImage opaqueRgb32(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    flat.setColorSpace(image.colorSpace());
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    return flat;
}

void allowLargePictures() {
    if (QImageReader::allocationLimit() < kAllocationLimitMb)
        QImageReader::setAllocationLimit(kAllocationLimitMb);
}

PictureFormat formatForPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg")
        return PictureFormat::Jpeg;
    if (suffix == u"bmp")
        return PictureFormat::Bmp;
    if (suffix == u"gif")
        return PictureFormat::Gif;
    return PictureFormat::Unknown;
}

QSize readSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const PictureFormat format = PictureBytes::formatOfData(file.peek(8));
    if (format == PictureFormat::Unknown || format == PictureFormat::Png)
        return {};
    QImageReader reader(&file, qtFormatName(format));
    const QSize size = headerSize(reader);
    return size.isEmpty() ? QSize() : size;
}

QSize shrunkToFit(QSize picture, QSize box) {
    if (picture.isEmpty() || box.isEmpty())
        return picture;
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    const double percent =
        std::min(100.0 * box.width() / picture.width(), 100.0 * box.height() / picture.height());
    const int width = int(std::lround(percent * picture.width() / 100.0));
    const int height = int(std::lround(percent * picture.height() / 100.0));
    return QSize(std::clamp(width, 1, box.width()), std::clamp(height, 1, box.height()));
}

std::optional<Decoded> readData(const QByteArray& data, const ReadRequest& request) {
    const PictureFormat format = PictureBytes::formatOfData(data);
    if (format == PictureFormat::Unknown || (format == PictureFormat::Png && !request.png) ||
        !PictureBytes::isComplete(data, format))
        return std::nullopt;

    QByteArray bytes(data); // shared, not copied: QBuffer needs a non-const array
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, qtFormatName(format));
    // Turned here, so that the size asked of the decoder is the stored one.
    reader.setAutoTransform(false);

    Decoded decoded;
    decoded.format = format;
    QSize storedSize;
    if (format == PictureFormat::Jpeg) {
        decoded.exifSegment = PictureBytes::jpegExifSegment(data);
        decoded.orientation = PictureBytes::exifOrientation(decoded.exifSegment);
        decoded.jpegHeader = PictureBytes::jpegHeader(data);
        storedSize = decoded.jpegHeader.size;
    } else if (format == PictureFormat::Gif) {
        storedSize = GifFirstFrame::canvas(data);
    } else {
        storedSize = headerSize(reader);
    }
    if (storedSize.isEmpty() || isTooLarge(storedSize))
        return std::nullopt;
    const bool swap = PictureBytes::swapsSides(decoded.orientation);
    decoded.fullSize = swap ? storedSize.transposed() : storedSize;
    QSize target = decoded.fullSize;
    if (request.box.isValid() && !request.box.isEmpty())
        target = request.stretch ? request.box : shrunkToFit(decoded.fullSize, request.box);
    const QSize storedTarget = swap ? target.transposed() : target;

    // Qt's decoder would turn CMYK into RGB by the textbook formula, without the profile.
    if (format == PictureFormat::Jpeg && decoded.jpegHeader.components == 4) {
        const CmykColour::Picture picture = CmykColour::decodeJpeg(data, storedTarget);
        if (picture.image.isNull())
            return std::nullopt;
        decoded.image = ImageOps::upright(picture.image, decoded.orientation);
        decoded.scaledByDecoder = picture.scaledByDecoder;
        return decoded;
    }

    if (format == PictureFormat::Jpeg &&
        JpegScans::servesFromFirstScans(decoded.jpegHeader, storedTarget)) {
        const QImage picture =
            JpegScans::decodeFromFirstScans(data, decoded.jpegHeader, storedTarget);
        if (!picture.isNull()) {
            decoded.image = ImageOps::upright(picture, decoded.orientation);
            decoded.scaledByDecoder = true;
            return decoded;
        }
    }

    // Read as the editor reads them, and drawn straight at the size shown.
    if (format == PictureFormat::Gif) {
        const bool smaller = storedTarget.width() <= storedSize.width() &&
                             storedTarget.height() <= storedSize.height();
        const QImage picture = GifFirstFrame::decode(data, smaller ? storedTarget : storedSize);
        if (!picture.isNull()) {
            decoded.image = smaller ? picture
                                    : picture.scaled(storedTarget, Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation);
            decoded.scaledByDecoder = smaller && storedTarget != storedSize;
            return decoded;
        }
        // giflib stops at a code stream that fills its table and goes on without clearing it,
        // which Qt's decoder reads; Qt draws the whole canvas, so only a small one goes to it.
        if (qint64(storedSize.width()) * storedSize.height() > kQtGifPixels)
            return std::nullopt;
    }

    if (storedTarget != storedSize) {
        reader.setScaledSize(storedTarget);
        decoded.scaledByDecoder = reader.supportsOption(QImageIOHandler::ScaledSize);
    }
    allowLargePictures();
    QImage image;
    if (!reader.read(&image) || image.size() != storedTarget)
        return std::nullopt;
    decoded.image = ImageOps::upright(opaqueRgb32(image), decoded.orientation);
    return decoded;
}

std::optional<Decoded> read(const QString& path, const ReadRequest& request) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError || data.isEmpty())
        return std::nullopt;
    return readData(data, request);
}

std::optional<Decoded> readData(const QByteArray& data, QSize fitInto) {
    return readData(data, ReadRequest{fitInto});
}

std::optional<Decoded> read(const QString& path, QSize fitInto) {
    return read(path, ReadRequest{fitInto});
}

std::optional<int> estimatedQuality(const JpegHeader& header) {
    if (!header.luminanceTable)
        return std::nullopt;
    // The luminance table of the JPEG standard's example, which libjpeg scales by quality.
    static constexpr std::array<int, 64> kStandard = {
        16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
        14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
        18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
        49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    const std::array<int, 64>& table = *header.luminanceTable;
    int best = kDefaultJpegQuality;
    long bestDistance = -1;
    for (int quality = 1; quality <= 100; ++quality) {
        const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
        long distance = 0;
        for (int i = 0; i < 64; ++i)
            distance += std::abs(table[i] - std::clamp((kStandard[i] * scale + 50) / 100, 1, 255));
        // On a tie the higher quality: a file is never made worse than it was.
        if (bestDistance < 0 || distance <= bestDistance) {
            best = quality;
            bestDistance = distance;
        }
    }
    return best;
}

QByteArray encode(const QImage& image, PictureFormat format, int quality) {
    if (image.isNull())
        return {};
    switch (format) {
    case PictureFormat::Jpeg:
        return encodeWithQt(image, "jpeg", quality);
    case PictureFormat::Bmp:
        return encodeWithQt(image, "bmp", -1);
    case PictureFormat::Gif:
        return GifWriter::encode(opaqueRgb32(image));
    case PictureFormat::Png:
    case PictureFormat::Unknown:
        break;
    }
    return {};
}

FsResult encodeForPath(const QImage& image, const QString& path, QByteArray& bytes,
                       const JpegEncoder::Settings& jpeg, PictureBytes::JpegAdditions additions) {
    bytes.clear();
    const PictureFormat format = formatForPath(path);
    if (image.isNull())
        return FsResult::failure(FsError::Other, QStringLiteral("There is no picture to save."));
    if (format == PictureFormat::Unknown)
        return FsResult::failure(
            FsError::InvalidName,
            QStringLiteral("\"%1\" does not end in .jpg, .jpeg, .bmp or .gif.").arg(path));
    if (format == PictureFormat::Jpeg) {
        // A picture that knows its colour space says so where the photo's own profile does not.
        if (image.colorSpace().isValid())
            additions.profile = image.colorSpace().iccProfile();
        bytes = PictureBytes::jpegToWrite(JpegEncoder::encode(image, jpeg), additions);
    } else {
        bytes = encode(image, format);
    }
    if (bytes.isEmpty())
        return FsResult::failure(
            FsError::Other,
            QStringLiteral("The picture could not be encoded for \"%1\".").arg(path));
    return FsResult::success();
}

} // namespace ld::ImageCodecs
