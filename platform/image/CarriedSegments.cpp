#include "platform/image/CarriedSegments.h"

#include "platform/image/MultiPicture.h"
#include "platform/image/PictureBytes.h"

#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <utility>

namespace ld::CarriedSegments {
namespace {

using namespace JpegMarker;
using PictureBytes::kAdobeSignature;

constexpr QByteArrayView kJfxxSignature("JFXX\0", 5);
constexpr QByteArrayView kSpiffSignature("SPIFF\0", 6);
// The boxes of ISO 19566-5 (JUMBF) and of JPEG XT, in APP11: "JP", the box instance (2 bytes),
// the segment's sequence number (4), then the box's header, repeated in every segment of it.
constexpr QByteArrayView kBoxSignature("JP", 2);
constexpr qsizetype kBoxHeader = 4 + 2 + 2 + 4; // marker and length, "JP", instance, sequence

constexpr qsizetype kGuidSize = 32;

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A box in APP11: the box it belongs to, its type, and whether its content starts with a
// description box (jumd) of content credentials (a C2PA manifest store). `valid` false: no box.
struct Box {
    bool valid = false;
    QByteArray instance;
    QByteArray type;
    bool credentials = false;
};

Box boxOf(QByteArrayView segment) {
    Box box;
    if (!PictureBytes::isSegment(segment, kApp11, kBoxSignature) || segment.size() < kBoxHeader + 8)
        return box;
    box.valid = true;
    box.instance = segment.sliced(6, 2).toByteArray();
    box.type = segment.sliced(kBoxHeader + 4, 4).toByteArray();
    const qsizetype content =
        kBoxHeader + (qFromBigEndian<quint32>(segment.data() + kBoxHeader) == 1 ? 16 : 8);
    // A manifest store's description: its type, then the C2PA UUID, which opens with "c2pa".
    box.credentials = box.type == "jumb" && segment.size() >= content + 12 &&
                      segment.sliced(content + 4, 4) == "jumd" &&
                      segment.sliced(content + 8, 4) == "c2pa";
    return box;
}

QString contentCredentialsLeftOut() {
    return QStringLiteral("The content credentials were left out: they vouch for the bytes of "
                          "the file as it was, which any save changes.");
}

QString extensionLayersLeftOut() {
    return QStringLiteral("The JPEG XT extension layers were left out: they were coded from the "
                          "picture as it was.");
}

// What a save does with one application segment of a kind that a later one of the same
// kind does not change (the first EXIF block and XMP packet are told apart by the caller).
Segment sorted(QByteArrayView bytes) {
    using PictureBytes::isSegment;
    Segment segment{Kind::AsFound, bytes.toByteArray(), {}};
    const uchar marker = uchar(bytes[1]);
    const auto stale = [&](const QString& why) {
        segment.kind = Kind::Stale;
        segment.leftOut = why;
    };
    if (isSegment(bytes, kApp0, PictureBytes::kJfifSignature) ||
        isSegment(bytes, kApp14, kAdobeSignature))
        segment.kind = Kind::Encoders;
    else if (isSegment(bytes, kApp0, kJfxxSignature))
        segment.kind = Kind::Preview;
    else if (isSegment(bytes, kApp1, PictureBytes::kExifSignature))
        segment.kind = Kind::Exif;
    else if (isSegment(bytes, kApp1, PictureBytes::kXmpSignature))
        segment.kind = Kind::Xmp;
    else if (isSegment(bytes, kApp1, kXmpExtensionSignature))
        segment.kind = Kind::XmpExtension;
    else if (isSegment(bytes, kApp2, PictureBytes::kIccSignature))
        segment.kind = Kind::Profile;
    else if (isSegment(bytes, kApp2, MultiPicture::kSignature))
        segment.kind = Kind::MultiPicture;
    else if (isSegment(bytes, kApp13, PictureBytes::kPhotoshopSignature))
        segment.kind = Kind::Photoshop;
    // A SPIFF header states the picture's size and colours as the old file had them.
    else if (isSegment(bytes, kApp8, kSpiffSignature))
        stale(QStringLiteral("The SPIFF header was left out: it describes the picture as it "
                             "was."));
    else if (marker != kCom && (marker < kApp0 || marker > 0xEF))
        segment.kind = Kind::Encoders;
    return segment;
}

} // namespace

std::vector<Segment> sortOut(const QByteArray& jpeg) {
    std::vector<Segment> out;
    bool exif = false;
    bool xmp = false;
    QSet<QByteArray> credentials; // the box instances of content credentials
    for (const JpegSegment& found : PictureBytes::jpegHeaderSegments(jpeg)) {
        const QByteArrayView bytes = PictureBytes::bytesOf(jpeg, found);
        Segment segment = sorted(bytes);
        if (segment.kind == Kind::Encoders)
            continue;
        // Only the first EXIF block and XMP packet are read, and brought up to date.
        if (segment.kind == Kind::Exif && std::exchange(exif, true)) {
            segment.kind = Kind::Stale;
            segment.leftOut = QStringLiteral("A second EXIF block was left out: only the first "
                                             "is brought up to date with the picture written.");
        } else if (segment.kind == Kind::Xmp && std::exchange(xmp, true)) {
            segment.kind = Kind::Stale;
            segment.leftOut = QStringLiteral("A second XMP packet was left out: only the first is "
                                             "brought up to date with the picture written.");
        }
        // Content credentials bind a hash of the file's bytes: any save makes them false. JPEG XT
        // layers (any box but JUMBF) code the difference to the old picture. Other JUMBF boxes
        // say nothing of the picture's pixels and go as found.
        if (const Box box = boxOf(bytes); box.valid) {
            if (box.credentials)
                credentials.insert(box.instance);
            if (credentials.contains(box.instance)) {
                segment.kind = Kind::Stale;
                segment.leftOut = contentCredentialsLeftOut();
            } else if (box.type != "jumb") {
                segment.kind = Kind::Stale;
                segment.leftOut = extensionLayersLeftOut();
            }
        }
        out.push_back(std::move(segment));
    }
    return out;
}

QByteArray extendedXmpGuid(QByteArrayView packet) {
    static constexpr QByteArrayView kProperty("HasExtendedXMP");
    for (qsizetype at = packet.indexOf(kProperty); at >= 0;
         at = packet.indexOf(kProperty, at + kProperty.size())) {
        // An attribute (HasExtendedXMP="...") or an element (<...HasExtendedXMP>...<).
        qsizetype value = at + kProperty.size();
        while (value < packet.size() && QByteArrayView(" \t\r\n=\"'>").contains(packet[value]))
            ++value;
        if (value + kGuidSize > packet.size())
            break;
        const QByteArrayView guid = packet.sliced(value, kGuidSize);
        if (std::all_of(guid.begin(), guid.end(), isHexDigit) &&
            (value + kGuidSize == packet.size() ||
             QByteArrayView("\"'< \t\r\n").contains(packet[value + kGuidSize])))
            return guid.toByteArray();
    }
    return {};
}

QByteArray extensionGuid(QByteArrayView segment) {
    constexpr qsizetype kGuidAt = 4 + kXmpExtensionSignature.size();
    if (!PictureBytes::isSegment(segment, kApp1, kXmpExtensionSignature) ||
        segment.size() < kGuidAt + kGuidSize + 8)
        return {};
    return segment.sliced(kGuidAt, kGuidSize).toByteArray();
}

QByteArray photoshopWithoutThumbnails(const std::vector<QByteArray>& segments) {
    constexpr qsizetype kDataAt = 4 + PictureBytes::kPhotoshopSignature.size();
    QByteArray stream;
    for (const QByteArray& segment : segments)
        stream += segment.mid(kDataAt);
    // The resources, each whole; the last may lack its padding byte.
    std::vector<QByteArray> kept;
    bool thumbnails = false;
    qsizetype at = 0;
    while (at + 12 <= stream.size() && stream.mid(at, 4) == "8BIM") {
        const int id = (uchar(stream[at + 4]) << 8) | uchar(stream[at + 5]);
        const int nameLength = uchar(stream[at + 6]);
        const qsizetype sizeAt = at + 6 + ((nameLength + 2) & ~1);
        if (sizeAt + 4 > stream.size())
            break;
        const qsizetype size = qFromBigEndian<quint32>(stream.constData() + sizeAt);
        const qsizetype end =
            std::min(sizeAt + 4 + ((size + 1) & ~qsizetype(1)), qsizetype(stream.size()));
        if (sizeAt + 4 + size > stream.size())
            break;
        if (id == 0x0409 || id == 0x040C)
            thumbnails = true;
        else
            kept.push_back(stream.mid(at, end - at));
        at = end;
    }
    if (!thumbnails) {
        QByteArray asFound;
        for (const QByteArray& segment : segments)
            asFound += segment;
        return asFound;
    }
    // What could not be read goes along as found.
    if (at < stream.size())
        kept.push_back(stream.mid(at));
    // A resource starts a new segment where the one being filled has no room for it.
    constexpr qsizetype kRoom = 0xFFFF - 2 - PictureBytes::kPhotoshopSignature.size();
    QByteArray out;
    QByteArray filling;
    const auto flush = [&](qsizetype bytes) {
        out += PictureBytes::jpegSegment(kApp13, PictureBytes::kPhotoshopSignature.toByteArray() +
                                                     filling.left(bytes));
        filling.remove(0, bytes);
    };
    for (const QByteArray& resource : kept) {
        if (!filling.isEmpty() && filling.size() + resource.size() > kRoom)
            flush(filling.size());
        filling += resource;
        while (filling.size() > kRoom)
            flush(kRoom);
    }
    if (!filling.isEmpty())
        flush(filling.size());
    return out;
}

QString extendedXmpLeftOut() {
    return QStringLiteral("The extended XMP was left out: the photo's XMP does not name it.");
}

} // namespace ld::CarriedSegments
