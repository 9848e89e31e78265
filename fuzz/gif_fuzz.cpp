// libFuzzer target: the GIF frame reader (GifAnimation) on any bytes, and the writer
// (GifWriter) on the frames it reads, read back again, and on the bytes taken as pixels. Besides
// the sanitizers' findings it stops on frames that break the reader's promises, and on a written
// animation that does not read back as the frames it was made of.
//
// The frames are held as whole canvases, so that the reader's own limit (a gigabyte) is not
// what a run spends its time on, canvases are kept small here; frames may still be of any
// size and place.

#include "fuzz/FuzzSupport.h"
#include "platform/image/GifAnimation.h"
#include "platform/image/GifWriter.h"

#include <QSet>
#include <algorithm>

namespace {

using namespace ld;

constexpr std::size_t kMostInput = 64 * 1024;
constexpr int kMostCanvasPixels = 128 * 128;

qint64 canvasPixels(const QByteArray& gif) {
    if (gif.size() < 10)
        return 0;
    const auto side = [&](int at) { return uchar(gif[at]) | (uchar(gif[at + 1]) << 8); };
    return qint64(side(6)) * side(8);
}

void checkFrames(const GifAnimation& animation) {
    LD_FUZZ_REQUIRE(!animation.frames.isEmpty());
    const QSize canvas = animation.canvas();
    LD_FUZZ_REQUIRE(!canvas.isEmpty());
    for (const GifFrame& frame : animation.frames) {
        LD_FUZZ_REQUIRE(frame.picture.size() == canvas &&
                        frame.picture.format() == QImage::Format_RGB32);
        LD_FUZZ_REQUIRE(frame.mask.isNull() || (frame.mask.size() == canvas &&
                                                frame.mask.format() == QImage::Format_Grayscale8));
    }
    LD_FUZZ_REQUIRE(animation.frames.size() > 1 || animation.transparent());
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

// Written and read again: as many frames, each with its delay, transparency and, where it
// has few enough colours to be written exactly, its picture; the loop count.
void checkWrittenBack(const GifAnimation& animation) {
    const QByteArray written = GifWriter::encodeAnimation(animation);
    LD_FUZZ_REQUIRE(!written.isEmpty());
    const GifReading again = GifAnimation::read(written);
    LD_FUZZ_REQUIRE(again.animation && again.problem.isEmpty());
    const GifAnimation& back = *again.animation;
    LD_FUZZ_REQUIRE(back.frames.size() == animation.frames.size() &&
                    back.loops == animation.loops && back.canvas() == animation.canvas());
    const int colours = animation.transparent() ? 255 : 256;
    for (qsizetype i = 0; i < animation.frames.size(); ++i) {
        const GifFrame& before = animation.frames[i];
        const GifFrame& after = back.frames[i];
        LD_FUZZ_REQUIRE(after.delay == before.delay && after.mask == before.mask);
        LD_FUZZ_REQUIRE(!fewColours(before.picture, colours) || after.picture == before.picture);
    }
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
    const QImage back = QImage::fromData(written, "GIF").convertToFormat(QImage::Format_RGB32);
    LD_FUZZ_REQUIRE(back.size() == picture.size());
    LD_FUZZ_REQUIRE(!fewColours(picture, 256) || back == picture);
    LD_FUZZ_REQUIRE(fewColours(back, 256));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray gif = fuzz::inputBytes(data, size);
    if (size > kMostInput)
        return 0;
    checkPictureWritten(gif);
    if (canvasPixels(gif) > kMostCanvasPixels)
        return 0;
    const GifReading reading = GifAnimation::read(gif);
    LD_FUZZ_REQUIRE(!reading.animation || reading.problem.isEmpty());
    if (!reading.animation)
        return 0;
    checkFrames(*reading.animation);
    checkWrittenBack(*reading.animation);
    // One frame alone, as a picture of no animation is written.
    LD_FUZZ_REQUIRE(!GifWriter::encode(reading.animation->frames.front().picture).isEmpty());
    return 0;
}
