#pragma once
// A CMYK JPEG's picture in sRGB, its colours converted through a colour profile (LittleCMS):
// the photo's own when it carries a CMYK profile that LittleCMS can use, else the standard
// CMYK profile of the system's colour folders. Decoded by libjpeg at the smallest of its
// scales that gives the size asked for, so a thumbnail never decodes the whole picture.
//
// CMYK JPEGs hold their values inverted (0 is full ink), as the Adobe writers store them;
// libjpeg turns YCCK back into such values. ImageMagick reads every CMYK JPEG so, with or
// without the Adobe marker, and so do we. The colours go with the profile's own rendering
// intent into LittleCMS's sRGB, as LittleCMS's own converter does when told that intent
// (jpgicc -t0, perceptual, for the standard profile). That sRGB profile is of version 4, with
// which a perceptual conversion compensates the black point: the press's deepest black
// becomes sRGB's black, as publishing programs convert by default. ImageMagick's default
// conversion, into a version 2 sRGB profile, does not compensate and leaves it a dark grey.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace ld::CmykColour {

// The standard CMYK profile's bytes (ghostscript's default, a SWOP press profile), looked for
// once in the system's colour folders; empty when none is installed.
const QByteArray& standardProfile();

struct Picture {
    QImage image;                 // opaque RGB32 carrying the sRGB colour space; null on failure
    bool scaledByDecoder = false; // libjpeg decoded it below its own size
};

// The picture of a CMYK or YCCK JPEG at `storedSize` (as stored: not turned). Its colours go
// through the JPEG's own profile, else through `standard` (a CMYK profile's bytes), else,
// when no profile is usable at all, through the textbook formula. A null picture when libjpeg
// fails or the JPEG is not of four components.
Picture decodeJpeg(const QByteArray& jpeg, QSize storedSize,
                   const QByteArray& standard = standardProfile());

} // namespace ld::CmykColour
