#pragma once
// A GIF as its file holds it, so that the editor can edit it and write it back
// (GifWriter::encodeAnimation) without losing what it does not touch: every frame's own
// palette indexes, colour table, place on the canvas, transparent index, delay, disposal and
// interlacing, the file's colour table, background index and loop count, and the extension
// blocks it carries (comments, application data). Frames are held as the file's 8-bit
// indexes, not as pictures: a frame costs a byte a pixel of its own rectangle.
//
// What the frames show one after another is GifCanvas's (GifCanvas.h); edits are GifEdits'.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace ld {

// A colour table: as many entries as the file gives (a power of two, 2 to 256).
using GifPalette = QList<QRgb>;

struct GifFrame {
    QRect rect;        // on the canvas and inside it; empty: nothing of it lies on the canvas
    QByteArray pixels; // palette indexes, rect.width() a row, top row first (never interlaced)
    std::optional<GifPalette> palette; // its own colour table; none: the file's
    int transparent = -1;              // the index shown as nothing; -1: none
    int disposal = 0;     // what follows it: 0 unspecified, 1 kept, 2 cleared, 3 put back
    int delay = 0;        // hundredths of a second before the next frame
    bool control = false; // the file gave it a graphic control block
    bool waitsForInput = false;
    bool interlaced = false;
    // The other extension blocks before it, whole (0x21, label, sub-blocks, terminator).
    QList<QByteArray> extensions;

    uchar at(int x, int y) const { // x, y inside rect, relative to its corner
        return uchar(pixels.constData()[qsizetype(y) * rect.width() + x]);
    }
};

struct GifReading;

struct GifAnimation {
    // What the frames of a GIF may take in memory at most: a byte a pixel of each frame's
    // rectangle and kFrameOverhead a frame, besides the canvas (4 bytes a pixel) that shows the
    // first. The largest picture the program decodes whole (ImageCodecs) is as large.
    static constexpr qint64 kMaxBytes = qint64(1024) * 1024 * 1024;
    static constexpr qint64 kFrameOverhead = 1024;

    QSize canvas;
    std::optional<GifPalette> palette; // the file's colour table
    int background = 0;                // its background index, as the file says
    int colourResolution = 8;          // bits a primary colour, as the file says
    int aspect = 0;                    // its pixel aspect byte
    std::optional<int> loops;          // the NETSCAPE2.0 loop count (0: for ever); none: none
    QList<GifFrame> frames;
    QList<QByteArray> trailingExtensions; // after the last frame
    // What an edit could not keep true and so left out, one sentence each (said after a save).
    QStringList leftOut;

    // Every frame of the GIF, for a GIF that reads whole; else why not (a damaged only frame
    // gives neither: it is shown and saved as decoded).
    static GifReading read(const QByteArray& gif);

    // The colour table the frame's indexes look up; empty when the file has none for it.
    const GifPalette& paletteOf(const GifFrame& frame) const;
};

struct GifReading {
    std::optional<GifAnimation> animation;
    QString problem; // why frames that are there cannot be kept; empty otherwise
};

} // namespace ld
