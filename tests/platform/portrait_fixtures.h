#pragma once
// A portrait photo as phones write it: its depth map (with a confidence map) and its original,
// unblurred picture kept as base64 in the extended XMP, over several segments tied to the main
// XMP by the extension's MD5, the depth map's settings in the main XMP. Read back here without
// the program's own segment code.

#include "image_fixtures.h"
#include "segment_fixtures.h"

#include <QBuffer>
#include <QImageWriter>

namespace ld::portraittest {

using segmenttest::extensionSegments;
using segmenttest::kXmpExtension;
using segmenttest::md5Guid;
using segmenttest::xmpPacket;

// A depth map: brighter to the right and, less, downwards, with a white block near the top-left
// corner, so that every flip, turn and crop shows.
inline QImage depthPattern(QSize size, int shift = 0) {
    QImage image(size, QImage::Format_Grayscale8);
    const int w = size.width();
    const int h = size.height();
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const bool block = x >= w / 20 && x < w / 4 && y >= h / 20 && y < h / 5;
            row[x] = uchar(block ? 255 : (x * 170 / w + y * 60 / h + shift) % 256);
        }
    }
    return image;
}

// A picture as a camera takes it, grain and all: large enough as a JPEG that the extended
// XMP holding it spans several segments.
inline QImage grainierPicture(QSize size) {
    QImage image = jpegtest::grainyPicture(size.width(), size.height(), 7);
    quint32 noise = 88172645u;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = int(noise % 81) - 40;
            const auto grained = [grain](int value) { return std::clamp(value + grain, 0, 255); };
            row[x] = qRgb(grained(qRed(row[x])), grained(qGreen(row[x])), grained(qBlue(row[x])));
        }
    }
    return image;
}

inline QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

enum class Depth { Png, Jpeg, Unreadable, None };

struct PortraitSpec {
    QSize picture{400, 300};
    QSize depth{200, 150};
    Depth depthForm = Depth::Png;
    bool confidence = true;
    bool original = true;
    int orientation = 1;
    bool depthInMain = false; // the depth map in the main XMP, not the extended one
    // A property of the extended XMP beside the pictures (a namespace of its own), when set.
    QByteArray other;
};

struct Portrait {
    QByteArray photo;
    QByteArray depth;      // the depth map's bytes as kept (PNG, a grey JPEG, or no picture)
    QByteArray confidence; // PNG; empty: none
    QByteArray original;   // JPEG; empty: none
    QByteArray extension;  // the whole extended packet
    QByteArray guid;
    QByteArray parts; // the extension's segments
    int partCount = 0;
};

inline Portrait portraitPhoto(const PortraitSpec& spec = {}) {
    Portrait p;
    // Each namespace declared where it is used.
    QByteArray extended = "xmlns:Notes=\"http://example.com/notes/1.0/\" ";
    if (spec.depthForm != Depth::None && !spec.depthInMain)
        extended += "xmlns:GDepth=\"http://ns.google.com/photos/1.0/depthmap/\" ";
    if (spec.original)
        extended += "xmlns:GImage=\"http://ns.google.com/photos/1.0/image/\" ";
    QByteArray main = "xmlns:xmpNote=\"http://ns.adobe.com/xmp/note/\" "
                      "xmlns:GDepth=\"http://ns.google.com/photos/1.0/depthmap/\" "
                      "xmlns:GImage=\"http://ns.google.com/photos/1.0/image/\" "
                      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" ";
    const QImage depth = depthPattern(spec.depth);
    switch (spec.depthForm) {
    case Depth::Png:
        p.depth = pngOf(depth);
        break;
    case Depth::Jpeg:
        p.depth = jpegtest::jpegOf(depth, 90);
        break;
    case Depth::Unreadable:
        p.depth = pngOf(depth).left(300); // cut short
        break;
    case Depth::None:
        break;
    }
    if (spec.depthForm != Depth::None) {
        (spec.depthInMain ? main : extended) += "GDepth:Data=\"" + p.depth.toBase64() + "\" ";
        main += QByteArray("GDepth:Format=\"RangeInverse\" GDepth:Near=\"0.5\" GDepth:Far=\"4.25\" "
                           "GDepth:Units=\"m\" GDepth:MeasureType=\"OpticalAxis\" GDepth:Mime=\"") +
                (spec.depthForm == Depth::Jpeg ? "image/jpeg" : "image/png") + "\" ";
    }
    if (spec.confidence && spec.depthForm != Depth::None) {
        p.confidence = pngOf(depthPattern(spec.depth, 128));
        extended += "GDepth:Confidence=\"" + p.confidence.toBase64() + "\" ";
        main += "GDepth:ConfidenceMime=\"image/png\" ";
    }
    if (spec.original) {
        p.original = jpegtest::jpegOf(grainierPicture(spec.picture), 95);
        extended += "GImage:Data=\"" + p.original.toBase64() + "\" ";
        main += "GImage:Mime=\"image/jpeg\" ";
    }
    if (!spec.other.isEmpty())
        extended += "Notes:Story=\"" + spec.other + "\" ";
    p.extension = xmpPacket(extended + ">", false);
    p.guid = md5Guid(p.extension);
    main += "xmpNote:HasExtendedXMP=\"" + p.guid +
            "\"><dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Portrait</rdf:li></rdf:Alt>"
            "</dc:title>";
    p.parts = extensionSegments(p.extension, p.guid, 65000, p.partCount);
    const QByteArray xmp =
        jpegtest::segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + xmpPacket(main));
    p.photo = jpegtest::withSegments(
        jpegtest::jpegOf(jpegtest::grainyPicture(spec.picture.width(), spec.picture.height()), 90),
        imagetest::orientationSegment(spec.orientation, false) + xmp + p.parts);
    return p;
}

// An extension segment read back: the GUID it names, the packet's length it states, where its
// part starts and the part.
struct ExtensionPart {
    QByteArray guid;
    quint32 fullLength = 0;
    quint32 offset = 0;
    QByteArray data;
};

inline std::vector<ExtensionPart> extensionParts(const QByteArray& jpeg) {
    std::vector<ExtensionPart> parts;
    const auto number = [](const QByteArray& bytes, qsizetype at) {
        return (quint32(uchar(bytes[at])) << 24) | (quint32(uchar(bytes[at + 1])) << 16) |
               (quint32(uchar(bytes[at + 2])) << 8) | quint32(uchar(bytes[at + 3]));
    };
    for (const auto& [marker, bytes] : jpegtest::headerSegments(jpeg)) {
        const QByteArray payload = bytes.mid(4);
        if (marker != 0xE1 || !payload.startsWith(kXmpExtension))
            continue;
        const qsizetype at = kXmpExtension.size();
        parts.push_back({payload.mid(at, 32), number(payload, at + 32), number(payload, at + 36),
                         payload.mid(at + 40)});
    }
    return parts;
}

// The extended packet the parts make, each following the one before from offset 0, all of one
// GUID and length; empty, with the reason in `problem`, when they do not make it whole.
inline QByteArray joinedExtension(const std::vector<ExtensionPart>& parts, QString& problem) {
    QByteArray packet;
    for (const ExtensionPart& part : parts) {
        if (part.guid != parts.front().guid || part.fullLength != parts.front().fullLength)
            problem = "the parts disagree on their GUID or length";
        else if (part.offset != quint32(packet.size()))
            problem =
                QStringLiteral("a part at %1 where %2 was due").arg(part.offset).arg(packet.size());
        if (!problem.isEmpty())
            return {};
        packet += part.data;
    }
    if (!parts.empty() && quint32(packet.size()) != parts.front().fullLength)
        problem = "the parts do not make the length they state";
    return problem.isEmpty() ? packet : QByteArray();
}

// The largest difference of a grey level between two grey pictures; 255 when their sizes
// differ. (QImage's own comparison also compares colour tables.)
inline int greyDifference(const QImage& a, const QImage& b) {
    return imagetest::largestChannelDifference(a.convertToFormat(QImage::Format_RGB32),
                                               b.convertToFormat(QImage::Format_RGB32));
}

} // namespace ld::portraittest
