#pragma once
// CMYK photos made by ImageMagick through a real press profile, and ImageMagick's conversion
// of such a photo to sRGB through its profile: the oracle every showing and saving of a CMYK
// photo is held to. The target is LittleCMS's own sRGB profile, written to a file for
// ImageMagick, so that both convert into the same space.
//
// How close is close. ImageMagick evaluates the profile's own tables for each pixel; the
// program, as LittleCMS does for every 8-bit transform, goes through a table of 17 points a
// side precalculated from them. Inside sRGB's gamut the two differ by at most 3 of 255; at
// its edge, where the table smooths the cut-off of colours sRGB cannot show (the press's
// cyan), by up to 22 in one channel. Over a picture of every hue they agree to 46 dB (49 dB
// on a cloudy one): a test asks 45 dB, and no channel more than 24 apart. Decoded smaller,
// the decoder's scaled blocks and ImageMagick's whole picture smoothed by Qt differ a little
// more: 38 dB (an eighth of 803 x 601 measured 39.8). The textbook formula that Qt's decoder
// uses instead lies 17 dB from the profile conversion.

#include "tests/platform/image_fixtures.h"
#include "tests/support/ExternalTool.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <lcms2.h>

namespace ld::cmyktest {

// The standard CMYK profile (installed with libgs-common), which ImageMagick is given for a
// photo that carries none.
inline const QString kStandardProfile =
    QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");

// The agreement asked of a picture at its own size and smaller (see above).
constexpr double kLeastPsnr = 45.0;
constexpr int kMostChannelDifference = 24;
constexpr double kLeastPsnrSmaller = 38.0;

// LittleCMS's built-in sRGB profile, written to `path`.
inline bool writeSrgbProfile(const QString& path) {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsUInt32Number bytes = 0;
    QByteArray profile;
    if (cmsSaveProfileToMem(srgb, nullptr, &bytes)) {
        profile.resize(qsizetype(bytes));
        if (!cmsSaveProfileToMem(srgb, profile.data(), &bytes))
            profile.clear();
    }
    cmsCloseProfile(srgb);
    QFile file(path);
    return !profile.isEmpty() && file.open(QIODevice::WriteOnly) &&
           file.write(profile) == profile.size();
}

// A picture of many colours, saturated and pale, light and dark, smooth as most of a photo
// is: hue across, fading to white at the top and to black at the bottom.
inline QImage colourfulPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double down = double(y) / std::max(1, height - 1);
            const int hue = x * 359 / std::max(1, width - 1);
            const QColor colour = QColor::fromHsvF(hue / 360.0, std::min(1.0, 2 * down),
                                                   std::min(1.0, 2 * (1 - down)));
            image.setPixel(x, y, colour.rgb());
        }
    }
    return image;
}

// ImageMagick's CMYK JPEG (quality 92) of the sRGB picture, converted through the CMYK
// profile file `profile`, which the JPEG carries unless `embed` is false; `options` go
// before the output (e.g. -interlace JPEG).
inline QByteArray cmykJpeg(const QImage& image, const QString& profile, bool embed = true,
                           const QStringList& options = {}) {
    QTemporaryDir dir;
    const QString srgb = dir.filePath("srgb.icc");
    const QString png = dir.filePath("in.png");
    const QString jpg = dir.filePath("out.jpg");
    if (!writeSrgbProfile(srgb) || !image.save(png))
        return {};
    QStringList args = {png, "-profile", srgb, "-profile", profile};
    if (!embed)
        args << "+profile"
             << "icc";
    test::runTool("convert", args + QStringList{"-quality", "92"} + options + QStringList{jpg});
    QFile out(jpg);
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

// ImageMagick's conversion of a CMYK JPEG to sRGB through its profile, as stored (no EXIF
// rotation); `options` come before the conversion (an -intent, or a profile for a JPEG that
// carries none).
inline QImage magickSrgb(const QByteArray& jpeg, const QStringList& options = {}) {
    QTemporaryDir dir;
    const QString srgb = dir.filePath("srgb.icc");
    const QString jpg = dir.filePath("in.jpg");
    const QString png = dir.filePath("out.png");
    QFile in(jpg);
    if (!writeSrgbProfile(srgb) || !in.open(QIODevice::WriteOnly) || in.write(jpeg) != jpeg.size())
        return {};
    in.close();
    test::runTool("convert", QStringList{jpg} + options +
                                 QStringList{"-profile", srgb, "-depth", "8", "png24:" + png});
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Peak signal-to-noise ratio of one picture against the other in dB, over red, green and
// blue; 0 when their sizes differ, 99 when they are the same.
inline double psnr(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0;
    double squares = 0;
    imagetest::forEachChannelDifference(a, b, [&](int d) { squares += d * d; });
    if (squares == 0)
        return 99;
    const double mean = squares / (3.0 * a.width() * a.height());
    return 10 * std::log10(255.0 * 255.0 / mean);
}

// The picture smoothed to `size`, as the program smooths what its decoder gives.
inline QImage smoothed(const QImage& image, QSize size) {
    return image.size() == size
               ? image
               : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace ld::cmyktest
