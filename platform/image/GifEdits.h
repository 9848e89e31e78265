#pragma once
// The editor's edits made to every frame of a GIF as its file holds it (GifAnimation), so
// that what an edit does not change stays as it was:
// - flips and quarter turns move each frame's own indexes and its place on the canvas,
//   losing nothing;
// - an edit that is a function of each colour alone (brightness, contrast, grey levels)
//   changes the colour tables, not the indexes;
// - a rectangle crop cuts each frame's rectangle, keeping its indexes;
// - an edit that needs new colours gives them only to the pixels it changed, in the free
//   entries of the frame's table (the most used first, the others the nearest colour there
//   is), and leaves every other frame and pixel as it was; paint over the canvas may merge a
//   full table's nearest colours to make room for its own.

#include "platform/image/GifAnimation.h"

#include <QImage>
#include <QRect>
#include <functional>

namespace ld {

// An edit of a picture, given as the new picture made from the old.
using PictureEdit = std::function<QImage(const QImage&)>;
// An edit of the frames of a GIF.
using FramesEdit = std::function<void(GifAnimation&)>;

namespace GifEdits {

// 0: left and right, 1: top and bottom.
void flip(GifAnimation& animation, int direction);
void turn(GifAnimation& animation, int quarterTurnsCounterClockwise);
// The same, as edits to make later.
FramesEdit flipping(int direction);
FramesEdit turning(int quarterTurnsCounterClockwise);

// `colours` made of a picture whose pixels are the colours of a table, applied to every table.
void recolour(GifAnimation& animation, const PictureEdit& colours);

// An edit of each frame's own picture that brings new colours throughout (dithering): every
// frame's pixels indexed again from what it makes, what is transparent kept so.
bool redraw(GifAnimation& animation, const PictureEdit& pixels);

// Each frame cut to `bounds` (on the canvas), the canvas too.
void crop(GifAnimation& animation, const QRect& bounds);

// An edit of the pixels inside `area` (on the canvas) that leaves what is transparent so:
// `edit(picture, area)` is given the part of a frame that meets the area, on white where
// transparent, with the area in that part's pixels. Only the pixels it changes get new
// indexes.
using AreaEdit = std::function<QImage(const QImage& picture, const QRect& area)>;
void editArea(GifAnimation& animation, const QRect& area, const AreaEdit& edit);

// Every frame shown as `paint` makes what it showed (ARGB32 canvases, 0 where transparent),
// for edits that paint over the canvas (the surround of an ellipse): each frame takes the
// pixels where it would show otherwise, its rectangle growing to hold them.
void repaint(GifAnimation& animation, const PictureEdit& paint);

} // namespace GifEdits
} // namespace ld
