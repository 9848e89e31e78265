#pragma once
// Pixel operations of the image control and the editor, as pure functions: each takes a
// picture and gives a new one, leaving its argument alone. Results are opaque RGB32 pictures
// (the reduced colour formats keep 32 bits per pixel and limit the values the pixels take),
// so operations can follow one another. A null picture gives a null picture.

#include <QImage>
#include <QRect>

namespace ld::ImageOps {

// Quarter turns counter-clockwise (negative: clockwise); any whole number of turns. The colour
// space goes with the pixels.
QImage turned(const QImage& image, int quarterTurnsCounterClockwise);

enum class Flip {
    LeftRight = 0, // the control's Flip(0): a mirror image
    TopBottom = 1, // Flip(1): upside down
};
QImage flipped(const QImage& image, Flip direction);

// The picture as it is to be shown, given the EXIF Orientation its camera recorded (1 to 8;
// any other value counts as 1): 5 to 8 turn it a quarter, so its sides swap
// (PictureBytes::swapsSides).
QImage upright(const QImage& image, int exifOrientation);

// The colour formats of the editor's list, by their index there.
enum class ColorFormat {
    TrueColor = 0,     // "True Color (24 bit)": the picture as it is
    Colors256 = 1,     // "256 Colors": at most 256 colours, error diffusion
    Grayscale256 = 2,  // "256 Grayscale": grey levels 0..255
    Colors16 = 3,      // "16 Colors": the 16 standard colours, nearest
    Grayscale16 = 4,   // "16 Grayscale": 16 evenly spaced grey levels
    Monochrome = 5,    // "Monochrome": black and white dots whose density shows the shades
    BlackAndWhite = 6, // "Black & White": black below mid-grey, white from there on
};
constexpr int kColorFormats = 7;
QImage withColorFormat(const QImage& image, ColorFormat format);

// Which colour channels an adjustment touches.
struct Channels {
    bool red = true;
    bool green = true;
    bool blue = true;
};

// Brightness and contrast on a scale of 0 to 100 (values outside are taken as the nearest
// end): 50 leaves the picture as it is. Brightness adds (value - 50) x 2.55 to each channel;
// contrast spreads the channels away from mid-grey (towards it below 50; 0 is flat grey).
QImage brightness(const QImage& image, int value, Channels channels = {});
QImage contrast(const QImage& image, int value, Channels channels = {});

// The part of the picture inside `bounds` (a rectangle, or an ellipse's bounding box), cut to
// the picture; a null picture when nothing of it lies on the picture.
QImage cropped(const QImage& image, const QRect& bounds);

// Red eyes inside the ellipse whose bounding box is `ellipseBounds`: a pixel clearly more red
// than green and blue gets red no higher than the mean of the other two. Pixels outside the
// ellipse, and pixels that are not red, stay as they are.
QImage redEyeReduced(const QImage& image, const QRect& ellipseBounds);

} // namespace ld::ImageOps
