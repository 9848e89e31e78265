// The user manual's picture on the main window's command bar.

#include "common/DrawnPictures.h"
#include "mainwindow/Layouts.h"

#include <QPainter>

namespace ld::mainwindow {

QImage manualPicture() {
    // A closed book with lines of text on its cover.
    return drawnPicture(32, 32, [](QPainter& p) {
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
    });
}

} // namespace ld::mainwindow
