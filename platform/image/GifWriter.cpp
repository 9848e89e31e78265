#include "platform/image/GifWriter.h"

#include <gif_lib.h>

#include <QHash>
#include <memory>
#include <vector>

namespace ld::GifWriter {
namespace {

constexpr int kMaxColours = 256;
constexpr int kMaxSide = 65535;
// The loop count of an animation: the application extension browsers read.
constexpr char kLoopName[] = "NETSCAPE2.0";

int appendToBuffer(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

struct ColourMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapDeleter>;

// Palette and one index per pixel, row after row; pixels a mask leaves out get the index
// after the palette's colours.
struct IndexedPicture {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> indexes;
    int transparent = NO_TRANSPARENT_COLOR;
};

// Which pixels are written, and how many colours they may take.
struct Coverage {
    const QImage* mask = nullptr; // Grayscale8; none: every pixel
    bool keepsIndex = false;      // one index kept for transparency

    int colours() const { return keepsIndex ? kMaxColours - 1 : kMaxColours; }
    bool opaque(int x, int y) const { return !mask || mask->constScanLine(y)[x] >= 128; }
};

// The opaque pixels' indexes are written; the others are left for the transparent index.
bool indexExactly(const QImage& rgb, const Coverage& coverage, IndexedPicture& out) {
    QHash<QRgb, int> indexOf;
    out.indexes.assign(size_t(rgb.width()) * size_t(rgb.height()), 0);
    size_t next = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++next) {
            if (!coverage.opaque(x, y))
                continue;
            const QRgb colour = row[x] | 0xFF000000u;
            auto found = indexOf.constFind(colour);
            if (found == indexOf.constEnd()) {
                if (indexOf.size() == coverage.colours())
                    return false;
                found = indexOf.insert(colour, int(out.palette.size()));
                out.palette.push_back(GifColorType{GifByteType(qRed(colour)),
                                                   GifByteType(qGreen(colour)),
                                                   GifByteType(qBlue(colour))});
            }
            out.indexes[next] = GifByteType(found.value());
        }
    }
    return true;
}

bool indexByMedianCut(const QImage& rgb, const Coverage& coverage, IndexedPicture& out) {
    std::vector<GifByteType> red, green, blue;
    std::vector<size_t> at; // where each opaque pixel lies
    const size_t count = size_t(rgb.width()) * size_t(rgb.height());
    for (auto* channel : {&red, &green, &blue})
        channel->reserve(count);
    size_t next = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++next) {
            if (!coverage.opaque(x, y))
                continue;
            red.push_back(GifByteType(qRed(row[x])));
            green.push_back(GifByteType(qGreen(row[x])));
            blue.push_back(GifByteType(qBlue(row[x])));
            if (coverage.mask)
                at.push_back(next);
        }
    }
    int colourCount = coverage.colours();
    out.palette.assign(size_t(colourCount), GifColorType{0, 0, 0});
    std::vector<GifByteType> indexes(red.size());
    if (GifQuantizeBuffer(unsigned(red.size()), 1, &colourCount, red.data(), green.data(),
                          blue.data(), indexes.data(), out.palette.data()) != GIF_OK)
        return false;
    out.palette.resize(size_t(qBound(1, colourCount, coverage.colours())));
    if (!coverage.mask) {
        out.indexes = std::move(indexes);
        return true;
    }
    out.indexes.assign(count, 0);
    for (size_t i = 0; i < at.size(); ++i)
        out.indexes[at[i]] = indexes[i];
    return true;
}

// Exact colours when there are few enough, else median cut.
bool indexPicture(const QImage& picture, const Coverage& coverage, IndexedPicture& out) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (!indexExactly(rgb, coverage, out)) {
        out = {};
        if (!indexByMedianCut(rgb, coverage, out))
            return false;
    }
    if (coverage.keepsIndex) {
        out.transparent = int(out.palette.size());
        size_t next = 0;
        for (int y = 0; y < rgb.height(); ++y) {
            for (int x = 0; x < rgb.width(); ++x, ++next) {
                if (!coverage.opaque(x, y))
                    out.indexes[next] = GifByteType(out.transparent);
            }
        }
    }
    return true;
}

// giflib takes colour maps whose size is a power of two, at least 2.
ColourMap makeColourMap(const IndexedPicture& picture) {
    const int used = int(picture.palette.size()) + (picture.transparent >= 0 ? 1 : 0);
    int size = 2;
    while (size < used)
        size *= 2;
    std::vector<GifColorType> padded(picture.palette);
    padded.resize(size_t(size), GifColorType{0, 0, 0});
    return ColourMap(GifMakeMapObject(size, padded.data()));
}

bool putPixels(GifFileType* gif, const IndexedPicture& picture, int width, int height,
               const ColorMapObject* localMap) {
    if (EGifPutImageDesc(gif, 0, 0, width, height, false, localMap) != GIF_OK)
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = const_cast<GifPixelType*>(picture.indexes.data() + size_t(y) * size_t(width));
        if (EGifPutLine(gif, row, width) != GIF_OK)
            return false;
    }
    return true;
}

bool writeGif(GifFileType* gif, const IndexedPicture& picture, int width, int height) {
    ColourMap map = makeColourMap(picture);
    if (!map)
        return false;
    if (EGifPutScreenDesc(gif, width, height, map->BitsPerPixel, 0, map.get()) != GIF_OK)
        return false;
    return putPixels(gif, picture, width, height, nullptr);
}

bool putLoopCount(GifFileType* gif, int loops) {
    const GifByteType count[] = {1, GifByteType(loops & 0xFF), GifByteType((loops >> 8) & 0xFF)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kLoopName) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, count) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool putControl(GifFileType* gif, const IndexedPicture& picture, int delay, int disposal) {
    GraphicsControlBlock control{disposal, false, qBound(0, delay, 0xFFFF), picture.transparent};
    GifByteType bytes[4];
    const size_t length = EGifGCBToExtension(&control, bytes);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), bytes) == GIF_OK;
}

bool writeAnimation(GifFileType* gif, const GifAnimation& animation) {
    const QSize canvas = animation.canvas();
    const bool transparent = animation.transparent();
    const int disposal = transparent ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
    EGifSetGifVersion(gif, true);
    bool first = true;
    for (const GifFrame& frame : animation.frames) {
        if (frame.picture.size() != canvas || (!frame.mask.isNull() && frame.mask.size() != canvas))
            return false;
        const QImage mask =
            frame.mask.isNull() ? QImage() : frame.mask.convertToFormat(QImage::Format_Grayscale8);
        IndexedPicture indexed;
        if (!indexPicture(frame.picture, {mask.isNull() ? nullptr : &mask, transparent}, indexed))
            return false;
        ColourMap map = makeColourMap(indexed);
        if (!map)
            return false;
        // The first frame's colours are the file's; the others bring their own.
        if (first && (EGifPutScreenDesc(gif, canvas.width(), canvas.height(), map->BitsPerPixel, 0,
                                        map.get()) != GIF_OK ||
                      (animation.loops && !putLoopCount(gif, *animation.loops))))
            return false;
        if (!putControl(gif, indexed, frame.delay, disposal) ||
            !putPixels(gif, indexed, canvas.width(), canvas.height(), first ? nullptr : map.get()))
            return false;
        first = false;
    }
    return !first;
}

// The bytes giflib writes through `write`, or none when it fails.
template <typename Write> QByteArray encodeWith(Write write) {
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendToBuffer, &error);
    if (!gif)
        return {};
    const bool written = write(gif);
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    if (!written || !closed)
        return {};
    return bytes;
}

bool fits(QSize size) {
    return !size.isEmpty() && size.width() <= kMaxSide && size.height() <= kMaxSide;
}

} // namespace

QByteArray encode(const QImage& picture) {
    if (picture.isNull() || !fits(picture.size()))
        return {};
    IndexedPicture indexed;
    if (!indexPicture(picture, {}, indexed))
        return {};
    return encodeWith([&](GifFileType* gif) {
        return writeGif(gif, indexed, picture.width(), picture.height());
    });
}

QByteArray encodeAnimation(const GifAnimation& animation) {
    if (!fits(animation.canvas()))
        return {};
    return encodeWith([&](GifFileType* gif) { return writeAnimation(gif, animation); });
}

} // namespace ld::GifWriter
