/*
 * Turns a GIF's first frame into an opaque picture on white, at the canvas's size or straight into
 * another size. Rows are taken one at a time from GifDecoder and either written to the picture or
 * added to running sums, so a shrunken picture never needs the full canvas in memory. Pixels are
 * added independently of each other, which lets interlaced rows come in any order.
 */
#include "platform/image/GifFirstFrame.h"

#include "platform/image/GifDecoder.h"

#include <vector>

namespace ld::GifFirstFrame {
namespace {

// The canvas's pixels summed into the pixels of a smaller picture: each canvas pixel counts
// for the one it falls in, white unless the frame paints it.
class Shrinking {
public:
    // Works out beforehand which picture column and row each canvas pixel falls in, and how many
    // fall in each. A canvas 5 wide shrunk to 2 maps its columns to 0, 0, 0, 1, 1, giving counts
    // of 3 and 2.
    Shrinking(QSize canvas, QSize size)
        : canvas_(canvas), size_(size), columnOf_(size_t(canvas.width())),
          rowOf_(size_t(canvas.height())), columns_(size_t(size.width())),
          rows_(size_t(size.height())), sums_(size_t(size.width()) * size.height() * 3, 0) {
        for (int x = 0; x < canvas.width(); ++x) {
            columnOf_[size_t(x)] = int(qint64(x) * size.width() / canvas.width());
            ++columns_[size_t(columnOf_[size_t(x)])];
        }
        for (int y = 0; y < canvas.height(); ++y) {
            rowOf_[size_t(y)] = int(qint64(y) * size.height() / canvas.height());
            ++rows_[size_t(rowOf_[size_t(y)])];
        }
    }

    // A canvas pixel painted: what it takes from white.
    void paint(int x, int y, QRgb colour) {
        // Sums hold the difference from white, so they start at 0 and pixels that are not painted
        // need no visit.
        qint64* sum =
            &sums_[(size_t(rowOf_[size_t(y)]) * size_.width() + columnOf_[size_t(x)]) * 3];
        sum[0] += qRed(colour) - 255;
        sum[1] += qGreen(colour) - 255;
        sum[2] += qBlue(colour) - 255;
    }

    QImage picture() const {
        QImage picture(size_, QImage::Format_RGB32);
        for (int y = 0; y < size_.height(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < size_.width(); ++x) {
                const qint64 count = qint64(columns_[size_t(x)]) * rows_[size_t(y)];
                const qint64* sum = &sums_[(size_t(y) * size_.width() + x) * 3];
                // Averages and rounds to the nearest: one black pixel among 4 takes -255, and
                // (-510 - 4) / 8 = -64 gives 191. A pixel no canvas pixel falls in has a count of
                // 0 and stays white.
                const auto channel = [count](qint64 taken) {
                    return int(255 + (count ? (2 * taken - count) / (2 * count) : 0));
                };
                out[x] = qRgb(channel(sum[0]), channel(sum[1]), channel(sum[2]));
            }
        }
        return picture;
    }

private:
    QSize canvas_;
    QSize size_;
    std::vector<int> columnOf_, rowOf_;
    std::vector<int> columns_, rows_; // canvas pixels in each column and row of the picture
    std::vector<qint64> sums_;
};

} // namespace

QSize canvas(const QByteArray& gif) {
    GifDecoder decoder(gif);
    if (!decoder.opened())
        return {};
    if (!decoder.screen().size.isEmpty())
        return decoder.screen().size;
    const std::optional<GifFrame> first = decoder.nextFrame();
    if (!first)
        return {};
    return GifDecoder::canvasFor(decoder.screen().size, first->rect);
}

QImage decode(const QByteArray& gif, QSize size) {
    GifDecoder decoder(gif);
    if (!decoder.opened())
        return {};
    const std::optional<GifFrame> first = decoder.nextFrame();
    if (!first)
        return {};
    const QSize canvas = GifDecoder::canvasFor(decoder.screen().size, first->rect);
    if (canvas.isEmpty())
        return {};
    if (!size.isValid() || size.isEmpty())
        size = canvas;
    // The conditional makes a temporary table, which this reference keeps alive to the end of the
    // function.
    const GifPalette& palette =
        first->palette ? *first->palette : decoder.screen().palette.value_or(GifPalette());
    // A GIF's offsets are never negative, so the part on the canvas starts at the frame's own
    // corner, and row y and index x below need no shift. A frame wholly off the canvas gives
    // height 0: no row is asked for and the picture is plain white.
    const QRect drawn = first->rect & QRect(QPoint(0, 0), canvas);
    const int colours = int(palette.size());
    const int transparent = first->transparent;
    const bool whole = size == canvas;
    QImage picture;
    std::optional<Shrinking> shrinking;
    if (whole) {
        picture = QImage(canvas, QImage::Format_RGB32);
        if (picture.isNull())
            return {};
        picture.fill(0xFFFFFFFFu);
    } else {
        shrinking.emplace(canvas, size);
    }
    int rowsRead = 0;
    const bool read = decoder.readRows(drawn.height(), [&](int y, const uchar* indexes) {
        ++rowsRead;
        const int canvasY = drawn.top() + y;
        auto* out = whole ? reinterpret_cast<QRgb*>(picture.scanLine(canvasY)) : nullptr;
        for (int x = 0; x < drawn.width(); ++x) {
            const int index = indexes[x];
            if (index == transparent || index >= colours)
                continue;
            if (whole)
                out[drawn.left() + x] = palette[index] | 0xFF000000u;
            else
                shrinking->paint(drawn.left() + x, canvasY, palette[index]);
        }
    });
    // Damage after at least one row still gives a picture, white where rows are lacking.
    if (!read && rowsRead == 0)
        return {};
    return whole ? picture : shrinking->picture();
}

} // namespace ld::GifFirstFrame
