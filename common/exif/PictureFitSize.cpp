/*
 * Finds a picture's width and height from the header bytes of a JPEG, BMP or GIF, and scales that
 * size into a box. PictureFitSize runs the whole chain: ProbePictureFile opens the file,
 * ProbePicture chooses the probe by the type index, and FitPictureSize does the arithmetic. The
 * probes report their outcome in the status of a PictureSize, and PictureFitSize turns that status
 * into messages at the end.
 */
#include "common/exif/PictureFitSize.h"

#include "platform/image/PictureBytes.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace ld::exif {

namespace {

// Every frame header a JPEG may carry: baseline, extended, progressive and lossless, with
// Huffman or arithmetic coding. C4 (Huffman tables), C8 and CC (arithmetic conditioning) are
// the markers in that range that are no frame.
bool isFrameHeader(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A default PictureSize already has the status Refused, so an empty value is the whole answer.
PictureSize refused() {
    return {};
}

PictureSize failure(const ByteSource& source) {
    PictureSize size;
    size.status = ProbeStatus::Failure;
    // A read that gave nothing without recording an error is reported as ENODATA.
    size.errorNumber = source.lastError() ? source.lastError() : ENODATA;
    return size;
}

PictureSize withMessage(const char* text) {
    PictureSize size;
    size.status = ProbeStatus::Message;
    size.message = QString::fromLatin1(text);
    return size;
}

PictureSize measured(qint64 width, qint64 height) {
    // Successful probes end here, so the status Ok never goes with a side of zero or less.
    if (width <= 0 || height <= 0)
        return refused();
    PictureSize size;
    size.status = ProbeStatus::Ok;
    size.width = width;
    size.height = height;
    return size;
}

// Walks the segments from offset 2, just past the FF D8 start marker, up to the first frame
// header, which holds the size.
PictureSize probeJpeg(ByteSource& source) {
    const std::uint8_t* p = source.at(0, 2);
    if (!p)
        return failure(source);
    if (p[0] != 0xFF || p[1] != 0xD8)
        return refused();
    const std::int64_t size = source.size();
    std::int64_t o = 2;
    for (;;) {
        // Running past the end without a frame header is a refusal with no message, unlike a read
        // that fails.
        if (o >= size)
            return refused();
        p = source.at(o, 2);
        if (!p)
            return failure(source);
        // Bytes that start no marker, and the end marker D9, have no length to follow, so the walk
        // steps over two bytes.
        if (p[0] != 0xFF || p[1] == 0xD9) {
            o += 2;
        } else if (p[1] == 0xFF) {
            // In FF FF the first byte is only fill. One step keeps the second FF as the possible
            // start of a marker.
            o += 1;
        } else if (isFrameHeader(p[1])) {
            break;
        } else {
            const std::uint8_t* length = source.at(o + 2, 2);
            if (!length)
                return failure(source);
            // The length is stored high byte first and counts its own two bytes but not the
            // marker's. A segment at offset 2 with length 16 puts the next marker at 20. Each
            // branch moves forward, so the loop ends.
            o += 2 + readU16(length, true);
        }
    }
    if (o + 2 >= size)
        return refused();
    // Segment length, sample precision, height, width.
    const std::uint8_t* frame = source.at(o + 4, 5);
    if (!frame)
        return failure(source);
    // The read began after the marker and the length, so byte 0 is the precision. The bytes 08 04
    // 38 07 80 give height 1080 and width 1920.
    return measured(readU16(frame + 3, true), readU16(frame + 1, true));
}

PictureSize probeBmp(ByteSource& source) {
    const std::uint8_t* p = source.at(0, 6);
    if (!p)
        return failure(source);
    // The length stored at offset 2 must equal the real file size, so a bitmap cut short or with
    // bytes appended is refused.
    if (p[0] != 'B' || p[1] != 'M' || readU32(p + 2, false) != source.size())
        return refused();
    const std::uint8_t* headerSize = source.at(14, 4);
    if (!headerSize)
        return failure(source);
    const std::uint32_t dibSize = readU32(headerSize, false);
    // The 12-byte header stores its sides as unsigned 16-bit numbers, the longer ones as signed
    // 32-bit numbers.
    if (dibSize == 12) {
        const std::uint8_t* core = source.at(18, 4);
        if (!core)
            return failure(source);
        return measured(readU16(core, false), readU16(core + 2, false));
    }
    if (dibSize < 40)
        return withMessage("Inconsisent Bitmap Header Size");
    const std::uint8_t* info = source.at(18, 8);
    if (!info)
        return failure(source);
    const auto width = static_cast<std::int32_t>(readU32(info, false));
    // Read as signed, then widened to 64 bits before the sign is dropped, because -2147483648 has
    // no positive 32-bit counterpart. A negative width is not turned round; measured() refuses it.
    const auto height = static_cast<std::int32_t>(readU32(info + 4, false));
    // A negative height marks rows stored top down; the picture is as high either way.
    return measured(width, std::llabs(static_cast<long long>(height)));
}

PictureSize probeGif(ByteSource& source) {
    const std::uint8_t* p = source.at(0, 6);
    if (!p)
        return failure(source);
    const std::string_view signature(reinterpret_cast<const char*>(p), 6);
    if (signature != "GIF87a" && signature != "GIF89a")
        return refused();
    const std::uint8_t* screen = source.at(6, 4);
    if (!screen)
        return failure(source);
    // This is the size of the logical screen, low byte first: 40 01 F0 00 gives 320 by 240.
    return measured(readU16(screen, false), readU16(screen + 2, false));
}

bool roundToInt(double value, int& out) {
    const double r = std::nearbyint(value);
    // The range is tested on the double, since casting a value that does not fit an int is
    // undefined. `out` is untouched on failure.
    if (!std::isfinite(r) || r > std::numeric_limits<int>::max() ||
        r < std::numeric_limits<int>::min())
        return false;
    out = static_cast<int>(r);
    return true;
}

} // namespace

PictureSize ProbePicture(ByteSource& source, int fileTypeIndex) {
    switch (fileTypeIndex) {
    case static_cast<int>(PictureType::Jpeg):
        return probeJpeg(source);
    case static_cast<int>(PictureType::Bmp):
        return probeBmp(source);
    case static_cast<int>(PictureType::Gif):
        return probeGif(source);
    case static_cast<int>(PictureType::Png):
        // The source is not read for a PNG; the message is the whole answer.
        return withMessage("PNG");
    default:
        return refused();
    }
}

PictureSize ProbePictureFile(const QString& path, int fileTypeIndex) {
    int error = 0;
    std::optional<ByteSource> source = ByteSource::openFile(path, &error);
    if (!source) {
        // A missing file is an unexpected failure; one that cannot be opened is refused.
        if (error == ENOENT || error == ENOTDIR) {
            PictureSize size;
            size.status = ProbeStatus::Failure;
            size.errorNumber = error;
            return size;
        }
        return refused();
    }
    // Tested before any probe reads, so an empty file ends without a message.
    if (source->size() == 0)
        return refused();
    return ProbePicture(*source, fileTypeIndex);
}

bool FitPictureSize(qint64 height, qint64 width, int boxHeight, int boxWidth, int& fitHeight,
                    int& fitWidth, int& errorNumber) {
    const double h = static_cast<double>(height);
    const double w = static_cast<double>(width);
    // Scales by the longer side first; equal sides count as height. A picture 3000 wide and 2000
    // high in a box 200 wide and 100 high first becomes 200 by 133.
    const double divisor = height < width ? w : h;
    if (divisor == 0) {
        errorNumber = EDOM;
        return false;
    }
    const double factor = (height < width ? boxWidth : boxHeight) / divisor;
    int newHeight = 0;
    int newWidth = 0;
    if (!roundToInt(h * factor, newHeight) || !roundToInt(w * factor, newWidth)) {
        errorNumber = ERANGE;
        return false;
    }
    // The other side may still stick out, as 133 does above 100. The second factor, 100/133,
    // brings the size to 150 by 100.
    if (newHeight > boxHeight || newWidth > boxWidth) {
        const bool byHeight = newHeight > boxHeight;
        const int side = byHeight ? newHeight : newWidth;
        // A side rounded to 0 can exceed a negative box side, and would then be divided by.
        if (side == 0) {
            errorNumber = EDOM;
            return false;
        }
        const double g = static_cast<double>(byHeight ? boxHeight : boxWidth) / side;
        const double scaledHeight = newHeight * g;
        const double scaledWidth = newWidth * g;
        if (!roundToInt(scaledHeight, newHeight) || !roundToInt(scaledWidth, newWidth)) {
            errorNumber = ERANGE;
            return false;
        }
    }
    // The outputs are written only here, so a failed fit leaves them as they were.
    fitHeight = newHeight;
    fitWidth = newWidth;
    return true;
}

PictureFit PictureFitSize(const QString& path, int fileTypeIndex, int boxHeight, int boxWidth,
                          PictureSides sides) {
    PictureFit fit;
    PictureSize size = ProbePictureFile(path, fileTypeIndex);
    switch (size.status) {
    case ProbeStatus::Refused:
        return fit;
    case ProbeStatus::Message:
        fit.messages << size.message;
        return fit;
    case ProbeStatus::Failure:
        fit.messages << probeFailureMessage(size.errorNumber);
        return fit;
    case ProbeStatus::Ok:
        break;
    }
    // The swap must come before the fit, which depends on the longer side. Stored as 4000 by 3000
    // and turned a quarter, a picture fits a 100 by 100 box as 75 wide and 100 high.
    if (sides == PictureSides::Upright &&
        PictureBytes::swapsSides(PictureBytes::fileOrientation(path)))
        std::swap(size.width, size.height);
    int errorNumber = 0;
    if (!FitPictureSize(size.height, size.width, boxHeight, boxWidth, fit.fitHeight, fit.fitWidth,
                        errorNumber)) {
        fit.messages << probeFailureMessage(errorNumber);
        return fit;
    }
    fit.ok = true;
    return fit;
}

QString probeFailureMessage(int errorNumber) {
    return QStringLiteral("Lumo Dexel Error:  LD010:  %1 - Please Notify Support Staff Through "
                          "Email or Phone")
        .arg(errorNumber);
}

} // namespace ld::exif
