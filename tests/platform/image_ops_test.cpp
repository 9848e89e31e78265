// The image control's pixel operations as pure functions, checked on small pictures pixel by
// pixel.

#include "image_fixtures.h"

#include "platform/image/ImageOps.h"
#include "platform/image/PictureBytes.h"

#include <QSet>
#include <gtest/gtest.h>

namespace ld {
namespace {

using imagetest::gradient;

// A picture whose every pixel differs: red from x, green from y, blue from both.
QImage distinct(int width, int height) {
    // The factor 20 keeps red and green below 256 up to x or y = 12, so the pictures used here, at
    // most 10 x 8, repeat no pixel. That matters for the moving tests: with a repeated colour, a
    // pixel put in the wrong place could still compare equal.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 20, y * 20, (x * 7 + y * 13) % 256));
    return image;
}

// The alpha is forced to 255 because qRgb gives opaque values. The sets can then be compared with
// sets written with qRgb, whatever alpha the operation left.
QSet<QRgb> colours(const QImage& image) {
    QSet<QRgb> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found.insert(image.pixel(x, y) | 0xFF000000u);
    return found;
}

TEST(ImageOps, FlipsAndQuarterTurnsMoveEachPixelWhereItBelongs) {
    const QImage picture = distinct(5, 3);
    const QImage leftRight = ImageOps::flipped(picture, ImageOps::Flip::LeftRight);
    const QImage topBottom = ImageOps::flipped(picture, ImageOps::Flip::TopBottom);
    const QImage left = ImageOps::turned(picture, 1);   // counter-clockwise
    const QImage right = ImageOps::turned(picture, -1); // clockwise
    // The sides 5 and 3 differ on purpose: a quarter turn must swap them, which a square picture
    // would not show.
    ASSERT_EQ(left.size(), QSize(3, 5));
    ASSERT_EQ(right.size(), QSize(3, 5));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // One pixel traced through the four formulas: (1, 2) is found at (3, 2) after the
            // left-right flip, (1, 0) after the top-bottom flip, (2, 3) after the turn to the left
            // and (0, 1) after the turn to the right.
            const QRgb p = picture.pixel(x, y);
            EXPECT_EQ(leftRight.pixel(4 - x, y), p);
            EXPECT_EQ(topBottom.pixel(x, 2 - y), p);
            EXPECT_EQ(left.pixel(y, 4 - x), p);  // the top-right corner goes top-left
            EXPECT_EQ(right.pixel(2 - y, x), p); // the top-left corner goes top-right
        }
    // A flip is its own inverse and four quarter turns make a whole one, so neither may lose a
    // pixel or a row on the way.
    EXPECT_EQ(ImageOps::flipped(leftRight, ImageOps::Flip::LeftRight), picture);
    EXPECT_EQ(ImageOps::flipped(topBottom, ImageOps::Flip::TopBottom), picture);
    QImage turning = picture;
    for (int i = 0; i < 4; ++i)
        turning = ImageOps::turned(turning, 1);
    EXPECT_EQ(turning, picture);
    // Turns count modulo four: 2 and -2 are the same half turn, and 5 is one whole turn and one
    // quarter to the left.
    EXPECT_EQ(ImageOps::turned(picture, 2), ImageOps::turned(picture, -2));
    EXPECT_EQ(ImageOps::turned(picture, 5), left);
    EXPECT_TRUE(ImageOps::turned(QImage(), 1).isNull());
}

// Each EXIF orientation, applied to the picture as a camera stores it, gives the picture as
// it was taken.
TEST(ImageOps, UprightUndoesEachOrientation) {
    const QImage taken = distinct(4, 3);
    using ImageOps::Flip;
    // 5 and 7 mirror across a diagonal, which undoes itself.
    const QImage transposed = ImageOps::flipped(ImageOps::turned(taken, -1), Flip::LeftRight);
    const QImage transversed = ImageOps::turned(ImageOps::flipped(taken, Flip::LeftRight), -1);
    // The two diagonal mirrors are built from a turn and a flip, so they are checked against their
    // plain definition before they serve as input. For the transposed one, the turn takes (x, y)
    // to (2 - y, x) and the flip across a width of 3 takes that to (y, x).
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            ASSERT_EQ(transposed.pixel(y, x), taken.pixel(x, y));
            ASSERT_EQ(transversed.pixel(2 - y, 3 - x), taken.pixel(x, y));
        }
    // Indexed by the EXIF orientation itself, 1 to 8, so slot 0 is only a filler. Each entry is
    // the taken picture with the inverse of the correction applied: 6 is stored a quarter turn to
    // the left because upright has to turn it to the right.
    const QImage stored[9] = {
        {},
        taken,
        ImageOps::flipped(taken, Flip::LeftRight),
        ImageOps::turned(taken, 2),
        ImageOps::flipped(taken, Flip::TopBottom),
        transposed,
        ImageOps::turned(taken, 1),
        transversed,
        ImageOps::turned(taken, -1),
    };
    for (int orientation = 1; orientation <= 8; ++orientation) {
        // Orientations 5 to 8 involve a quarter turn or a diagonal mirror, so width and height
        // change places; 1 to 4 keep them.
        EXPECT_EQ(ImageOps::upright(stored[orientation], orientation), taken) << orientation;
        EXPECT_EQ(PictureBytes::swapsSides(orientation), orientation >= 5) << orientation;
    }
    // Values outside 1 to 8 name no orientation and leave the picture as it is.
    EXPECT_EQ(ImageOps::upright(taken, 0), taken);
    EXPECT_EQ(ImageOps::upright(taken, 9), taken);
}

TEST(ImageOps, BrightnessAndContrastAtFiftyChangeNoPixel) {
    const QImage picture = gradient(32, 24);
    EXPECT_EQ(ImageOps::brightness(picture, 50), picture);
    EXPECT_EQ(ImageOps::contrast(picture, 50), picture);

    const QRgb grey = qRgb(100, 150, 200);
    QImage one(1, 1, QImage::Format_RGB32);
    one.setPixel(0, 0, grey);
    struct Case {
        const char* label;
        QImage result;
        QRgb expected;
    };
    // The brightness results fit a shift of 2.55 for each step away from 50, halves rounded up and
    // the result held within 0 to 255. At 60, 100 + 25.5 gives 126; at 40, 100 - 25.5 gives 75; at
    // 0, 100 - 127.5 stops at 0. A setting of 250 counts as 100. The three flags choose red, green
    // and blue, and a channel left out keeps its value.
    const Case cases[] = {
        {"brighter", ImageOps::brightness(one, 60), qRgb(126, 176, 226)},
        {"darker", ImageOps::brightness(one, 40), qRgb(75, 125, 175)},
        {"brightest", ImageOps::brightness(one, 100), qRgb(228, 255, 255)},
        {"darkest", ImageOps::brightness(one, 0), qRgb(0, 23, 73)},
        {"beyond the scale", ImageOps::brightness(one, 250), qRgb(228, 255, 255)},
        {"red only", ImageOps::brightness(one, 60, {true, false, false}), qRgb(126, 150, 200)},
        {"flat", ImageOps::contrast(one, 0), qRgb(128, 128, 128)},
        {"no blue", ImageOps::contrast(one, 0, {true, true, false}), qRgb(128, 128, 200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result.pixel(0, 0), c.expected) << c.label;

    // More contrast spreads the values from mid-grey, less gathers them.
    QImage pair(2, 1, QImage::Format_RGB32);
    // 64 and 192 lie equally far from 128, so both must move, in opposite directions. Only the
    // direction is checked, not the amount.
    pair.setPixel(0, 0, qRgb(64, 64, 64));
    pair.setPixel(1, 0, qRgb(192, 192, 192));
    const QImage more = ImageOps::contrast(pair, 75);
    const QImage less = ImageOps::contrast(pair, 25);
    EXPECT_LT(qRed(more.pixel(0, 0)), 64);
    EXPECT_GT(qRed(more.pixel(1, 0)), 192);
    EXPECT_GT(qRed(less.pixel(0, 0)), 64);
    EXPECT_LT(qRed(less.pixel(1, 0)), 192);
}

TEST(ImageOps, ColourFormatsLimitTheValuesThePixelsTake) {
    const QImage picture = gradient(64, 48);
    using ImageOps::ColorFormat;
    EXPECT_EQ(ImageOps::withColorFormat(picture, ColorFormat::TrueColor), picture);

    for (ColorFormat format : {ColorFormat::Grayscale256, ColorFormat::Grayscale16,
                               ColorFormat::Monochrome, ColorFormat::BlackAndWhite}) {
        const QImage grey = ImageOps::withColorFormat(picture, format);
        ASSERT_EQ(grey.size(), picture.size());
        for (QRgb p : colours(grey))
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << int(format);
    }
    // Sixteen evenly spaced greys from 0 to 255 are 17 apart (15 x 17 = 255), so each value must
    // divide by 17. The check that follows, for more than 16 colours, shows that the 256-grey
    // format is not cut down in the same way.
    const QSet<QRgb> grey16 = colours(ImageOps::withColorFormat(picture, ColorFormat::Grayscale16));
    EXPECT_LE(grey16.size(), 16);
    for (QRgb p : grey16)
        EXPECT_EQ(qRed(p) % 17, 0);
    EXPECT_GT(colours(ImageOps::withColorFormat(picture, ColorFormat::Grayscale256)).size(), 16);

    const QSet<QRgb> twoValues = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    const QImage blackWhite = ImageOps::withColorFormat(picture, ColorFormat::BlackAndWhite);
    EXPECT_EQ(colours(blackWhite), twoValues);
    EXPECT_EQ(colours(ImageOps::withColorFormat(picture, ColorFormat::Monochrome)), twoValues);
    // Black & White cuts at mid-grey; Monochrome's dots follow the shades.
    QImage midGrey(8, 8, QImage::Format_RGB32);
    // An even grey of 100 tells the two formats apart: it lies below the cut and turns wholly
    // black, while the dots of Monochrome must mix black and white to stand for it.
    midGrey.fill(qRgb(100, 100, 100));
    EXPECT_EQ(colours(ImageOps::withColorFormat(midGrey, ColorFormat::BlackAndWhite)),
              QSet<QRgb>{qRgb(0, 0, 0)});
    EXPECT_EQ(colours(ImageOps::withColorFormat(midGrey, ColorFormat::Monochrome)), twoValues);

    EXPECT_LE(colours(ImageOps::withColorFormat(picture, ColorFormat::Colors256)).size(), 256);
    const QSet<QRgb> sixteen = colours(ImageOps::withColorFormat(picture, ColorFormat::Colors16));
    EXPECT_LE(sixteen.size(), 16);
    // 0, 128, 192 and 255 are the channel levels of the usual 16-colour palette, so a colour
    // merely averaged from the picture would fail here.
    for (QRgb p : sixteen)
        for (int channel : {qRed(p), qGreen(p), qBlue(p)})
            EXPECT_TRUE(channel == 0 || channel == 128 || channel == 192 || channel == 255);
}

TEST(ImageOps, CropKeepsTheRectangleOrTheEllipsesBoundingBox) {
    const QImage picture = distinct(10, 8);
    // The rectangle covers columns 2 to 5 and rows 3 to 4, so the last pixel of the part, (3, 1),
    // comes from (5, 4).
    const QImage part = ImageOps::cropped(picture, QRect(2, 3, 4, 2));
    ASSERT_EQ(part.size(), QSize(4, 2));
    EXPECT_EQ(part.pixel(0, 0), picture.pixel(2, 3));
    EXPECT_EQ(part.pixel(3, 1), picture.pixel(5, 4));
    // Only columns 8 and 9 and rows 6 and 7 exist under this rectangle, which leaves 2 x 2.
    EXPECT_EQ(ImageOps::cropped(picture, QRect(8, 6, 10, 10)).size(), QSize(2, 2)) << "cut";
    // A negative size runs back from the starting corner: 6 - 4 = 2 and 5 - 2 = 3, the same area
    // as before.
    EXPECT_EQ(ImageOps::cropped(picture, QRect(6, 5, -4, -2)), part) << "dragged backwards";
    EXPECT_TRUE(ImageOps::cropped(picture, QRect(20, 20, 5, 5)).isNull());
}

TEST(ImageOps, RedEyeReductionTouchesOnlyRedPixelsInsideTheEllipse) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(qRgb(220, 30, 40));          // a red eye everywhere
    picture.setPixel(5, 5, qRgb(90, 80, 70)); // skin, not red
    const QImage reduced = ImageOps::redEyeReduced(picture, QRect(0, 0, 10, 10));
    // The new red is (30 + 40) / 2 = 35; green and blue stay.
    EXPECT_EQ(reduced.pixel(5, 4), qRgb(35, 30, 40)) << "red down to the mean of the others";
    EXPECT_EQ(reduced.pixel(5, 5), picture.pixel(5, 5)) << "not red";
    EXPECT_EQ(reduced.pixel(0, 0), picture.pixel(0, 0)) << "the corner lies outside the ellipse";
    EXPECT_EQ(reduced.pixel(9, 9), picture.pixel(9, 9));
    // An ellipse wholly beside the picture changes nothing and still returns the picture, unlike a
    // crop there, which returns a null image.
    EXPECT_EQ(ImageOps::redEyeReduced(picture, QRect(20, 20, 4, 4)), picture);
}

} // namespace
} // namespace ld
