// GIFs shown (main window, viewer, grid, editor) are read by the editor's reader: the first
// frame drawn on white, straight at the size shown, each pixel the mean of those it covers;
// a small file that claims a huge canvas costs no more than its picture at that size, and a
// canvas beyond the program's limit is refused from its header.

#include "gif_fixtures.h"
#include "image_fixtures.h"

#include "platform/image/DecodeAheadBudget.h"
#include "platform/image/GifFirstFrame.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/ThumbnailCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace ld;
using namespace ld::giftest;

namespace {

// A resident-memory figure of this process from /proc/self/status, in kB.
qint64 statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

// What `work` made this process hold at most above what it held before, in MB, and what it
// answered: run in a child process of its own, whose peak starts where it stands.
std::pair<qint64, QString> peakGrowthMb(const std::function<QString()>& work) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {-1, {}};
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipe[0]);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        const qint64 before = statusKb("VmRSS:");
        const QString answer = work();
        const qint64 peak = statusKb("VmHWM:");
        const QByteArray out = QByteArray::number((peak - before) / 1024) + ' ' + answer.toUtf8();
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], out.constData(), out.size());
        ::close(pipe[1]);
        _exit(0);
    }
    ::close(pipe[1]);
    QByteArray out;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(pipe[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, got);
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const qsizetype space = out.indexOf(' ');
    if (space < 0)
        return {-1, {}};
    return {out.left(space).toLongLong(), QString::fromUtf8(out.mid(space + 1))};
}

QString sizeOf(const std::optional<ImageCodecs::Decoded>& decoded) {
    return decoded
               ? QStringLiteral("%1x%2").arg(decoded->image.width()).arg(decoded->image.height())
               : QStringLiteral("none");
}

// 49 bytes: a screen of 14000 x 14000 pixels and one frame of `frame` pixels whose data is
// one red pixel and the end.
QByteArray hugeScreenGif(QSize frame) {
    const auto word = [](int value) {
        return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char(value >> 8));
    };
    return "GIF89a" + word(14000) + word(14000) +
           QByteArray("\x80\x00\x00\xFF\x00\x00\xFF\xFF\xFF", 9) +
           QByteArray("\x21\xFE\x02hi\x00", 6) + QByteArray("\x21\xF9\x04\x00\x00\x00\x00\x00", 8) +
           "\x2C" + word(0) + word(0) + word(frame.width()) + word(frame.height()) +
           QByteArray("\x00\x02\x02\x44\x01\x00;", 7);
}

class GifShowTest : public GifFileTest {};

// The main window's picture box, the viewer's screen, a grid's thumbnail: a 49-byte GIF that
// claims a canvas of 14000 x 14000 pixels (784 MB drawn whole) is shown at the size asked
// (a dot on white), or refused when its one frame claims the whole canvas and its data ends
// at once; either way it takes a few megabytes, not the canvas.
TEST_F(GifShowTest, AHugeCanvasInASmallFileCostsNoMoreThanItsShowing) {
    struct Case {
        const char* name;
        QSize frame;
        QSize box;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"main window, a dot", {1, 1}, {600, 450}, "450x450"},
        {"viewer, a dot", {1, 1}, {1280, 1024}, "1024x1024"},
        {"main window, a whole frame cut short", {14000, 14000}, {600, 450}, "none"},
        {"viewer, a whole frame cut short", {14000, 14000}, {1280, 1024}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray gif = hugeScreenGif(c.frame);
        ASSERT_EQ(gif.size(), 49);
        const QString file = write(QStringLiteral("huge.gif"), gif);
        const QByteArray hashBefore = imagetest::fileHash(file);
        const auto [peak, shown] =
            peakGrowthMb([&] { return sizeOf(ImageCodecs::read(file, c.box)); });
        EXPECT_EQ(shown.toStdString(), c.shown);
        EXPECT_GE(peak, 0);
        EXPECT_LT(peak, 48) << "MB held to show it";
        EXPECT_EQ(imagetest::fileHash(file), hashBefore);
    }
    // The grid: its thumbnail, through the desktop's thumbnail cache.
    const QString file = write(QStringLiteral("huge.gif"), hugeScreenGif({1, 1}));
    QTemporaryDir thumbnails;
    const auto [peak, shown] = peakGrowthMb([&] {
        DesktopThumbnailCache cache(thumbnails.path());
        return sizeOf(cache.read(file, ImageCodecs::ReadRequest{QSize(96, 72)}));
    });
    EXPECT_EQ(shown.toStdString(), "72x72");
    EXPECT_LT(peak, 48) << "MB held for its thumbnail";
    // Decode-ahead counts it as what it takes.
    EXPECT_LT(decodeMemoryEstimate(file, ImageCodecs::ReadRequest{QSize(600, 450)}),
              qint64(16) * 1024 * 1024);
}

// A canvas beyond the largest picture the program decodes is refused from the header alone.
TEST_F(GifShowTest, ACanvasBeyondTheLimitIsRefusedFromItsHeader) {
    QByteArray gif = hugeScreenGif({1, 1});
    gif[6] = char(0xFF), gif[7] = char(0xFF), gif[8] = char(0xFF), gif[9] = char(0xFF);
    const QString file = write(QStringLiteral("limit.gif"), gif);
    const auto [peak, shown] = peakGrowthMb([&] { return sizeOf(ImageCodecs::read(file)); });
    EXPECT_EQ(shown.toStdString(), "none");
    EXPECT_LT(peak, 16);
}

// Shown smaller, each pixel is the mean of the canvas pixels it covers (transparent ones
// white); at its own size or larger it is the frame as the editor draws it.
TEST_F(GifShowTest, TheFirstFrameIsDrawnAtTheSizeShown) {
    const QByteArray gif =
        makeGif(QSize(40, 30), kPalette, multiPaletteFrames(QSize(40, 30), 3), 0);
    const GifReading read = GifAnimation::read(gif);
    ASSERT_TRUE(read.animation.has_value());
    const QImage whole = GifCanvas::firstShown(*read.animation);
    EXPECT_EQ(GifFirstFrame::decode(gif), whole);
    for (const QSize size : {QSize(20, 15), QSize(13, 7), QSize(1, 1), QSize(40, 10)}) {
        SCOPED_TRACE(size.width() * 100 + size.height());
        const QImage shown = GifFirstFrame::decode(gif, size);
        ASSERT_EQ(shown.size(), size);
        for (int ty = 0; ty < size.height(); ++ty) {
            for (int tx = 0; tx < size.width(); ++tx) {
                std::array<double, 3> sum{};
                int count = 0;
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 40; ++x)
                        if (x * size.width() / 40 == tx && y * size.height() / 30 == ty) {
                            const QRgb p = whole.pixel(x, y);
                            sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
                            ++count;
                        }
                const QRgb got = shown.pixel(tx, ty);
                EXPECT_NEAR(qRed(got), sum[0] / count, 0.51);
                EXPECT_NEAR(qGreen(got), sum[1] / count, 0.51);
                EXPECT_NEAR(qBlue(got), sum[2] / count, 0.51);
            }
        }
    }
    const std::optional<ImageCodecs::Decoded> larger =
        ImageCodecs::readData(gif, ImageCodecs::ReadRequest{QSize(80, 60), true});
    ASSERT_TRUE(larger);
    EXPECT_EQ(larger->image, whole.scaled(80, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const std::optional<ImageCodecs::Decoded> fitted = ImageCodecs::readData(gif, QSize(20, 20));
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->image, GifFirstFrame::decode(gif, QSize(20, 15)));
    EXPECT_EQ(fitted->fullSize, QSize(40, 30));
    EXPECT_TRUE(fitted->scaledByDecoder);
}

// A screen without a size takes the first frame's reach; a frame beyond the canvas is drawn
// as far as it goes; what is transparent, and what no frame covers, is white; a frame whose
// data ends before its first row is no picture to the reader.
TEST_F(GifShowTest, TheCanvasAndItsEdgesAreAsViewersShowThem) {
    const MadeFrame dot{QRect(1, 1, 3, 2), [](int x, int) { return x == 1 ? kClear : kBlue; }, 0, 5,
                        kClear};
    const QImage sizeless = GifFirstFrame::decode(makeGif(QSize(0, 0), kPalette, {dot}));
    ASSERT_EQ(sizeless.size(), QSize(4, 3));
    EXPECT_EQ(sizeless.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(sizeless.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(sizeless.pixel(2, 1), qRgb(255, 255, 255));

    const MadeFrame beyond{QRect(2, 2, 30, 30), [](int, int) { return kRed; }, 0, 5};
    const QImage cut = GifFirstFrame::decode(makeGif(QSize(4, 4), kPalette, {beyond}));
    ASSERT_EQ(cut.size(), QSize(4, 4));
    EXPECT_EQ(cut.pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(cut.pixel(1, 1), qRgb(255, 255, 255));

    // Its data: the clear code and at once the end (4-bit codes 8 and 9).
    const QByteArray whole = makeGif(QSize(4, 4), kPalette, {beyond});
    const qsizetype data = whole.indexOf('\x2C') + 10;
    const QByteArray damaged = whole.left(data + 1) + QByteArray("\x01\x98\x00;", 4);
    EXPECT_TRUE(GifFirstFrame::decode(damaged).isNull());
    // A small canvas the reader cannot read is still given to Qt's decoder, which reads some
    // streams giflib does not; a large one is not (above: nothing shown, little memory).
    EXPECT_TRUE(ImageCodecs::readData(damaged));
}

} // namespace
