// The picture written to a file: the bytes made from it (a JPEG's own blocks moved, or the
// picture encoded) and the whole-file write that puts them in the photo's place.

#include "platform/image/ImagePicture.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/SafeWrite.h"
#include "platform/image/FollowingPictures.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/JpegForm.h"

#include <QFileInfo>

namespace ld {

FsResult ImagePicture::SaveToFile(const QString& path, const ChangeCheck& changeCheck) {
    QByteArray bytes;
    QStringList leftOut;
    if (FsResult made = bytesToSave(path, bytes, leftOut); !made)
        return made;
    // Whole or not at all: a plain QSaveFile can leave an empty file on a full disk. A new file
    // is as private as the photo; a link under the name is replaced, never written through.
    const WholeFileOptions options{
        .model = sourcePath_, .throughLinks = false, .changeCheck = changeCheck};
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
    // Its camera data too: what it says of the pictures after it is what the file now holds.
    if (!sourceJpeg_.isEmpty())
        sourceMetadata_ = PhotoMetadata::fromJpeg(sourceJpeg_);
    sourceOrientation_ = 1;
    geometrySinceRead_ = PictureGeometry();
    recolouredSinceRead_ = false;
    return written;
}

// A JPEG from a JPEG carries its camera data (all of it when it was kept, else the EXIF
// block; PhotoMetadata), recording Orientation 1: the pixels are written upright. It keeps what
// followed the photo's picture (FollowingPictures: a gain map or a stereo partner cut and
// turned with it, a motion photo's video as it was), the photo's JFIF segment or its lack,
// and, encoded, the photo's quality, chroma sampling and progressive or baseline form.
FsResult ImagePicture::bytesToSave(const QString& path, QByteArray& bytes,
                                   QStringList& leftOut) const {
    if (ImageCodecs::formatForPath(path) != PictureFormat::Jpeg)
        return encodedPicture(path, bytes, leftOut);
    if (sourceFormat_ != PictureFormat::Jpeg)
        return ImageCodecs::encodeForPath(fullResolutionPicture(), path, bytes);

    const JpegTransform::Op moved = JpegTransform::then(
        JpegTransform::forOrientation(sourceOrientation_), geometrySinceRead_.turned());
    const bool turnedQuarter = JpegTransform::swapsSides(moved);
    PictureBytes::JpegAdditions additions = JpegForm::additions(sourceHeader_, turnedQuarter);
    const FollowingPictures following = FollowingPictures::of(
        sourceJpeg_, sourceOrientation_, geometrySinceRead_, recolouredSinceRead_);
    // Found by its distance from the end of the file: carried as it is.
    if (following.plain())
        additions.trailer = following.trailer();
    const auto complete = [&]() {
        if (following.plain())
            return FsResult::success();
        if (FsResult made = following.complete(bytes); !made)
            return made;
        leftOut += following.leftOut();
        return FsResult::success();
    };

    if (!recolouredSinceRead_ && !geometrySinceRead_.cropped() && !sourceJpeg_.isEmpty()) {
        const std::optional<QByteArray> exact =
            JpegTransform::transformed(sourceJpeg_, moved, sourceHeader_.progressive);
        const QSize size = exact ? PictureBytes::jpegHeader(*exact).size : QSize();
        if (!size.isEmpty()) {
            if (FsResult kept =
                    sourceMetadata_.segmentsFor({size, picture_, turnedQuarter, sourceOrientation_,
                                                 geometrySinceRead_, recolouredSinceRead_},
                                                additions.segments, &leftOut);
                !kept)
                return kept;
            bytes = PictureBytes::jpegToWrite(*exact, additions);
            return complete();
        }
    }

    QImage picture = fullResolutionPicture();
    if (FsResult kept =
            sourceMetadata_.segmentsFor({picture.size(), picture, turnedQuarter, sourceOrientation_,
                                         geometrySinceRead_, recolouredSinceRead_},
                                        additions.segments, &leftOut);
        !kept)
        return kept;
    const JpegEncoder::Settings settings = JpegForm::encoderSettings(sourceHeader_, picture);
    if (FsResult made = ImageCodecs::encodeForPath(picture, path, bytes, settings, additions);
        !made)
        return made;
    return complete();
}

} // namespace ld
