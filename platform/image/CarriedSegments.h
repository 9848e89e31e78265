#pragma once
// What a JPEG the program writes does with each segment a photo carries beside its picture
// (PhotoMetadata puts them together): the EXIF block and the main XMP are written anew for the
// picture written, the rest is carried as found, in the photo's order, or left out where it
// would state something false of the new file, with a sentence for the user where that loses
// something the photo carried.
//
// Qt Core only.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace ld::CarriedSegments {

inline constexpr QByteArrayView kXmpExtensionSignature("http://ns.adobe.com/xmp/extension/\0", 35);

enum class Kind {
    Encoders,     // JFIF, Adobe and every segment of the coding: the encoder writes its own
    Preview,      // a picture of the photo as it was: left out, as the EXIF block's previews are
    Exif,         // the (first) EXIF block: written anew
    Xmp,          // the (first) main XMP packet: written anew
    XmpExtension, // a part of the extended XMP: goes right after the main XMP that names it
    Profile,      // a chunk of the colour profile: kept where it is the picture's
    MultiPicture, // the multi-picture index: its offsets are the old file's; rewritten elsewhere
    Photoshop,    // Photoshop resources: together, without their thumbnails
    Stale,        // states what no save keeps true: left out, and said
    AsFound,      // the rest: carried byte for byte
};

struct Segment {
    Kind kind = Kind::AsFound;
    QByteArray bytes; // marker and length included
    QString leftOut;  // Stale: the sentence that tells the user what was left out and why
};

// The photo's application and comment segments before its picture data, in file order, each
// with what a save does with it; the segments of the coding are not listed.
std::vector<Segment> sortOut(const QByteArray& jpeg);

// The GUID (32 hexadecimal digits) of the extended XMP that an XMP packet names in
// xmpNote:HasExtendedXMP; empty when it names none.
QByteArray extendedXmpGuid(QByteArrayView packet);

// The GUID an extended-XMP segment (marker and length included) belongs to; empty for other
// segments.
QByteArray extensionGuid(QByteArrayView segment);

// Photoshop segments (APP13, marker and length included) read as the one stream of resources
// they hold, a resource crossing from one segment into the next included, without the
// thumbnails (resources 0x0409 and 0x040C): as found when they hold none, else the resources
// left in as few segments as hold them; empty when nothing is left.
QByteArray photoshopWithoutThumbnails(const std::vector<QByteArray>& segments);

// The sentence for extended XMP left out because the main XMP written names none of it.
QString extendedXmpLeftOut();

} // namespace ld::CarriedSegments
