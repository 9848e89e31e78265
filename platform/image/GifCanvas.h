#pragma once
// The frames of a GIF drawn one after another as viewers show them: each frame's opaque pixels
// over what the frames before it left, which each leaves as its disposal says (kept, cleared
// to transparent, or the canvas put back as it was before it), as web browsers do.

#include "platform/image/GifAnimation.h"

#include <QImage>
#include <QRect>

namespace ld {

class GifCanvas {
public:
    explicit GifCanvas(QSize size); // transparent throughout

    // The frame drawn after the one before it has been disposed of.
    void draw(const GifAnimation& animation, const GifFrame& frame);
    // The canvas as it stands: ARGB32, 0 where transparent.
    const QImage& image() const { return canvas_; }

    // What a frame over `rect` leaves when it goes, as `disposal` says: `canvas` cleared there
    // to transparent, or put back to `before` (what lay there before the frame); else as it is.
    static void dispose(QImage& canvas, const QRect& rect, int disposal, const QImage& before);

    // The canvas as the program shows pictures: opaque RGB32, what is transparent white.
    static QImage shown(const QImage& canvas);
    // The first frame as shown; a null picture when there is none.
    static QImage firstShown(const GifAnimation& animation);

private:
    void disposeOfLast();

    QImage canvas_;
    QImage before_; // what the last frame covered, for it to be put back
    QRect last_;
    int lastDisposal_ = 0;
};

} // namespace ld
