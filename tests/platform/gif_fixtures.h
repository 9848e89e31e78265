#pragma once
// Animated and transparent GIFs for the tests, made frame by frame with giflib's own calls
// (each frame's place, pixels, own colour table, disposal, delay and transparent index as
// given), and what ImageMagick makes of a GIF, as the oracle: its frames composed on the
// canvas (-coalesce), and each frame's delay, disposal and the loop count.

#include "image_fixtures.h"

#include "platform/image/GifAnimation.h"
#include "platform/image/GifCanvas.h"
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
    QList<QRgb> palette = {}; // its own colour table; empty: the file's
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

inline std::vector<GifColorType> colourTable(const QList<QRgb>& palette) {
    int size = 2;
    while (size < palette.size())
        size *= 2;
    std::vector<GifColorType> colours(size_t(size), GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < palette.size(); ++i)
        colours[size_t(i)] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                              GifByteType(qBlue(palette[i]))};
    return colours;
}

// A GIF of the frames, with the palette as its colour map (padded to a power of two; none
// when empty) and, when `loops` is given, a NETSCAPE2.0 loop count.
inline QByteArray makeGif(QSize canvas, const QList<QRgb>& palette, const QList<MadeFrame>& frames,
                          std::optional<int> loops = 0) {
    std::vector<GifColorType> colours = colourTable(palette);
    ColorMapObject* map =
        palette.isEmpty() ? nullptr : GifMakeMapObject(int(colours.size()), colours.data());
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
        std::vector<GifColorType> own = colourTable(frame.palette);
        ColorMapObject* local =
            frame.palette.isEmpty() ? nullptr : GifMakeMapObject(int(own.size()), own.data());
        ok = ok && EGifPutImageDesc(gif, r.x(), r.y(), r.width(), r.height(), frame.interlaced,
                                    local) == GIF_OK;
        if (local)
            GifFreeMapObject(local);
        // An interlaced frame's rows go in the file in its four passes' order.
        std::vector<int> rows;
        for (const auto& [start, step] :
             frame.interlaced ? std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}}
                              : std::vector<std::pair<int, int>>{{0, 1}})
            for (int y = start; y < r.height(); y += step)
                rows.push_back(y);
        std::vector<GifPixelType> line(static_cast<size_t>(r.width()));
        for (int y : rows) {
            for (int x = 0; x < r.width(); ++x)
                line[size_t(x)] = GifPixelType(frame.index(x, y));
            ok = ok && EGifPutLine(gif, line.data(), r.width()) == GIF_OK;
        }
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    if (map)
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

// An animation whose frames each bring their own table of 256 colours (together several
// hundred on show at once): the first covers the canvas, the others are smaller, at offsets,
// every other one with a transparent index, with each disposal in turn, every third one
// interlaced.
inline QList<MadeFrame> multiPaletteFrames(QSize canvas, int count = 24) {
    QList<MadeFrame> frames;
    for (int i = 0; i < count; ++i) {
        MadeFrame frame;
        const int w = i == 0 ? canvas.width() : canvas.width() / 2 + i % 5;
        const int h = i == 0 ? canvas.height() : canvas.height() / 2 + i % 3;
        const int x = i == 0 ? 0 : (i * 7) % (canvas.width() - w + 1);
        const int y = i == 0 ? 0 : (i * 5) % (canvas.height() - h + 1);
        frame.rect = QRect(x, y, w, h);
        frame.index = [i](int px, int py) { return (px * 5 + py * 3 + i * 11) % 256; };
        frame.disposal = i == 0 ? DISPOSE_DO_NOT : i % 4;
        frame.delay = 5 + i;
        frame.transparent = i % 2 ? 255 : NO_TRANSPARENT_COLOR;
        frame.interlaced = i % 3 == 0;
        for (int k = 0; k < 256; ++k)
            frame.palette.append(
                qRgb((k * 3 + i * 40) % 256, (k * 7 + i * 13) % 256, (255 - k + i * 29) % 256));
        frames.append(frame);
    }
    return frames;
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

// Each frame of the animation as it is shown: the canvas once it is drawn (ARGB32, 0 where
// transparent).
inline QList<QImage> composed(const GifAnimation& animation) {
    QList<QImage> frames;
    GifCanvas canvas(animation.canvas);
    for (const GifFrame& frame : animation.frames) {
        canvas.draw(animation, frame);
        frames.append(canvas.image());
    }
    return frames;
}

// Differences between a frame as shown and as an oracle shows it (both ARGB32): pixels
// whose transparency differs, or that are opaque in both with other colours.
inline int differences(const QImage& frame, const QImage& oracle) {
    if (frame.size() != oracle.size())
        return -1;
    int count = 0;
    for (int y = 0; y < oracle.height(); ++y) {
        for (int x = 0; x < oracle.width(); ++x) {
            const QRgb expected = oracle.pixel(x, y);
            const QRgb got = frame.pixel(x, y);
            const bool opaque = qAlpha(got) != 0;
            if (opaque != (qAlpha(expected) != 0) ||
                (opaque && (got & 0xFFFFFF) != (expected & 0xFFFFFF)))
                ++count;
        }
    }
    return count;
}

// What shows a frame and for how long is as it was: its transparent index, disposal, delay
// and interlacing.
inline void expectShownAlike(const GifFrame& now, const GifFrame& was) {
    EXPECT_EQ(now.transparent, was.transparent);
    EXPECT_EQ(now.disposal, was.disposal);
    EXPECT_EQ(now.delay, was.delay);
    EXPECT_EQ(now.interlaced, was.interlaced);
}

// An edit of the colours of an ARGB32 frame that leaves where it is transparent so.
inline QImage opaquePartEdited(const QImage& frame,
                               const std::function<QImage(const QImage&)>& edit) {
    const QImage edited = edit(GifCanvas::shown(frame)).convertToFormat(QImage::Format_ARGB32);
    QImage out = edited;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(frame.pixel(x, y)) == 0)
                out.setPixel(x, y, 0);
        }
    }
    return out;
}

} // namespace ld::giftest
