#include "platform/image/ImagePicture.h"

#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageOps.h"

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
    const QSize fitInto = autoScaleOnLoad_ ? pixelSize() : QSize();
    std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::read(path, fitInto);
    if (!decoded) {
        Clear();
        return false;
    }
    LoadDecoded(path, std::move(*decoded));
    return true;
}

void ImagePicture::LoadDecoded(const QString& path, ImageCodecs::Decoded decoded) {
    sourcePath_ = QFileInfo(path).absoluteFilePath();
    sourceFormat_ = decoded.format;
    sourceExif_ = decoded.exifSegment;
    decodedSmaller_ = decoded.image.size() != decoded.fullSize;
    takePicture(std::move(decoded.image));
}

FsResult ImagePicture::SaveToFile(const QString& path) {
    if (isEmpty())
        return FsResult::failure(FsError::Other, QStringLiteral("There is no picture to save."));
    const bool jpegOverJpeg = ImageCodecs::formatForPath(path) == PictureFormat::Jpeg &&
                              sourceFormat_ == PictureFormat::Jpeg;
    return ImageCodecs::save(fullResolutionPicture(), path,
                             jpegOverJpeg ? sourceExif_ : QByteArray());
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
    sourcePath_.clear();
    sourceFormat_ = PictureFormat::Unknown;
    sourceExif_.clear();
    decodedSmaller_ = false;
    takePicture(QImage());
}

void ImagePicture::restoreDefaults() {
    Clear();
    autoScaleOnLoad_ = false;
    autoZoom_ = false;
    zoom_ = 100.0;
    background_ = Qt::white;
    colorFormat_ = 0;
    useSelection_ = false;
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

double ImagePicture::Zoom() const {
    return autoZoom_ ? shownScale(pixelSize()) * 100.0 : zoom_;
}

void ImagePicture::setZoom(double percent) {
    if (autoZoom_ || !(percent > 0.0))
        return;
    zoom_ = percent;
    invalidateView();
}

void ImagePicture::setAutoZoom(bool on) {
    autoZoom_ = on;
    invalidateView();
}

void ImagePicture::setBGColor(const QColor& colour) {
    background_ = colour;
    viewChanged();
}

bool ImagePicture::Flip(int direction) {
    if (isEmpty() || (direction != 0 && direction != 1))
        return false;
    pictureEdited(ImageOps::flipped(picture_, ImageOps::Flip(direction)));
    return true;
}

bool ImagePicture::Rotate(double degrees) {
    if (isEmpty())
        return false;
    const double turns = degrees / 90.0;
    if (!std::isfinite(turns) || std::abs(turns - std::round(turns)) > 1e-9)
        return false;
    const int quarterTurns = int(std::fmod(std::round(turns), 4.0));
    if (quarterTurns == 0)
        return true;
    pictureEdited(ImageOps::turned(picture_, quarterTurns));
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

void ImagePicture::MouseSelectRectangle() {}

void ImagePicture::MouseSelectEllipse() {}

void ImagePicture::CancelSelection() {}

bool ImagePicture::CropToSelection() {
    return false;
}

bool ImagePicture::ReduceRedEye() {
    return false;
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
    invalidateView();
}

void ImagePicture::pictureEdited(QImage picture) {
    decodedSmaller_ = false;
    takePicture(std::move(picture));
}

double ImagePicture::shownScale(QSize area) const {
    if (shownSize_.isEmpty())
        return 1.0;
    if (!autoZoom_)
        return zoom_ / 100.0;
    return std::min({1.0, double(area.width()) / shownSize_.width(),
                     double(area.height()) / shownSize_.height()});
}

void ImagePicture::invalidateView() {
    view_ = QPixmap();
    viewChanged();
}

void ImagePicture::paint(QPainter& painter, QSize area) const {
    painter.fillRect(QRect(QPoint(0, 0), area), background_);
    if (isEmpty())
        return;
    const QSizeF drawn = QSizeF(shownSize_) * shownScale(area);
    if (drawn.width() <= picture_.width() && drawn.height() <= picture_.height()) {
        const QSize pixels(std::max(1, int(std::lround(drawn.width()))),
                           std::max(1, int(std::lround(drawn.height()))));
        if (view_.size() != pixels) {
            view_ = QPixmap::fromImage(
                pixels == picture_.size()
                    ? picture_
                    : picture_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        painter.drawPixmap(0, 0, view_);
        return;
    }
    // Enlarged: draw only the part the control shows.
    const double scale = drawn.width() / picture_.width();
    const QRectF visible =
        QRectF(QPointF(0, 0), QSizeF(area) / scale).intersected(QRectF(picture_.rect()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), visible.size() * scale), picture_, visible);
}

} // namespace ld
