#pragma once
// CMYK photos made by ImageMagick through a real press profile, and LittleCMS's own conversion
// of such a photo to sRGB through its profile (jpgicc, of liblcms2-utils): the oracle every
// showing and saving of a CMYK photo is held to.
//
// How close is close. The program converts as jpgicc does: through the same tables of
// LittleCMS, with the rendering intent it is told (the profile's own, perceptual for the
// standard profile), into LittleCMS's own sRGB. jpgicc hands its result over as a JPEG of
// quality 100 without chroma subsampling, a level or two off what it converted: over a
// picture of every hue the two agree to 60.6 dB, no channel more than 2 apart; a test asks
// 55 dB and 3. Decoded smaller, the decoder's scaled blocks and jpgicc's whole picture
// smoothed by Qt differ more: 47 to 51 dB at a quarter of 803 x 601 and more, 39.7 dB at an
// eighth; a test asks 38 dB. The textbook formula that Qt's decoder uses instead lies 17 dB
// from the profile conversion.
//
// Black. LittleCMS's sRGB is a version 4 profile, and with such a profile a perceptual
// conversion compensates the black point: the press's deepest black becomes sRGB's black, as
// publishing programs convert by default. ImageMagick converts alike when told to
// (-black-point-compensation: 46.4 dB from the program's picture of every hue, 50.9 dB on a
// dark one). By default, into a version 2 sRGB profile such as ghostscript's, it does not
// (30.2 and 26.4 dB): its darkest grey is 40 where the program's is 22, and its picture lies
// further from the one the photo was made from (17.4 dB against 18.3; 20.5 against 23.9 on the
// dark one).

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

// The standard CMYK profile (installed with libgs-common), which jpgicc is given for a photo
// that carries none.
inline const QString kStandardProfile =
    QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
// ghostscript's sRGB profile, of version 2 (libgs-common).
inline const QString kVersion2Srgb = QStringLiteral("/usr/share/color/icc/ghostscript/srgb.icc");

// The agreement asked of a picture at its own size and smaller (see above).
constexpr double kLeastPsnr = 55.0;
constexpr int kMostChannelDifference = 3;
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
// is: hue across, fading to white at the top and to black at the bottom; at most `brightest`
// bright (1: up to white; less: a dark picture).
inline QImage colourfulPicture(int width, int height, double brightest = 1.0) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double down = double(y) / std::max(1, height - 1);
            const int hue = x * 359 / std::max(1, width - 1);
            const QColor colour = QColor::fromHsvF(hue / 360.0, std::min(1.0, 2 * down),
                                                   brightest * std::min(1.0, 2 * (1 - down)));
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

// LittleCMS's conversion of a CMYK JPEG to sRGB (jpgicc), as stored (no EXIF rotation): with
// the rendering intent `intent` (INTENT_PERCEPTUAL: -t0) and, for a JPEG that carries no
// profile, through `profile`.
inline QImage lcmsSrgb(const QByteArray& jpeg, int intent = INTENT_PERCEPTUAL,
                       const QString& profile = QString()) {
    QTemporaryDir dir;
    const QString in = dir.filePath("in.jpg");
    const QString out = dir.filePath("out.jpg");
    if (!imagetest::writeBytes(in, jpeg))
        return {};
    QStringList args = {QStringLiteral("-t%1").arg(intent), "-q100"};
    if (!profile.isEmpty())
        args << "-i" + profile;
    test::runTool("jpgicc", args + QStringList{in, out});
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// ImageMagick's conversion of a CMYK JPEG to sRGB through its profile into ghostscript's
// version 2 sRGB profile, as stored; `options` come before the conversion
// (-black-point-compensation, or a profile for a JPEG that carries none).
inline QImage magickSrgb(const QByteArray& jpeg, const QStringList& options = {}) {
    QTemporaryDir dir;
    const QString jpg = dir.filePath("in.jpg");
    const QString png = dir.filePath("out.png");
    if (!imagetest::writeBytes(jpg, jpeg))
        return {};
    test::runTool("convert",
                  QStringList{jpg} + options +
                      QStringList{"-profile", kVersion2Srgb, "-depth", "8", "png24:" + png});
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

// The grey of the picture's darkest pixel.
inline int darkestGrey(const QImage& image) {
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// The picture smoothed to `size`, as the program smooths what its decoder gives.
inline QImage smoothed(const QImage& image, QSize size) {
    return image.size() == size
               ? image
               : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace ld::cmyktest
