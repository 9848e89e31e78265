/*
 * Composes frames one over another on a single ARGB32 canvas. Each draw first disposes of the
 * frame before it, then keeps a copy of what the new frame will cover if that has to be put back,
 * then writes the opaque pixels. The last frame's rectangle, disposal and covered pixels carry
 * over between calls, so frames have to be drawn in file order on a fresh canvas.
 */
#include "platform/image/GifCanvas.h"

#include <gif_lib.h>

#include <algorithm>

namespace ld {

GifCanvas::GifCanvas(QSize size) : canvas_(size, QImage::Format_ARGB32) {
    canvas_.fill(0);
}

void GifCanvas::dispose(QImage& canvas, const QRect& rect, int disposal, const QImage& before) {
    if (rect.isEmpty())
        return;
    if (disposal == DISPOSE_BACKGROUND) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(canvas.scanLine(y)) + rect.left(), rect.width(),
                        QRgb(0));
    } else if (disposal == DISPOSE_PREVIOUS) {
        // `before` holds just the covered rectangle, so its row 0 belongs at canvas row
        // rect.top().
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(before.constScanLine(y - rect.top())),
                        rect.width(), reinterpret_cast<QRgb*>(canvas.scanLine(y)) + rect.left());
    }
}

void GifCanvas::disposeOfLast() {
    dispose(canvas_, last_, lastDisposal_, before_);
    // Emptied so that the same frame is not disposed of twice when the next one misses the canvas
    // and draw returns early.
    last_ = QRect();
}

void GifCanvas::draw(const GifAnimation& animation, const GifFrame& frame) {
    disposeOfLast();
    const QRect rect = frame.rect & canvas_.rect();
    if (rect.isEmpty())
        return;
    last_ = rect;
    lastDisposal_ = frame.disposal;
    // Copied after the last disposal and before any pixel is written, or it would hold the wrong
    // picture.
    if (frame.disposal == DISPOSE_PREVIOUS)
        before_ = canvas_.copy(rect);
    const GifPalette& palette = animation.paletteOf(frame);
    const int colours = int(palette.size());
    for (int y = 0; y < rect.height(); ++y) {
        const auto* in = reinterpret_cast<const uchar*>(frame.pixels.constData()) +
                         qsizetype(y + rect.top() - frame.rect.top()) * frame.rect.width() +
                         (rect.left() - frame.rect.left());
        auto* out = reinterpret_cast<QRgb*>(canvas_.scanLine(rect.top() + y)) + rect.left();
        for (int x = 0; x < rect.width(); ++x) {
            const int index = in[x];
            // An index past the end of the table leaves the canvas as it was, like the transparent
            // one.
            if (index != frame.transparent && index < colours)
                out[x] = palette[index] | 0xFF000000u;
        }
    }
}

QImage GifCanvas::shown(const QImage& canvas) {
    QImage picture(canvas.size(), QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            out[x] = qAlpha(in[x]) ? (in[x] | 0xFF000000u) : 0xFFFFFFFFu;
    }
    return picture;
}

QImage GifCanvas::firstShown(const GifAnimation& animation) {
    if (animation.frames.isEmpty() || animation.canvas.isEmpty())
        return QImage();
    GifCanvas canvas(animation.canvas);
    canvas.draw(animation, animation.frames.front());
    return shown(canvas.image());
}

} // namespace ld
