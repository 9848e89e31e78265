// The edits that give some pixels of a GIF's frames new colours: red eyes in an area, and
// the canvas painted over (the surround of an ellipse crop). Only the pixels changed get new
// indexes; the colours they need go into the free entries of their frame's table.

#include "platform/image/GifCanvas.h"
#include "platform/image/GifEdits.h"
#include "platform/image/GifQuantize.h"

#include <gif_lib.h>

#include <QHash>
#include <algorithm>
#include <vector>

namespace ld::GifEdits {
namespace {

constexpr int kMaxColours = 256;

// New indexes for some pixels of a frame: `painted` with colours, `cleared` transparent.
struct Repainting {
    std::vector<qsizetype> painted;
    std::vector<QRgb> colours;
    std::vector<qsizetype> cleared;
};

// The entries (up to 256, beyond the table's size too) that no pixel the change keeps uses,
// nor the transparent index; those within the table first.
std::vector<int> freeEntries(const GifFrame& frame, const std::vector<bool>& overwritten) {
    std::vector<bool> used(kMaxColours, false);
    const auto* pixels = reinterpret_cast<const uchar*>(frame.pixels.constData());
    for (qsizetype i = 0; i < frame.pixels.size(); ++i) {
        if (!overwritten[size_t(i)])
            used[pixels[i]] = true;
    }
    if (frame.transparent >= 0 && frame.transparent < kMaxColours)
        used[size_t(frame.transparent)] = true;
    std::vector<int> free;
    for (int i = 0; i < kMaxColours; ++i) {
        if (!used[size_t(i)])
            free.push_back(i);
    }
    return free;
}

// Frees an entry of a full table: of the two nearest colours the pixels use (the transparent
// index aside), the pixels of the one used less take the other, which hardly shows.
bool mergeNearest(const GifPalette& palette, GifFrame& frame, std::vector<int>& free,
                  const std::vector<bool>& overwritten) {
    std::vector<qsizetype> uses(kMaxColours, 0);
    auto* pixels = reinterpret_cast<uchar*>(frame.pixels.data());
    for (qsizetype i = 0; i < frame.pixels.size(); ++i) {
        if (!overwritten[size_t(i)])
            ++uses[pixels[i]];
    }
    int from = -1, into = -1;
    qint64 best = 0;
    for (int a = 0; a < palette.size(); ++a) {
        for (int b = a + 1; b < palette.size(); ++b) {
            if (a == frame.transparent || b == frame.transparent || !uses[size_t(a)] ||
                !uses[size_t(b)])
                continue;
            const qint64 r = qRed(palette[a]) - qRed(palette[b]);
            const qint64 g = qGreen(palette[a]) - qGreen(palette[b]);
            const qint64 bl = qBlue(palette[a]) - qBlue(palette[b]);
            const qint64 cost =
                (r * r + g * g + bl * bl) * std::min(uses[size_t(a)], uses[size_t(b)]);
            if (from < 0 || cost < best) {
                best = cost;
                from = uses[size_t(a)] < uses[size_t(b)] ? a : b;
                into = from == a ? b : a;
            }
        }
    }
    if (from < 0)
        return false;
    for (qsizetype i = 0; i < frame.pixels.size(); ++i) {
        if (!overwritten[size_t(i)] && pixels[i] == from)
            pixels[i] = uchar(into);
    }
    free.push_back(from);
    return true;
}

// Gives the frame the new indexes; its table (its own, or a copy of the file's that becomes
// its own) takes the colours wanted where entries are free, the most used first; the others
// take the nearest colour there is. With `merging`, a full table frees a few entries by
// merging its nearest colours, so that the main new colours (the background painted round a
// picture) are exact. False, and the frame as it was, when pixels are to be cleared and no
// index can be had for transparency.
bool place(const GifAnimation& animation, GifFrame& frame, const Repainting& change, bool merging) {
    constexpr size_t kExactAtLeast = 4;
    GifPalette palette = animation.paletteOf(frame);
    std::vector<bool> overwritten(size_t(frame.pixels.size()), false);
    for (const qsizetype at : change.painted)
        overwritten[size_t(at)] = true;
    for (const qsizetype at : change.cleared)
        overwritten[size_t(at)] = true;
    const QByteArray pixelsBefore = frame.pixels;
    std::vector<int> free = freeEntries(frame, overwritten);
    bool changedTable = false;
    const auto take = [&]() {
        const int entry = free.front();
        free.erase(free.begin());
        if (entry >= palette.size()) {
            palette.resize(entry + 1, qRgb(0, 0, 0));
            changedTable = true;
        }
        return entry;
    };
    int transparent = frame.transparent;
    if (!change.cleared.empty() && transparent < 0) {
        if (free.empty() && (!merging || !mergeNearest(palette, frame, free, overwritten))) {
            frame.pixels = pixelsBefore;
            return false;
        }
        transparent = take();
    }
    // The colours the table lacks, the most used first.
    QHash<QRgb, int> entryOf;
    for (int i = int(palette.size()) - 1; i >= 0; --i) {
        if (i != transparent)
            entryOf.insert(palette[i] | 0xFF000000u, i);
    }
    QHash<QRgb, qsizetype> uses;
    for (const QRgb colour : change.colours) {
        if (!entryOf.contains(colour))
            ++uses[colour];
    }
    std::vector<QRgb> missing(uses.keyBegin(), uses.keyEnd());
    std::sort(missing.begin(), missing.end(), [&uses](QRgb a, QRgb b) {
        return uses.value(a) != uses.value(b) ? uses.value(a) > uses.value(b) : a < b;
    });
    const size_t exact = std::min(missing.size(), kExactAtLeast);
    while (merging && free.size() < exact && mergeNearest(palette, frame, free, overwritten)) {
    }
    for (const QRgb colour : missing) {
        if (free.empty())
            break;
        const int entry = take();
        palette[entry] = colour;
        entryOf.insert(colour, entry);
        changedTable = true;
    }
    auto* pixels = reinterpret_cast<uchar*>(frame.pixels.data());
    for (size_t i = 0; i < change.painted.size(); ++i) {
        const QRgb colour = change.colours[i];
        if (!entryOf.contains(colour))
            entryOf.insert(colour, GifQuantize::nearest(palette, colour, transparent));
        pixels[change.painted[i]] = uchar(std::max(0, entryOf.value(colour)));
    }
    for (const qsizetype at : change.cleared)
        pixels[at] = uchar(transparent);
    frame.transparent = transparent;
    frame.control = frame.control || transparent >= 0;
    if (changedTable)
        frame.palette = palette;
    return true;
}

// The frame's pixels as a picture: its colours, white where transparent.
QImage pictureOf(const GifAnimation& animation, const GifFrame& frame, const QRect& part) {
    const GifPalette& palette = animation.paletteOf(frame);
    QImage picture(part.size(), QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            const int index = frame.at(part.left() + x, part.top() + y);
            out[x] = index != frame.transparent && index < palette.size()
                         ? palette[index] | 0xFF000000u
                         : 0xFFFFFFFFu;
        }
    }
    return picture;
}

bool opaqueAt(const GifAnimation& animation, const GifFrame& frame, int x, int y) {
    const int index = frame.at(x, y);
    return index != frame.transparent && index < animation.paletteOf(frame).size();
}

QRgb colourAt(const GifAnimation& animation, const GifFrame& frame, int x, int y) {
    return animation.paletteOf(frame)[frame.at(x, y)] | 0xFF000000u;
}

// Transparent pixels are alike whatever their colour channels.
QRgb normal(QRgb pixel) {
    return qAlpha(pixel) ? (pixel | 0xFF000000u) : 0;
}

} // namespace

void editArea(GifAnimation& animation, const QRect& area, const AreaEdit& edit) {
    for (GifFrame& frame : animation.frames) {
        const QRect met = frame.rect & area;
        if (met.isEmpty())
            continue;
        const QRect part = met.translated(-frame.rect.topLeft());
        const QImage before = pictureOf(animation, frame, part);
        const QImage after =
            edit(before, area.translated(-met.topLeft())).convertToFormat(QImage::Format_RGB32);
        if (after.size() != before.size())
            continue;
        Repainting change;
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                const int fx = part.left() + x, fy = part.top() + y;
                const QRgb made = after.pixel(x, y) | 0xFF000000u;
                if (!opaqueAt(animation, frame, fx, fy) ||
                    made == (before.pixel(x, y) | 0xFF000000u))
                    continue;
                change.painted.push_back(qsizetype(fy) * frame.rect.width() + fx);
                change.colours.push_back(made);
            }
        }
        if (!change.painted.empty())
            place(animation, frame, change, false);
    }
}

void repaint(GifAnimation& animation, const PictureEdit& paint) {
    const int width = animation.canvas.width();
    const int height = animation.canvas.height();
    GifCanvas original(animation.canvas);
    // What the frames made so far leave on the canvas, as meant.
    QImage made(animation.canvas, QImage::Format_ARGB32);
    made.fill(0);
    for (GifFrame& frame : animation.frames) {
        original.draw(animation, frame);
        const QImage wanted = paint(original.image()).convertToFormat(QImage::Format_ARGB32);
        // What the frame as it is would leave, and where that is not what is wanted.
        QImage drawn = made;
        std::vector<bool> needs(size_t(width) * height, false);
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(drawn.scanLine(y));
            const auto* want = reinterpret_cast<const QRgb*>(wanted.constScanLine(y));
            const bool rowInFrame = y >= frame.rect.top() && y <= frame.rect.bottom();
            for (int x = 0; x < width; ++x) {
                if (rowInFrame && x >= frame.rect.left() && x <= frame.rect.right()) {
                    const int fx = x - frame.rect.left(), fy = y - frame.rect.top();
                    if (opaqueAt(animation, frame, fx, fy))
                        row[x] = colourAt(animation, frame, fx, fy);
                }
                if (normal(row[x]) != normal(want[x])) {
                    needs[size_t(y) * width + x] = true;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
        }
        if (right >= 0) {
            const QRect need(QPoint(left, top), QPoint(right, bottom));
            const QRect grown = frame.rect.isEmpty() ? need : (frame.rect | need);
            GifFrame remade = frame;
            remade.rect = grown;
            remade.pixels = QByteArray(qsizetype(grown.width()) * grown.height(), 0);
            // The frame's pixels as meant, for the case its table has no room left.
            QImage meant(grown.size(), QImage::Format_RGB32);
            QImage mask(grown.size(), QImage::Format_Grayscale8);
            Repainting change;
            for (int y = 0; y < grown.height(); ++y) {
                for (int x = 0; x < grown.width(); ++x) {
                    const QPoint at = grown.topLeft() + QPoint(x, y);
                    const qsizetype offset = qsizetype(y) * grown.width() + x;
                    const QRgb want = wanted.pixel(at);
                    const QPoint inFrame = at - frame.rect.topLeft();
                    bool opaque = true;
                    if (needs[size_t(at.y()) * width + at.x()] && qAlpha(want)) {
                        change.painted.push_back(offset);
                        change.colours.push_back(want | 0xFF000000u);
                        drawn.setPixel(at, want | 0xFF000000u);
                        meant.setPixel(x, y, want | 0xFF000000u);
                    } else if (frame.rect.contains(at)) {
                        remade.pixels[offset] = char(frame.at(inFrame.x(), inFrame.y()));
                        opaque = opaqueAt(animation, frame, inFrame.x(), inFrame.y());
                        if (opaque)
                            meant.setPixel(x, y,
                                           colourAt(animation, frame, inFrame.x(), inFrame.y()));
                    } else {
                        change.cleared.push_back(offset);
                        opaque = false;
                    }
                    mask.scanLine(y)[x] = opaque ? 255 : 0;
                }
            }
            if (!place(animation, remade, change, true)) {
                // Every index is taken: the frame is indexed again whole.
                GifQuantize::Indexed indexed;
                if (GifQuantize::index(meant, &mask, true, indexed)) {
                    indexed.palette.append(qRgb(0, 0, 0));
                    remade.palette = indexed.palette;
                    remade.transparent = indexed.transparent;
                    remade.control = true;
                    remade.pixels =
                        QByteArray(reinterpret_cast<const char*>(indexed.indexes.data()),
                                   qsizetype(indexed.indexes.size()));
                }
            }
            frame = remade;
        }
        // The frame's disposal, over its rectangle as it now is (where alone it drew).
        const QImage before = frame.disposal == DISPOSE_PREVIOUS ? made.copy(frame.rect) : QImage();
        made = drawn;
        GifCanvas::dispose(made, frame.rect, frame.disposal, before);
    }
}

} // namespace ld::GifEdits
