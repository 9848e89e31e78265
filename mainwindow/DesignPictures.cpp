// The pictures the main window shows as designed: the album picture of the six album slots
// and the user manual's picture. Drawn here, so the program needs no picture files of its own.

#include "mainwindow/Layouts.h"

#include <QPainter>
#include <QPainterPath>

namespace ld::mainwindow {

QImage albumPicture() {
    QImage image(64, 43, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // An open album: two pages with a photo on each.
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(150, 100, 50));
    p.drawRoundedRect(QRectF(2, 2, 60, 39), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 232));
    p.drawRect(QRectF(6, 5, 25, 33));
    p.drawRect(QRectF(33, 5, 25, 33));
    p.setBrush(QColor(110, 160, 210));
    p.drawRect(QRectF(9, 9, 19, 14));
    p.drawRect(QRectF(36, 18, 19, 14));
    p.setBrush(QColor(90, 150, 70));
    QPainterPath hill;
    hill.moveTo(9, 23);
    hill.quadTo(16, 14, 28, 23);
    p.drawPath(hill);
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.drawLine(QPointF(32, 4), QPointF(32, 39));
    return image;
}

QImage manualPicture() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A closed book with lines of text on its cover.
    p.setPen(QPen(QColor(20, 40, 100), 1.5));
    p.setBrush(QColor(40, 80, 170));
    p.drawRoundedRect(QRectF(6, 3, 21, 26), 2, 2);
    p.setBrush(QColor(245, 245, 245));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(9, 7, 15, 2));
    p.drawRect(QRectF(9, 11, 12, 2));
    p.drawRect(QRectF(9, 15, 14, 2));
    p.setBrush(QColor(230, 200, 60));
    p.drawRect(QRectF(6, 24, 21, 3));
    return image;
}

} // namespace ld::mainwindow
