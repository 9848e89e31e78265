#include "platform/image/GifAnimation.h"

#include <gif_lib.h>

#include <QRect>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace ld {
namespace {

struct Source {
    const QByteArray& bytes;
    qsizetype at = 0;
};

int readSource(GifFileType* gif, GifByteType* into, int wanted) {
    auto* source = static_cast<Source*>(gif->UserData);
    const qsizetype count = std::clamp<qsizetype>(source->bytes.size() - source->at, 0, wanted);
    std::memcpy(into, source->bytes.constData() + source->at, size_t(count));
    source->at += count;
    return int(count);
}

struct ReaderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using Reader = std::unique_ptr<GifFileType, ReaderCloser>;

// One frame's descriptor with the graphic control extension before it.
struct FrameHeader {
    QRect rect;
    bool interlaced = false;
    const ColorMapObject* colours = nullptr; // its own, else the file's
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
};

// Reads or skips the data of the frame just described; false stops the walk.
using FrameVisit = std::function<bool(GifFileType*, const FrameHeader&)>;

struct Walk {
    QSize canvas;
    std::optional<int> loops;
    int error = 0; // giflib's, when the file could not be read
};

// The application extensions whose next block is a loop count, by their name block.
bool namesLoopCount(const GifByteType* block) {
    return block[0] == 11 && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                              std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
}

bool readExtension(GifFileType* gif, Walk& walk, FrameHeader& next) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK)
        return false;
    if (block && code == GRAPHICS_EXT_FUNC_CODE)
        DGifExtensionToGCB(block[0], block + 1, &next.control);
    // The loop count block: [1, low byte, high byte]. giflib reads every block into one
    // buffer, so the name is looked at before the next block is read.
    bool loopFollows = block && code == APPLICATION_EXT_FUNC_CODE && namesLoopCount(block);
    while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK)
            return false;
        if (loopFollows && block && block[0] >= 3 && block[1] == 1 && !walk.loops)
            walk.loops = block[2] | (block[3] << 8);
        loopFollows = false;
    }
    return true;
}

bool walkFrames(const QByteArray& bytes, Walk& walk, const FrameVisit& visit) {
    Source source{bytes};
    Reader gif(DGifOpen(&source, readSource, &walk.error));
    if (!gif)
        return false;
    walk.canvas = QSize(gif->SWidth, gif->SHeight);
    FrameHeader next;
    for (;;) {
        // Without a trailer, or with bytes after the last frame that are no record, the file
        // ends there, as viewers take it.
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) != GIF_OK || type == TERMINATE_RECORD_TYPE)
            return true;
        if (type == EXTENSION_RECORD_TYPE) {
            if (!readExtension(gif.get(), walk, next))
                break;
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) != GIF_OK)
                break;
            const GifImageDesc& desc = gif->Image;
            next.rect = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
            next.interlaced = desc.Interlace;
            next.colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
            if (!visit(gif.get(), next))
                break;
            next = FrameHeader(); // a graphic control applies to one frame
        } else {
            return true;
        }
    }
    walk.error = gif->Error ? gif->Error : D_GIF_ERR_IMAGE_DEFECT;
    return false;
}

bool skipFrameData(GifFileType* gif) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) != GIF_OK)
        return false;
    while (block) {
        if (DGifGetCodeNext(gif, &block) != GIF_OK)
            return false;
    }
    return true;
}

// The frames drawn on the canvas one after another.
class Composer {
public:
    explicit Composer(QSize canvas) : canvas_(canvas, QImage::Format_ARGB32) { canvas_.fill(0); }

    bool draw(GifFileType* gif, const FrameHeader& frame) {
        if (!frame.colours || frame.rect.isEmpty())
            return false;
        const int disposal = frame.control.DisposalMode;
        const QImage before = disposal == DISPOSE_PREVIOUS ? canvas_ : QImage();
        if (!drawPixels(gif, frame))
            return false;
        frames_.append(shown(frame.control.DelayTime));
        const QRect drawn = frame.rect & canvas_.rect();
        if (disposal == DISPOSE_BACKGROUND) {
            for (int y = drawn.top(); y <= drawn.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(canvas_.scanLine(y)) + drawn.left(),
                            drawn.width(), QRgb(0));
        } else if (disposal == DISPOSE_PREVIOUS) {
            canvas_ = before;
        }
        return true;
    }

    QList<GifFrame> takeFrames() { return std::move(frames_); }

private:
    bool drawPixels(GifFileType* gif, const FrameHeader& frame) {
        const int width = frame.rect.width();
        const int height = frame.rect.height();
        std::vector<GifPixelType> line(static_cast<size_t>(width));
        const int transparent = frame.control.TransparentColor;
        const int colourCount = frame.colours->ColorCount;
        const int firstX = std::max(0, -frame.rect.left());
        const int endX = std::min(width, canvas_.width() - frame.rect.left());
        // An interlaced frame comes in four passes: every 8th row from 0, from 4, then every
        // 4th from 2, every other from 1.
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        const int passes = frame.interlaced ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int start = frame.interlaced ? kStart[pass] : 0;
            const int step = frame.interlaced ? kStep[pass] : 1;
            for (int row = start; row < height; row += step) {
                if (DGifGetLine(gif, line.data(), width) != GIF_OK)
                    return false;
                const int y = frame.rect.top() + row;
                if (y < 0 || y >= canvas_.height())
                    continue;
                auto* out = reinterpret_cast<QRgb*>(canvas_.scanLine(y)) + frame.rect.left();
                for (int x = firstX; x < endX; ++x) {
                    const int index = line[size_t(x)];
                    if (index == transparent || index >= colourCount)
                        continue;
                    const GifColorType& c = frame.colours->Colors[index];
                    out[x] = qRgb(c.Red, c.Green, c.Blue);
                }
            }
        }
        return true;
    }

    // The canvas as shown: transparent parts white, and where they are.
    GifFrame shown(int delay) const {
        GifFrame frame;
        frame.delay = delay;
        frame.picture = QImage(canvas_.size(), QImage::Format_RGB32);
        frame.mask = QImage(canvas_.size(), QImage::Format_Grayscale8);
        bool transparent = false;
        for (int y = 0; y < canvas_.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(canvas_.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(frame.picture.scanLine(y));
            uchar* opacity = frame.mask.scanLine(y);
            for (int x = 0; x < canvas_.width(); ++x) {
                const bool opaque = qAlpha(in[x]) != 0;
                transparent = transparent || !opaque;
                out[x] = opaque ? (in[x] | 0xFF000000u) : 0xFFFFFFFFu;
                opacity[x] = opaque ? 255 : 0;
            }
        }
        if (!transparent)
            frame.mask = QImage();
        return frame;
    }

    QImage canvas_;
    QList<GifFrame> frames_;
};

QString unreadable(int error) {
    const char* reason = GifErrorString(error);
    return QStringLiteral("Its frames could not be read (%1), so saving it would keep only the "
                          "first.")
        .arg(reason ? QString::fromLatin1(reason).trimmed() : QStringLiteral("damaged file"));
}

} // namespace

GifReading GifAnimation::read(const QByteArray& gif) {
    GifReading reading;
    // First a look at every frame's header without decoding it: how many, and what they
    // would take.
    Walk survey;
    int frameCount = 0;
    qint64 decodedPixels = 0;
    bool mayBeTransparent = false;
    const auto count = [&](GifFileType* file, const FrameHeader& frame) {
        ++frameCount;
        decodedPixels += qint64(frame.rect.width()) * frame.rect.height();
        mayBeTransparent = mayBeTransparent ||
                           frame.control.TransparentColor != NO_TRANSPARENT_COLOR ||
                           !frame.rect.contains(QRect(QPoint(0, 0), survey.canvas));
        return skipFrameData(file);
    };
    // A damaged first and only frame is shown as Qt decodes it, and saved so, as before.
    const bool surveyed = walkFrames(gif, survey, count);
    if (frameCount <= 1 && (!surveyed || !mayBeTransparent))
        return reading;
    if (!surveyed) {
        reading.problem = unreadable(survey.error);
        return reading;
    }
    const qint64 canvasPixels = qint64(survey.canvas.width()) * survey.canvas.height();
    const qint64 bytes =
        frameCount * (canvasPixels * kFrameBytesPerPixel + kFrameOverhead) + decodedPixels;
    if (canvasPixels == 0 || bytes > kMaxBytes) {
        reading.problem =
            QStringLiteral("Its %1 frames of %2 x %3 pixels are more than the editor holds "
                           "(%4 MB), so only the first was read; saving it would lose the others.")
                .arg(frameCount)
                .arg(survey.canvas.width())
                .arg(survey.canvas.height())
                .arg(kMaxBytes / (1024 * 1024));
        return reading;
    }

    Walk walk;
    Composer composer(survey.canvas);
    if (!walkFrames(gif, walk, [&](GifFileType* file, const FrameHeader& frame) {
            return composer.draw(file, frame);
        })) {
        if (frameCount > 1)
            reading.problem = unreadable(walk.error ? walk.error : D_GIF_ERR_IMAGE_DEFECT);
        return reading;
    }
    GifAnimation animation;
    animation.frames = composer.takeFrames();
    animation.loops = walk.loops;
    if (animation.frames.size() == 1 && !animation.transparent())
        return reading;
    reading.animation = std::move(animation);
    return reading;
}

void GifAnimation::edit(const PictureEdit& pixels, const PictureEdit& shape) {
    for (GifFrame& frame : frames) {
        frame.picture = pixels(frame.picture);
        if (shape && !frame.mask.isNull())
            frame.mask = shape(frame.mask).convertToFormat(QImage::Format_Grayscale8);
    }
}

bool GifAnimation::transparent() const {
    return std::any_of(frames.cbegin(), frames.cend(),
                       [](const GifFrame& frame) { return !frame.mask.isNull(); });
}

} // namespace ld
