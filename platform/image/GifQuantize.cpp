/*
 * Turns a picture into palette indexes in up to two passes over its opaque pixels. The first gives
 * each new colour the next index and gives up once there are more colours than indexes; only then
 * does the second hand all the opaque pixels to giflib to be reduced. Both read pixels through one
 * walk that applies the mask, so they agree on what is opaque and on the place of each pixel. The
 * transparent index is settled last, since it follows the final number of colours. The search for
 * a nearest colour stands apart and shares no state with this.
 */
#include "platform/image/GifQuantize.h"

#include <gif_lib.h>

#include <QHash>

namespace ld::GifQuantize {
namespace {

constexpr int kMaxColours = 256;

// Which pixels are written, and how many colours they may take.
struct Coverage {
    const QImage* mask = nullptr; // Grayscale8; none: every pixel
    bool keepsIndex = false;      // one index kept for transparency

    int colours() const { return keepsIndex ? kMaxColours - 1 : kMaxColours; }
    bool opaque(int x, int y) const { return !mask || mask->constScanLine(y)[x] >= 128; }
};

// `use(at, colour)` for each opaque pixel, `at` its place row after row.
template <typename Use> void forEachOpaque(const QImage& rgb, const Coverage& coverage, Use use) {
    // Counts the pixels passed over too, so that `at` stays a place in the whole picture.
    size_t next = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++next) {
            if (coverage.opaque(x, y))
                use(next, row[x] | 0xFF000000u);
        }
    }
}

// The opaque pixels' indexes are written; the others are left for the transparent index.
bool indexExactly(const QImage& rgb, const Coverage& coverage, Indexed& out) {
    QHash<QRgb, int> indexOf;
    out.indexes.assign(size_t(rgb.width()) * size_t(rgb.height()), 0);
    bool fits = true;
    forEachOpaque(rgb, coverage, [&](size_t at, QRgb colour) {
        // The walk can't be stopped early; after a failure the remaining pixels are merely passed
        // over.
        if (!fits)
            return;
        auto found = indexOf.constFind(colour);
        if (found == indexOf.constEnd()) {
            // Tested before inserting, so the last index given is 255, or 254 when one is kept for
            // transparency, and fits a byte.
            if (indexOf.size() == coverage.colours()) {
                fits = false;
                return;
            }
            found = indexOf.insert(colour, int(out.palette.size()));
            out.palette.append(colour);
        }
        out.indexes[at] = uchar(found.value());
    });
    return fits;
}

// giflib's median cut of the channels given; the colours found and each one's index.
bool medianCut(std::vector<GifByteType>& red, std::vector<GifByteType>& green,
               std::vector<GifByteType>& blue, int count, GifPalette& palette,
               std::vector<uchar>& indexes) {
    // giflib reads the number of colours wanted from here and writes back the number it made.
    int colourCount = count;
    std::vector<GifColorType> colours(size_t(count), GifColorType{0, 0, 0});
    indexes.assign(red.size(), 0);
    if (red.empty())
        return true;
    // The pixels are passed as a single row, as masked ones no longer form a rectangle.
    if (GifQuantizeBuffer(unsigned(red.size()), 1, &colourCount, red.data(), green.data(),
                          blue.data(), indexes.data(), colours.data()) != GIF_OK)
        return false;
    colours.resize(size_t(qBound(1, colourCount, count)));
    palette.clear();
    for (const GifColorType& c : colours)
        palette.append(qRgb(c.Red, c.Green, c.Blue));
    return true;
}

bool indexByMedianCut(const QImage& rgb, const Coverage& coverage, Indexed& out) {
    std::vector<GifByteType> red, green, blue;
    std::vector<size_t> at; // where each opaque pixel lies
    const size_t count = size_t(rgb.width()) * size_t(rgb.height());
    for (auto* channel : {&red, &green, &blue})
        channel->reserve(count);
    forEachOpaque(rgb, coverage, [&](size_t next, QRgb colour) {
        red.push_back(GifByteType(qRed(colour)));
        green.push_back(GifByteType(qGreen(colour)));
        blue.push_back(GifByteType(qBlue(colour)));
        if (coverage.mask)
            at.push_back(next);
    });
    std::vector<uchar> indexes;
    if (!medianCut(red, green, blue, coverage.colours(), out.palette, indexes))
        return false;
    // With every pixel opaque, the channels hold the whole picture in order and the indexes
    // already lie in place.
    if (!coverage.mask) {
        out.indexes = std::move(indexes);
        return true;
    }
    out.indexes.assign(count, 0);
    // Spreads the packed indexes out again: if `at` is {2, 5}, the second index goes to pixel 5.
    for (size_t i = 0; i < at.size(); ++i)
        out.indexes[at[i]] = indexes[i];
    return true;
}

} // namespace

bool index(const QImage& picture, const QImage* mask, bool keepTransparent, Indexed& out) {
    out = {};
    // With 32 bits a pixel, rows can be read as QRgb.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const Coverage coverage{mask, keepTransparent};
    if (!indexExactly(rgb, coverage, out)) {
        out = {};
        if (!indexByMedianCut(rgb, coverage, out))
            return false;
    }
    if (keepTransparent) {
        // With three colours at 0 to 2 this is 3; the palette gets no entry for it.
        out.transparent = int(out.palette.size());
        size_t next = 0;
        for (int y = 0; y < rgb.height(); ++y) {
            for (int x = 0; x < rgb.width(); ++x, ++next) {
                if (!coverage.opaque(x, y))
                    out.indexes[next] = uchar(out.transparent);
            }
        }
    }
    return true;
}

int nearest(const GifPalette& palette, QRgb colour, int skip) {
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < palette.size(); ++i) {
        if (i == skip)
            continue;
        const int r = qRed(palette[i]) - qRed(colour);
        const int g = qGreen(palette[i]) - qGreen(colour);
        const int b = qBlue(palette[i]) - qBlue(colour);
        const int distance = r * r + g * g + b * b;
        // Strictly less, so the lowest index wins a tie. For grey 100 against black and white,
        // 30000 beats 72075 and black is taken.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace ld::GifQuantize
