/*
 * Recolours, turns, flips, crops and retouches pictures without changing the one passed in.
 * Brightness and contrast build a 256-entry table and run it over the pixels through a shared
 * loop, which the grey levels use as well. The other reduced formats go through Qt's indexed or
 * one-bit conversion and back to 32 bits. EXIF orientations are composed from the turn and the
 * flip.
 */
#include "platform/image/ImageOps.h"

#include <QColor>
#include <QList>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace ld::ImageOps {
namespace {

using Table = std::array<uchar, 256>;

QImage rgb32(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}

// Each pixel's channels passed through `change`.
template <typename Change> QImage mapPixels(const QImage& image, Change change) {
    // An RGB32 argument shares its pixels with this copy until scanLine() detaches it, so writing
    // the rows leaves the caller's picture alone.
    QImage result = rgb32(image);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            row[x] = change(row[x]);
    }
    return result;
}

QImage throughTables(const QImage& image, const Table& table, Channels channels) {
    const auto pick = [&table](bool on, int value) { return on ? table[value] : value; };
    return mapPixels(image, [&](QRgb p) {
        return qRgb(pick(channels.red, qRed(p)), pick(channels.green, qGreen(p)),
                    pick(channels.blue, qBlue(p)));
    });
}

uchar clampChannel(double value) {
    // Clamped while still an int: a sum such as 281 becomes 255, where a direct cast to uchar
    // would wrap to 25.
    return uchar(std::clamp(int(std::lround(value)), 0, 255));
}

QImage greyLevels(const QImage& image, int levels) {
    // Needs at least two levels, since top is a divisor below.
    const int top = levels - 1;
    return mapPixels(image, [top](QRgb p) {
        const int grey = qGray(p);
        // Rounds to the nearest level number, then spreads the numbers over 0..255. With 16
        // levels, grey 100 gives 1627 / 255 = 6, then 6 * 255 / 15 = 102. With 256 levels each
        // grey maps to itself.
        const int level = (grey * top + 127) / 255 * 255 / top;
        return qRgb(level, level, level);
    });
}

QImage throughFormat(const QImage& image, QImage::Format format, Qt::ImageConversionFlags flags) {
    return rgb32(image).convertToFormat(format, flags).convertToFormat(QImage::Format_RGB32);
}

// The 16 colours every display of that depth offers.
QList<QRgb> standard16() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

int scaleValue(int value) {
    return std::clamp(value, 0, 100);
}

} // namespace

QImage turned(const QImage& image, int quarterTurnsCounterClockwise) {
    // The remainder of a negative number is negative in C++, so 4 is added: -1 becomes 3, three
    // turns one way being one turn the other.
    const int turns = ((quarterTurnsCounterClockwise % 4) + 4) % 4;
    if (image.isNull() || turns == 0)
        return image;
    // QTransform turns clockwise on the screen for positive angles; quarter turns are exact.
    QImage result = image.transformed(QTransform().rotate(-90.0 * turns));
    // A turn would leave behind what the colour values mean.
    result.setColorSpace(image.colorSpace());
    return result;
}

QImage flipped(const QImage& image, Flip direction) {
    return image.mirrored(direction == Flip::LeftRight, direction == Flip::TopBottom);
}

QImage upright(const QImage& image, int exifOrientation) {
    switch (exifOrientation) {
    case 2:
        return flipped(image, Flip::LeftRight);
    case 3:
        return turned(image, 2);
    case 4:
        return flipped(image, Flip::TopBottom);
    case 5: // stored mirrored across the diagonal
        // The clockwise turn takes the top-left corner to the top right and the mirror brings it
        // back, so the two together swap rows and columns.
        return flipped(turned(image, -1), Flip::LeftRight);
    case 6: // the camera was turned clockwise
        return turned(image, -1);
    case 7:
        // The same turn with the other flip mirrors across the other diagonal: the top-left corner
        // ends at the bottom right.
        return flipped(turned(image, -1), Flip::TopBottom);
    case 8:
        return turned(image, 1);
    default:
        return image;
    }
}

QImage withColorFormat(const QImage& image, ColorFormat format) {
    if (image.isNull())
        return image;
    switch (format) {
    case ColorFormat::TrueColor:
        return rgb32(image);
    case ColorFormat::Colors256:
        return throughFormat(image, QImage::Format_Indexed8, Qt::DiffuseDither);
    case ColorFormat::Grayscale256:
        return greyLevels(image, 256);
    case ColorFormat::Colors16:
        return rgb32(image)
            .convertToFormat(QImage::Format_Indexed8, standard16(), Qt::ThresholdDither)
            .convertToFormat(QImage::Format_RGB32);
    case ColorFormat::Grayscale16:
        return greyLevels(image, 16);
    case ColorFormat::Monochrome:
        return throughFormat(image, QImage::Format_Mono, Qt::DiffuseDither);
    case ColorFormat::BlackAndWhite:
        return throughFormat(image, QImage::Format_Mono, Qt::ThresholdDither);
    }
    // Reached only by a value outside the enum, which leaves the colours as they are.
    return rgb32(image);
}

QImage brightness(const QImage& image, int value, Channels channels) {
    value = scaleValue(value);
    // The neutral value still converts, so the result is RGB32 as for other values.
    if (image.isNull() || value == 50)
        return image.isNull() ? image : rgb32(image);
    // At 70 the offset is 51: a channel of 100 becomes 151, and one of 230 stops at 255.
    const double offset = (value - 50) * 2.55;
    Table table{};
    for (int v = 0; v < 256; ++v)
        table[v] = clampChannel(v + offset);
    return throughTables(image, table, channels);
}

QImage contrast(const QImage& image, int value, Channels channels) {
    value = scaleValue(value);
    if (image.isNull() || value == 50)
        return image.isNull() ? image : rgb32(image);
    // The usual contrast curve: c in -255..255, slope 0 at -255, 1 at 0, steep near 255.
    const double c = (value - 50) * 5.1;
    // With value clamped to 100, c ends at 255 and the divisor's 259 - c stays near 4 or above,
    // never zero. At 75, c is 127.5 and the slope about 2.95, so a channel of 100 moves to 45
    // while 128 stays put.
    const double slope = (259.0 * (c + 255.0)) / (255.0 * (259.0 - c));
    Table table{};
    for (int v = 0; v < 256; ++v)
        table[v] = clampChannel(slope * (v - 128) + 128);
    return throughTables(image, table, channels);
}

QImage cropped(const QImage& image, const QRect& bounds) {
    // Normalizing accepts a rectangle dragged up or to the left, whose width or height is
    // negative.
    const QRect inside = bounds.normalized().intersected(image.rect());
    if (image.isNull() || inside.isEmpty())
        return QImage();
    return rgb32(image.copy(inside));
}

QImage redEyeReduced(const QImage& image, const QRect& ellipseBounds) {
    QImage result = rgb32(image);
    const QRect bounds = ellipseBounds.normalized();
    // Only the loop is cut to the picture. The ellipse keeps the uncut bounds, so one hanging over
    // an edge keeps its shape. A null picture has an empty area and is returned as it is.
    const QRect area = bounds.intersected(result.rect());
    if (area.isEmpty())
        return result;
    // Pixel centres against the ellipse's equation.
    const double cx = bounds.x() + bounds.width() / 2.0;
    const double cy = bounds.y() + bounds.height() / 2.0;
    // A non-empty area means bounds is at least one pixel each way, so neither radius is zero when
    // divided by.
    const double rx = bounds.width() / 2.0;
    const double ry = bounds.height() / 2.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        const double dy = (y + 0.5 - cy) / ry;
        for (int x = area.left(); x <= area.right(); ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            if (dx * dx + dy * dy > 1.0)
                continue;
            const QRgb p = row[x];
            const int others = (qGreen(p) + qBlue(p)) / 2;
            // Red has to exceed one and a half times the larger of green and blue, compared in
            // whole numbers. For (200, 60, 80), 400 > 240 holds and red drops to the mean, 70.
            // Pixels with red of 40 or less are too dark to count.
            if (qRed(p) > 40 && qRed(p) * 2 > std::max(qGreen(p), qBlue(p)) * 3)
                row[x] = qRgb(others, qGreen(p), qBlue(p));
        }
    }
    return result;
}

} // namespace ld::ImageOps
