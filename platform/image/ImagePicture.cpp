/*
 * Loads a picture from a file or from bytes, edits it and encodes it. Loading a file goes through
 * LoadDecoded, which replaces the picture and all that is remembered of its source. An edit makes
 * its new pixels first, then hands them to pictureEdited, pictureTurned or pictureCropped, which
 * note the kind of change before takePicture puts the result in place; a later JPEG save reads
 * those notes to choose between moving the file's blocks and encoding. While a GIF's frames are
 * kept, they are what is edited, and picture_ is drawn again from the first of them.
 */
#include "platform/image/ImagePicture.h"

#include "platform/image/GifCanvas.h"
#include "platform/image/GifWriter.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageOps.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace ld {
namespace {

// The in-memory copy is taken again and again from the same picture (the editor's live
// previews), so it loses as little as a JPEG can.
constexpr int kBinaryJpegQuality = 95;

// What lies outside the ellipse that fills the picture painted in `colour`, its edge
// smoothed; a mask stays a mask.
QImage outsideEllipseFilled(QImage picture, const QColor& colour) {
    QPainterPath outside;
    outside.addRect(QRectF(picture.rect()));
    QPainterPath inside;
    inside.addEllipse(QRectF(picture.rect()));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the corners between rectangle and ellipse are filled, so the inside keeps its pixels. A
    // pixel the curve cuts in half gets about half of the colour.
    painter.fillPath(outside.subtracted(inside), colour);
    return picture;
}

// A canvas of a GIF (ARGB32, 0 transparent) painted outside the ellipse that fills it: the
// picture as shown (white where transparent) and where it is opaque are painted alike, so
// that the ellipse's edge is smoothed over both, and what is still more transparent than
// not stays so.
QImage outsideEllipsePainted(const QImage& canvas, const QColor& colour) {
    const QImage picture = outsideEllipseFilled(GifCanvas::shown(canvas), colour);
    QImage opacity(canvas.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        uchar* out = opacity.scanLine(y);
        for (int x = 0; x < canvas.width(); ++x)
            out[x] = qAlpha(in[x]) ? 255 : 0;
    }
    // White raises the opacity outside the ellipse. A transparent edge pixel that is 60% outside
    // comes to about 153 and passes the test for 128 below; one 40% outside comes to about 102 and
    // stays transparent.
    opacity = outsideEllipseFilled(opacity, Qt::white);
    // A QImage made from a size starts with undefined pixels, so the loop has to write each one,
    // the transparent ones too.
    QImage painted(canvas.size(), QImage::Format_ARGB32);
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* colours = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const uchar* opaque = opacity.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(painted.scanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            out[x] = opaque[x] >= 128 ? (colours[x] | 0xFF000000u) : 0;
    }
    return painted;
}

} // namespace

ImagePicture::~ImagePicture() = default;

bool ImagePicture::LoadFromFile(const QString& path) {
    return loadFile(path, true);
}

bool ImagePicture::RevertToFile(const QString& path) {
    return loadFile(path, false);
}

// Nothing held is changed until the decoding has succeeded, which is what lets RevertToFile fail
// and leave the picture as it was.
bool ImagePicture::loadFile(const QString& path, bool clearOnFailure) {
    const QSize fitInto = autoScaleOnLoad_ ? pixelSize() : QSize();
    std::optional<ImageCodecs::Decoded> decoded;
    QByteArray data;
    if (keepMetadata_) {
        // One read of the file gives the pixels, the camera data and the blocks to keep.
        QFile file(path);
        data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // readAll can return part of a file when a read fails, so bytes alone are no proof of
        // success; the file's error is checked too.
        if (!data.isEmpty() && file.error() == QFileDevice::NoError)
            decoded = ImageCodecs::readData(data, fitInto);
    } else {
        decoded = ImageCodecs::read(path, fitInto);
    }
    if (!decoded) {
        if (clearOnFailure)
            Clear();
        return false;
    }
    // Both answers are taken before `decoded` is moved from below.
    const bool keptJpeg = keepMetadata_ && decoded->format == PictureFormat::Jpeg;
    const bool keptGif = keepMetadata_ && decoded->format == PictureFormat::Gif;
    LoadDecoded(path, std::move(*decoded));
    if (keptJpeg) {
        // This has to follow LoadDecoded, which empties sourceJpeg_ and sets the metadata from the
        // EXIF block alone.
        sourceMetadata_ = PhotoMetadata::fromJpeg(data);
        sourceJpeg_ = data;
    }
    if (keptGif)
        keepAnimation(data);
    return true;
}

// When the frames cannot be kept, the picture already decoded stays on show, and the reason stays
// in animationProblem_, where encodedPicture finds it and refuses to write a GIF. takePicture is
// used rather than pictureEdited because this is still loading and must not count as an edit.
void ImagePicture::keepAnimation(const QByteArray& gif) {
    GifReading reading = GifAnimation::read(gif);
    animationProblem_ = reading.problem;
    if (!reading.animation)
        return;
    // The first frame as the other frames are read, at full size, is the picture shown.
    animation_ = std::move(reading.animation);
    decodedSmaller_ = false;
    takePicture(GifCanvas::firstShown(*animation_));
}

void ImagePicture::LoadDecoded(const QString& path, ImageCodecs::Decoded decoded) {
    sourcePath_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    sourceFormat_ = decoded.format;
    sourceMetadata_ = PhotoMetadata::fromExifSegment(decoded.exifSegment);
    sourceJpeg_.clear();
    sourceHeader_ = decoded.jpegHeader;
    sourceOrientation_ = decoded.orientation;
    // A 4000 by 3000 photo decoded at 800 by 600 sets this, and fullResolutionPicture then goes
    // back to sourcePath_ for the rest of its pixels.
    decodedSmaller_ = decoded.image.size() != decoded.fullSize;
    animation_.reset();
    animationProblem_.clear();
    takePicture(std::move(decoded.image));
    geometrySinceRead_ = PictureGeometry();
    recolouredSinceRead_ = false;
}

// Encodes the pixels held, which are fewer than the file's when the photo was decoded smaller.
// Another format or an empty picture gives no bytes.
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
    // The copy stands for the same photo: its file and EXIF block stay. Frames kept beside
    // it cannot follow it.
    if (animation_) {
        animation_.reset();
        animationProblem_ = QStringLiteral("Its picture was replaced by a copy of one frame, so "
                                           "saving it would keep only that frame.");
    }
    // Counting this as an edit makes a later JPEG save encode these pixels instead of moving the
    // blocks of the file read before.
    pictureEdited(std::move(decoded->image));
    return true;
}

// The settings (zoom, background, print values) outlive the picture; restoreDefaults is what
// resets them.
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
    // Clear has already announced a change, but with the old settings still in place; this
    // announces the defaults.
    invalidateView();
}

// Works from the shown size, not from picture_, so calling it again in a larger control does not
// grow the picture back. takePicture resets the shown size.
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

// The direction is checked before it is cast to ImageOps::Flip. The same flip is made to the
// pixels or frames and noted as a JPEG operation, and the two must agree, or a save that moves
// blocks would differ from the picture on show.
bool ImagePicture::Flip(int direction) {
    if (isEmpty() || (direction != 0 && direction != 1))
        return false;
    const auto flip = [direction](const QImage& picture) {
        return ImageOps::flipped(picture, ImageOps::Flip(direction));
    };
    pictureTurned(editedFrames(flip, GifEdits::flipping(direction)),
                  direction == 0 ? JpegTransform::Op::FlipLeftRight
                                 : JpegTransform::Op::FlipTopBottom);
    return true;
}

bool ImagePicture::Rotate(double degrees) {
    if (isEmpty())
        return false;
    const double turns = degrees / 90.0;
    // The finite check is needed of its own: with NaN or infinity the difference is NaN, and its
    // comparison with 1e-9 would be false and let the value through.
    if (!std::isfinite(turns) || std::abs(turns - std::round(turns)) > 1e-9)
        return false;
    // Brings any count of turns into 0..3: -90 degrees is -1 turn, so -1 + 4 = 3; 450 degrees is 5
    // turns, so 1. fmod comes before the cast so that a huge angle still fits an int.
    const int quarterTurns = (int(std::fmod(std::round(turns), 4.0)) + 4) % 4;
    // Full turns succeed without an edit, so the selection and a smaller decoding stay as they
    // are.
    if (quarterTurns == 0)
        return true;
    JpegTransform::Op op = JpegTransform::Op::None;
    for (int turn = 0; turn < quarterTurns; ++turn)
        op = JpegTransform::then(op, JpegTransform::Op::TurnCounterClockwise);
    const auto turn = [quarterTurns](const QImage& picture) {
        return ImageOps::turned(picture, quarterTurns);
    };
    pictureTurned(editedFrames(turn, GifEdits::turning(quarterTurns)), op);
    return true;
}

bool ImagePicture::Brightness(int value, bool red, bool green, bool blue) {
    if (isEmpty())
        return false;
    pictureEdited(recolouredFrames([&](const QImage& picture) {
        return ImageOps::brightness(picture, value, {red, green, blue});
    }));
    return true;
}

bool ImagePicture::Contrast(int value, bool red, bool green, bool blue) {
    if (isEmpty())
        return false;
    pictureEdited(recolouredFrames([&](const QImage& picture) {
        return ImageOps::contrast(picture, value, {red, green, blue});
    }));
    return true;
}

// The format is remembered even with no picture, but converts only the one held now; LoadDecoded
// does not apply it to later ones.
void ImagePicture::setColorFormat(int format) {
    if (format < 0 || format >= ImageOps::kColorFormats)
        return;
    colorFormat_ = format;
    if (!isEmpty()) {
        const PictureEdit edit = [format](const QImage& picture) {
            return ImageOps::withColorFormat(picture, ImageOps::ColorFormat(format));
        };
        // Dithered dots are no function of each colour alone: those frames are drawn again.
        if (ImageOps::ColorFormat(format) == ImageOps::ColorFormat::Monochrome)
            pictureEdited(
                editedFrames(edit, [&edit](GifAnimation& a) { GifEdits::redraw(a, edit); }));
        else
            pictureEdited(recolouredFrames(edit));
    }
}

// Runs just one of the two edits. Kept frames are changed in place, while the picture is only
// returned: the caller must pass it on to pictureEdited, pictureTurned or pictureCropped.
QImage ImagePicture::editedFrames(const PictureEdit& pixels, const FramesEdit& frames) {
    if (!animation_)
        return pixels(picture_);
    frames(*animation_);
    return GifCanvas::firstShown(*animation_);
}

// The same function serves a still picture's pixels and a GIF's colour tables, so its result must
// depend on each colour alone, not on its position or neighbours.
QImage ImagePicture::recolouredFrames(const PictureEdit& colours) {
    return editedFrames(colours, [&colours](GifAnimation& a) { GifEdits::recolour(a, colours); });
}

// Outside an ellipse the background colour, opaque in every frame.
QImage ImagePicture::croppedFrames(const QRect& bounds, bool ellipse) {
    const QColor outside = background_;
    return editedFrames(
        [&](const QImage& picture) {
            const QImage cut = ImageOps::cropped(picture, bounds);
            return ellipse ? outsideEllipseFilled(cut, outside) : cut;
        },
        [&](GifAnimation& a) {
            // The crop comes first because the ellipse fills whatever canvas it is given; painted
            // before the cut, it would span the whole old picture.
            GifEdits::crop(a, bounds);
            if (ellipse)
                GifEdits::repaint(a, [&outside](const QImage& canvas) {
                    return outsideEllipsePainted(canvas, outside);
                });
        });
}

FsResult ImagePicture::encodedPicture(const QString& path, QByteArray& bytes,
                                      QStringList& leftOut) const {
    // A single picture is encoded for other extensions, and for a GIF when there are neither kept
    // frames nor a reason they were lost.
    if (ImageCodecs::formatForPath(path) != PictureFormat::Gif ||
        (!animation_ && animationProblem_.isEmpty()))
        return ImageCodecs::encodeForPath(fullResolutionPicture(), path, bytes);
    bytes.clear();
    if (!animationProblem_.isEmpty())
        return FsResult::failure(FsError::Other, animationProblem_);
    bytes = GifWriter::encodeAnimation(*animation_);
    if (bytes.isEmpty())
        return FsResult::failure(
            FsError::Other,
            QStringLiteral("The frames could not be encoded for \"%1\".").arg(path));
    leftOut += animation_->leftOut;
    return FsResult::success();
}

// No edits need repeating on the pixels read again, since each edit clears decodedSmaller_. If the
// file can no longer be read, the smaller picture held is given.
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

// From here the held pixels are the full picture: reading the file again would lose the edit.
void ImagePicture::pictureEdited(QImage picture) {
    decodedSmaller_ = false;
    recolouredSinceRead_ = true;
    takePicture(std::move(picture));
}

void ImagePicture::pictureTurned(QImage picture, JpegTransform::Op op) {
    decodedSmaller_ = false;
    geometrySinceRead_.turn(op);
    takePicture(std::move(picture));
}

void ImagePicture::pictureCropped(QImage picture, const QRect& bounds) {
    decodedSmaller_ = false;
    // The crop is noted before takePicture, while picture_ still has the size that `bounds` refers
    // to.
    geometrySinceRead_.crop(bounds, picture_.size());
    takePicture(std::move(picture));
}

// Empties the cached view before announcing the change, so that a redraw started by viewChanged
// cannot use old pixels.
void ImagePicture::invalidateView() {
    view_ = QPixmap();
    viewSource_ = QRectF();
    viewChanged();
}

} // namespace ld
