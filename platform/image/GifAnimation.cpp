/*
 * Reads all frames of a GIF into memory as palette indexes, or says why it cannot. The file is
 * gone through twice: a survey walks the frame headers and skips the pixels to learn the canvas,
 * the frame count and the memory needed, then a second decoder reads the rows. The animation is
 * handed over only when the second pass yields as many frames as the survey counted.
 */
#include "platform/image/GifAnimation.h"

#include "platform/image/GifDecoder.h"

#include <gif_lib.h>

#include <cstring>

namespace ld {
namespace {

// GifErrorString gives null for a code it does not know, hence the fallback text.
QString unreadable(int error) {
    const char* reason = GifErrorString(error);
    return QStringLiteral("Its frames could not be read (%1), so saving it would keep only the "
                          "first.")
        .arg(reason ? QString::fromLatin1(reason).trimmed() : QStringLiteral("damaged file"));
}

// What a look at every frame's header finds, before anything is decoded.
struct Survey {
    QSize canvas;
    int frames = 0;
    qint64 heldBytes = 0;
    QSize largestFrame;
    bool whole = false; // every frame's data is there
    int error = 0;
};

Survey survey(const QByteArray& gif) {
    Survey found;
    GifDecoder decoder(gif);
    if (!decoder.opened()) {
        found.error = decoder.error();
        return found;
    }
    while (std::optional<GifFrame> frame = decoder.nextFrame()) {
        if (found.frames == 0)
            found.canvas = GifDecoder::canvasFor(decoder.screen().size, frame->rect);
        // Counted before its rows are skipped, so a frame with damaged data is included: a file
        // with one broken frame ends with frames 1 and whole false.
        ++found.frames;
        const QRect held = frame->rect & QRect(QPoint(0, 0), found.canvas);
        // One byte per pixel, counting only what lies on the canvas: a 100 x 100 frame placed at x
        // = 50 on a canvas 120 wide and 100 high holds 70 x 100 = 7000 bytes, plus the overhead.
        // The product is 64-bit since GIF sides reach 65535.
        found.heldBytes += qint64(held.width()) * held.height() + GifAnimation::kFrameOverhead;
        if (qint64(frame->rect.width()) * frame->rect.height() >
            qint64(found.largestFrame.width()) * found.largestFrame.height())
            found.largestFrame = frame->rect.size();
        if (!decoder.skipRows())
            break;
    }
    found.whole = !decoder.failed();
    found.error = decoder.error();
    return found;
}

QString tooLarge(const Survey& found) {
    const QSize canvas = found.canvas;
    const QString frames =
        found.largestFrame == canvas
            ? QStringLiteral("Its %1 frames of %2 x %3 pixels")
                  .arg(found.frames)
                  .arg(canvas.width())
                  .arg(canvas.height())
            : QStringLiteral("Its %1 frames of up to %2 x %3 pixels on a canvas of %4 x %5")
                  .arg(found.frames)
                  .arg(found.largestFrame.width())
                  .arg(found.largestFrame.height())
                  .arg(canvas.width())
                  .arg(canvas.height());
    return frames + QStringLiteral(" are more than the editor holds (%1 MB), so only the first "
                                   "was read; saving it would lose the others.")
                        .arg(GifAnimation::kMaxBytes / (1024 * 1024));
}

} // namespace

// The frame's own palette goes before the animation's. The result refers into the frame or this
// animation, so it must not outlive them; the empty fallback is static for the same reason.
const GifPalette& GifAnimation::paletteOf(const GifFrame& frame) const {
    static const GifPalette none;
    if (frame.palette)
        return *frame.palette;
    return palette ? *palette : none;
}

GifReading GifAnimation::read(const QByteArray& gif) {
    GifReading reading;
    const Survey found = survey(gif);
    // A damaged first and only frame is shown as decoded, and saved so.
    if (found.frames == 0 || (found.frames == 1 && !found.whole))
        return reading;
    if (!found.whole) {
        reading.problem = unreadable(found.error);
        return reading;
    }
    // Checked before any pixels are allocated, which is why the survey runs first.
    if (found.heldBytes > kMaxBytes) {
        reading.problem = tooLarge(found);
        return reading;
    }

    GifDecoder decoder(gif);
    GifAnimation animation;
    const GifDecoder::Screen& screen = decoder.screen();
    animation.canvas = found.canvas;
    animation.palette = screen.palette;
    animation.background = screen.background;
    animation.colourResolution = screen.colourResolution;
    animation.aspect = screen.aspect;
    animation.frames.reserve(found.frames);
    const QRect canvas(QPoint(0, 0), found.canvas);
    while (std::optional<GifFrame> read = decoder.nextFrame()) {
        GifFrame frame = std::move(*read);
        frame.rect &= canvas;
        // A frame wholly off the canvas stays in the list with a null rectangle and no pixels, so
        // the count still matches the survey's.
        if (frame.rect.isEmpty())
            frame.rect = QRect();
        const int width = frame.rect.width();
        frame.pixels = QByteArray(qsizetype(width) * frame.rect.height(), Qt::Uninitialized);
        char* pixels = frame.pixels.data();
        const bool decoded =
            decoder.readRows(frame.rect.height(), [&](int y, const uchar* indexes) {
                // Clipping cuts only the right and bottom, as GIF positions are never negative, so
                // the first `width` indexes of a row are the ones to keep.
                std::memcpy(pixels + qsizetype(y) * width, indexes, size_t(width));
            });
        if (!decoded)
            break;
        animation.frames.append(std::move(frame));
    }
    if (decoder.failed() || animation.frames.size() != found.frames) {
        // A single frame that fails here leaves both the problem and the animation unset, as a
        // damaged only frame does after the survey.
        if (found.frames > 1)
            reading.problem =
                unreadable(decoder.error() ? decoder.error() : D_GIF_ERR_IMAGE_DEFECT);
        return reading;
    }
    // Taken after the loop, when the decoder has passed every frame and holds what followed the
    // last one.
    animation.loops = decoder.loops();
    animation.trailingExtensions = decoder.takeExtensions();
    reading.animation = std::move(animation);
    return reading;
}

} // namespace ld
