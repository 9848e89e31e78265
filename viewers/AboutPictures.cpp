/*
 * Paints the two pictures with QPainter into fresh images, from fixed shapes and colours. The icon
 * scales to the size asked for; the flag has a fixed size, and its caller stretches it.
 */
#include "viewers/AboutPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace ld::viewers {

QImage programIcon(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the area around the prints has to be cleared.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on a 36 by 36 grid; 72 pixels doubles them.
    p.scale(pixels / 36.0, pixels / 36.0);
    // A print with a white border, a little turned, over a second one.
    p.setPen(QPen(QColor(70, 70, 70), 0.8));
    p.setBrush(QColor(235, 235, 225));
    p.drawRoundedRect(QRectF(9, 3, 24, 20), 1.5, 1.5);
    // Moves the origin to (18, 20), turns by 8 degrees counter-clockwise and moves back, so the
    // turn is about that point and not the corner. Everything drawn afterwards is turned too.
    p.translate(18, 20);
    p.rotate(-8);
    p.translate(-18, -20);
    p.setBrush(QColor(252, 252, 248));
    p.drawRoundedRect(QRectF(3, 9, 28, 23), 1.5, 1.5);
    const QRectF photo(6, 12, 22, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 175, 230));
    p.drawRect(photo);
    p.setBrush(QColor(250, 205, 60));
    p.drawEllipse(QPointF(23, 16), 2.5, 2.5);
    QPainterPath hills;
    hills.moveTo(6, 27);
    hills.lineTo(6, 22);
    hills.quadTo(12, 15, 18, 22);
    hills.quadTo(23, 18, 28, 22);
    hills.lineTo(28, 27);
    hills.closeSubpath();
    p.setBrush(QColor(70, 140, 60));
    p.drawPath(hills);
    return image;
}

QImage flagPicture() {
    const int width = 494;
    const int height = 260;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // 260 / 13 gives stripes 20 high. Each is drawn half a pixel longer to leave no seam, and the
    // next one covers the excess.
    const double stripe = height / 13.0;
    for (int i = 0; i < 13; ++i)
        p.fillRect(QRectF(0, i * stripe, width, stripe + 0.5),
                   i % 2 == 0 ? QColor(178, 34, 52) : QColor(255, 255, 255));
    const QRectF field(0, 0, width * 0.4, stripe * 7);
    p.fillRect(field, QColor(60, 59, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double dx = field.width() / 12.0;
    const double dy = field.height() / 10.0;
    for (int row = 0; row < 9; ++row) {
        // Rows alternate between 6 dots at odd multiples of dx and 5 at even ones: 5 * 6 + 4 * 5 =
        // 50 dots.
        const int count = row % 2 == 0 ? 6 : 5;
        for (int col = 0; col < count; ++col) {
            const double x = dx * (row % 2 == 0 ? 1 + 2 * col : 2 + 2 * col);
            p.drawEllipse(QPointF(x, dy * (row + 1)), dy * 0.32, dy * 0.32);
        }
    }
    return image;
}

} // namespace ld::viewers
