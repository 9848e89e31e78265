#include "platform/image/Metadata.h"

#include "platform/image/CarriedSegments.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/PictureBytes.h"
#include "platform/image/PortraitXmp.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ld {

struct PhotoMetadata::Data {
    // Read by exiv2: the EXIF block and the XMP are written anew from these.
    bool throughExiv2 = false;
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    std::string xmpPacket; // as found: kept as it is when exiv2 cannot read it
    // The photo's segments beside its picture, in file order. Without exiv2 its EXIF block and
    // XMP are carried as found but for what the new picture changes.
    std::vector<CarriedSegments::Segment> segments;
    // The colour profile describes the picture's values only where it is of the colour space
    // the photo's own values were in (components 3 RGB, 1 grey, 4 CMYK): a CMYK photo that
    // carries an RGB profile was shown, and is written, through a CMYK profile into sRGB.
    bool profileIsThePictures = false;
    // The bounding size of the EXIF thumbnail, when there is one (a new one takes its place).
    QSize thumbnailBox;
};

namespace {

// exiv2 talks on stderr about every oddity of a camera's maker note; a failure reaches us as
// an exception all the same.
void quietExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

const Exiv2::byte* bytesOf(const QByteArray& data) {
    return reinterpret_cast<const Exiv2::byte*>(data.constData());
}

// Sets an EXIF value only where the photo records it.
template <class Value> void replaceExif(Exiv2::ExifData& exif, const char* key, Value value) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found != exif.end())
        *found = value;
}

void replaceXmp(Exiv2::XmpData& xmp, const char* key, const std::string& value) {
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    if (found != xmp.end())
        found->setValue(value);
}

// The embedded pictures show the photo as it was: the thumbnail of the second directory and
// the previews some makers keep in their notes.
void dropPreviews(Exiv2::ExifData& exif) {
    Exiv2::ExifThumb(exif).erase();
    for (auto it = exif.begin(); it != exif.end();) {
        const std::string group = it->groupName();
        const std::string tag = it->tagName();
        const bool preview = group == "Thumbnail" || group == "NikonPreview" ||
                             tag.rfind("Thumbnail", 0) == 0 || tag.rfind("Preview", 0) == 0;
        it = preview ? exif.erase(it) : std::next(it);
    }
}

void dropXmpThumbnails(Exiv2::XmpData& xmp) {
    for (auto it = xmp.begin(); it != xmp.end();)
        it = it->key().rfind("Xmp.xmp.Thumbnails", 0) == 0 ? xmp.erase(it) : std::next(it);
}

// The pixel size of the EXIF thumbnail, when the block holds one: its JPEG's, or an
// uncompressed one's tags; the usual 160 x 120 when it does not say.
QSize thumbnailSize(const Exiv2::ExifData& exif) {
    const Exiv2::DataBuf thumbnail = Exiv2::ExifThumbC(exif).copy();
    if (thumbnail.size_ <= 0)
        return {};
    const QByteArray bytes(reinterpret_cast<const char*>(thumbnail.pData_), int(thumbnail.size_));
    QSize size = PictureBytes::jpegHeader(bytes).size;
    if (size.isEmpty()) {
        const auto width = exif.findKey(Exiv2::ExifKey("Exif.Thumbnail.ImageWidth"));
        const auto height = exif.findKey(Exiv2::ExifKey("Exif.Thumbnail.ImageLength"));
        if (width != exif.end() && height != exif.end())
            size = QSize(int(width->toLong()), int(height->toLong()));
    }
    return size.isEmpty() ? QSize(160, 120) : size;
}

// exiv2 writes an EXIF block of up to this many bytes as it is; beyond it drops tags of its
// choosing to make it fit its APP1 segment.
constexpr long kExifRoom = 65527;
// The thumbnail's directory (six entries and two resolutions), with room to spare.
constexpr long kThumbnailDirectory = 256;

// A new EXIF thumbnail of `look` within `box`, at the best quality the block has room for;
// none when even a poor one would not fit.
void addThumbnail(Exiv2::ExifData& exif, const QImage& look, QSize box) {
    Exiv2::Blob without;
    Exiv2::ExifParser::encode(without, Exiv2::littleEndian, exif);
    const long room = kExifRoom - long(without.size()) - kThumbnailDirectory;
    // Never larger than the picture.
    QSize size = look.size();
    if (size.width() > box.width() || size.height() > box.height())
        size = size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // A smooth scaling reads every pixel of the picture: from a sample of four by four pixels
    // for each of the thumbnail's it looks the same, in a fraction of the time.
    const QSize sample = size * 4;
    const QImage sampled = look.width() > sample.width() && look.height() > sample.height()
                               ? look.scaled(sample, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                               : look;
    const QImage small = sampled.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const int quality : {90, 75, 60, 40}) {
        // A thumbnail is a bare JPEG: no JFIF segment.
        PictureBytes::JpegAdditions bare;
        bare.jfif = false;
        const QByteArray jpeg =
            PictureBytes::jpegToWrite(JpegEncoder::encode(small, {quality}), bare);
        if (jpeg.isEmpty() || jpeg.size() > room)
            continue;
        Exiv2::ExifThumb(exif).setJpegThumbnail(
            reinterpret_cast<const Exiv2::byte*>(jpeg.constData()), long(jpeg.size()),
            Exiv2::URational(72, 1), Exiv2::URational(72, 1), 2);
        return;
    }
}

void recordNewExif(Exiv2::ExifData& exif, QSize pixels) {
    dropPreviews(exif);
    const auto width = static_cast<uint32_t>(pixels.width());
    const auto height = static_cast<uint32_t>(pixels.height());
    replaceExif(exif, "Exif.Image.Orientation", static_cast<uint16_t>(1));
    if (!exif.empty()) {
        exif["Exif.Photo.PixelXDimension"] = width;
        exif["Exif.Photo.PixelYDimension"] = height;
    }
    replaceExif(exif, "Exif.Image.ImageWidth", width);
    replaceExif(exif, "Exif.Image.ImageLength", height);
}

void recordNewXmp(Exiv2::XmpData& xmp, QSize pixels) {
    const auto width = static_cast<uint32_t>(pixels.width());
    const auto height = static_cast<uint32_t>(pixels.height());
    dropXmpThumbnails(xmp);
    replaceXmp(xmp, "Xmp.tiff.Orientation", "1");
    replaceXmp(xmp, "Xmp.exif.PixelXDimension", std::to_string(width));
    replaceXmp(xmp, "Xmp.exif.PixelYDimension", std::to_string(height));
    replaceXmp(xmp, "Xmp.tiff.ImageWidth", std::to_string(width));
    replaceXmp(xmp, "Xmp.tiff.ImageLength", std::to_string(height));
}

using CarriedSegments::Kind;
using JpegMarker::kApp1;
using PictureBytes::isSegment;

// The XMP to write: the data with the new picture's values when exiv2 could read it (`read`),
// else the packet as it was.
std::string xmpToWrite(Exiv2::XmpData xmp, bool read, const std::string& packet, QSize pixels) {
    if (!read)
        return packet;
    recordNewXmp(xmp, pixels);
    std::string encoded;
    if (Exiv2::XmpParser::encode(encoded, xmp) != 0)
        return packet;
    return encoded;
}

std::string packetOf(const QByteArray& xmpSegment) {
    return xmpSegment.mid(4 + PictureBytes::kXmpSignature.size()).toStdString();
}

// A main XMP segment's packet as exiv2 reads it; `read` false when it cannot, or finds nothing
// in it to write again.
Exiv2::XmpData xmpOf(const QByteArray& segment, bool& read) {
    Exiv2::XmpData xmp;
    read = Exiv2::XmpParser::decode(xmp, packetOf(segment)) == 0 && !xmp.empty();
    if (!read)
        xmp.clear();
    return xmp;
}

// A main XMP segment found beside an EXIF block exiv2 cannot read, as the new picture has it:
// where exiv2 could read the packet (`read`, as `xmp`), it records the new picture's
// orientation and size.
QByteArray xmpAsWritten(const QByteArray& segment, const Exiv2::XmpData& xmp, bool read,
                        QSize pixels) {
    if (!read)
        return segment;
    const QByteArray payload =
        PictureBytes::kXmpSignature.toByteArray() +
        QByteArray::fromStdString(xmpToWrite(xmp, read, packetOf(segment), pixels));
    return payload.size() <= 0xFFFF - 2 ? PictureBytes::jpegSegment(kApp1, payload) : segment;
}

// The EXIF block and the XMP segment written anew by exiv2 for the picture written (either
// empty where the photo had none).
struct Rewritten {
    QByteArray exif;
    QByteArray xmp;
};

// exiv2 writes the segments into a JPEG of nothing but SOI and EOI: the picture's own megabytes
// never pass through it. False when what it wrote is no JPEG.
bool throughExiv2(const Exiv2::ExifData& exif, const Exiv2::XmpData& xmp, bool xmpRead,
                  const std::string& xmpPacket, QSize pixels, Rewritten& out) {
    const Exiv2::byte empty[] = {0xFF, 0xD8, 0xFF, 0xD9};
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(empty, long(sizeof empty));
    image->readMetadata();
    image->setExifData(exif);
    // Put as it is: setXmpPacket would refuse a packet exiv2 cannot read.
    image->xmpPacket() = xmpToWrite(xmp, xmpRead, xmpPacket, pixels);
    image->writeXmpFromPacket(true);
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    io.open();
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf written = io.read(long(io.size()));
    io.close();
    const QByteArray jpeg(reinterpret_cast<const char*>(written.pData_), int(written.size_));
    if (!jpeg.startsWith("\xFF\xD8") || !jpeg.endsWith("\xFF\xD9"))
        return false;
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(jpeg)) {
        const QByteArrayView bytes = PictureBytes::bytesOf(jpeg, segment);
        if (out.exif.isEmpty() && isSegment(bytes, kApp1, PictureBytes::kExifSignature))
            out.exif = bytes.toByteArray();
        else if (out.xmp.isEmpty() && isSegment(bytes, kApp1, PictureBytes::kXmpSignature))
            out.xmp = bytes.toByteArray();
    }
    return true;
}

// The segments to write, in the photo's order: the EXIF block and the main XMP as given, the
// extended XMP that the main XMP names right after it (as found, or as `extension` made it
// anew), the colour profile where it is the picture's, the Photoshop resources without their
// thumbnails where the first of them stood, the rest as found. What cannot be carried true is
// named in `leftOut`.
QByteArray assembled(const std::vector<CarriedSegments::Segment>& found, const Rewritten& written,
                     const PortraitXmp::Carried& extension, bool keepProfile,
                     QStringList& leftOut) {
    const auto say = [&](const QString& sentence) {
        if (!leftOut.contains(sentence))
            leftOut << sentence;
    };
    const QByteArray guid = CarriedSegments::extendedXmpGuid(written.xmp);
    std::vector<QByteArray> photoshop;
    for (const CarriedSegments::Segment& segment : found)
        if (segment.kind == Kind::Photoshop)
            photoshop.push_back(segment.bytes);

    QByteArray out;
    bool photoshopWritten = false;
    for (const CarriedSegments::Segment& segment : found) {
        switch (segment.kind) {
        case Kind::Exif:
            out += written.exif;
            break;
        case Kind::Xmp:
            out += written.xmp;
            if (!extension.asFound) {
                if (!extension.guid.isEmpty() && guid == extension.guid)
                    out += extension.segments;
                else if (!extension.guid.isEmpty())
                    say(CarriedSegments::extendedXmpLeftOut());
                break;
            }
            for (const CarriedSegments::Segment& part : found)
                if (part.kind == Kind::XmpExtension && !guid.isEmpty() &&
                    CarriedSegments::extensionGuid(part.bytes) == guid)
                    out += part.bytes;
            break;
        case Kind::XmpExtension:
            if (!extension.asFound &&
                CarriedSegments::extensionGuid(segment.bytes) == extension.replaces)
                break;
            if (guid.isEmpty() || CarriedSegments::extensionGuid(segment.bytes) != guid)
                say(CarriedSegments::extendedXmpLeftOut());
            break;
        case Kind::Profile:
            if (keepProfile)
                out += segment.bytes;
            break;
        case Kind::Photoshop:
            if (!std::exchange(photoshopWritten, true))
                out += CarriedSegments::photoshopWithoutThumbnails(photoshop);
            break;
        case Kind::Stale:
            say(segment.leftOut);
            break;
        case Kind::AsFound:
            out += segment.bytes;
            break;
        case Kind::Encoders:
        case Kind::Preview:
        case Kind::MultiPicture:
            break;
        }
    }
    return out;
}

bool anythingToCarry(const std::vector<CarriedSegments::Segment>& segments) {
    return std::any_of(segments.begin(), segments.end(), [](const CarriedSegments::Segment& s) {
        return s.kind != Kind::Encoders && s.kind != Kind::Preview && s.kind != Kind::MultiPicture;
    });
}

// Whether the photo's colour profile is of the colour space of its own values.
bool profileOfItsValues(const std::vector<CarriedSegments::Segment>& segments, int components) {
    for (const CarriedSegments::Segment& segment : segments)
        if (segment.kind == Kind::Profile)
            if (const QByteArray space = PictureBytes::profileColourSpace(segment.bytes);
                !space.isEmpty())
                return PictureBytes::profileFits(space, components);
    return false;
}

} // namespace

PhotoMetadata::PhotoMetadata() = default;
PhotoMetadata::~PhotoMetadata() = default;
PhotoMetadata::PhotoMetadata(const PhotoMetadata&) = default;
PhotoMetadata& PhotoMetadata::operator=(const PhotoMetadata&) = default;

PhotoMetadata PhotoMetadata::fromJpeg(const QByteArray& jpeg) {
    PhotoMetadata metadata;
    if (PictureBytes::formatOfData(jpeg) != PictureFormat::Jpeg)
        return metadata;
    quietExiv2();
    std::vector<CarriedSegments::Segment> segments = CarriedSegments::sortOut(jpeg);
    auto data = std::make_shared<Data>();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytesOf(jpeg), long(jpeg.size()));
        image->readMetadata();
        data->exif = image->exifData();
        data->xmp = image->xmpData();
        data->xmpPacket = image->xmpPacket();
        // An EXIF block exiv2 passes over reads as none.
        data->throughExiv2 =
            !data->exif.empty() ||
            std::none_of(segments.begin(), segments.end(),
                         [](const CarriedSegments::Segment& s) { return s.kind == Kind::Exif; });
        data->thumbnailBox = thumbnailSize(data->exif);
    } catch (const std::exception&) {
    }
    if (!data->throughExiv2)
        data = std::make_shared<Data>();
    data->segments = std::move(segments);
    data->profileIsThePictures =
        profileOfItsValues(data->segments, PictureBytes::jpegHeader(jpeg).components);
    if (data->exif.empty() && data->xmpPacket.empty() && !anythingToCarry(data->segments))
        return metadata;
    metadata.data_ = std::move(data);
    return metadata;
}

PhotoMetadata PhotoMetadata::fromExifSegment(const QByteArray& segment) {
    PhotoMetadata metadata;
    if (segment.isEmpty())
        return metadata;
    auto data = std::make_shared<Data>();
    data->segments = {{Kind::Exif, segment, {}}};
    metadata.data_ = std::move(data);
    return metadata;
}

FsResult PhotoMetadata::segmentsFor(const Written& written, QByteArray& segments,
                                    QStringList* leftOut) const {
    const QSize pixels = written.pixels;
    segments.clear();
    if (!data_)
        return FsResult::success();
    quietExiv2();
    try {
        // The portrait's pictures in the XMP follow the picture: the main XMP and the extended
        // packet it names made true together.
        const PortraitXmp::Change change{written.orientation, written.geometry, written.recoloured};
        QByteArray guid;
        std::vector<QByteArray> extension;
        for (const CarriedSegments::Segment& segment : data_->segments) {
            if (segment.kind == Kind::Xmp)
                guid = CarriedSegments::extendedXmpGuid(segment.bytes);
            else if (segment.kind == Kind::XmpExtension)
                extension.push_back(segment.bytes);
        }
        PortraitXmp::Carried carried;
        Rewritten rewritten;
        if (data_->throughExiv2) {
            Exiv2::ExifData exif = data_->exif;
            recordNewExif(exif, pixels);
            if (!data_->thumbnailBox.isEmpty() && !written.look.isNull())
                addThumbnail(exif, written.look,
                             written.turnedQuarter ? data_->thumbnailBox.transposed()
                                                   : data_->thumbnailBox);
            Exiv2::XmpData xmp = data_->xmp;
            const bool xmpRead = !xmp.empty();
            carried = PortraitXmp::carried(xmp, xmpRead, guid, extension, change, pixels);
            if (!throughExiv2(exif, xmp, xmpRead, data_->xmpPacket, pixels, rewritten))
                return FsResult::failure(FsError::Other,
                                         QStringLiteral("The camera data could not be written."));
        } else {
            for (const CarriedSegments::Segment& segment : data_->segments) {
                if (segment.kind == Kind::Exif) {
                    rewritten.exif = PictureBytes::exifSegmentWithOrientation(segment.bytes, 1);
                } else if (segment.kind == Kind::Xmp) {
                    bool xmpRead = false;
                    Exiv2::XmpData xmp = xmpOf(segment.bytes, xmpRead);
                    carried = PortraitXmp::carried(xmp, xmpRead, guid, extension, change, pixels);
                    rewritten.xmp = xmpAsWritten(segment.bytes, xmp, xmpRead, pixels);
                }
            }
        }
        QStringList said = carried.leftOut;
        segments =
            assembled(data_->segments, rewritten, carried, data_->profileIsThePictures, said);
        if (leftOut)
            *leftOut << said;
        return FsResult::success();
    } catch (const Exiv2::AnyError& e) {
        const QString why = QString::fromLocal8Bit(e.what()).trimmed();
        return FsResult::failure(
            FsError::Other,
            QStringLiteral("The camera data could not be written (%1).")
                .arg(why.isEmpty() ? QStringLiteral("exiv2 error %1").arg(e.code()) : why));
    }
}

} // namespace ld
