// libFuzzer target: the GIF readers on any bytes, the frames as the editor holds them
// (GifAnimation::read) and the first frame as a window shows it (GifFirstFrame); the writer
// (GifWriter) on the frames read, read back again, and on the bytes taken as the pixels of a
// picture; flips and turns of the frames, undone. Besides the sanitizers' findings it stops on
// frames that break the reader's promises, on a first frame shown otherwise than the frames
// draw it, and on frames that do not come back as they were from the writer or an edit undone.
//
// The canvas of the first frame is drawn whole only when it is small, so that a run spends
// its time on the bytes rather than on large pictures the program is allowed to draw.

#include "fuzz/FuzzSupport.h"
#include "platform/image/GifAnimation.h"
#include "platform/image/GifCanvas.h"
#include "platform/image/GifEdits.h"
#include "platform/image/GifFirstFrame.h"
#include "platform/image/GifWriter.h"

#include <QSet>
#include <algorithm>

namespace {

using namespace ld;

constexpr std::size_t kMostInput = 64 * 1024;
constexpr qint64 kMostCanvasPixels = 256 * 256;

bool small(QSize canvas) {
    return canvas.isValid() && qint64(canvas.width()) * canvas.height() <= kMostCanvasPixels;
}

void checkFrames(const GifAnimation& animation) {
    LD_FUZZ_REQUIRE(!animation.frames.isEmpty());
    const QRect canvas(QPoint(0, 0), animation.canvas);
    for (const GifFrame& frame : animation.frames) {
        LD_FUZZ_REQUIRE(canvas.contains(frame.rect) || frame.rect.isNull());
        LD_FUZZ_REQUIRE(frame.pixels.size() == qsizetype(frame.rect.width()) * frame.rect.height());
        LD_FUZZ_REQUIRE(frame.transparent >= -1 && frame.transparent <= 255);
        LD_FUZZ_REQUIRE(!frame.palette ||
                        (!frame.palette->isEmpty() && frame.palette->size() <= 256));
    }
}

// A colour table written again: the same colours, perhaps followed by black to fill a size
// giflib takes.
bool samePalette(const std::optional<GifPalette>& before, const std::optional<GifPalette>& after,
                 bool padded) {
    if (!before || !after)
        return !before && !after;
    if (!padded)
        return *before == *after;
    return after->size() >= before->size() && after->mid(0, before->size()) == *before &&
           std::all_of(after->begin() + before->size(), after->end(), [](QRgb colour) {
               return qRed(colour) + qGreen(colour) + qBlue(colour) == 0;
           });
}

// The file's colour table written again: the same, or, for a file that names no colours, none
// or a table of white for the frames that have none either (black after the entries they use,
// to fill a size giflib takes).
bool sameFilePalette(const std::optional<GifPalette>& before,
                     const std::optional<GifPalette>& after, bool written) {
    if (!before && after && written) {
        const auto firstBlack = std::find(after->begin(), after->end(), qRgb(0, 0, 0));
        return !after->isEmpty() && after->front() == qRgb(255, 255, 255) &&
               std::all_of(after->begin(), firstBlack,
                           [](QRgb colour) { return colour == qRgb(255, 255, 255); }) &&
               std::all_of(firstBlack, after->end(),
                           [](QRgb colour) { return colour == qRgb(0, 0, 0); });
    }
    return samePalette(before, after, written);
}

// Frames alike in all the file says of them; `written`: after a write and a read, where the
// tables may have grown and a frame with nothing on the canvas became one transparent pixel.
bool sameAnimation(const GifAnimation& a, const GifAnimation& b, bool written) {
    if (a.canvas != b.canvas || !sameFilePalette(a.palette, b.palette, written) ||
        a.background != b.background || a.colourResolution != b.colourResolution ||
        a.aspect != b.aspect || a.loops != b.loops ||
        a.trailingExtensions != b.trailingExtensions || a.frames.size() != b.frames.size())
        return false;
    for (qsizetype i = 0; i < a.frames.size(); ++i) {
        const GifFrame& f = a.frames[i];
        const GifFrame& g = b.frames[i];
        if (f.delay != g.delay || f.waitsForInput != g.waitsForInput ||
            f.extensions != g.extensions)
            return false;
        if (written && f.rect.isEmpty())
            continue;
        if (!samePalette(f.palette, g.palette, written) || f.rect != g.rect ||
            f.pixels != g.pixels || f.transparent != g.transparent || f.disposal != g.disposal ||
            f.control != g.control || f.interlaced != g.interlaced)
            return false;
    }
    return true;
}

// What a GIF cannot hold cannot be written (and a save says so): a canvas wider or higher
// than 65535 pixels (a file with no screen size, whose first frame lies far out).
bool writable(const GifAnimation& animation) {
    return animation.canvas.width() <= 0xFFFF && animation.canvas.height() <= 0xFFFF;
}

void checkWrittenBack(const GifAnimation& animation) {
    const QByteArray written = GifWriter::encodeAnimation(animation);
    LD_FUZZ_REQUIRE(!written.isEmpty() || !writable(animation));
    if (written.isEmpty())
        return;
    const GifReading again = GifAnimation::read(written);
    LD_FUZZ_REQUIRE(again.animation && again.problem.isEmpty());
    LD_FUZZ_REQUIRE(sameAnimation(animation, *again.animation, true));
}

// The animation without the text its plain text blocks draw, which an edit that moves the
// picture leaves out (and says so).
GifAnimation withoutPlainText(GifAnimation animation) {
    const auto plainText = [](const QByteArray& record) {
        return record.size() > 1 && uchar(record[1]) == 0x01;
    };
    for (GifFrame& frame : animation.frames)
        frame.extensions.removeIf(plainText);
    animation.trailingExtensions.removeIf(plainText);
    return animation;
}

void checkEditsUndone(const GifAnimation& read) {
    const GifAnimation animation = withoutPlainText(read);
    for (const int direction : {0, 1}) {
        GifAnimation flipped = animation;
        GifEdits::flip(flipped, direction);
        GifEdits::flip(flipped, direction);
        LD_FUZZ_REQUIRE(sameAnimation(animation, flipped, false));
    }
    GifAnimation turned = animation;
    GifEdits::turn(turned, 1);
    LD_FUZZ_REQUIRE(turned.canvas == animation.canvas.transposed());
    GifEdits::turn(turned, 3);
    LD_FUZZ_REQUIRE(sameAnimation(animation, turned, false));
}

bool fewColours(const QImage& picture, int most) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(row[x]);
            if (colours.size() > most)
                return false;
        }
    }
    return true;
}

// The bytes as the pixels of a picture of their own, written as one frame: every colour of a
// picture of 256 or fewer comes back exactly, a richer one is reduced to 256.
void checkPictureWritten(const QByteArray& bytes) {
    if (bytes.size() < 4)
        return;
    const int width = 1 + uchar(bytes[0]) % 64;
    const int height = std::min<int>(64, int((bytes.size() - 1) / 3 / width));
    if (height < 1)
        return;
    QImage picture(width, height, QImage::Format_RGB32);
    const auto* rgb = reinterpret_cast<const uchar*>(bytes.constData()) + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, rgb += 3)
            picture.setPixel(x, y, qRgb(rgb[0], rgb[1], rgb[2]));
    const QByteArray written = GifWriter::encode(picture);
    LD_FUZZ_REQUIRE(!written.isEmpty());
    const QImage back = GifFirstFrame::decode(written);
    LD_FUZZ_REQUIRE(back.size() == picture.size());
    LD_FUZZ_REQUIRE(!fewColours(picture, 256) || back == picture);
    LD_FUZZ_REQUIRE(fewColours(back, 256));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMostInput)
        return 0;
    const QByteArray gif = fuzz::inputBytes(data, size);
    checkPictureWritten(gif);

    // The first frame as a thumbnail shows it, and whole where the canvas is small.
    const QSize canvas = GifFirstFrame::canvas(gif);
    const QSize box(1 + int(size % 61), 1 + int(size % 47));
    const QImage thumbnail = GifFirstFrame::decode(gif, box);
    LD_FUZZ_REQUIRE(thumbnail.isNull() || thumbnail.size() == box);
    const QImage first = small(canvas) ? GifFirstFrame::decode(gif) : QImage();
    LD_FUZZ_REQUIRE(first.isNull() || first.size() == canvas);

    const GifReading reading = GifAnimation::read(gif);
    LD_FUZZ_REQUIRE(!reading.animation || reading.problem.isEmpty());
    if (!reading.animation)
        return 0;
    const GifAnimation& animation = *reading.animation;
    checkFrames(animation);
    LD_FUZZ_REQUIRE(animation.canvas == canvas);
    // A file of no canvas is shown as no picture, so never edited.
    if (canvas.isEmpty())
        return 0;
    LD_FUZZ_REQUIRE(!small(canvas) || first == GifCanvas::firstShown(animation));
    checkWrittenBack(animation);
    checkEditsUndone(animation);
    return 0;
}
