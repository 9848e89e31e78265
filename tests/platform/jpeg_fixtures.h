#pragma once
// JPEGs for the tests of what a saved JPEG holds: grainy pictures that compress as photos do,
// colour profiles of each colour space, segments put in by hand, and the byte-level views the
// tests compare (quantisation tables, scan data, profile colour space), read here without the
// program's own segment code. jpegtran and ImageMagick serve as oracles.

#include "tests/support/ExternalTool.h"

#include "platform/image/ImageCodecs.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

namespace ld::jpegtest {

// A gradient with fine grain, different at every corner, so that a wrong flip or turn shows.
inline QImage grainyPicture(int width, int height, int seed = 1) {
    QImage image(width, height, QImage::Format_RGB32);
    quint32 noise = 2463534242u + quint32(seed) * 7919u;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = int(noise & 15) - 8;
            image.setPixel(x, y,
                           qRgb(std::clamp(x * 255 / width + grain, 0, 255),
                                std::clamp(y * 255 / height + grain, 0, 255),
                                std::clamp(255 - (x + y) * 255 / (width + height), 0, 255)));
        }
    }
    return image;
}

// Qt's JPEG (JFIF, 2 x 2 chroma) of the picture at `quality`.
inline QByteArray jpegOf(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

inline QByteArray bigEndian(quint32 value, int bytes) {
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// A segment: marker, length, payload.
inline QByteArray segment(uchar marker, const QByteArray& payload) {
    return QByteArray(1, char(0xFF)) + char(marker) + bigEndian(quint32(payload.size() + 2), 2) +
           payload;
}

// The JPEG with `segments` right after its SOI.
inline QByteArray withSegments(const QByteArray& jpeg, const QByteArray& segments) {
    return jpeg.left(2) + segments + jpeg.mid(2);
}

// A small ICC profile of the colour space `space` ("RGB ", "GRAY", "CMYK") with a description.
inline QByteArray iccProfile(const QByteArray& space, const QByteArray& description) {
    const QByteArray text = description + '\0';
    QByteArray desc = "desc" + QByteArray(4, '\0') + bigEndian(quint32(text.size()), 4) + text;
    desc += QByteArray(4 + 67 + 4, '\0'); // no Unicode, no ScriptCode description
    while (desc.size() % 4)
        desc += '\0';
    constexpr int kTags = 128 + 4 + 12;
    QByteArray profile = bigEndian(quint32(kTags + desc.size()), 4) + "none" +
                         bigEndian(0x02100000, 4) + "mntr" + space + "XYZ " + QByteArray(12, '\0') +
                         "acsp" + QByteArray(28, '\0') + bigEndian(0x0000F6D6, 4) +
                         bigEndian(0x00010000, 4) + bigEndian(0x0000D32D, 4);
    profile += QByteArray(128 - profile.size(), '\0');
    profile += bigEndian(1, 4) + "desc" + bigEndian(kTags, 4) + bigEndian(quint32(desc.size()), 4);
    return profile + desc;
}

// A Photoshop resource: "8BIM", its id, an empty name, its size and its data (padded even).
inline QByteArray photoshopResource(int id, const QByteArray& data) {
    QByteArray out = "8BIM" + bigEndian(quint32(id), 2) + QByteArray(2, '\0') +
                     bigEndian(quint32(data.size()), 4) + data;
    if (data.size() % 2)
        out += '\0';
    return out;
}

inline QByteArray photoshopSegment(const QByteArray& resources) {
    return segment(0xED, QByteArray("Photoshop 3.0\0", 14) + resources);
}

// IPTC, as the Photoshop segment holds it: the caption "Harbour" and the keyword "boats".
inline QByteArray iptcSegment() {
    return photoshopSegment(photoshopResource(0x0404, QByteArray("\x1C\x02\x78\x00\x07"
                                                                 "Harbour"
                                                                 "\x1C\x02\x19\x00\x05"
                                                                 "boats",
                                                                 22)));
}

// XMP that names the photo and records it stored on its side (Orientation 6).
inline QByteArray xmpSegment() {
    const QByteArray packet =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
        "rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" tiff:Orientation=\"6\"><dc:title><rdf:Alt>"
        "<rdf:li xml:lang=\"x-default\">Harbour at dusk</rdf:li></rdf:Alt></dc:title>"
        "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    return segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + packet);
}

// An EXIF segment whose first directory holds XResolution and YResolution, and
// ResolutionUnit when `unit` is not 0 (little-endian).
inline QByteArray resolutionExif(quint32 xNum, quint32 xDen, quint32 yNum, quint32 yDen, int unit) {
    const auto le = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    const int entries = unit ? 3 : 2;
    const quint32 values = 8 + 2 + 12 * entries + 4;
    QByteArray tiff = QByteArray("II\x2A\x00", 4) + le(8, 4) + le(quint32(entries), 2);
    tiff += le(0x011A, 2) + le(5, 2) + le(1, 4) + le(values, 4);
    tiff += le(0x011B, 2) + le(5, 2) + le(1, 4) + le(values + 8, 4);
    if (unit)
        tiff += le(0x0128, 2) + le(3, 2) + le(1, 4) + le(quint32(unit), 4);
    tiff += le(0, 4) + le(xNum, 4) + le(xDen, 4) + le(yNum, 4) + le(yDen, 4);
    return segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

inline QByteArray iccSegment(const QByteArray& profile) {
    return segment(0xE2, QByteArray("ICC_PROFILE\0", 12) + char(1) + char(1) + profile);
}

// The segments of the JPEG from SOI up to its first SOS, each as (marker, whole segment).
inline std::vector<std::pair<uchar, QByteArray>> headerSegments(const QByteArray& jpeg) {
    std::vector<std::pair<uchar, QByteArray>> out;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const uchar marker = uchar(jpeg[at + 1]);
        const qsizetype length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        out.emplace_back(marker, jpeg.mid(at, 2 + length));
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return out;
}

// The JPEG without its JFIF segment, as cameras write it.
inline QByteArray withoutJfif(const QByteArray& jpeg) {
    qsizetype at = 2;
    for (const auto& [marker, bytes] : headerSegments(jpeg)) {
        if (marker == 0xE0 && bytes.mid(4, 5) == QByteArray("JFIF\0", 5))
            return jpeg.left(at) + jpeg.mid(at + bytes.size());
        at += bytes.size();
    }
    return jpeg;
}

// The JPEG's segments of one marker, one after the other.
inline QByteArray segmentsOf(const QByteArray& jpeg, uchar marker) {
    QByteArray out;
    for (const auto& [found, bytes] : headerSegments(jpeg))
        if (found == marker)
            out += bytes;
    return out;
}

// The picture data: from the first start of scan to the end.
inline QByteArray scanData(const QByteArray& jpeg) {
    qsizetype at = 2;
    for (const auto& [marker, bytes] : headerSegments(jpeg)) {
        if (marker == 0xDA)
            return jpeg.mid(at);
        at += bytes.size();
    }
    return {};
}

// Components of the frame (1 grey, 3 colour, 4 CMYK); 0 when there is no frame header.
inline int components(const QByteArray& jpeg) {
    for (const auto& [marker, bytes] : headerSegments(jpeg))
        if (marker >= 0xC0 && marker <= 0xC2)
            return uchar(bytes[9]);
    return 0;
}

// The colour space of the JPEG's colour profile ("RGB ", "GRAY", "CMYK"); empty without one.
inline QByteArray profileColourSpace(const QByteArray& jpeg) {
    for (const auto& [marker, bytes] : headerSegments(jpeg))
        if (marker == 0xE2 && bytes.mid(4, 11) == "ICC_PROFILE")
            return bytes.mid(4 + 14 + 16, 4);
    return {};
}

// The JFIF segment's unit and densities, as "unit x y"; empty without one.
inline QString jfifDensity(const QByteArray& jpeg) {
    for (const auto& [marker, bytes] : headerSegments(jpeg))
        if (marker == 0xE0 && bytes.mid(4, 5) == QByteArray("JFIF\0", 5))
            return QStringLiteral("%1 %2 %3")
                .arg(uchar(bytes[11]))
                .arg((uchar(bytes[12]) << 8) | uchar(bytes[13]))
                .arg((uchar(bytes[14]) << 8) | uchar(bytes[15]));
    return {};
}

// The picture as stored (no EXIF rotation), in RGB32.
inline QImage storedPicture(const QByteArray& jpeg) {
    return QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB32);
}

// jpegtran's lossless transform of the JPEG, without its markers: `args` as on its command
// line ("-rotate 270"; none: a plain copy of the blocks).
inline QByteArray jpegtran(const QByteArray& jpeg, const QString& args) {
    QTemporaryDir dir;
    QFile in(dir.filePath("in.jpg"));
    if (!in.open(QIODevice::WriteOnly) || in.write(jpeg) != jpeg.size())
        return {};
    in.close();
    QStringList command = {"-copy", "none"};
    if (!args.isEmpty())
        command += args.split(' ');
    command += {"-outfile", dir.filePath("out.jpg"), in.fileName()};
    test::runTool("jpegtran", command);
    QFile out(dir.filePath("out.jpg"));
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

// What ImageMagick's identify says of a JPEG file: its sampling factors, whether it is
// progressive ("JPEG") or baseline ("None"), and its quality.
inline QString identifyJpeg(const QString& path) {
    return QString::fromUtf8(
        test::runTool("identify", {"-format", "%[jpeg:sampling-factor] %[interlace] %Q", path}));
}

// ImageMagick's JPEG of the picture in the colour space `colourSpace` ("sRGB", "CMYK", "Gray"),
// with its further `options`.
inline QByteArray magickJpeg(const QImage& image, const QString& colourSpace, int quality,
                             const QStringList& options = {}) {
    QTemporaryDir dir;
    const QString png = dir.filePath("in.png");
    const QString jpg = dir.filePath("out.jpg");
    image.save(png);
    test::runTool("convert", QStringList{png, "-colorspace", colourSpace, "-quality",
                                         QString::number(quality)} +
                                 options + QStringList{jpg});
    QFile out(jpg);
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

} // namespace ld::jpegtest
