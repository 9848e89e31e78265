#pragma once
// Pictures the program draws for itself, so it needs no picture files of its own: the album
// picture, which the main window's album bar and the album window show on every slot, and the
// canvas every such picture is drawn on.

#include <QImage>
#include <functional>

class QPainter;

namespace ld {

// A transparent picture of width x height pixels with `draw` painted on it, smoothed.
QImage drawnPicture(int width, int height, const std::function<void(QPainter&)>& draw);

QImage albumPicture();

} // namespace ld
