#pragma once
// The camera data of a JPEG photo, kept so that an edited copy written over it or beside it
// carries it on: EXIF (GPS and maker notes included), IPTC, XMP, the ICC colour profile and
// the comment, through exiv2. The edited pixels are written upright and at their own size, so
// the copy records Orientation 1, its new pixel size, and no preview of the old picture.

#include "platform/fs/FileSystem.h"

#include <QByteArray>
#include <QSize>
#include <memory>

namespace ld {

class PhotoMetadata {
public:
    PhotoMetadata();
    ~PhotoMetadata();
    PhotoMetadata(const PhotoMetadata&);
    PhotoMetadata& operator=(const PhotoMetadata&);

    // The metadata of a JPEG file's bytes; empty for other pictures and a JPEG without any.
    // When exiv2 cannot read the EXIF block, the metadata segments are kept as found (EXIF,
    // XMP, colour profile, IPTC, comments), to be carried as they are but for Orientation 1
    // and, in an XMP packet exiv2 reads, the new orientation and size.
    static PhotoMetadata fromJpeg(const QByteArray& jpeg);

    bool isEmpty() const { return !data_; }

    // The segments that carry the metadata into a JPEG of `pixels` (width x height) written
    // upright, to follow its SOI: Orientation 1, PixelXDimension and PixelYDimension (and
    // their XMP twins) the new size, the EXIF thumbnail and maker-note previews left out.
    // Empty when there is nothing to keep; on failure the result says why. A colour profile
    // goes along as it is: the writer keeps it only where it fits the picture written.
    FsResult segmentsFor(QSize pixels, QByteArray& segments) const;

private:
    struct Data;
    std::shared_ptr<const Data> data_;
};

} // namespace ld
