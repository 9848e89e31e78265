#include "platform/image/ImagePicture.h"

#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageOps.h"

#include "platform/fs/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace ld {
namespace {

// The in-memory copy is taken again and again from the same picture (the editor's live
// previews), so it loses as little as a JPEG can.
constexpr int kBinaryJpegQuality = 95;

} // namespace

ImagePicture::~ImagePicture() = default;

bool ImagePicture::LoadFromFile(const QString& path) {
    return loadFile(path, true);
}

bool ImagePicture::RevertToFile(const QString& path) {
    return loadFile(path, false);
}

bool ImagePicture::loadFile(const QString& path, bool clearOnFailure) {
    const QSize fitInto = autoScaleOnLoad_ ? pixelSize() : QSize();
    std::optional<ImageCodecs::Decoded> decoded;
    PhotoMetadata metadata;
    QByteArray jpeg;
    if (keepMetadata_) {
        // One read of the file gives the pixels, the camera data and the blocks to keep.
        QFile file(path);
        const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (!data.isEmpty() && file.error() == QFileDevice::NoError)
            decoded = ImageCodecs::readData(data, fitInto);
        if (decoded && decoded->format == PictureFormat::Jpeg) {
            metadata = PhotoMetadata::fromJpeg(data);
            jpeg = data;
        }
    } else {
        decoded = ImageCodecs::read(path, fitInto);
    }
    if (!decoded) {
        if (clearOnFailure)
            Clear();
        return false;
    }
    LoadDecoded(path, std::move(*decoded));
    sourceMetadata_ = std::move(metadata);
    sourceJpeg_ = jpeg;
    return true;
}

void ImagePicture::LoadDecoded(const QString& path, ImageCodecs::Decoded decoded) {
    sourcePath_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    sourceFormat_ = decoded.format;
    sourceExif_ = decoded.exifSegment;
    sourceMetadata_ = PhotoMetadata();
    sourceJpeg_.clear();
    sourceHeader_ = decoded.jpegHeader;
    sourceOrientation_ = decoded.orientation;
    decodedSmaller_ = decoded.image.size() != decoded.fullSize;
    takePicture(std::move(decoded.image));
    turnedSinceRead_ = JpegTransform::Op::None;
    alteredSinceRead_ = false;
}

FsResult ImagePicture::SaveToFile(const QString& path) {
    QByteArray bytes;
    if (FsResult made = bytesToSave(path, bytes); !made)
        return made;
    FsResult written =
        files_ ? files_->replaceWholeFile(path, bytes) : ImageCodecs::writeFile(path, bytes);
    if (!written)
        return written;
    // The picture is now that file's: a print is named after it, and later flips and turns
    // move its blocks. A picture decoded smaller keeps reading its full size from the file it
    // came from.
    if (!decodedSmaller_)
        sourcePath_ = QFileInfo(path).absoluteFilePath();
    const bool jpeg = ImageCodecs::formatForPath(path) == PictureFormat::Jpeg;
    sourceJpeg_ = jpeg && keepMetadata_ ? bytes : QByteArray();
    if (jpeg)
        sourceHeader_ = jpegHeader(bytes);
    sourceOrientation_ = 1;
    turnedSinceRead_ = JpegTransform::Op::None;
    alteredSinceRead_ = false;
    return written;
}

// A JPEG from a JPEG carries its camera data (all of it when it was kept, else the EXIF
// block), recording Orientation 1: the pixels are written upright.
FsResult ImagePicture::bytesToSave(const QString& path, QByteArray& bytes) const {
    if (ImageCodecs::formatForPath(path) != PictureFormat::Jpeg ||
        sourceFormat_ != PictureFormat::Jpeg)
        return ImageCodecs::encodeForPath(fullResolutionPicture(), path, {}, bytes);

    const JpegTransform::Op moved =
        JpegTransform::then(JpegTransform::forOrientation(sourceOrientation_), turnedSinceRead_);
    // Without an EXIF resolution the file's own JFIF density goes along, turned with it.
    JfifDensity density = sourceHeader_.density.value_or(JfifDensity{});
    if (JpegTransform::swapsSides(moved))
        std::swap(density.x, density.y);

    QByteArray segments;
    if (!alteredSinceRead_ && !sourceJpeg_.isEmpty()) {
        const std::optional<QByteArray> exact =
            JpegTransform::transformed(sourceJpeg_, moved, sourceHeader_.progressive);
        const QSize size = exact ? jpegHeader(*exact).size : QSize();
        if (!size.isEmpty()) {
            if (FsResult kept = carriedSegments(size, segments); !kept)
                return kept;
            bytes = jpegToWrite(*exact, segments, density);
            return FsResult::success();
        }
    }

    QImage picture = fullResolutionPicture();
    if (FsResult kept = carriedSegments(picture.size(), segments); !kept)
        return kept;
    if (sourceHeader_.components == 1 && picture.allGray())
        picture = picture.convertToFormat(QImage::Format_Grayscale8);
    const int quality =
        ImageCodecs::estimatedQuality(sourceHeader_).value_or(ImageCodecs::kDefaultJpegQuality);
    return ImageCodecs::encodeForPath(picture, path, segments, bytes, quality, density);
}

FsResult ImagePicture::carriedSegments(QSize pixels, QByteArray& segments) const {
    if (!sourceMetadata_.isEmpty())
        return sourceMetadata_.segmentsFor(pixels, segments);
    segments = PictureBytes::exifSegmentWithOrientation(sourceExif_, 1);
    return FsResult::success();
}

QByteArray ImagePicture::WriteBinary(int format) const {
    if (format != kBinaryJpeg || isEmpty())
        return {};
    return ImageCodecs::encode(picture_, PictureFormat::Jpeg, kBinaryJpegQuality);
}

bool ImagePicture::ReadBinary(int format, const QByteArray& bytes) {
    if (format != kBinaryJpeg)
        return false;
    std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::readData(bytes);
    if (!decoded || decoded->format != PictureFormat::Jpeg)
        return false;
    // The copy stands for the same photo: its file and EXIF block stay.
    pictureEdited(std::move(decoded->image));
    return true;
}

void ImagePicture::Clear() {
    LoadDecoded(QString(), ImageCodecs::Decoded()); // no picture, from no file
}

void ImagePicture::restoreDefaults() {
    Clear();
    autoScaleOnLoad_ = false;
    autoZoom_ = false;
    zoom_ = 100.0;
    background_ = Qt::white;
    colorFormat_ = 0;
    useSelection_ = false;
    keepMetadata_ = false;
    printLeft_ = 0.0;
    printTop_ = 0.0;
    printScale_ = 100.0;
    printOrientation_ = kPortrait;
    printUnits_ = kUnitsCentimetres;
    printCentre_ = false;
    printFit_ = false;
    usePrintDialog_ = false;
    printCopies_ = 1;
    invalidateView();
}

void ImagePicture::AutoScale() {
    if (isEmpty())
        return;
    const QSize shrunk = ImageCodecs::shrunkToFit(shownSize_, pixelSize());
    if (shrunk == shownSize_)
        return;
    shownSize_ = shrunk;
    invalidateView();
}

void ImagePicture::setBGColor(const QColor& colour) {
    background_ = colour;
    viewChanged();
}

bool ImagePicture::Flip(int direction) {
    if (isEmpty() || (direction != 0 && direction != 1))
        return false;
    pictureTurned(ImageOps::flipped(picture_, ImageOps::Flip(direction)),
                  direction == 0 ? JpegTransform::Op::FlipLeftRight
                                 : JpegTransform::Op::FlipTopBottom);
    return true;
}

bool ImagePicture::Rotate(double degrees) {
    if (isEmpty())
        return false;
    const double turns = degrees / 90.0;
    if (!std::isfinite(turns) || std::abs(turns - std::round(turns)) > 1e-9)
        return false;
    const int quarterTurns = (int(std::fmod(std::round(turns), 4.0)) + 4) % 4;
    if (quarterTurns == 0)
        return true;
    JpegTransform::Op op = JpegTransform::Op::None;
    for (int turn = 0; turn < quarterTurns; ++turn)
        op = JpegTransform::then(op, JpegTransform::Op::TurnCounterClockwise);
    pictureTurned(ImageOps::turned(picture_, quarterTurns), op);
    return true;
}

bool ImagePicture::Brightness(int value, bool red, bool green, bool blue) {
    if (isEmpty())
        return false;
    pictureEdited(ImageOps::brightness(picture_, value, {red, green, blue}));
    return true;
}

bool ImagePicture::Contrast(int value, bool red, bool green, bool blue) {
    if (isEmpty())
        return false;
    pictureEdited(ImageOps::contrast(picture_, value, {red, green, blue}));
    return true;
}

void ImagePicture::setColorFormat(int format) {
    if (format < 0 || format >= ImageOps::kColorFormats)
        return;
    colorFormat_ = format;
    if (!isEmpty())
        pictureEdited(ImageOps::withColorFormat(picture_, ImageOps::ColorFormat(format)));
}

QImage ImagePicture::fullResolutionPicture() const {
    if (decodedSmaller_) {
        std::optional<ImageCodecs::Decoded> full = ImageCodecs::read(sourcePath_);
        if (full)
            return full->image;
    }
    return picture_;
}

void ImagePicture::takePicture(QImage picture) {
    picture_ = std::move(picture);
    shownSize_ = picture_.size();
    // What was selected, previewed or zoomed into belongs to the picture that went.
    selectionShape_ = Shape::None;
    selection_ = QRect();
    dragging_ = false;
    preview_ = Part();
    origin_ = QPointF();
    anchored_ = false;
    invalidateView();
}

void ImagePicture::pictureEdited(QImage picture) {
    decodedSmaller_ = false;
    alteredSinceRead_ = true;
    takePicture(std::move(picture));
}

void ImagePicture::pictureTurned(QImage picture, JpegTransform::Op op) {
    decodedSmaller_ = false;
    turnedSinceRead_ = JpegTransform::then(turnedSinceRead_, op);
    takePicture(std::move(picture));
}

void ImagePicture::invalidateView() {
    view_ = QPixmap();
    viewSource_ = QRectF();
    viewChanged();
}

} // namespace ld
