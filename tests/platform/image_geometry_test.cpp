// Where the picture on show came from in the picture as read: crops, flips and turns done
// again on the picture as read, at its own size and at another scale, come out as the editor's
// own edits made them.

#include "jpeg_fixtures.h"

#include "platform/image/ImageOps.h"
#include "platform/image/PictureGeometry.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

using jpegtest::grainyPicture;
using JpegTransform::Op;

// Edits as the editor makes them: R turns counter-clockwise, H and V flip, C crops to the
// next rectangle of `crops` (in the pixels of the picture then on show).
struct Edits {
    const char* name;
    const char* steps;
    std::vector<QRect> crops;
};

// The picture edited step by step as the image control edits it, and the geometry recorded.
QImage edited(const QImage& picture, const Edits& edits, PictureGeometry& geometry) {
    QImage now = picture;
    size_t crop = 0;
    for (const char* step = edits.steps; *step; ++step) {
        switch (*step) {
        case 'R':
            now = ImageOps::turned(now, 1);
            geometry.turn(Op::TurnCounterClockwise);
            break;
        case 'H':
            now = ImageOps::flipped(now, ImageOps::Flip::LeftRight);
            geometry.turn(Op::FlipLeftRight);
            break;
        case 'V':
            now = ImageOps::flipped(now, ImageOps::Flip::TopBottom);
            geometry.turn(Op::FlipTopBottom);
            break;
        case 'C': {
            const QRect bounds = edits.crops.at(crop++);
            geometry.crop(bounds, now.size());
            now = ImageOps::cropped(now, bounds);
            break;
        }
        default:
            ADD_FAILURE() << "no such step";
        }
    }
    return now;
}

const Edits kEdits[] = {
    {"nothing", "", {}},
    {"turned", "R", {}},
    {"turned three times", "RRR", {}},
    {"mirrored and turned", "HR", {}},
    {"upside down, turned", "VR", {}},
    {"cropped", "C", {QRect(2, 4, 6, 2)}},
    {"cropped, turned", "CR", {QRect(2, 2, 8, 6)}},
    {"turned, cropped", "RC", {QRect(1, 2, 4, 6)}},
    {"turned, cropped, mirrored, cropped", "RCHC", {QRect(1, 2, 6, 8), QRect(2, 0, 4, 4)}},
    {"cropped, turned twice, cropped", "CRRC", {QRect(4, 2, 8, 6), QRect(0, 2, 2, 4)}},
    {"mirrored, cropped, turned, flipped", "HCRV", {QRect(0, 0, 6, 4)}},
};

TEST(PictureGeometry, EditsDoneAgainOnThePictureAsReadGiveThePictureOnShow) {
    const QImage picture = grainyPicture(12, 10);
    for (const Edits& edits : kEdits) {
        SCOPED_TRACE(edits.name);
        PictureGeometry geometry;
        const QImage shown = edited(picture, edits, geometry);
        EXPECT_EQ(geometry.applied(picture), shown);
        EXPECT_EQ(geometry.cropped(), !edits.crops.empty());
    }
}

// A picture at twice the scale (a gain map at half the scale is the same the other way round)
// is cut and turned to the picture on show at twice its scale.
TEST(PictureGeometry, APictureAtAnotherScaleIsCutAndTurnedAtItsOwnScale) {
    const QImage picture = grainyPicture(12, 10);
    const QImage larger = picture.scaled(picture.size() * 2);
    for (const Edits& edits : kEdits) {
        SCOPED_TRACE(edits.name);
        PictureGeometry geometry;
        const QImage shown = edited(picture, edits, geometry);
        EXPECT_EQ(geometry.applied(larger), shown.scaled(shown.size() * 2));
    }
}

// Every pixel the kept part touches, never none.
TEST(PictureGeometry, TheKeptPartTakesEveryPixelItTouches) {
    struct Case {
        QRect crop; // of a 10 x 10 picture
        QSize size; // of the picture it is found in
        QRect pixels;
    };
    const Case cases[] = {
        {QRect(0, 0, 10, 10), QSize(7, 3), QRect(0, 0, 7, 3)},
        {QRect(2, 4, 4, 2), QSize(5, 5), QRect(1, 2, 2, 1)},    // on whole pixels
        {QRect(1, 1, 5, 5), QSize(5, 5), QRect(0, 0, 3, 3)},    // 0.5 to 3 pixels
        {QRect(3, 3, 1, 1), QSize(4, 4), QRect(1, 1, 1, 1)},    // within one pixel
        {QRect(9, 9, 1, 1), QSize(3, 3), QRect(2, 2, 1, 1)},    // the last one
        {QRect(0, 0, 1, 10), QSize(2, 20), QRect(0, 0, 1, 20)}, // a sliver
        {QRect(3, 1, 4, 8), QSize(1000, 10), QRect(300, 1, 400, 8)},
    };
    for (const Case& c : cases) {
        PictureGeometry geometry;
        geometry.crop(c.crop, QSize(10, 10));
        EXPECT_EQ(geometry.keptPixels(c.size), c.pixels) << c.crop.x() << "," << c.crop.y();
    }
}

// A rectangle drawn on a picture is where the moved rectangle says after the move.
TEST(PictureGeometry, ARectangleMovesWithThePicture) {
    const Op ops[] = {Op::None,      Op::FlipLeftRight,       Op::FlipTopBottom,
                      Op::Transpose, Op::Transverse,          Op::TurnClockwise,
                      Op::TurnHalf,  Op::TurnCounterClockwise};
    const QRect part(1, 2, 3, 5);
    QImage picture(8, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            picture.setPixel(x, y, qRgb(255, 255, 255));
    const QRectF fraction(1.0 / 8, 2.0 / 10, 3.0 / 8, 5.0 / 10);
    for (const Op op : ops) {
        SCOPED_TRACE(int(op));
        const QImage moved = Geometry::moved(picture, op);
        const QRectF where = Geometry::moved(fraction, op);
        const QRect expected(qRound(where.x() * moved.width()), qRound(where.y() * moved.height()),
                             qRound(where.width() * moved.width()),
                             qRound(where.height() * moved.height()));
        QRect white;
        for (int y = 0; y < moved.height(); ++y)
            for (int x = 0; x < moved.width(); ++x)
                if (qRed(moved.pixel(x, y)) == 255)
                    white |= QRect(x, y, 1, 1);
        EXPECT_EQ(white, expected);
        EXPECT_EQ(Geometry::moved(moved, Geometry::inverse(op)), picture);
    }
}

} // namespace
} // namespace ld
