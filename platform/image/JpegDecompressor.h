#pragma once
// libjpeg's decompressor as the program's own decodes use it (JpegScans, CmykColour): a fault
// jumps back to the function that called setjmp on `error.jump`, and warnings (a damaged
// block, say) are passed over quietly, as Qt's decoder passes them over.
//
// libjpeg reports a fault by calling error_exit, which must not return. A function that sets
// the jump keeps no object of its own that the jump would skip; what it fills lives in its
// caller.

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

#include <QByteArray>

namespace ld {

struct JpegDecompressor {
    struct ErrorExit {
        jpeg_error_mgr manager{};
        std::jmp_buf jump{};
    };

    jpeg_decompress_struct info{};
    ErrorExit error;

    JpegDecompressor() {
        info.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = jumpBack;
        error.manager.output_message = keepQuiet;
        jpeg_create_decompress(&info);
    }
    ~JpegDecompressor() { jpeg_destroy_decompress(&info); }
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    // The decode reads straight from `data`, which must outlive it.
    void readFrom(const QByteArray& data) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
    }

    // Reads the rows of the picture left to decode into `pixels`, one row every `bytesPerLine`
    // bytes. Called where the jump is set.
    bool readRows(uchar* pixels, qsizetype bytesPerLine) {
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels + qsizetype(info.output_scanline) * bytesPerLine;
            if (jpeg_read_scanlines(&info, &row, 1) != 1)
                return false;
        }
        return true;
    }

private:
    [[noreturn]] static void jumpBack(j_common_ptr info) {
        std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
    }
    static void keepQuiet(j_common_ptr) {}
};

} // namespace ld
