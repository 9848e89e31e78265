#pragma once
// The frames of a GIF as a viewer shows them one after another, so that the editor can edit
// every frame and write them back (GifWriter::encodeAnimation). Each frame is the whole
// canvas as it stands once the frame is drawn: the frames before it disposed of as their
// files say (left in place, cleared to transparent, or the canvas put back as it was), as
// web browsers do.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace ld {

struct GifFrame {
    QImage picture; // opaque RGB32, the canvas's size, transparent parts white (as shown)
    QImage mask;    // Grayscale8, 0 transparent to 255 opaque; null when opaque throughout
    int delay = 0;  // hundredths of a second before the next frame, as the file says
};

// An edit of a picture, given as the new picture made from the old.
using PictureEdit = std::function<QImage(const QImage&)>;

struct GifReading;

struct GifAnimation {
    // What the frames of a GIF may take in memory at most, counted as kFrameBytesPerPixel
    // per pixel of the canvas and kFrameOverhead for each frame: the largest picture the
    // program decodes whole (ImageCodecs), so that thousands of frames of a large canvas
    // are refused before anything is decoded.
    static constexpr qint64 kMaxBytes = qint64(1024) * 1024 * 1024;
    static constexpr qint64 kFrameBytesPerPixel = 5; // the picture's 4 and the mask's 1
    static constexpr qint64 kFrameOverhead = 1024;

    QList<GifFrame> frames;
    std::optional<int> loops; // the file's NETSCAPE2.0 loop count (0: for ever); none: none

    static GifReading read(const QByteArray& gif);

    // Every frame edited the same way: `pixels` makes each frame's picture; `shape`, for
    // edits that move or cut the picture (flips, turns, crops), makes its mask the same way.
    // Colour edits give no `shape`: what is transparent stays so.
    void edit(const PictureEdit& pixels, const PictureEdit& shape);

    QSize canvas() const { return frames.isEmpty() ? QSize() : frames.front().picture.size(); }
    bool transparent() const; // some frame has a transparent part
};

struct GifReading {
    // The frames, for a GIF of more than one frame or with transparent parts; none for a GIF
    // of one opaque frame, or when they cannot be kept.
    std::optional<GifAnimation> animation;
    QString problem; // why frames that are there cannot be kept; empty otherwise
};

} // namespace ld
