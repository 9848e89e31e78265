// The picture written to a file: the bytes made from it (a JPEG's own blocks moved, or the
// picture encoded) and the whole-file write that puts them in the photo's place.

#include "platform/image/ImagePicture.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/SafeWrite.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/JpegEncoder.h"

#include <QFileInfo>
#include <utility>

namespace ld {

FsResult ImagePicture::SaveToFile(const QString& path) {
    QByteArray bytes;
    QStringList leftOut;
    if (FsResult made = bytesToSave(path, bytes, leftOut); !made)
        return made;
    // Whole or not at all: a plain QSaveFile can leave an empty file on a full disk. A new file
    // is as private as the photo; a link under the name is replaced, never written through.
    const WholeFileOptions options{.model = sourcePath_, .throughLinks = false};
    FsResult written = files_ ? files_->replaceWholeFile(path, bytes, options)
                              : saveWholeFile(path, bytes, options);
    if (!written)
        return written;
    savedWithout_ = leftOut;
    // The picture is now that file's: a print is named after it, and later flips and turns
    // move its blocks. A picture decoded smaller keeps reading its full size from the file it
    // came from.
    if (!decodedSmaller_)
        sourcePath_ = QFileInfo(path).absoluteFilePath();
    const bool jpeg = ImageCodecs::formatForPath(path) == PictureFormat::Jpeg;
    sourceJpeg_ = jpeg && keepMetadata_ ? bytes : QByteArray();
    if (jpeg)
        sourceHeader_ = PictureBytes::jpegHeader(bytes);
    sourceOrientation_ = 1;
    turnedSinceRead_ = JpegTransform::Op::None;
    alteredSinceRead_ = false;
    return written;
}

// A JPEG from a JPEG carries its camera data (all of it when it was kept, else the EXIF
// block; PhotoMetadata), recording Orientation 1: the pixels are written upright. It keeps what
// followed the photo's picture (a motion photo's video), the photo's JFIF segment or its lack,
// and, encoded, the photo's quality, chroma sampling and progressive or baseline form.
FsResult ImagePicture::bytesToSave(const QString& path, QByteArray& bytes,
                                   QStringList& leftOut) const {
    if (ImageCodecs::formatForPath(path) != PictureFormat::Jpeg)
        return encodedPicture(path, bytes, leftOut);
    if (sourceFormat_ != PictureFormat::Jpeg)
        return ImageCodecs::encodeForPath(fullResolutionPicture(), path, bytes);

    const JpegTransform::Op moved =
        JpegTransform::then(JpegTransform::forOrientation(sourceOrientation_), turnedSinceRead_);
    const bool turnedQuarter = JpegTransform::swapsSides(moved);
    PictureBytes::JpegAdditions additions;
    additions.jfif = sourceHeader_.density.has_value();
    // Without an EXIF resolution the file's own JFIF density goes along, turned with it.
    additions.density = sourceHeader_.density.value_or(JfifDensity{});
    if (turnedQuarter)
        std::swap(additions.density.x, additions.density.y);
    // Found by its distance from the end of the file: carried as it is.
    additions.trailer = PictureBytes::jpegTrailer(sourceJpeg_);

    if (!alteredSinceRead_ && !sourceJpeg_.isEmpty()) {
        const std::optional<QByteArray> exact =
            JpegTransform::transformed(sourceJpeg_, moved, sourceHeader_.progressive);
        const QSize size = exact ? PictureBytes::jpegHeader(*exact).size : QSize();
        if (!size.isEmpty()) {
            if (FsResult kept = sourceMetadata_.segmentsFor({size, picture_, turnedQuarter},
                                                            additions.segments, &leftOut);
                !kept)
                return kept;
            bytes = PictureBytes::jpegToWrite(*exact, additions);
            return FsResult::success();
        }
    }

    QImage picture = fullResolutionPicture();
    if (FsResult kept = sourceMetadata_.segmentsFor({picture.size(), picture, turnedQuarter},
                                                    additions.segments, &leftOut);
        !kept)
        return kept;
    JpegEncoder::Settings settings;
    settings.quality =
        ImageCodecs::estimatedQuality(sourceHeader_).value_or(ImageCodecs::kDefaultJpegQuality);
    settings.sampling = JpegEncoder::samplingOf(sourceHeader_);
    settings.progressive = sourceHeader_.progressive;
    if (settings.sampling == JpegEncoder::Sampling::Grey) {
        if (picture.allGray())
            picture = picture.convertToFormat(QImage::Format_Grayscale8);
        else
            settings.sampling = JpegEncoder::Sampling::HalfEachWay;
    }
    return ImageCodecs::encodeForPath(picture, path, bytes, settings, additions);
}

} // namespace ld
