#include "platform/image/JpegScans.h"

#include "platform/image/ImageOps.h"
#include "platform/image/PictureBytes.h"

#include <QImage>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

namespace ld {

namespace {

// libjpeg reports a fault by calling error_exit, which must not return: it jumps back to the
// function that set `jump`. Those functions keep no object of their own that the jump would
// skip; what they fill lives in their callers.
struct ErrorExit {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

void keepQuiet(j_common_ptr) {}

struct Decompressor {
    jpeg_decompress_struct info{};
    ErrorExit error;

    Decompressor() {
        info.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = jumpBack;
        error.manager.output_message = keepQuiet;
        jpeg_create_decompress(&info);
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

bool readHeader(Decompressor& d, const QByteArray& data) {
    if (setjmp(d.error.jump))
        return false;
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    return jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK;
}

bool colourConvertible(const jpeg_decompress_struct& info) {
    return (info.jpeg_color_space == JCS_GRAYSCALE && info.num_components == 1) ||
           ((info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB) &&
            info.num_components == 3);
}

// Bytes of the coefficient arrays a decoder that keeps them all allocates.
qint64 coefficientBytes(const jpeg_decompress_struct& info) {
    qint64 bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& comp = info.comp_info[c];
        const auto roundUp = [](qint64 value, qint64 step) {
            return step > 0 ? (value + step - 1) / step * step : value;
        };
        bytes += roundUp(comp.width_in_blocks, comp.h_samp_factor) *
                 roundUp(comp.height_in_blocks, comp.v_samp_factor) * DCTSIZE2 *
                 qint64(sizeof(JCOEF));
    }
    return bytes;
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
bool decodeEighth(Decompressor& d, uchar* pixels, qsizetype bytesPerLine, QSize size) {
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
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + qsizetype(info.output_scanline) * bytesPerLine;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_output(&info);
    jpeg_abort_decompress(&info); // the later scans are not needed
    return true;
}

// Qt refuses pictures above this many bytes in full (ImageCodecs' limit); so does this path.
constexpr qint64 kLargestPictureBytes = qint64(1024) * 1024 * 1024;

} // namespace

std::optional<JpegLayout> jpegLayout(const QByteArray& head) {
    if (PictureBytes::formatOfData(head) != PictureFormat::Jpeg)
        return std::nullopt;
    Decompressor d;
    if (!readHeader(d, head))
        return std::nullopt;
    const jpeg_decompress_struct& info = d.info;
    JpegLayout layout;
    layout.size = QSize(int(info.image_width), int(info.image_height));
    layout.components = info.num_components;
    layout.progressive = info.progressive_mode;
    layout.wholeCoefficients = info.progressive_mode || info.comps_in_scan < info.num_components;
    layout.coefficientBytes = coefficientBytes(info);
    layout.colourConvertible = colourConvertible(info);
    return layout;
}

std::optional<ImageCodecs::Decoded>
readProgressiveFromFirstScans(const QByteArray& data, const ImageCodecs::ReadRequest& request) {
    if (PictureBytes::formatOfData(data) != PictureFormat::Jpeg)
        return std::nullopt;
    Decompressor d;
    if (!readHeader(d, data) || !d.info.progressive_mode || !colourConvertible(d.info))
        return std::nullopt;
    const QSize stored(int(d.info.image_width), int(d.info.image_height));
    if (stored.isEmpty() || qint64(stored.width()) * stored.height() * 4 > kLargestPictureBytes)
        return std::nullopt;

    ImageCodecs::Decoded decoded;
    decoded.format = PictureFormat::Jpeg;
    decoded.exifSegment = PictureBytes::jpegExifSegment(data);
    decoded.orientation = PictureBytes::exifOrientation(decoded.exifSegment);
    decoded.jpegHeader = PictureBytes::jpegHeader(data);
    const bool swap = PictureBytes::swapsSides(decoded.orientation);
    decoded.fullSize = swap ? stored.transposed() : stored;
    if (!request.box.isValid() || request.box.isEmpty())
        return std::nullopt;
    const QSize target =
        request.stretch ? request.box : ImageCodecs::shrunkToFit(decoded.fullSize, request.box);
    const QSize storedTarget = swap ? target.transposed() : target;
    // The scale the ordinary decode takes too: an eighth when both sides allow it.
    if (storedTarget.isEmpty() || stored.width() / storedTarget.width() < 8 ||
        stored.height() / storedTarget.height() < 8)
        return std::nullopt;

    const QSize eighth((stored.width() + 7) / 8, (stored.height() + 7) / 8);
    QImage picture(eighth, QImage::Format_RGB32);
    if (picture.isNull() || !decodeEighth(d, picture.bits(), picture.bytesPerLine(), eighth))
        return std::nullopt;
    if (picture.size() != storedTarget)
        picture = picture.scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    decoded.image = ImageOps::upright(picture, decoded.orientation);
    decoded.scaledByDecoder = true;
    return decoded;
}

} // namespace ld
