#include "platform/image/Metadata.h"

#include <exiv2/exiv2.hpp>

#include <exception>
#include <mutex>
#include <string>

namespace ld {

struct PhotoMetadata::Data {
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
    QByteArray icc;
    std::string comment;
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

void recordNewPicture(Exiv2::ExifData& exif, Exiv2::XmpData& xmp, QSize pixels) {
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

    dropXmpThumbnails(xmp);
    replaceXmp(xmp, "Xmp.tiff.Orientation", "1");
    replaceXmp(xmp, "Xmp.exif.PixelXDimension", std::to_string(width));
    replaceXmp(xmp, "Xmp.exif.PixelYDimension", std::to_string(height));
    replaceXmp(xmp, "Xmp.tiff.ImageWidth", std::to_string(width));
    replaceXmp(xmp, "Xmp.tiff.ImageLength", std::to_string(height));
}

} // namespace

PhotoMetadata::PhotoMetadata() = default;
PhotoMetadata::~PhotoMetadata() = default;
PhotoMetadata::PhotoMetadata(const PhotoMetadata&) = default;
PhotoMetadata& PhotoMetadata::operator=(const PhotoMetadata&) = default;

PhotoMetadata PhotoMetadata::fromJpeg(const QByteArray& jpeg) {
    PhotoMetadata metadata;
    if (jpeg.size() < 4 || uchar(jpeg[0]) != 0xFF || uchar(jpeg[1]) != 0xD8)
        return metadata;
    quietExiv2();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytesOf(jpeg), long(jpeg.size()));
        image->readMetadata();
        auto data = std::make_shared<Data>();
        data->exif = image->exifData();
        data->iptc = image->iptcData();
        data->xmp = image->xmpData();
        data->comment = image->comment();
        if (image->iccProfileDefined()) {
            const Exiv2::DataBuf* icc = image->iccProfile();
            data->icc = QByteArray(reinterpret_cast<const char*>(icc->pData_), int(icc->size_));
        }
        if (data->exif.empty() && data->iptc.empty() && data->xmp.empty() && data->icc.isEmpty() &&
            data->comment.empty())
            return metadata;
        metadata.data_ = std::move(data);
    } catch (const std::exception&) {
    }
    return metadata;
}

FsResult PhotoMetadata::applyTo(QByteArray& jpeg, QSize pixels) const {
    if (!data_)
        return FsResult::success();
    quietExiv2();
    try {
        Data kept = *data_;
        recordNewPicture(kept.exif, kept.xmp, pixels);
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytesOf(jpeg), long(jpeg.size()));
        image->readMetadata();
        image->setExifData(kept.exif);
        image->setIptcData(kept.iptc);
        image->setXmpData(kept.xmp);
        image->setComment(kept.comment);
        if (!kept.icc.isEmpty()) {
            Exiv2::DataBuf icc(bytesOf(kept.icc), long(kept.icc.size()));
            image->setIccProfile(icc, false);
        }
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        io.open();
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf written = io.read(long(io.size()));
        io.close();
        if (written.size_ <= 0)
            return FsResult::failure(FsError::Other,
                                     QStringLiteral("The camera data could not be written."));
        jpeg = QByteArray(reinterpret_cast<const char*>(written.pData_), int(written.size_));
        return FsResult::success();
    } catch (const std::exception& e) {
        return FsResult::failure(FsError::Other,
                                 QStringLiteral("The camera data could not be written (%1).")
                                     .arg(QString::fromLocal8Bit(e.what())));
    }
}

} // namespace ld
