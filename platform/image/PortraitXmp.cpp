/*
 * Edits the base64 pictures held in the main and extended XMP so that they match a picture that
 * was cut, turned or recoloured. The work starts in carried(), which joins and decodes the
 * extended packet, lets a Packets object edit both packets in place, and encodes the extended one
 * again if it changed. Each picture is decoded, moved and re-encoded by followedPicture(), and an
 * empty result means that the picture is dropped along with its companion properties. The main XMP
 * is the caller's own object, changed directly, while the extended packet comes back as new
 * segments with a new GUID. That GUID is written into the main XMP last, after every other edit.
 */
#include "platform/image/PortraitXmp.h"

#include "platform/image/CarriedSegments.h"
#include "platform/image/ExtendedXmp.h"
#include "platform/image/FollowingPictures.h"
#include "platform/image/ImageOps.h"
#include "platform/image/PictureBytes.h"

#include <QBuffer>
#include <QImageWriter>
#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

namespace ld::PortraitXmp {
namespace {

constexpr char kNoteNamespace[] = "http://ns.adobe.com/xmp/note/";

// A picture the XMP keeps: its namespace, the property of its base64 data, the properties that
// go with it when it goes (none named: the whole namespace), whether it shows the picture's
// colours, and what the user reads when it cannot be cut and turned with the picture.
struct KeptPicture {
    const char* ns;
    const char* data;
    std::vector<std::string> with;
    bool colours;
    const char* unreadable;
};

// An empty `with` drops the whole depth namespace, confidence map included, since a confidence map
// without its depth map has nothing to describe.
const KeptPicture kDepthMap{
    kDepthNamespace,
    "Data",
    {},
    false,
    "The depth map in the XMP could not be read to be cut and turned with the picture, so it was "
    "left out together with its confidence map and settings."};
// Shares the depth map's namespace, so it names its two properties: dropping it must leave the
// depth map in place.
const KeptPicture kConfidence{
    kDepthNamespace,
    "Confidence",
    {"Confidence", "ConfidenceMime"},
    false,
    "The confidence map of the depth map in the XMP could not be read to be cut and turned with "
    "the picture, so it was left out together with its type."};
const KeptPicture kOriginal{
    kImageNamespace,
    "Data",
    {},
    true,
    "The original picture in the XMP (the portrait before its background was blurred) could not "
    "be read to be cut and turned with the picture, so it was left out together with its type."};

QString recolouredSentence() {
    return QStringLiteral("The original picture in the XMP (the portrait before its background "
                          "was blurred) was left out: it lacks the colour changes made to the "
                          "picture.");
}

QString extensionSentence() {
    return QStringLiteral("The extended XMP could not be read and written again to make the "
                          "depth map or original picture it holds true to the picture written, so "
                          "it was left out together with what pointed at it.");
}

// exiv2 throws for a namespace it has not registered. The empty prefix stands for that case:
// property() then finds nothing and erase() removes nothing.
std::string prefixOf(const char* ns) {
    try {
        return Exiv2::XmpProperties::prefix(ns);
    } catch (const std::exception&) {
        return {};
    }
}

Exiv2::XmpData::iterator property(Exiv2::XmpData& xmp, const char* ns, const char* name) {
    const std::string prefix = prefixOf(ns);
    return prefix.empty() ? xmp.end() : xmp.findKey(Exiv2::XmpKey(prefix, name));
}

bool holds(Exiv2::XmpData& xmp, const KeptPicture& picture) {
    return property(xmp, picture.ns, picture.data) != xmp.end();
}

// Leaves out the picture and what goes with it; whether anything went.
bool erase(Exiv2::XmpData& xmp, const KeptPicture& picture) {
    // Matches by prefix and tag name, across all properties of the packet. The iterator must come
    // from erase() after a removal, because the old one is no longer valid.
    const std::string prefix = prefixOf(picture.ns);
    bool erased = false;
    for (auto it = xmp.begin(); it != xmp.end();) {
        const bool goes =
            !prefix.empty() && it->groupName() == prefix &&
            (picture.with.empty() || std::find(picture.with.begin(), picture.with.end(),
                                               it->tagName()) != picture.with.end());
        erased = erased || goes;
        it = goes ? xmp.erase(it) : std::next(it);
    }
    return erased;
}

std::optional<Exiv2::XmpData> decoded(const QByteArray& packet) {
    Exiv2::XmpData xmp;
    try {
        if (Exiv2::XmpParser::decode(xmp, packet.toStdString()) != 0)
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return xmp;
}

// `wrapped` keeps the <?xpacket ...?> processing instructions around the packet; without it exiv2
// is told to omit them.
std::optional<QByteArray> encoded(const Exiv2::XmpData& xmp, bool wrapped) {
    std::string packet;
    const uint16_t form =
        Exiv2::XmpParser::useCompactFormat | (wrapped ? 0 : Exiv2::XmpParser::omitPacketWrapper);
    try {
        if (Exiv2::XmpParser::encode(packet, xmp, form) != 0)
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return QByteArray::fromStdString(packet);
}

QByteArray followedPng(const QByteArray& png, const Change& change) {
    QImage image;
    // The completeness check comes first because a decoder may report success on a cut-off file,
    // and a half-filled map would then be stored as a real one.
    if (!PictureBytes::isComplete(png, PictureFormat::Png) || !image.loadFromData(png, "PNG"))
        return {};
    // Upright first, then the geometry, whose fractions refer to the upright picture. With
    // Orientation 6 a 400 x 300 map becomes 300 x 400, and a crop to the left half then keeps 150
    // x 400.
    QImage moved = change.geometry.applied(ImageOps::upright(image, change.orientation));
    // Its own pixel format: a grey or 16-bit map stays one.
    if (moved.format() != image.format())
        moved = image.colorCount() > 0 ? moved.convertToFormat(image.format(), image.colorTable())
                                       : moved.convertToFormat(image.format());
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed write gives an empty array, which follow() treats like a picture that could not be
    // read.
    return writer.write(moved) ? written : QByteArray();
}

// The XMP packets a save writes, as they are made true.
class Packets {
public:
    // Either packet may be null, when it could not be read or does not exist. The packets and
    // `change` are not owned and must outlive this object.
    Packets(Exiv2::XmpData* main, Exiv2::XmpData* extension, const Change& change, QSize pixels)
        : main_(main), extension_(extension), change_(change), pixels_(pixels) {}

    bool extensionChanged() const { return extensionChanged_; }
    const QStringList& leftOut() const { return leftOut_; }

    void follow(const KeptPicture& picture) {
        for (Exiv2::XmpData* xmp : {main_, extension_}) {
            if (!xmp)
                continue;
            const auto found = property(*xmp, picture.ns, picture.data);
            if (found == xmp->end())
                continue;
            // Tested before moved(), since a colour edit alone makes the original picture untrue
            // even when nothing was cut or turned. leaveOut() may invalidate `found`, so it is not
            // used afterwards.
            if (picture.colours && change_.recoloured) {
                leaveOut(picture, recolouredSentence());
                continue;
            }
            if (!change_.moved())
                continue;
            const QByteArray followed = followedPicture(
                QByteArray::fromBase64(QByteArray::fromStdString(found->toString())), change_,
                leftOut_);
            if (followed.isEmpty()) {
                leaveOut(picture, QString::fromLatin1(picture.unreadable));
                continue;
            }
            found->setValue(followed.toBase64().toStdString());
            changed(xmp);
        }
    }

    // The depth map's record of the size of the picture it lies over, where it keeps one.
    void recordSize() {
        if (!change_.moved())
            return;
        for (Exiv2::XmpData* xmp : {main_, extension_}) {
            if (!xmp)
                continue;
            for (const auto& [name, value] : {std::pair("ImageWidth", pixels_.width()),
                                              std::pair("ImageHeight", pixels_.height())}) {
                const auto found = property(*xmp, kDepthNamespace, name);
                // An equal value is left alone so that the extended packet is not marked changed,
                // and given a new GUID, for nothing. A 4000 x 3000 picture turned a quarter has
                // its recorded width 4000 replaced by 3000.
                if (found != xmp->end() && found->toString() != std::to_string(value)) {
                    found->setValue(std::to_string(value));
                    changed(xmp);
                }
            }
        }
    }

    // The extended packet goes: what in the main XMP pointed into it goes with it.
    void extensionLeftOut() {
        // A picture whose data is still in the main XMP keeps its properties. One without data
        // there had it in the lost packet, if anywhere, so what is left of it, such as a type,
        // would describe nothing and is erased.
        leftOut_ << extensionSentence();
        extension_ = nullptr;
        if (main_)
            for (const KeptPicture* picture : {&kDepthMap, &kConfidence, &kOriginal})
                if (!holds(*main_, *picture))
                    erase(*main_, *picture);
    }

private:
    // Erases from both packets, wherever the data was found, because the data may sit in the
    // extended packet while its companion properties sit in the main one.
    void leaveOut(const KeptPicture& picture, const QString& sentence) {
        if (!leftOut_.contains(sentence))
            leftOut_ << sentence;
        for (Exiv2::XmpData* xmp : {main_, extension_})
            if (xmp && erase(*xmp, picture))
                changed(xmp);
    }

    // Main edits need no flag, as the caller sees them in its own object; a changed extended
    // packet must be encoded again.
    void changed(const Exiv2::XmpData* xmp) {
        if (xmp == extension_)
            extensionChanged_ = true;
    }

    Exiv2::XmpData* main_;
    Exiv2::XmpData* extension_;
    const Change& change_;
    QSize pixels_;
    bool extensionChanged_ = false;
    QStringList leftOut_;
};

// Whether an extended packet that cannot be read may hold a picture the change touches.
bool mayHoldTouched(const std::vector<QByteArray>& parts, const Change& change) {
    // Searches the raw bytes, since the packet could not be decoded. The image namespace counts
    // for a move or a colour edit, the depth namespace for a move only.
    return std::any_of(parts.begin(), parts.end(), [&](const QByteArray& part) {
        return part.contains(kImageNamespace) || (change.moved() && part.contains(kDepthNamespace));
    });
}

} // namespace

bool Change::moved() const {
    // The turns are combined before the test, so they can cancel out: Orientation 6 needs a
    // clockwise turn, and a counter-clockwise turn by the user brings the stored pixels back to
    // where they were.
    return JpegTransform::then(JpegTransform::forOrientation(orientation), geometry.turned()) !=
               JpegTransform::Op::None ||
           geometry.cropped();
}

Carried carried(Exiv2::XmpData& main, bool mainRead, const QByteArray& guid,
                const std::vector<QByteArray>& extension, const Change& change, QSize pixels) {
    Carried result;
    if (!change.moved() && !change.recoloured)
        return result;
    std::vector<QByteArray> parts;
    // Segments of another GUID belong to a different packet and are ignored; with an empty GUID
    // none is taken.
    for (const QByteArray& segment : extension)
        if (!guid.isEmpty() && CarriedSegments::extensionGuid(segment) == guid)
            parts.push_back(segment);
    const std::optional<QByteArray> packet = ExtendedXmp::joined(parts, guid);
    std::optional<Exiv2::XmpData> extended = packet ? decoded(*packet) : std::nullopt;

    Packets packets(mainRead ? &main : nullptr, extended ? &*extended : nullptr, change, pixels);
    // The depth map goes before its confidence map: if it is dropped, its whole namespace goes,
    // and the confidence map is then neither found nor reported a second time.
    for (const KeptPicture* picture : {&kDepthMap, &kConfidence, &kOriginal})
        packets.follow(*picture);
    packets.recordSize();
    // Made true, it must be written again under its new GUID, which the main XMP must name.
    std::optional<QByteArray> written;
    // Without a readable main XMP nothing could name the new GUID, so the packet is not written.
    // An emptied packet is not written either.
    if (extended && packets.extensionChanged() && mainRead && !extended->empty())
        written = encoded(*extended, packet->startsWith("<?xpacket"));
    // Two cases lose the packet: it could not be read but may hold a touched picture, or it
    // changed and could not be written. A packet emptied by the edits is neither, as its pictures
    // were already reported one by one.
    const bool gone = (!extended && !parts.empty() && mayHoldTouched(parts, change)) ||
                      (extended && packets.extensionChanged() && !extended->empty() && !written);
    if (gone)
        packets.extensionLeftOut();
    result.leftOut = packets.leftOut();
    if (!gone && !(extended && packets.extensionChanged()))
        return result;

    result.asFound = false;
    result.replaces = guid;
    // Looked up after the last erase from the main XMP, which could have invalidated an earlier
    // iterator.
    const auto named = property(main, kNoteNamespace, "HasExtendedXMP");
    if (written) {
        result.segments = ExtendedXmp::segmentsOf(*written);
        result.guid = ExtendedXmp::guidOf(*written);
        if (named != main.end())
            named->setValue(result.guid.toStdString());
    } else if (mainRead && named != main.end()) {
        // No extended packet remains, so the property naming it must go too.
        main.erase(named);
    }
    return result;
}

// The format is judged from the bytes, not from the type the XMP states. Anything but JPEG or PNG
// gives an empty result, and follow() then leaves the picture out.
QByteArray followedPicture(const QByteArray& picture, const Change& change, QStringList& leftOut) {
    switch (PictureBytes::formatOfData(picture)) {
    case PictureFormat::Jpeg:
        return FollowingPictures::followedPicture(picture, change.orientation, change.geometry,
                                                  leftOut);
    case PictureFormat::Png:
        return followedPng(picture, change);
    default:
        return {};
    }
}

} // namespace ld::PortraitXmp
