#pragma once
// The camera data of a JPEG photo, kept so that an edited copy written over it or beside it
// carries it on: the one way camera data goes into a picture the program writes. All of it:
// the EXIF block (GPS and maker notes) and the XMP through exiv2, and every other segment
// beside the picture (extended XMP, IPTC and other Photoshop resources, the ICC colour profile,
// comments, the makers' own segments) in the photo's order, as CarriedSegments sorts them out;
// or the EXIF block alone as found. The edited pixels are written upright and at their own
// size, so the copy records Orientation 1 and, where exiv2 writes it, its new pixel size and no
// preview of the old picture: a photo that had an EXIF thumbnail gets a new one, made from the
// picture written. The pictures a portrait photo keeps in its XMP (its depth map, its original
// picture) are made true to the picture written as PortraitXmp says.

#include "platform/fs/FileSystem.h"
#include "platform/image/PictureGeometry.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <memory>
#include <utility>

namespace ld {

class PhotoMetadata {
public:
    PhotoMetadata();
    ~PhotoMetadata();
    PhotoMetadata(const PhotoMetadata&);
    PhotoMetadata& operator=(const PhotoMetadata&);

    // The metadata of a JPEG file's bytes; empty for other pictures and a JPEG without any.
    // When exiv2 cannot read the EXIF block, the EXIF block and the XMP are kept as found too,
    // to be carried as they are but for Orientation 1 and, in an XMP packet exiv2 reads, the
    // new orientation and size.
    static PhotoMetadata fromJpeg(const QByteArray& jpeg);
    // The EXIF block alone (an APP1 EXIF segment, or empty: nothing to keep), carried as found
    // but for Orientation 1: what a picture loaded without all its camera data keeps.
    static PhotoMetadata fromExifSegment(const QByteArray& segment);

    bool isEmpty() const { return !data_; }

    // The picture a JPEG is written of, as its camera data records it.
    struct Written {
        Written(QSize pixels = {}, QImage look = {}, bool turnedQuarter = false,
                int orientation = 1, PictureGeometry geometry = {}, bool recoloured = false)
            : pixels(pixels), look(std::move(look)), turnedQuarter(turnedQuarter),
              orientation(orientation), geometry(geometry), recoloured(recoloured) {}

        QSize pixels; // the JPEG's width x height
        // The picture written, upright, at any size, for the new EXIF thumbnail; null: none.
        QImage look;
        // Turned a quarter from the picture as the photo stored it: the thumbnail's bounding
        // size turns with it.
        bool turnedQuarter;
        // What became of the picture since it was read: the EXIF Orientation it was shown
        // upright by, its crops, flips and turns since, and whether its colours were changed.
        int orientation;
        PictureGeometry geometry;
        bool recoloured;
    };

    // The segments that carry the metadata into a JPEG of `written.pixels` (width x height)
    // written upright, to follow its SOI (PictureBytes::jpegToWrite): Orientation 1; through
    // exiv2 also PixelXDimension and PixelYDimension (and their XMP twins) the new size, and
    // maker-note and XMP previews left out; the EXIF thumbnail, when the photo had one, made
    // anew from `written.look` within the old one's bounding size, or left out when there is
    // no look or no room for it in the EXIF block (64 KB at most). Empty when there is nothing
    // to keep; on failure the result says why. A colour profile goes along as it is where it
    // was of the photo's own colour space (the writer keeps it only where it fits the picture
    // written too). What cannot be carried true to the picture written is left out, and
    // `leftOut`, when given, gets a sentence for each thing that loses.
    FsResult segmentsFor(const Written& written, QByteArray& segments,
                         QStringList* leftOut = nullptr) const;
    // The same without a thumbnail.
    FsResult segmentsFor(QSize pixels, QByteArray& segments) const {
        return segmentsFor(Written{pixels, {}, false}, segments);
    }

private:
    struct Data;
    std::shared_ptr<const Data> data_;
};

} // namespace ld
