#include "platform/image/JpegScans.h"

#include "platform/image/JpegDecompressor.h"

#include <algorithm>

namespace ld::JpegScans {

namespace {

bool readHeader(JpegDecompressor& d, const QByteArray& data) {
    if (setjmp(d.error.jump))
        return false;
    d.readFrom(data);
    return jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK;
}

// Whether every component has its first coefficient from the scans read so far.
bool firstCoefficientsComplete(const jpeg_decompress_struct& info) {
    for (int c = 0; c < info.num_components; ++c) {
        if (info.coef_bits[c][0] < 0)
            return false;
    }
    return true;
}

// Decodes the picture at an eighth of its size from the scans up to the one that completes
// the first coefficient of every block, into `pixels` (RGB32 rows of `bytesPerLine`).
bool decodeEighth(JpegDecompressor& d, uchar* pixels, qsizetype bytesPerLine, QSize size) {
    if (setjmp(d.error.jump))
        return false;
    jpeg_decompress_struct& info = d.info;
    info.buffered_image = TRUE;
    info.scale_num = 1;
    info.scale_denom = 8;
    info.out_color_space = JCS_EXT_BGRX; // QImage::Format_RGB32 in memory, opaque
    info.do_block_smoothing = FALSE;
    if (!jpeg_start_decompress(&info))
        return false;
    if (int(info.output_width) != size.width() || int(info.output_height) != size.height())
        return false;
    for (;;) {
        const int status = jpeg_consume_input(&info);
        if (status == JPEG_SUSPENDED || status == JPEG_REACHED_EOI)
            break;
        if (status == JPEG_SCAN_COMPLETED && firstCoefficientsComplete(info))
            break;
    }
    if (!jpeg_start_output(&info, info.input_scan_number))
        return false;
    if (!d.readRows(pixels, bytesPerLine))
        return false;
    jpeg_finish_output(&info);
    jpeg_abort_decompress(&info); // the later scans are not needed
    return true;
}

// libjpeg's limits on a frame it reads.
constexpr int kMostComponents = 10;
constexpr int kMostSampling = 4;

qint64 roundedUp(qint64 value, qint64 step) {
    return (value + step - 1) / step * step;
}

} // namespace

std::optional<qint64> heldCoefficientBytes(const JpegHeader& header) {
    const int components = header.components;
    if (header.size.isEmpty() || components < 1 || components > kMostComponents ||
        qsizetype(header.sampling.size()) != components || header.firstScanComponents < 1)
        return std::nullopt;
    int mostAcross = 1;
    int mostDown = 1;
    for (const JpegSampling& s : header.sampling) {
        if (s.across < 1 || s.across > kMostSampling || s.down < 1 || s.down > kMostSampling)
            return std::nullopt;
        mostAcross = std::max(mostAcross, s.across);
        mostDown = std::max(mostDown, s.down);
    }
    if (!header.progressive && header.firstScanComponents >= components)
        return 0;
    // Each component's blocks, padded to whole units of its sampling.
    const qint64 unitWidth = qint64(mostAcross) * DCTSIZE;
    const qint64 unitHeight = qint64(mostDown) * DCTSIZE;
    qint64 bytes = 0;
    for (const JpegSampling& s : header.sampling) {
        const qint64 across =
            roundedUp(header.size.width() * qint64(s.across), unitWidth) / unitWidth;
        const qint64 down =
            roundedUp(header.size.height() * qint64(s.down), unitHeight) / unitHeight;
        bytes += roundedUp(across, s.across) * roundedUp(down, s.down) * DCTSIZE2 *
                 qint64(sizeof(JCOEF));
    }
    return bytes;
}

bool servesFromFirstScans(const JpegHeader& header, QSize storedSize) {
    const QSize own = header.size;
    return header.progressive && (header.components == 1 || header.components == 3) &&
           !own.isEmpty() && !storedSize.isEmpty() && own.width() / storedSize.width() >= 8 &&
           own.height() / storedSize.height() >= 8;
}

QImage decodeFromFirstScans(const QByteArray& jpeg, const JpegHeader& header, QSize storedSize) {
    JpegDecompressor d;
    // libjpeg must find in the bytes the frame the header describes (a damaged file may
    // differ), or the decode below would run on what it was not meant for.
    if (!readHeader(d, jpeg) || !d.info.progressive_mode ||
        QSize(int(d.info.image_width), int(d.info.image_height)) != header.size)
        return {};
    const QSize eighth((header.size.width() + 7) / 8, (header.size.height() + 7) / 8);
    QImage picture(eighth, QImage::Format_RGB32);
    if (picture.isNull() || !decodeEighth(d, picture.bits(), picture.bytesPerLine(), eighth))
        return {};
    if (picture.size() != storedSize)
        picture = picture.scaled(storedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

} // namespace ld::JpegScans
