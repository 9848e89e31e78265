/*
 * Paints small pictures with QPainter on transparent pixmaps. commandPicture() scales the painter
 * so that draw() can work in a fixed 24 x 24 grid whatever the pixel size;
 * magnifyingGlassPicture() paints unscaled on 32 x 32 and shares the glass() shape. floppy(),
 * glass() and curvedArrow() leave their pen and brush set on the painter, so whatever is painted
 * after them must set its own.
 */
#include "viewers/EditorPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ld::editor {
namespace {

const QColor Ink(40, 40, 40);
const QColor Blue(40, 90, 170);

// An arrow head at `tip` pointing along the angle (degrees, 0 = right, counter-clockwise).
void arrowHead(QPainter& p, QPointF tip, double degrees) {
    // The head is drawn pointing right with its tip at the origin, then turned; QPainter turns
    // clockwise for positive angles, hence the minus sign. Its colour is the brush the caller set,
    // and save and restore keep the move and the turn away from later shapes.
    p.save();
    p.translate(tip);
    p.rotate(-degrees);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(-5, -3.5), QPointF(-5, 3.5)}));
    p.restore();
}

// An arc on the circle of `box` from `start` degrees over `span` degrees, with a head at its
// end.
void curvedArrow(QPainter& p, const QRectF& box, double start, double span, const QColor& c) {
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, span);
    p.drawPath(arc);
    // The head follows the tangent, a quarter turn on from the end angle in the direction of
    // travel. For Return, -90 + 180 + 90 = 180: the arc ends at the top and the head points left.
    const double direction = start + span + (span > 0 ? 90 : -90);
    p.setBrush(c);
    arrowHead(p, arc.currentPosition(), direction);
}

void floppy(QPainter& p) {
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Blue);
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 1.5, 1.5);
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(7, 3, 10, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 13, 12, 8));
}

void mirrorPair(QPainter& p, bool topBottom) {
    p.save();
    // A quarter turn about the grid's middle sends (x, y) to (24 - y, x), so the upright axis x =
    // 12 becomes the level line y = 12 and one drawing serves both flips.
    if (topBottom) {
        p.translate(24, 0);
        p.rotate(90);
    }
    p.setPen(QPen(Ink, 1.2, Qt::DashLine));
    p.drawLine(QPointF(12, 2), QPointF(12, 22));
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Blue);
    p.drawPolygon(QPolygonF({QPointF(10, 5), QPointF(10, 19), QPointF(3, 19)}));
    p.setBrush(QColor(190, 205, 230));
    p.drawPolygon(QPolygonF({QPointF(14, 5), QPointF(14, 19), QPointF(21, 19)}));
    p.restore();
}

void glass(QPainter& p, QPointF centre, double radius) {
    p.setPen(QPen(QColor(110, 70, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
    // 0.72 of the radius on both axes is about 1.02 radii along the diagonal, so the handle starts
    // at the rim. It is drawn before the lens, which covers its rounded inner end.
    const QPointF handle = centre + QPointF(radius * 0.72, radius * 0.72);
    p.drawLine(handle, handle + QPointF(radius * 0.9, radius * 0.9));
    p.setPen(QPen(Ink, 1.6));
    p.setBrush(QColor(210, 235, 250, 220));
    p.drawEllipse(centre, radius, radius);
}

void draw(QPainter& p, Command command) {
    switch (command) {
    case Command::Return:
        curvedArrow(p, QRectF(6, 5, 14, 14), -90, 180, QColor(30, 130, 50));
        break;
    case Command::Save:
        floppy(p);
        break;
    case Command::SaveAs:
        floppy(p);
        p.setPen(QPen(QColor(200, 60, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 19), QPointF(22, 10));
        break;
    case Command::Undo:
        curvedArrow(p, QRectF(5, 6, 14, 14), 0, 200, Blue);
        break;
    case Command::Print:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 8));
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 7));
        break;
    case Command::FlipV:
        mirrorPair(p, true);
        break;
    case Command::FlipH:
        mirrorPair(p, false);
        break;
    case Command::Rotate:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(190, 205, 230));
        p.drawRect(QRectF(8, 8, 8, 11));
        curvedArrow(p, QRectF(3, 3, 18, 18), -30, 240, Blue);
        break;
    case Command::Zoom:
        glass(p, QPointF(10, 10), 6.5);
        break;
    case Command::Ellipse:
        // A new painter has no brush, so just the dashed outline appears and the middle stays
        // transparent.
        p.setPen(QPen(Ink, 1.6, Qt::DashLine));
        p.drawEllipse(QRectF(2, 5, 20, 14));
        break;
    case Command::Rect:
        p.setPen(QPen(Ink, 1.6, Qt::DashLine));
        p.drawRect(QRectF(3, 5, 18, 14));
        break;
    case Command::RedEye: {
        QPainterPath eye;
        eye.moveTo(2, 12);
        // A quadratic curve gets half way to its control point, so the lids peak at y = 7 and y =
        // 17, just clear of the red disc, which spans 7.5 to 16.5.
        eye.quadTo(12, 2, 22, 12);
        eye.quadTo(12, 22, 2, 12);
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(Qt::white);
        p.drawPath(eye);
        p.setBrush(QColor(210, 20, 20));
        p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
        p.setBrush(Ink);
        p.drawEllipse(QPointF(12, 12), 1.8, 1.8);
        break;
    }
    case Command::Crop:
        p.setPen(QPen(Ink, 2.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolyline(QPolygonF({QPointF(7, 2), QPointF(7, 17), QPointF(22, 17)}));
        p.drawPolyline(QPolygonF({QPointF(2, 7), QPointF(17, 7), QPointF(17, 22)}));
        break;
    case Command::Color:
        p.setPen(Qt::NoPen);
        // Multiply darkens where the discs overlap: red and green together give about (90, 78,
        // 32). The mode stays set on the painter, but commandPicture() paints nothing after this.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.setBrush(QColor(255, 90, 90));
        p.drawEllipse(QPointF(9, 9), 6.5, 6.5);
        p.setBrush(QColor(90, 220, 90));
        p.drawEllipse(QPointF(15, 9), 6.5, 6.5);
        p.setBrush(QColor(100, 130, 255));
        p.drawEllipse(QPointF(12, 15), 6.5, 6.5);
        break;
    case Command::Bright:
        // A light bulb.
        p.setPen(QPen(QColor(150, 120, 0), 1.2));
        p.setBrush(QColor(255, 225, 60));
        p.drawEllipse(QPointF(12, 9), 7, 7);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(9, 15, 6, 6));
        p.drawLine(QPointF(9, 17), QPointF(15, 17));
        p.drawLine(QPointF(9, 19), QPointF(15, 19));
        break;
    }
}

} // namespace

QPixmap commandPicture(Command command, int pixels) {
    QPixmap pixmap(pixels, pixels);
    // A new pixmap's contents are undefined, so the fill must come before any painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels / 24.0, pixels / 24.0);
    draw(p, command);
    return pixmap;
}

QPixmap magnifyingGlassPicture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    glass(p, QPointF(9, 8), 6.5);
    p.setPen(QPen(Ink, 1.2));
    p.drawLine(QPointF(6, 8), QPointF(12, 8));
    p.drawLine(QPointF(9, 5), QPointF(9, 11));
    return pixmap;
}

QCursor magnifyingGlassPointer() {
    // The hot spot repeats the lens centre given to glass() in magnifyingGlassPicture(); the two
    // must change together.
    return QCursor(magnifyingGlassPicture(), 9, 8);
}

} // namespace ld::editor
