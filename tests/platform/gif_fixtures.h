#pragma once
// Animated and transparent GIFs for the tests, made frame by frame with giflib's own calls
// (each frame's place, pixels, disposal, delay and transparent index as given), and what
// ImageMagick makes of a GIF, as the oracle: its frames composed on the canvas (-coalesce),
// and each frame's delay, disposal and the loop count.

#include "image_fixtures.h"

#include "platform/image/GifAnimation.h"
#include "tests/support/ExternalTool.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <vector>

namespace ld::giftest {

struct MadeFrame {
    QRect rect;                         // on the canvas
    std::function<int(int, int)> index; // the palette index at a point of the frame
    int disposal = DISPOSAL_UNSPECIFIED;
    int delay = 10;
    int transparent = NO_TRANSPARENT_COLOR;
    bool interlaced = false;
};

// A temporary folder for the files a test makes.
class GifFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) {
        EXPECT_TRUE(imagetest::writeBytes(path(name), bytes));
        return path(name);
    }
    QTemporaryDir folder;
};

inline int appendGifBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// A GIF of the frames, with the palette as its colour map (padded to a power of two) and,
// when `loops` is given, a NETSCAPE2.0 loop count.
inline QByteArray makeGif(QSize canvas, const QList<QRgb>& palette, const QList<MadeFrame>& frames,
                          std::optional<int> loops = 0) {
    int size = 2;
    while (size < palette.size())
        size *= 2;
    std::vector<GifColorType> colours(size_t(size), GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < palette.size(); ++i)
        colours[size_t(i)] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                              GifByteType(qBlue(palette[i]))};
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendGifBytes, &error);
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, canvas.width(), canvas.height(), 8, 0, map) == GIF_OK;
    if (loops) {
        const GifByteType count[] = {1, GifByteType(*loops & 0xFF), GifByteType(*loops >> 8)};
        ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
             EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
             EGifPutExtensionBlock(gif, 3, count) == GIF_OK &&
             EGifPutExtensionTrailer(gif) == GIF_OK;
    }
    for (const MadeFrame& frame : frames) {
        GraphicsControlBlock control{frame.disposal, false, frame.delay, frame.transparent};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
        const QRect& r = frame.rect;
        ok = ok && EGifPutImageDesc(gif, r.x(), r.y(), r.width(), r.height(), frame.interlaced,
                                    nullptr) == GIF_OK;
        // An interlaced frame's rows go in the file in its four passes' order.
        std::vector<int> rows;
        for (const auto& [start, step] :
             frame.interlaced ? std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}}
                              : std::vector<std::pair<int, int>>{{0, 1}})
            for (int y = start; y < r.height(); y += step)
                rows.push_back(y);
        std::vector<GifPixelType> line(size_t(r.width()));
        for (int y : rows) {
            for (int x = 0; x < r.width(); ++x)
                line[size_t(x)] = GifPixelType(frame.index(x, y));
            ok = ok && EGifPutLine(gif, line.data(), r.width()) == GIF_OK;
        }
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    EXPECT_TRUE(ok) << "giflib could not make the test GIF";
    return bytes;
}

inline constexpr int kRed = 0, kGreen = 1, kBlue = 2, kYellow = 3, kClear = 4;
inline const QList<QRgb> kPalette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                     qRgb(255, 255, 0), qRgb(255, 0, 255)};
inline const QSize kCanvas(12, 10);

// A red square on a transparent canvas, a blue frame with two holes, a green one with a
// transparent first column: each leaves a different canvas by its disposal.
inline QList<MadeFrame> threeFrames(int disposal0, int disposal1, int disposal2) {
    return {
        {QRect(0, 0, 12, 10),
         [](int x, int y) { return x >= 1 && x < 4 && y >= 1 && y < 4 ? kRed : kClear; }, disposal0,
         20, kClear},
        {QRect(5, 3, 5, 5),
         [](int x, int y) { return (x == 0 && y == 0) || (x == 2 && y == 2) ? kClear : kBlue; },
         disposal1, 30, kClear},
        {QRect(2, 5, 6, 4), [](int x, int) { return x == 0 ? kClear : kGreen; }, disposal2, 40,
         kClear},
    };
}

// ImageMagick's frames of the file, each composed on the canvas, with alpha (PNG32).
inline QList<QImage> magickFrames(const QString& gif, const QString& scratchFolder) {
    QDir(scratchFolder).mkpath(QStringLiteral("."));
    const QString pattern = scratchFolder + QStringLiteral("/frame_%03d.png");
    test::runTool(QStringLiteral("convert"),
                  {gif, QStringLiteral("-coalesce"), QStringLiteral("PNG32:") + pattern});
    QList<QImage> frames;
    for (int i = 0;; ++i) {
        const QString path = QString::asprintf("%s/frame_%03d.png", qPrintable(scratchFolder), i);
        QImage frame(path);
        if (frame.isNull())
            break;
        frames.append(frame.convertToFormat(QImage::Format_ARGB32));
        QFile::remove(path);
    }
    return frames;
}

// One line a frame: "delay disposal" as ImageMagick reads them (e.g. "20 Background").
inline QStringList magickTiming(const QString& gif) {
    const QString out = QString::fromUtf8(test::runTool(
        QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%T %D\\n"), gif}));
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The NETSCAPE2.0 loop count stored in the file, as giflib reads it; none without one.
inline std::optional<int> storedLoops(const QByteArray& bytes) {
    const qsizetype at = bytes.indexOf("NETSCAPE2.0");
    if (at < 0 || at + 15 > bytes.size() || bytes[at + 11] != 3 || bytes[at + 12] != 1)
        return std::nullopt;
    return uchar(bytes[at + 13]) | (uchar(bytes[at + 14]) << 8);
}

// Differences between a frame as read and as an oracle shows it (ARGB32): pixels whose
// transparency differs, or that are opaque in both with other colours.
inline int differences(const GifFrame& frame, const QImage& oracle) {
    if (frame.picture.size() != oracle.size())
        return -1;
    int count = 0;
    for (int y = 0; y < oracle.height(); ++y) {
        for (int x = 0; x < oracle.width(); ++x) {
            const QRgb expected = oracle.pixel(x, y);
            const bool opaque = frame.mask.isNull() || frame.mask.constScanLine(y)[x] >= 128;
            if (opaque != (qAlpha(expected) != 0) ||
                (opaque && (frame.picture.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF)))
                ++count;
        }
    }
    return count;
}

// The frame as an ARGB32 picture: transparent (0) where its mask is below half.
inline QImage withAlpha(const GifFrame& frame) {
    QImage argb = frame.picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height() && !frame.mask.isNull(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (frame.mask.constScanLine(y)[x] < 128)
                row[x] = 0;
        }
    }
    return argb;
}

} // namespace ld::giftest
