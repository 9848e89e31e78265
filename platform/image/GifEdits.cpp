// The edits that keep a GIF's indexes: flips, quarter turns, colour tables, rectangle crops;
// and the one that indexes every frame again.

#include "platform/image/GifEdits.h"

#include "platform/image/GifQuantize.h"

#include <algorithm>

namespace ld::GifEdits {
namespace {

constexpr uchar kPlainTextLabel = 0x01;

// Where a moved frame's pixel comes from: source offset = start + x * stepX + y * stepY for
// the pixel at x, y of the moved frame.
struct Move {
    QSize size; // of the moved frame
    // For a frame 3 wide and 2 high, holding offsets 0 to 5 row by row, a left turn has start 2,
    // stepX 3 and stepY -1: its rows read 2 5, then 1 4, then 0 3.
    qsizetype start = 0;
    qsizetype stepX = 1;
    qsizetype stepY = 0;
};

// The source must hold a byte for each pixel of the frame, as the offsets are not checked.
QByteArray moved(const QByteArray& pixels, const Move& move) {
    // Needs no filling, because the tiles together write each pixel once.
    QByteArray out(qsizetype(move.size.width()) * move.size.height(), Qt::Uninitialized);
    const char* in = pixels.constData();
    char* to = out.data();
    // In tiles, so that a turn reads the source's rows a few at a time.
    constexpr int kTile = 64;
    for (int top = 0; top < move.size.height(); top += kTile) {
        const int bottom = std::min(top + kTile, move.size.height());
        for (int left = 0; left < move.size.width(); left += kTile) {
            const int right = std::min(left + kTile, move.size.width());
            for (int y = top; y < bottom; ++y) {
                char* row = to + qsizetype(y) * move.size.width();
                const char* from = in + move.start + y * move.stepY;
                for (int x = left; x < right; ++x)
                    row[x] = from[x * move.stepX];
            }
        }
    }
    return out;
}

// The text a plain text block draws is placed on the canvas's grid: a flip, turn or crop
// would leave it elsewhere than the picture it went with.
void dropPlainText(GifAnimation& animation) {
    bool dropped = false;
    const auto drop = [&dropped](QList<QByteArray>& extensions) {
        // The removal stands to the left of the ||, so that it still runs on later lists once
        // `dropped` is true.
        dropped = extensions.removeIf([](const QByteArray& record) {
            return record.size() > 1 && uchar(record[1]) == kPlainTextLabel;
        }) > 0 || dropped;
    };
    for (GifFrame& frame : animation.frames)
        drop(frame.extensions);
    drop(animation.trailingExtensions);
    const QString said = QStringLiteral("The text its frames drew over the picture (plain text "
                                        "blocks) could not move with it, so it was left out.");
    // Looked up first, so that several edits in a row say this once.
    if (dropped && !animation.leftOut.contains(said))
        animation.leftOut.append(said);
}

enum class Op { FlipLeftRight, FlipTopBottom, HalfTurn, TurnLeft, TurnRight };

// Moves each frame's indexes within its own rectangle and then the rectangle on the canvas. Colour
// tables, transparent index, delay and disposal do not depend on position and stay as they are.
void transform(GifAnimation& animation, Op op) {
    const int W = animation.canvas.width();
    const int H = animation.canvas.height();
    for (GifFrame& frame : animation.frames) {
        // An empty rectangle has no pixels to move and no place worth turning.
        if (frame.rect.isEmpty())
            continue;
        const int l = frame.rect.left(), t = frame.rect.top();
        const int w = frame.rect.width(), h = frame.rect.height();
        Move move;
        QPoint at;
        switch (op) {
        case Op::FlipLeftRight: // x' = w-1-x
            move = {{w, h}, w - 1, -1, w};
            // The gap on the right becomes the gap on the left: on a canvas 10 wide, a frame at 2
            // that is 3 wide goes to 10 - 2 - 3 = 5.
            at = {W - l - w, t};
            break;
        case Op::FlipTopBottom: // y' = h-1-y
            move = {{w, h}, qsizetype(h - 1) * w, 1, -w};
            at = {l, H - t - h};
            break;
        case Op::HalfTurn:
            move = {{w, h}, qsizetype(h - 1) * w + w - 1, -1, -w};
            at = {W - l - w, H - t - h};
            break;
        case Op::TurnLeft: // new(x, y) = old(w-1-y, x)
            move = {{h, w}, w - 1, w, -1};
            // The old top becomes the left, and the gap right of the frame becomes the gap above
            // it.
            at = {t, W - l - w};
            break;
        case Op::TurnRight: // new(x, y) = old(y, h-1-x)
            move = {{h, w}, qsizetype(h - 1) * w, -w, 1};
            at = {H - t - h, l};
            break;
        }
        frame.pixels = moved(frame.pixels, move);
        frame.rect = QRect(at, move.size);
    }
    // Done after the loop, as the places above are reckoned from W and H of the canvas before the
    // turn.
    if (op == Op::TurnLeft || op == Op::TurnRight)
        animation.canvas.transpose();
    dropPlainText(animation);
}

// Lays the table out as a picture one pixel high, with entry i at x = i, and reads it back after
// the edit. The edit must therefore treat each pixel by its colour alone, without regard to
// neighbours or size. Entries beyond the width of the result keep their old colour, so the table
// never changes length and the indexes stay valid.
GifPalette recoloured(const GifPalette& palette, const PictureEdit& colours) {
    QImage picture(int(palette.size()), 1, QImage::Format_RGB32);
    for (int i = 0; i < palette.size(); ++i)
        picture.setPixel(i, 0, palette[i]);
    const QImage edited = colours(picture).convertToFormat(QImage::Format_RGB32);
    GifPalette out = palette;
    for (int i = 0; i < palette.size() && i < edited.width(); ++i)
        out[i] = edited.pixel(i, 0) | 0xFF000000u;
    return out;
}

} // namespace

void flip(GifAnimation& animation, int direction) {
    transform(animation, direction == 0 ? Op::FlipLeftRight : Op::FlipTopBottom);
}

void turn(GifAnimation& animation, int quarterTurnsCounterClockwise) {
    // The second remainder brings negative turns into 0 to 3: -1 gives -1 + 4 = 3, one turn to the
    // right. A multiple of four changes nothing.
    const int turns = ((quarterTurnsCounterClockwise % 4) + 4) % 4;
    if (turns == 1)
        transform(animation, Op::TurnLeft);
    else if (turns == 2)
        transform(animation, Op::HalfTurn);
    else if (turns == 3)
        transform(animation, Op::TurnRight);
}

FramesEdit flipping(int direction) {
    return [direction](GifAnimation& animation) { flip(animation, direction); };
}

FramesEdit turning(int quarterTurnsCounterClockwise) {
    return [quarterTurnsCounterClockwise](GifAnimation& animation) {
        turn(animation, quarterTurnsCounterClockwise);
    };
}

// The file's table is edited once, however many frames share it, and then each frame's own. No
// index changes, so transparent pixels stay transparent.
void recolour(GifAnimation& animation, const PictureEdit& colours) {
    if (animation.palette && !animation.palette->isEmpty())
        animation.palette = recoloured(*animation.palette, colours);
    for (GifFrame& frame : animation.frames) {
        if (frame.palette && !frame.palette->isEmpty())
            frame.palette = recoloured(*frame.palette, colours);
    }
}

// Works frame by frame in place: when one cannot be indexed the result is false, and the frames
// before it already hold their new pixels.
bool redraw(GifAnimation& animation, const PictureEdit& pixels) {
    for (GifFrame& frame : animation.frames) {
        if (frame.rect.isEmpty())
            continue;
        const GifPalette& palette = animation.paletteOf(frame);
        QImage picture(frame.rect.size(), QImage::Format_RGB32);
        QImage mask(frame.rect.size(), QImage::Format_Grayscale8);
        bool transparent = false;
        for (int y = 0; y < picture.height(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
            uchar* opacity = mask.scanLine(y);
            for (int x = 0; x < picture.width(); ++x) {
                const int index = frame.at(x, y);
                // An index the table has no entry for shows nothing, so it is masked like the
                // transparent one.
                const bool opaque = index != frame.transparent && index < palette.size();
                out[x] = opaque ? palette[index] | 0xFF000000u : 0xFFFFFFFFu;
                opacity[x] = opaque ? 255 : 0;
                transparent = transparent || !opaque;
            }
        }
        GifQuantize::Indexed indexed;
        if (!GifQuantize::index(pixels(picture), transparent ? &mask : nullptr, transparent,
                                indexed))
            return false;
        if (transparent)
            indexed.palette.append(qRgb(0, 0, 0)); // the transparent index's entry
        // The frame now has a table of its own even if it used the file's before, since the new
        // indexes mean nothing in the shared one.
        frame.palette = indexed.palette;
        frame.transparent = indexed.transparent;
        // A GIF carries the transparent index in the graphic control block, so a frame that has
        // one needs that block.
        frame.control = frame.control || transparent;
        frame.pixels = QByteArray(reinterpret_cast<const char*>(indexed.indexes.data()),
                                  qsizetype(indexed.indexes.size()));
    }
    return true;
}

void crop(GifAnimation& animation, const QRect& bounds) {
    const QRect kept = bounds & QRect(QPoint(0, 0), animation.canvas);
    for (GifFrame& frame : animation.frames) {
        const QRect cut = frame.rect & kept;
        // The frame stays in the list with nothing to show, so that its delay and disposal still
        // count in the animation.
        if (cut.isEmpty()) {
            frame.rect = QRect();
            frame.pixels.clear();
            continue;
        }
        if (cut != frame.rect) {
            // Rows are copied from where the cut begins in the old rectangle: a frame at left 4
            // cut from 6 on skips 2 indexes in each old row.
            QByteArray pixels(qsizetype(cut.width()) * cut.height(), Qt::Uninitialized);
            for (int y = 0; y < cut.height(); ++y)
                std::copy_n(frame.pixels.constData() +
                                qsizetype(cut.top() - frame.rect.top() + y) * frame.rect.width() +
                                (cut.left() - frame.rect.left()),
                            cut.width(), pixels.data() + qsizetype(y) * cut.width());
            frame.pixels = pixels;
        }
        // Places are counted from the new canvas's corner: with a crop starting at 5, 5, a cut at
        // 6, 8 goes to 1, 3.
        frame.rect = cut.translated(-kept.topLeft());
    }
    animation.canvas = kept.size();
    dropPlainText(animation);
}

} // namespace ld::GifEdits
