#pragma once
// A GIF read record by record with giflib, for the two readers of GIFs: every frame for the
// editor (GifAnimation::read) and the first frame for showing (GifFirstFrame). Nothing is
// decoded until asked, and a frame's rows can be taken only as far as they are wanted.

#include "platform/image/GifAnimation.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

struct GifFileType;

namespace ld {

class GifDecoder {
public:
    struct Screen {
        QSize size; // as the file says; may be empty
        std::optional<GifPalette> palette;
        int background = 0;
        int colourResolution = 8;
        int aspect = 0;
    };

    explicit GifDecoder(const QByteArray& gif);
    ~GifDecoder();
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;

    bool opened() const { return gif_ != nullptr; }
    const Screen& screen() const { return screen_; }

    // The canvas the frames are drawn on: the screen, or, when the file gives it no size, as
    // far as the first frame reaches (as viewers take such a file).
    static QSize canvasFor(QSize screen, const QRect& firstFrame);

    // The next frame as its descriptor and the blocks before it give it, its pixels not yet
    // read and its rect as the file places it; or none: at the end of the file (its trailer,
    // or bytes that are no record: it ends there, as viewers take it) or at damage (failed()).
    std::optional<GifFrame> nextFrame();

    // The rows of the frame just announced, as the file gives them (interlaced ones in their
    // passes): `row(y, indexes)` for each, y from 0 at the frame's top, as many indexes as the
    // frame is wide. Once the first `wantedRows` rows have all come, the rest of the frame's
    // data is passed over undecoded. False when its data is damaged (rows given so far stay
    // given).
    using RowSink = std::function<void(int y, const uchar* indexes)>;
    bool readRows(int wantedRows, const RowSink& row);
    // Passes over the frame's data undecoded.
    bool skipRows();

    std::optional<int> loops() const { return loops_; }
    // The extension blocks after the last frame.
    QList<QByteArray> takeExtensions() { return std::exchange(pending_.extensions, {}); }
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    bool readExtension();
    void fail();

    struct Source {
        const QByteArray* bytes = nullptr;
        qsizetype at = 0;
    };
    static int readSource(GifFileType* gif, unsigned char* into, int wanted);
    Source source_;
    GifFileType* gif_ = nullptr;
    Screen screen_;
    GifFrame pending_; // what the blocks read so far say of the next frame
    QRect announced_;  // the frame whose rows come next, as the file places it
    bool announcedInterlaced_ = false;
    std::optional<int> loops_;
    int error_ = 0;
};

} // namespace ld
