#include "platform/image/GifWriter.h"

#include "platform/image/GifQuantize.h"
#include "platform/image/GifRowOrder.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace ld::GifWriter {
namespace {

constexpr int kMaxSide = 65535;
// The loop count of an animation: the application extension browsers read.
constexpr char kLoopName[] = "NETSCAPE2.0";
constexpr int kAspectByteAt = 12;

int appendToBuffer(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

struct ColourMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapDeleter>;

// giflib takes colour maps whose size is a power of two, at least 2; a palette of another size
// is padded with black.
ColourMap makeColourMap(const GifPalette& palette, int atLeast = 0) {
    const int used = std::max(int(palette.size()), atLeast);
    int size = 2;
    while (size < used)
        size *= 2;
    std::vector<GifColorType> colours(size_t(size), GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < palette.size(); ++i)
        colours[size_t(i)] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                              GifByteType(qBlue(palette[i]))};
    return ColourMap(GifMakeMapObject(size, colours.data()));
}

// giflib masks each row it is given to the code size in place: it gets a copy.
bool putRows(GifFileType* gif, const uchar* pixels, int width, int height, bool interlaced) {
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    return forEachStoredRow(height, interlaced, [&](int y) {
        std::copy_n(pixels + size_t(y) * size_t(width), width, row.begin());
        return EGifPutLine(gif, row.data(), width) == GIF_OK;
    });
}

// The colours a frame's indexes reach as written (a frame with nothing on the canvas is one
// pixel of index 0): a table is written at least this large, so that an index beyond the
// file's own table stays the index it was.
int reach(const GifFrame& frame) {
    if (frame.rect.isEmpty())
        return 1;
    const auto* begin = reinterpret_cast<const uchar*>(frame.pixels.constData());
    const auto* end = begin + frame.pixels.size();
    return begin == end ? 0 : *std::max_element(begin, end) + 1;
}

bool putLoopCount(GifFileType* gif, int loops) {
    const GifByteType count[] = {1, GifByteType(loops & 0xFF), GifByteType((loops >> 8) & 0xFF)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kLoopName) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, count) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// An extension block as it was read: 0x21, its label, sub-blocks, the empty one.
bool putExtension(GifFileType* gif, const QByteArray& record) {
    if (record.size() < 3)
        return true;
    const auto* bytes = reinterpret_cast<const uchar*>(record.constData());
    if (EGifPutExtensionLeader(gif, bytes[1]) != GIF_OK)
        return false;
    for (qsizetype at = 2; at < record.size() && bytes[at] != 0; at += bytes[at] + 1) {
        if (at + 1 + bytes[at] > record.size() ||
            EGifPutExtensionBlock(gif, bytes[at], bytes + at + 1) != GIF_OK)
            return false;
    }
    return EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool putControl(GifFileType* gif, int disposal, bool waits, int delay, int transparent) {
    GraphicsControlBlock control{disposal, waits, qBound(0, delay, 0xFFFF), transparent};
    GifByteType bytes[4];
    const size_t length = EGifGCBToExtension(&control, bytes);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), bytes) == GIF_OK;
}

bool putFrame(GifFileType* gif, const GifFrame& frame) {
    for (const QByteArray& extension : frame.extensions) {
        if (!putExtension(gif, extension))
            return false;
    }
    ColourMap local = frame.palette ? makeColourMap(*frame.palette, reach(frame)) : nullptr;
    if (frame.palette && !local)
        return false;
    // giflib forgets the table of the frame before without freeing it when this one has none.
    if (!local && gif->Image.ColorMap) {
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
    if (frame.rect.isEmpty()) {
        // Nothing of it lies on the canvas: one transparent pixel, left in place.
        const GifPixelType pixel = 0;
        return putControl(gif, DISPOSE_DO_NOT, frame.waitsForInput, frame.delay, 0) &&
               EGifPutImageDesc(gif, 0, 0, 1, 1, false, local.get()) == GIF_OK &&
               EGifPutLine(gif, const_cast<GifPixelType*>(&pixel), 1) == GIF_OK;
    }
    if (frame.control &&
        !putControl(gif, frame.disposal, frame.waitsForInput, frame.delay,
                    frame.transparent < 0 ? NO_TRANSPARENT_COLOR : frame.transparent))
        return false;
    const QRect& r = frame.rect;
    if (frame.pixels.size() != qsizetype(r.width()) * r.height() ||
        EGifPutImageDesc(gif, r.x(), r.y(), r.width(), r.height(), frame.interlaced, local.get()) !=
            GIF_OK)
        return false;
    return putRows(gif, reinterpret_cast<const uchar*>(frame.pixels.constData()), r.width(),
                   r.height(), frame.interlaced);
}

bool writeAnimation(GifFileType* gif, const GifAnimation& animation) {
    const QSize canvas = animation.canvas;
    int globalReach = 0;
    for (const GifFrame& frame : animation.frames) {
        if (!frame.palette)
            globalReach = std::max(globalReach, reach(frame));
    }
    // A file that names no colours for a frame shows nothing of it: the canvas stays as it was,
    // white where nothing was drawn. giflib writes no frame without colours, so those frames
    // get a table of white, which shows the same (a frame off the canvas shows nothing anyway).
    const GifPalette unnamed(globalReach, qRgb(255, 255, 255));
    const GifPalette* palette = animation.palette ? &*animation.palette
                                : globalReach > 0 ? &unnamed
                                                  : nullptr;
    ColourMap global = palette ? makeColourMap(*palette, globalReach) : nullptr;
    if (palette && !global)
        return false;
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, canvas.width(), canvas.height(), animation.colourResolution,
                          animation.background, global.get()) != GIF_OK)
        return false;
    if (animation.loops && !putLoopCount(gif, *animation.loops))
        return false;
    for (const GifFrame& frame : animation.frames) {
        if (!putFrame(gif, frame))
            return false;
    }
    for (const QByteArray& extension : animation.trailingExtensions) {
        if (!putExtension(gif, extension))
            return false;
    }
    return true;
}

// The bytes giflib writes through `write`, or none when it fails. Room for `expected` bytes
// is reserved first: pages not yet written take no memory, and a large file then grows
// without being copied again and again.
template <typename Write> QByteArray encodeWith(Write write, qsizetype expected = 0) {
    QByteArray bytes;
    bytes.reserve(expected);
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
    GifQuantize::Indexed indexed;
    if (!GifQuantize::index(picture, nullptr, false, indexed))
        return {};
    return encodeWith([&](GifFileType* gif) {
        ColourMap map = makeColourMap(indexed.palette);
        return map &&
               EGifPutScreenDesc(gif, picture.width(), picture.height(), map->BitsPerPixel, 0,
                                 map.get()) == GIF_OK &&
               EGifPutImageDesc(gif, 0, 0, picture.width(), picture.height(), false, nullptr) ==
                   GIF_OK &&
               putRows(gif, indexed.indexes.data(), picture.width(), picture.height(), false);
    });
}

QByteArray encodeAnimation(const GifAnimation& animation) {
    if (!fits(animation.canvas) || animation.frames.isEmpty())
        return {};
    // Codes of 12 bits for 8-bit pixels, at worst.
    qsizetype pixels = 0;
    for (const GifFrame& frame : animation.frames)
        pixels += frame.pixels.size() + 1024;
    QByteArray bytes = encodeWith([&](GifFileType* gif) { return writeAnimation(gif, animation); },
                                  pixels + pixels / 2);
    // giflib writes no aspect byte of its own.
    if (bytes.size() > kAspectByteAt)
        bytes[kAspectByteAt] = char(animation.aspect);
    return bytes;
}

} // namespace ld::GifWriter
