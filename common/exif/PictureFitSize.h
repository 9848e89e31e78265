#pragma once
// The picture-size probe: a photo's width and height from the header of its file (JPEG, BMP
// or GIF, by the picture type chosen, not by the file's name), and the fit of that size into a
// box. Needs no window; ReadExif.h has the adapter on the shared state.

#include "common/exif/ExifBytes.h"

#include <QString>
#include <QStringList>

namespace ld::exif {

enum class PictureType { Jpeg = 0, Bmp = 1, Gif = 2, Png = 3 };

enum class ProbeStatus {
    Ok,      // width and height read
    Refused, // the file fails its type's test (or is empty): no message
    Message, // refused with a message of its own ("PNG", the bitmap header size)
    Failure, // an unexpected failure: the numbered message with `errorNumber`
};

struct PictureSize {
    ProbeStatus status = ProbeStatus::Refused;
    qint64 width = 0; // pixels, always above 0 when the status is Ok
    qint64 height = 0;
    QString message;     // the message of status Message
    int errorNumber = 0; // errno of status Failure (ENODATA: a header cut short)
};

// The header of a file of the given type (a type outside 0..3 is refused).
PictureSize ProbePicture(ByteSource& source, int fileTypeIndex);
PictureSize ProbePictureFile(const QString& path, int fileTypeIndex);

// The size scaled, keeping its proportions, until it fills the box in one direction; each side
// rounded to whole units (an exact half to the even one). False (errno in `errorNumber`) when
// the result cannot be formed.
bool FitPictureSize(qint64 height, qint64 width, int boxHeight, int boxWidth, int& fitHeight,
                    int& fitWidth, int& errorNumber);

struct PictureFit {
    bool ok = false;
    int fitHeight = 0;
    int fitWidth = 0;
    QStringList messages; // message boxes to show (OK only), in order
};

// Which width and height the fit takes: the header's (what the probe reports), or the
// picture's as it is shown, upright (swapped when its EXIF orientation turns it a quarter).
enum class PictureSides { AsStored, Upright };

// Probe and fit in one: what `GetPictureFitSize` does once it is not skipped.
PictureFit PictureFitSize(const QString& path, int fileTypeIndex, int boxHeight, int boxWidth,
                          PictureSides sides = PictureSides::AsStored);

// "Lumo Dexel Error:  LD010:  <number> - Please Notify Support Staff Through Email or Phone".
QString probeFailureMessage(int errorNumber);

} // namespace ld::exif
