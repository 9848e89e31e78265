#pragma once
// The pictures a portrait photo keeps in its XMP, as base64 (in the extended XMP, most often):
// a depth map and its confidence map (GDepth) and the picture before its background was
// blurred (GImage), made true to the picture a save writes. After the picture was cut, flipped
// or turned (the photo's own EXIF orientation made upright included), they are cut and turned
// the same way at their own scale and written again in their own format; after a colour edit
// the original picture is no longer the picture's and goes, while the depth map, which
// measures distance, stays. What cannot be made true goes with all that points at it, and is
// said; the extended packet changed is written again under its new GUID.

#include "platform/image/PictureGeometry.h"

#include <QByteArray>
#include <QSize>
#include <QStringList>
#include <vector>

namespace Exiv2 {
class XmpData;
}

namespace ld::PortraitXmp {

inline constexpr char kDepthNamespace[] = "http://ns.google.com/photos/1.0/depthmap/";
inline constexpr char kImageNamespace[] = "http://ns.google.com/photos/1.0/image/";

// What became of the photo's picture since it was read.
struct Change {
    int orientation = 1; // the photo's EXIF Orientation, made upright when it is written
    PictureGeometry geometry;
    bool recoloured = false;

    // Cut, flipped or turned, all told.
    bool moved() const;
};

// What a save writes of the extended XMP.
struct Carried {
    bool asFound = true; // its segments as found, where the main XMP written names them
    QByteArray replaces; // else: the GUID of the segments found, which go,
    QByteArray segments; // for these (none: nothing of it is left),
    QByteArray guid;     // which the main XMP written names (empty: it names none)
    QStringList leftOut; // a sentence for each thing left out
};

// `main` (the main XMP as exiv2 read it; `mainRead` false: it could not) made true to the
// picture written (`pixels`, width x height) after `change`, and the extended packet that its
// GUID `guid` names among the extension segments found, `extension`, with it.
Carried carried(Exiv2::XmpData& main, bool mainRead, const QByteArray& guid,
                const std::vector<QByteArray>& extension, const Change& change, QSize pixels);

// `picture` (a JPEG or PNG stored as the photo's picture is) cut, flipped and turned as
// `change` says, in its own format; empty when it cannot be read.
QByteArray followedPicture(const QByteArray& picture, const Change& change, QStringList& leftOut);

} // namespace ld::PortraitXmp
