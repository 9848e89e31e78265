#include "platform/image/GifWriter.h"

#include <gif_lib.h>

#include <QHash>
#include <memory>
#include <vector>

namespace ld::GifWriter {
namespace {

constexpr int kMaxColours = 256;
constexpr int kMaxSide = 65535;

int appendToBuffer(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

struct ColourMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapDeleter>;

// Palette and one index per pixel, row after row.
struct IndexedPicture {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> indexes;
};

// The picture's own colours when it has no more than 256 of them.
bool indexExactly(const QImage& rgb, IndexedPicture& out) {
    QHash<QRgb, int> indexOf;
    out.indexes.resize(size_t(rgb.width()) * size_t(rgb.height()));
    size_t next = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = row[x] | 0xFF000000u;
            auto found = indexOf.constFind(colour);
            if (found == indexOf.constEnd()) {
                if (indexOf.size() == kMaxColours)
                    return false;
                found = indexOf.insert(colour, int(out.palette.size()));
                out.palette.push_back(GifColorType{GifByteType(qRed(colour)),
                                                   GifByteType(qGreen(colour)),
                                                   GifByteType(qBlue(colour))});
            }
            out.indexes[next++] = GifByteType(found.value());
        }
    }
    return true;
}

bool indexByMedianCut(const QImage& rgb, IndexedPicture& out) {
    const size_t count = size_t(rgb.width()) * size_t(rgb.height());
    std::vector<GifByteType> red(count), green(count), blue(count);
    size_t next = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++next) {
            red[next] = GifByteType(qRed(row[x]));
            green[next] = GifByteType(qGreen(row[x]));
            blue[next] = GifByteType(qBlue(row[x]));
        }
    }
    int colourCount = kMaxColours;
    out.palette.assign(kMaxColours, GifColorType{0, 0, 0});
    out.indexes.resize(count);
    if (GifQuantizeBuffer(unsigned(rgb.width()), unsigned(rgb.height()), &colourCount, red.data(),
                          green.data(), blue.data(), out.indexes.data(),
                          out.palette.data()) != GIF_OK)
        return false;
    out.palette.resize(size_t(qBound(1, colourCount, kMaxColours)));
    return true;
}

// giflib takes colour maps whose size is a power of two, at least 2.
ColourMap makeColourMap(const std::vector<GifColorType>& palette) {
    int size = 2;
    while (size < int(palette.size()))
        size *= 2;
    std::vector<GifColorType> padded(palette);
    padded.resize(size_t(size), GifColorType{0, 0, 0});
    return ColourMap(GifMakeMapObject(size, padded.data()));
}

bool writeGif(GifFileType* gif, const IndexedPicture& picture, int width, int height) {
    ColourMap map = makeColourMap(picture.palette);
    if (!map)
        return false;
    if (EGifPutScreenDesc(gif, width, height, map->BitsPerPixel, 0, map.get()) != GIF_OK)
        return false;
    if (EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_OK)
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = const_cast<GifPixelType*>(picture.indexes.data() + size_t(y) * size_t(width));
        if (EGifPutLine(gif, row, width) != GIF_OK)
            return false;
    }
    return true;
}

} // namespace

QByteArray encode(const QImage& picture) {
    if (picture.isNull() || picture.width() > kMaxSide || picture.height() > kMaxSide)
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    IndexedPicture indexed;
    if (!indexExactly(rgb, indexed)) {
        indexed = {};
        if (!indexByMedianCut(rgb, indexed))
            return {};
    }

    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendToBuffer, &error);
    if (!gif)
        return {};
    const bool written = writeGif(gif, indexed, rgb.width(), rgb.height());
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    if (!written || !closed)
        return {};
    return bytes;
}

} // namespace ld::GifWriter
