#pragma once
// What a JPEG file stores after its own picture, carried into the JPEG the program writes of
// the edited picture. The pictures there (an HDR gain map, a stereo partner, a large preview,
// a depth map) are found through the multi-picture index or the XMP container directory; each
// follows the picture's crops, flips and turns at its own scale, or is left out together with
// everything that points at it, and the save says so. Everything else there (a motion photo's
// video, padding) goes along as it was. In the file written every index offset, size and
// container length points at what it names.

#include "platform/fs/FileSystem.h"
#include "platform/image/ContainerXmp.h"
#include "platform/image/MultiPicture.h"
#include "platform/image/PictureGeometry.h"

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

namespace ld {

class FollowingPictures {
public:
    // What follows the picture of `jpeg` (a whole file as read, its picture shown upright by the
    // EXIF `orientation`) when that picture is written edited as `geometry` says, and with
    // other colours when `recoloured`.
    static FollowingPictures of(const QByteArray& jpeg, int orientation,
                                const PictureGeometry& geometry, bool recoloured);

    // Nothing there is indexed or indexes anything: it all goes along as it was (trailer()).
    bool plain() const { return !index_ && !indexDropped_ && pieces_.empty(); }
    // What followed the picture as read.
    const QByteArray& trailer() const { return trailer_; }

    // `primary` (the JPEG of the edited picture, SOI to EOI, with the camera data it carries)
    // made the whole file to write: its index and XMP made true to what follows it, then what
    // follows. Fails, leaving `primary` as it was, when its XMP cannot be written again.
    FsResult complete(QByteArray& primary) const;

    // A sentence for each thing left out.
    const QStringList& leftOut() const { return leftOut_; }

    // `jpeg`, a picture kept beside the photo's own and stored as it is (its own EXIF
    // orientation aside), cut and turned as the photo's picture was, with its own camera data;
    // empty when it cannot be.
    static QByteArray followedPicture(const QByteArray& jpeg, int orientation,
                                      const PictureGeometry& geometry, QStringList& leftOut);

private:
    struct Piece {
        qsizetype at = 0; // within the trailer as read
        qsizetype size = 0;
        int entry = -1; // its entry in the index; -1: it has none
        int item = -1;  // its container item, numbered from 1; -1: none
        bool gainMap = false;
        QByteArray written; // as it is written; empty: left out
    };

    void findPieces(qsizetype indexToTrailer);
    void findContainerPieces(const QByteArray& packet);
    void follow(int orientation, const PictureGeometry& geometry, bool recoloured);
    // What follows the picture as written, put after `whole`; `writtenAt`: where each piece
    // starts in it (-1: left out).
    void appendTrailer(QByteArray& whole, std::vector<qsizetype>& writtenAt) const;
    bool gainMapFound() const;
    bool gainMapKept() const;
    bool indexKept() const;
    ContainerXmp::Edit containerEdit() const;
    // The index for a picture of `pictureSize` that holds it at `indexStart`, the pictures
    // after it where `writtenAt` says in what follows.
    QByteArray indexFor(qsizetype pictureSize, qsizetype indexStart,
                        const std::vector<qsizetype>& writtenAt) const;

    QByteArray trailer_;
    std::vector<Piece> pieces_; // in file order
    std::optional<MultiPicture::Index> index_;
    bool indexDropped_ = false;  // the index read pointed elsewhere: it is left out
    QByteArray gainMapSegments_; // the picture's own ISO gain-map segments, as read
    QStringList leftOut_;
};

} // namespace ld
