/*
 * Walks a GIF's records through giflib, which pulls its bytes from the caller's array by a
 * callback. nextFrame gathers extension blocks in pending_ until an image descriptor comes and
 * hands them over with that frame, so what is left in pending_ after the last frame is the
 * trailing extensions. Either readRows or skipRows has to run before nextFrame is called again,
 * because giflib then stands at the frame's data. The array is held by pointer and must outlive
 * the decoder.
 */
#include "platform/image/GifDecoder.h"

#include "platform/image/GifRowOrder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ld {
namespace {

std::optional<GifPalette> paletteOf(const ColorMapObject* map) {
    if (!map || map->ColorCount <= 0)
        return std::nullopt;
    GifPalette palette;
    palette.reserve(map->ColorCount);
    for (int i = 0; i < map->ColorCount; ++i)
        palette.append(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    return palette;
}

// The application extensions whose next block is a loop count, by their name block.
bool namesLoopCount(const GifByteType* block) {
    return block[0] == 11 && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                              std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
}

// A block's first byte is its length, not counting itself: a block of 11 bytes adds 12 to the
// record.
void appendBlock(QByteArray& record, const GifByteType* block) {
    record.append(reinterpret_cast<const char*>(block), block[0] + 1);
}

} // namespace

int GifDecoder::readSource(GifFileType* gif, GifByteType* into, int wanted) {
    auto* source = static_cast<Source*>(gif->UserData);
    // Near the end of the array this gives fewer bytes than wanted, and 0 once it is used up,
    // which giflib takes as a failed read.
    const qsizetype count = std::clamp<qsizetype>(source->bytes->size() - source->at, 0, wanted);
    std::memcpy(into, source->bytes->constData() + source->at, size_t(count));
    source->at += count;
    return int(count);
}

GifDecoder::GifDecoder(const QByteArray& gif) : source_{&gif} {
    int error = 0;
    gif_ = DGifOpen(&source_, readSource, &error);
    if (!gif_) {
        // error_ must not stay 0 here, as failed() tells damage by it alone.
        error_ = error ? error : D_GIF_ERR_NOT_GIF_FILE;
        return;
    }
    screen_.size = QSize(gif_->SWidth, gif_->SHeight);
    screen_.palette = ld::paletteOf(gif_->SColorMap);
    screen_.background = gif_->SBackGroundColor;
    screen_.colourResolution = gif_->SColorResolution;
    screen_.aspect = gif_->AspectByte;
}

GifDecoder::~GifDecoder() {
    if (gif_) {
        int error = 0;
        DGifCloseFile(gif_, &error);
    }
}

QSize GifDecoder::canvasFor(QSize screen, const QRect& firstFrame) {
    if (!screen.isEmpty())
        return screen;
    return QSize(firstFrame.x() + firstFrame.width(), firstFrame.y() + firstFrame.height());
}

// Falls back to a general code when giflib names none, so that error_ is set and nextFrame gives
// no more frames.
void GifDecoder::fail() {
    error_ = gif_->Error ? gif_->Error : D_GIF_ERR_IMAGE_DEFECT;
}

// Rebuilds the extension byte for byte in `record` while picking out what the program understands:
// the control block's fields and the loop count. The others go whole to the next frame.
bool GifDecoder::readExtension() {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &code, &block) != GIF_OK)
        return false;
    QByteArray record;
    record.append(char(0x21)).append(char(code));
    if (block)
        appendBlock(record, block);
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    const bool isControl = code == GRAPHICS_EXT_FUNC_CODE && block &&
                           DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK;
    // The loop count block: [1, low byte, high byte]. giflib reads every block into one
    // buffer, so the name is looked at before the next block is read.
    const bool names = block && code == APPLICATION_EXT_FUNC_CODE && namesLoopCount(block);
    bool loopFollows = names;
    while (block) {
        if (DGifGetExtensionNext(gif_, &block) != GIF_OK)
            return false;
        if (block)
            appendBlock(record, block);
        // The count is stored low byte first: a block of 3, 1, 5, 1 gives 5 + 256 = 261. The first
        // count in the file stays; later ones are passed over.
        if (loopFollows && block && block[0] >= 3 && block[1] == 1 && !loops_)
            loops_ = block[2] | (block[3] << 8);
        // Just the block straight after the name can be the count.
        loopFollows = false;
    }
    // giflib reports the empty closing block as a null pointer, so its zero byte is added by hand.
    record.append(char(0));
    if (isControl) {
        pending_.control = true;
        pending_.disposal = control.DisposalMode;
        pending_.waitsForInput = control.UserInputFlag;
        pending_.delay = control.DelayTime;
        pending_.transparent = control.TransparentColor;
    } else if (!names && code != GRAPHICS_EXT_FUNC_CODE) {
        // The loop count is written again from loops(); a damaged control block goes.
        pending_.extensions.append(record);
    }
    return true;
}

std::optional<GifFrame> GifDecoder::nextFrame() {
    if (!gif_ || error_)
        return std::nullopt;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif_, &type) != GIF_OK || type == TERMINATE_RECORD_TYPE)
            return std::nullopt;
        if (type == EXTENSION_RECORD_TYPE) {
            if (!readExtension()) {
                fail();
                return std::nullopt;
            }
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif_) != GIF_OK) {
                fail();
                return std::nullopt;
            }
            // giflib keeps a copy of every descriptor read; none is looked at.
            if (gif_->ImageCount > 0) {
                // giflib stores the next descriptor at the place ImageCount gives, so the count
                // has to go back to 0 together with the freed array.
                GifFreeSavedImages(gif_);
                gif_->ImageCount = 0;
            }
            const GifImageDesc& desc = gif_->Image;
            // Leaves a blank frame in pending_, so that a control block or comment belongs to one
            // frame and does not reach the next.
            GifFrame frame = std::exchange(pending_, GifFrame());
            frame.rect = announced_ = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
            frame.interlaced = announcedInterlaced_ = desc.Interlace;
            frame.palette = ld::paletteOf(desc.ColorMap);
            return frame;
        } else {
            return std::nullopt;
        }
    }
}

bool GifDecoder::readRows(int wantedRows, const RowSink& sink) {
    const int width = announced_.width();
    const int height = announced_.height();
    if (width <= 0 || height <= 0)
        return skipRows();
    int wantedLeft = std::min(wantedRows, height);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    bool damaged = false;
    if (wantedLeft > 0) {
        // Rows are decoded in stored order, and those below the wanted part are decoded but not
        // handed on. For the first 2 rows of an interlaced frame 16 high, the order 0, 8, 4, 12,
        // 2, 6, 10, 14, 1 takes nine rows before decoding can stop.
        forEachStoredRow(height, announcedInterlaced_, [&](int row) {
            damaged = DGifGetLine(gif_, line.data(), width) != GIF_OK;
            if (damaged)
                return false;
            if (row < wantedRows) {
                sink(row, line.data());
                --wantedLeft;
            }
            return wantedLeft > 0;
        });
    }
    if (damaged) {
        fail();
        return false;
    }
    // Once its last pixel is read, giflib passes over the rest of the frame's data itself.
    if (wantedRows >= height)
        return true;
    return skipRows();
}

// giflib has read the code size with the descriptor, and whole blocks of data since: what
// is left of the frame is blocks up to an empty one.
bool GifDecoder::skipRows() {
    GifByteType* block = nullptr;
    do {
        if (DGifGetCodeNext(gif_, &block) != GIF_OK) {
            fail();
            return false;
        }
    } while (block);
    return true;
}

} // namespace ld
