#pragma once
// A picture stored beside the edited one at another scale (a gain map, a depth map) as the
// editor should leave it, followed through the edits without the program's own geometry:
// ImageMagick's moves and crops of it as made (the oracle's), and its size now.

#include <QRect>
#include <QSize>
#include <QStringList>
#include <cmath>

namespace ld::test {

struct PictureTrack {
    QStringList magick;
    QSize size;

    // A turn or flip of the editor (R turns counter-clockwise, H and V flip); other edits leave
    // it as it is.
    void follow(char edit) {
        if (edit == 'R') {
            magick << "-rotate"
                   << "270";
            size.transpose();
        } else if (edit == 'H') {
            magick << "-flop";
        } else if (edit == 'V') {
            magick << "-flip";
        }
    }

    // The picture on show, of `shown` size, cut to `part`: every pixel of this one the part
    // touches.
    void crop(const QRect& part, QSize shown) {
        const double across = double(size.width()) / shown.width();
        const double down = double(size.height()) / shown.height();
        const int left = int(std::floor(part.left() * across));
        const int top = int(std::floor(part.top() * down));
        const int right = int(std::ceil((part.right() + 1) * across));
        const int bottom = int(std::ceil((part.bottom() + 1) * down));
        magick
            << "-crop"
            << QStringLiteral("%1x%2+%3+%4").arg(right - left).arg(bottom - top).arg(left).arg(top)
            << "+repage";
        size = QSize(right - left, bottom - top);
    }
};

} // namespace ld::test
