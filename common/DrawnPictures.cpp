/*
 * Paints small pictures in code: drawnPicture prepares a clear, smoothed canvas and runs the
 * caller's drawing on it, and albumPicture supplies the strokes for an open album.
 */
#include "common/DrawnPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace ld {

QImage drawnPicture(int width, int height, const std::function<void(QPainter&)>& draw) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so whatever the drawing leaves uncovered would show
    // noise without this.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

QImage albumPicture() {
    // An open album: two pages with a photo on each.
    return drawnPicture(64, 43, [](QPainter& p) {
        p.setPen(QPen(QColor(90, 60, 30), 1.5));
        p.setBrush(QColor(150, 100, 50));
        p.drawRoundedRect(QRectF(2, 2, 60, 39), 3, 3);
        // Pages, photos and hill are filled without an outline.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 246, 232));
        p.drawRect(QRectF(6, 5, 25, 33));
        p.drawRect(QRectF(33, 5, 25, 33));
        p.setBrush(QColor(110, 160, 210));
        p.drawRect(QRectF(9, 9, 19, 14));
        p.drawRect(QRectF(36, 18, 19, 14));
        p.setBrush(QColor(90, 150, 70));
        QPainterPath hill;
        // Starts and ends on the left photo's lower edge, y = 9 + 14 = 23, from x = 9 to 9 + 19 =
        // 28; filling closes the shape along it.
        hill.moveTo(9, 23);
        hill.quadTo(16, 14, 28, 23);
        p.drawPath(hill);
        p.setPen(QPen(QColor(90, 60, 30), 1));
        p.drawLine(QPointF(32, 4), QPointF(32, 39));
    });
}

} // namespace ld
