#pragma once
// Files of more than one picture, made by hand: a picture index (APP2 "MPF\0") in the first
// picture listing every picture with its size and offset, the others after its end. An HDR
// photo as phones write it (gain map after the picture, hdrgm and container XMP, ISO gain-map
// segments), and a stereo pair as 3D cameras write it. The index is written here without the
// program's own code; exiftool and ImageMagick serve as oracles.

#include "tests/platform/image_fixtures.h"
#include "tests/platform/jpeg_fixtures.h"

#include <QImage>
#include <QRandomGenerator>
#include <vector>

namespace ld::mpftest {

using jpegtest::bigEndian;
using jpegtest::segment;

constexpr quint32 kPrimaryAttribute = 0x20030000; // representative, baseline primary
constexpr quint32 kGainMapAttribute = 0x00000000; // undefined, as phones list a gain map
constexpr quint32 kStereoAttribute = 0x00020002;  // disparity
constexpr quint32 kPreviewAttribute = 0x00010001; // large thumbnail (VGA)

inline QByteArray littleEndian(quint32 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

struct Listed {
    quint32 attribute;
    quint32 size;
    quint32 offset;
};

// An index segment (version, number of pictures, entries) in either byte order.
inline QByteArray indexSegment(const std::vector<Listed>& pictures, bool bigEndianOrder = false) {
    const auto put = [bigEndianOrder](quint32 value, int bytes) {
        return bigEndianOrder ? bigEndian(value, bytes) : littleEndian(value, bytes);
    };
    const auto count = quint32(pictures.size());
    const quint32 entries = 8 + 2 + 3 * 12 + 4; // header, directory, no next directory
    QByteArray tiff = QByteArray(bigEndianOrder ? "MM" : "II") + put(42, 2) + put(8, 4) + put(3, 2);
    tiff += put(0xB000, 2) + put(7, 2) + put(4, 4) + QByteArray("0100");
    tiff += put(0xB001, 2) + put(4, 2) + put(1, 4) + put(count, 4);
    tiff += put(0xB002, 2) + put(7, 2) + put(16 * count, 4) + put(entries, 4);
    tiff += put(0, 4);
    for (const Listed& picture : pictures)
        tiff += put(picture.attribute, 4) + put(picture.size, 4) + put(picture.offset, 4) +
                put(0, 2) + put(0, 2);
    return segment(0xE2, QByteArray("MPF\0", 4) + tiff);
}

// `first` (a JPEG) with `segments` and then an index after its SOI, followed by `others`
// (attribute, JPEG), each listed where it lies.
inline QByteArray multiPictureFile(const QByteArray& first, const QByteArray& segments,
                                   const std::vector<std::pair<quint32, QByteArray>>& others,
                                   bool bigEndianOrder = false) {
    std::vector<Listed> listed = {{kPrimaryAttribute, 0, 0}};
    for (const auto& [attribute, picture] : others)
        listed.push_back({attribute, quint32(picture.size()), 0});
    const qsizetype indexAt = 2 + segments.size();
    const qsizetype primarySize = first.size() + segments.size() + indexSegment(listed).size();
    listed[0].size = quint32(primarySize);
    qsizetype at = primarySize;
    for (size_t i = 1; i < listed.size(); ++i) {
        listed[i].offset = quint32(at - (indexAt + 8));
        at += listed[i].size;
    }
    QByteArray file =
        jpegtest::withSegments(first, segments + indexSegment(listed, bigEndianOrder));
    for (const auto& other : others)
        file += other.second;
    return file;
}

inline QByteArray xmpSegment(const QByteArray& namespaces, const QByteArray& body) {
    const QByteArray packet =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
        "rdf:about=\"\" " +
        namespaces + body + "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    return segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + packet);
}

constexpr char kHdrgm[] = "xmlns:hdrgm=\"http://ns.adobe.com/hdr-gain-map/1.0/\" ";
constexpr char kContainer[] = "xmlns:Container=\"http://ns.google.com/photos/1.0/container/\" "
                              "xmlns:Item=\"http://ns.google.com/photos/1.0/container/item/\" ";

// The ISO gain-map segment: the version alone in the primary, with (made-up) metadata in the
// gain map.
inline QByteArray isoSegment(bool inGainMap) {
    QByteArray payload =
        QByteArray("urn:iso:std:iso:ts:21496:-1\0", 28) + QByteArray("\0\0\0\0", 4);
    if (inGainMap)
        payload += QByteArray("\x00\x0C\x00\x00\x00\x01\x00\x00\x00\x02", 10);
    return segment(0xE2, payload);
}

// The gain map's own XMP: its hdrgm parameters.
inline QByteArray gainMapXmp() {
    return xmpSegment(kHdrgm, "hdrgm:Version=\"1.0\" hdrgm:GainMapMin=\"0\" "
                              "hdrgm:GainMapMax=\"2.5\" hdrgm:Gamma=\"1\" hdrgm:OffsetSDR=\"0\" "
                              "hdrgm:OffsetHDR=\"0\" hdrgm:HDRCapacityMin=\"0\" "
                              "hdrgm:HDRCapacityMax=\"2.5\" hdrgm:BaseRenditionIsHDR=\"False\">");
}

// The picture's XMP: hdrgm:Version and the container directory (Primary, GainMap, and a video
// when `videoLength` is not 0).
inline QByteArray primaryXmp(qsizetype mapLength, qsizetype videoLength = 0) {
    QByteArray items =
        "<rdf:li rdf:parseType=\"Resource\"><Container:Item Item:Semantic=\"Primary\" "
        "Item:Mime=\"image/jpeg\"/></rdf:li>"
        "<rdf:li rdf:parseType=\"Resource\"><Container:Item Item:Semantic=\"GainMap\" "
        "Item:Mime=\"image/jpeg\" Item:Length=\"" +
        QByteArray::number(mapLength) + "\"/></rdf:li>";
    if (videoLength)
        items += "<rdf:li rdf:parseType=\"Resource\"><Container:Item "
                 "Item:Semantic=\"MotionPhoto\" Item:Mime=\"video/mp4\" Item:Length=\"" +
                 QByteArray::number(videoLength) + "\"/></rdf:li>";
    const QByteArray video = videoLength ? "xmlns:GCamera=\"http://ns.google.com/photos/1.0/"
                                           "camera/\" GCamera:MotionPhoto=\"1\" "
                                         : "";
    return xmpSegment(QByteArray(kHdrgm) + kContainer + video,
                      "hdrgm:Version=\"1.0\"><Container:Directory><rdf:Seq>" + items +
                          "</rdf:Seq></Container:Directory>");
}

// A grey gain map whose every corner differs: a bright block at the top left, a ramp to the
// right and downwards.
inline QImage gainMapPicture(QSize size) {
    QImage map(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = map.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const bool block = x < size.width() / 4 && y < size.height() / 3;
            row[x] = uchar(block ? 250 : 20 + 150 * x / size.width() + 60 * y / size.height());
        }
    }
    return map;
}

// Qt's grey JPEG of the gain map with its XMP and ISO segment.
inline QByteArray gainMapJpeg(QSize size) {
    return jpegtest::withSegments(jpegtest::withoutJfif(jpegtest::jpegOf(gainMapPicture(size), 85)),
                                  gainMapXmp() + isoSegment(true));
}

// A made MP4 of `size` bytes: its file-type box and grain.
inline QByteArray madeVideo(int size) {
    QByteArray video = QByteArray("\0\0\0\x18"
                                  "ftypmp42\0\0\0\0isommp42",
                                  24) +
                       bigEndian(quint32(size - 24), 4) + "mdat";
    QRandomGenerator grain(23);
    while (video.size() < size)
        video += char(grain.bounded(256));
    return video;
}

// An HDR photo as phones write it: the picture (EXIF Orientation `orientation`, XMP with
// hdrgm:Version and the container directory, the ISO segment, the index), the gain map of
// `mapSize` after it, and the video when one is given.
inline QByteArray ultraHdrPhoto(QSize pictureSize, QSize mapSize, int orientation = 1,
                                const QByteArray& video = {}) {
    const QByteArray map = gainMapJpeg(mapSize);
    const QByteArray picture =
        jpegtest::jpegOf(jpegtest::grainyPicture(pictureSize.width(), pictureSize.height()), 90);
    const QByteArray exif = imagetest::orientationSegment(orientation, false);
    return multiPictureFile(picture,
                            exif + primaryXmp(map.size(), video.size()) + isoSegment(false),
                            {{kGainMapAttribute, map}}) +
           video;
}

// A stereo pair as 3D cameras write it: two pictures of one size, each with an EXIF block, the
// first listing both.
inline QByteArray stereoPair(QSize size, bool bigEndianOrder = true) {
    const QByteArray exif = imagetest::orientationSegment(1, true);
    const QByteArray left =
        jpegtest::jpegOf(jpegtest::grainyPicture(size.width(), size.height(), 1), 90);
    const QByteArray right = jpegtest::withSegments(
        jpegtest::jpegOf(jpegtest::grainyPicture(size.width(), size.height(), 2), 90), exif);
    return multiPictureFile(left, exif, {{kStereoAttribute, right}}, bigEndianOrder);
}

} // namespace ld::mpftest
