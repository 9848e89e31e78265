#pragma once
// Segments a photo carries beside its picture, made by hand for the tests of what a saved JPEG
// keeps: extended XMP tied to its main XMP by a GUID, the makers' own application segments,
// boxes of content credentials and of JPEG XT, and Photoshop resources spread over several
// APP13 segments. Read back here without the program's own segment code.

#include "jpeg_fixtures.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace ld::segmenttest {

using jpegtest::bigEndian;
using jpegtest::segment;

inline const QByteArray kXmpExtension("http://ns.adobe.com/xmp/extension/\0", 35);

// An XMP packet around the attributes and content of one rdf:Description.
inline QByteArray xmpPacket(const QByteArray& description, bool wrapped = true) {
    const QByteArray meta = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                            "<rdf:Description rdf:about=\"\" " +
                            description + "</rdf:Description></rdf:RDF></x:xmpmeta>";
    return wrapped ? "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>" + meta +
                         "<?xpacket end=\"w\"?>"
                   : meta;
}

// The GUID that names an extended packet: its MD5, as writers make it.
inline QByteArray md5Guid(const QByteArray& packet) {
    return QCryptographicHash::hash(packet, QCryptographicHash::Md5).toHex().toUpper();
}

// A portrait photo's extended XMP: a depth map of `bytes` random bytes (base64) in the
// extension, its GUID (the extension's MD5, as writers make it), the main XMP that names the
// GUID, and the extension's segments of at most `chunk` bytes of it each.
struct ExtendedXmp {
    QByteArray depth; // the depth map's bytes
    QByteArray guid;
    QByteArray extension; // the whole extended packet
    QByteArray main;      // the main XMP segment
    QByteArray parts;     // the extension's segments, one after the other
    int partCount = 0;
};

// One extension segment: the GUID of its packet, the packet's length, where `data` starts in it.
inline QByteArray extensionSegment(const QByteArray& guid, quint32 fullLength, quint32 offset,
                                   const QByteArray& data) {
    return segment(0xE1,
                   kXmpExtension + guid + bigEndian(fullLength, 4) + bigEndian(offset, 4) + data);
}

// The extension segments of the extended packet `extension` named `guid`, each of at most
// `chunk` bytes of it, one after the other; `count` gets how many.
inline QByteArray extensionSegments(const QByteArray& extension, const QByteArray& guid, int chunk,
                                    int& count) {
    QByteArray parts;
    for (qsizetype offset = 0; offset < extension.size(); offset += chunk) {
        parts += extensionSegment(guid, quint32(extension.size()), quint32(offset),
                                  extension.mid(offset, chunk));
        ++count;
    }
    return parts;
}

// What the made extended XMP holds: a portrait's depth map (the picture's geometry ties it), or
// a maker's HDR data (nothing ties it to the picture's geometry).
enum class Holding { DepthMap, HdrData };

inline ExtendedXmp extendedXmp(int bytes, int seed = 5, int chunk = 65000,
                               Holding holding = Holding::DepthMap) {
    QRandomGenerator random{quint32(seed)};
    ExtendedXmp xmp;
    xmp.depth = QByteArray(bytes, '\0');
    for (char& byte : xmp.depth)
        byte = char(random.bounded(256));
    xmp.extension = holding == Holding::DepthMap
                        ? xmpPacket("xmlns:GDepth=\"http://ns.google.com/photos/1.0/depthmap/\" "
                                    "GDepth:Data=\"" +
                                        xmp.depth.toBase64() + "\">",
                                    false)
                        : xmpPacket("xmlns:MakerHdr=\"http://ns.example.com/maker/hdr/1.0/\" "
                                    "MakerHdr:Data=\"" +
                                        xmp.depth.toBase64() + "\">",
                                    false);
    xmp.guid = md5Guid(xmp.extension);
    xmp.main =
        segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) +
                          xmpPacket("xmlns:xmpNote=\"http://ns.adobe.com/xmp/note/\" "
                                    "xmlns:GDepth=\"http://ns.google.com/photos/1.0/depthmap/\" "
                                    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                                    "xmpNote:HasExtendedXMP=\"" +
                                    xmp.guid +
                                    "\" GDepth:Format=\"RangeInverse\" GDepth:Mime=\"image/jpeg\">"
                                    "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Portrait"
                                    "</rdf:li></rdf:Alt></dc:title>"));
    xmp.parts = extensionSegments(xmp.extension, xmp.guid, chunk, xmp.partCount);
    return xmp;
}

// An APP11 segment of a box: "JP", the box instance, the segment's sequence number, the box
// header (length, type) and `content`.
inline QByteArray boxSegment(int instance, int sequence, quint32 boxLength, const QByteArray& type,
                             const QByteArray& content) {
    return segment(0xEB, "JP" + bigEndian(quint32(instance), 2) + bigEndian(quint32(sequence), 4) +
                             bigEndian(boxLength, 4) + type + content);
}

// A JUMBF box's description: its type's UUID (16 bytes), the toggles and a label.
inline QByteArray jumbfDescription(const QByteArray& uuid, const QByteArray& label) {
    const QByteArray body = uuid + char(0x03) + label + '\0';
    return bigEndian(quint32(8 + body.size()), 4) + "jumd" + body;
}

inline const QByteArray kC2paUuid("c2pa\x00\x11\x00\x10\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
inline const QByteArray kOtherUuid("json\x00\x11\x00\x10\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);

// Content credentials (a C2PA manifest store) in two segments of box instance `instance`.
inline QByteArray contentCredentials(int instance) {
    const QByteArray description = jumbfDescription(kC2paUuid, "c2pa");
    const QByteArray manifest(300, 'm');
    const quint32 length = quint32(8 + description.size() + 2 * manifest.size());
    return boxSegment(instance, 1, length, "jumb", description + manifest) +
           boxSegment(instance, 2, length, "jumb", manifest);
}

// A JUMBF box of JSON that says nothing of the picture's pixels.
inline QByteArray otherJumbf(int instance) {
    const QByteArray description = jumbfDescription(kOtherUuid, "notes");
    const QByteArray json = "\0\0\0\x1Ajson{\"note\":\"harbour\"}";
    return boxSegment(instance, 1, quint32(8 + description.size() + json.size()), "jumb",
                      description + json);
}

// Photoshop resources spread over two APP13 segments, the second resource crossing from the
// first segment into the second: a resolution record (0x03ED) and an IPTC caption of
// `captionBytes` bytes (0x0404); with a thumbnail (0x040C) after them when asked.
inline QByteArray photoshopAcrossTwoSegments(int captionBytes, bool thumbnail = false) {
    const QByteArray caption(captionBytes, 'c');
    QByteArray stream =
        jpegtest::photoshopResource(0x03ED, bigEndian(0x00480000, 4) + bigEndian(0x00010001, 4) +
                                                bigEndian(0x00480000, 4) +
                                                bigEndian(0x00010001, 4)) +
        jpegtest::photoshopResource(0x0404, "\x1C\x02\x78" + bigEndian(quint32(caption.size()), 2) +
                                                caption);
    if (thumbnail)
        stream += jpegtest::photoshopResource(0x040C, QByteArray(500, 'T'));
    const qsizetype cut = 28 + 12 + captionBytes / 2; // inside the caption
    return jpegtest::photoshopSegment(stream.left(cut)) +
           jpegtest::photoshopSegment(stream.mid(cut));
}

// The makers' own segments a save carries as found, in this order.
inline QByteArray makersSegments() {
    return segment(0xE3, QByteArray("META\0\0\0\0II*\0\x08\0\0\0", 16)) +
           segment(0xE5, QByteArray("RMETA\0", 6) + "II barcode 0042") +
           segment(0xEC, QByteArray("Ducky\0\x01\0\x04\0\0\0\x50", 13)) +
           segment(0xEC, "[picture info]\r\nTimeDate=1136214245\r\nFirmware=1.00\r\n");
}

// The application and comment segments before the picture data, in order (JFIF left out).
inline QByteArrayList applicationSegments(const QByteArray& jpeg) {
    QByteArrayList out;
    for (const auto& [marker, bytes] : jpegtest::headerSegments(jpeg)) {
        const bool application = (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
        if (application && !(marker == 0xE0 && bytes.mid(4, 5) == QByteArray("JFIF\0", 5)))
            out << bytes;
    }
    return out;
}

} // namespace ld::segmenttest
