#include "platform/image/CmykColour.h"

#include "platform/image/JpegDecompressor.h"

#include <QColorSpace>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <lcms2.h>
#include <list>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace ld::CmykColour {

namespace {

// QImage::Format_RGB32 as it lies in memory.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr cmsUInt32Number kRgb32 = TYPE_BGRA_8;
#else
constexpr cmsUInt32Number kRgb32 = TYPE_ARGB_8;
#endif

// A transform from a CMYK profile to sRGB, shared by the decoding threads (made without
// LittleCMS's one-pixel cache, which is the only state a transform changes as it runs).
class Transform {
public:
    explicit Transform(cmsHTRANSFORM handle) : handle_(handle) {}
    ~Transform() { cmsDeleteTransform(handle_); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    void convert(const uchar* cmyk, uchar* rgb32, int pixels) const {
        cmsDoTransform(handle_, cmyk, rgb32, cmsUInt32Number(pixels));
    }

private:
    cmsHTRANSFORM handle_;
};

// Null when the bytes are no CMYK profile LittleCMS can convert from.
std::shared_ptr<const Transform> makeTransform(const QByteArray& profile) {
    cmsHPROFILE cmyk = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    if (!cmyk)
        return nullptr;
    std::shared_ptr<const Transform> transform;
    if (cmsGetColorSpace(cmyk) == cmsSigCmykData) {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsUInt32Number intent = cmsGetHeaderRenderingIntent(cmyk);
        if (intent > INTENT_ABSOLUTE_COLORIMETRIC)
            intent = INTENT_PERCEPTUAL;
        if (cmsHTRANSFORM handle =
                cmsCreateTransform(cmyk, TYPE_CMYK_8_REV, srgb, kRgb32, intent, cmsFLAGS_NOCACHE))
            transform = std::make_shared<const Transform>(handle);
        cmsCloseProfile(srgb);
    }
    cmsCloseProfile(cmyk);
    return transform;
}

// A transform takes a tenth of a second and more to make: those of the last few profiles are
// kept (a folder's photos mostly share one), unusable profiles too.
std::shared_ptr<const Transform> transformFor(const QByteArray& profile) {
    if (profile.isEmpty())
        return nullptr;
    constexpr size_t kKept = 4;
    static std::mutex mutex;
    static std::list<std::pair<QByteArray, std::shared_ptr<const Transform>>> kept;
    const std::lock_guard<std::mutex> lock(mutex);
    for (auto at = kept.begin(); at != kept.end(); ++at) {
        if (at->first == profile) {
            kept.splice(kept.begin(), kept, at);
            return at->second;
        }
    }
    kept.emplace_front(profile, makeTransform(profile));
    if (kept.size() > kKept)
        kept.pop_back();
    return kept.front().second;
}

// With no usable profile at all, the textbook conversion: each of red, green and blue is
// what the ink of its opposite and the black leave, (1 - C)(1 - K). Its colours run too
// bright and too saturated, but it is the best there is without a profile.
void convertByFormula(const uchar* cmyk, QRgb* rgb, int pixels) {
    for (int x = 0; x < pixels; ++x, cmyk += 4) {
        const int k = cmyk[3]; // inverted: 255 is no ink
        rgb[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
    }
}

// Rows first to last of `pixels` (4 bytes a pixel, CMYK in, RGB32 out).
void convertRows(uchar* pixels, qsizetype bytesPerLine, int width, int first, int last,
                 const Transform* transform) {
    std::vector<uchar> cmyk(size_t(width) * 4);
    for (int y = first; y < last; ++y) {
        uchar* line = pixels + y * bytesPerLine;
        std::memcpy(cmyk.data(), line, cmyk.size());
        auto* rgb = reinterpret_cast<QRgb*>(line);
        if (!transform) {
            convertByFormula(cmyk.data(), rgb, width);
            continue;
        }
        transform->convert(cmyk.data(), line, width);
        for (int x = 0; x < width; ++x)
            rgb[x] |= 0xFF000000u; // the transform leaves the fourth byte as it found it
    }
}

// A transform takes about 50 ns a pixel, several times what the decode takes: a large
// picture is converted in bands, one a core.
void convert(QImage& image, const Transform* transform) {
    constexpr qint64 kPixelsPerBand = 1 << 20;
    const int height = image.height();
    const int bands = int(std::clamp<qint64>(qint64(image.width()) * height / kPixelsPerBand, 1,
                                             std::max(1, QThread::idealThreadCount())));
    uchar* pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const auto band = [&](int b) {
        convertRows(pixels, bytesPerLine, image.width(), int(qint64(height) * b / bands),
                    int(qint64(height) * (b + 1) / bands), transform);
    };
    std::vector<std::thread> helpers;
    int b = 1;
    try {
        for (; b < bands; ++b)
            helpers.emplace_back(band, b);
    } catch (const std::system_error&) {
        // No more threads to be had: this one converts the rest.
    }
    for (int rest = b; rest < bands; ++rest)
        band(rest);
    band(0);
    for (std::thread& helper : helpers)
        helper.join();
}

// Reads the header and the colour profile (malloc'd, for the caller to free) of a CMYK or
// YCCK JPEG; false for any other.
bool readHeader(JpegDecompressor& d, const QByteArray& jpeg, JOCTET** profile,
                unsigned int* profileBytes) {
    if (setjmp(d.error.jump))
        return false;
    d.readFrom(jpeg);
    jpeg_save_markers(&d.info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK || d.info.num_components != 4 ||
        (d.info.jpeg_color_space != JCS_CMYK && d.info.jpeg_color_space != JCS_YCCK))
        return false;
    jpeg_read_icc_profile(&d.info, profile, profileBytes);
    return true;
}

// Sets the smallest scale (n/8) whose picture is at least `size` on both sides, or the
// picture's own size when none is.
bool chooseScale(JpegDecompressor& d, QSize size) {
    if (setjmp(d.error.jump))
        return false;
    d.info.out_color_space = JCS_CMYK;
    d.info.scale_denom = 8;
    for (unsigned int n = 1; n <= 8; ++n) {
        d.info.scale_num = n;
        jpeg_calc_output_dimensions(&d.info);
        if (int(d.info.output_width) >= size.width() && int(d.info.output_height) >= size.height())
            break;
    }
    return true;
}

// Decodes the CMYK values into `pixels` (rows of 4 bytes a pixel, as RGB32 has them).
bool readPixels(JpegDecompressor& d, uchar* pixels, qsizetype bytesPerLine, QSize size) {
    if (setjmp(d.error.jump))
        return false;
    jpeg_decompress_struct& info = d.info;
    if (!jpeg_start_decompress(&info) || info.output_components != 4 ||
        int(info.output_width) != size.width() || int(info.output_height) != size.height())
        return false;
    if (!d.readRows(pixels, bytesPerLine))
        return false;
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

const QByteArray& standardProfile() {
    static const QByteArray profile = [] {
        const QString name = QStringLiteral("color/icc/ghostscript/default_cmyk.icc");
        QStringList candidates =
            QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, name);
        candidates << QStringLiteral("/usr/share/") + name;
        for (const QString& path : candidates) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                return file.readAll();
        }
        return QByteArray();
    }();
    return profile;
}

Picture decodeJpeg(const QByteArray& jpeg, QSize storedSize, const QByteArray& standard) {
    if (storedSize.isEmpty())
        return {};
    JpegDecompressor d;
    JOCTET* ownProfile = nullptr;
    unsigned int ownProfileBytes = 0;
    const bool cmyk = readHeader(d, jpeg, &ownProfile, &ownProfileBytes);
    const QByteArray own(reinterpret_cast<const char*>(ownProfile), int(ownProfileBytes));
    std::free(ownProfile);
    if (!cmyk || !chooseScale(d, storedSize))
        return {};

    const QSize decoded(int(d.info.output_width), int(d.info.output_height));
    QImage image(decoded, QImage::Format_RGB32);
    if (image.isNull() || !readPixels(d, image.bits(), image.bytesPerLine(), decoded))
        return {};
    std::shared_ptr<const Transform> transform = transformFor(own);
    if (!transform)
        transform = transformFor(standard);
    convert(image, transform.get());

    Picture picture;
    picture.scaledByDecoder = d.info.scale_num < d.info.scale_denom;
    if (image.size() != storedSize)
        image = image.scaled(storedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    picture.image = std::move(image);
    return picture;
}

} // namespace ld::CmykColour
