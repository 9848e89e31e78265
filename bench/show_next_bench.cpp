// Showing the next photo on the main window, against decoding the same photo in full.
//   ShowNext_vs_FullDecode: ours = "Next" on the newer layout (the display refresh: the size
//       probe, the picture decoded at the size it is shown or taken from the decode made ahead
//       on another thread, the EXIF block, the name proposal) up to the picture painted; when
//       the decode ahead has not finished (every other Next here follows the previous one at
//       once) Next waits for it. Baseline = QImageReader decoding the same 12-megapixel JPEG at
//       its full size. Target: ratio at most 0.35.
// The fixture is made here: a folder of 4000 x 3000 JPEGs with a small EXIF block (capture
// date and camera make), as a camera writes them.

#include "bench/support/Comparison.h"
#include "bench/support/MainWindowRig.h"
#include "platform/image/ImageBox.h"
#include "platform/ui/Controls.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotos = 4;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// The EXIF APP1 segment: IFD0 with the camera make and the Exif directory holding the capture
// date (little-endian TIFF).
QByteArray exifSegment() {
    QByteArray tiff;
    auto u16 = [&tiff](int v) {
        tiff.append(char(v & 0xFF));
        tiff.append(char((v >> 8) & 0xFF));
    };
    auto u32 = [&](int v) {
        u16(v & 0xFFFF);
        u16((v >> 16) & 0xFFFF);
    };
    auto entry = [&](int tag, int type, int count, int value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    };
    tiff.append("II", 2);
    u16(42);
    u32(8);
    u16(2); // IFD0 at 8: 2 entries, ends at 38
    entry(0x010F, 2, 6, 38);
    entry(0x8769, 4, 1, 44);
    u32(0);
    tiff.append("Bench\0", 6);
    u16(1); // Exif directory at 44: 1 entry, ends at 62
    entry(0x9003, 2, 20, 62);
    u32(0);
    tiff.append("2024:05:06 07:08:09\0", 20);

    QByteArray segment("\xFF\xE1", 2);
    const int length = 2 + 6 + tiff.size();
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    segment.append("Exif\0\0", 6);
    segment.append(tiff);
    return segment;
}

// A photo-like picture: smooth light with fine grain, so that it compresses as a photo does.
QByteArray photoJpeg(int seed) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    quint32 noise = 2463534242u + static_cast<quint32>(seed) * 7919u;
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = static_cast<int>(noise & 15) - 8;
            const int r = (x * 255 / kWidth + seed * 40 + grain) & 255;
            const int g = (y * 255 / kHeight + grain) & 255;
            const int b = ((x + y) * 255 / (kWidth + kHeight) + grain) & 255;
            line[x] = qRgb(r, g, b);
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(90);
    writer.write(image);
    return jpeg.left(2) + exifSegment() + jpeg.mid(2);
}

// The main window of the newer layout after "Use Folder" on the fixture folder.
struct ShownFolder {
    QTemporaryDir dir;
    QStringList paths;
    ld::bench::MainWindowRig rig;

    ShownFolder() {
        QStringList names;
        for (int i = 0; i < kPhotos; ++i) {
            const QString name = QStringLiteral("IMG_%1.JPG").arg(1000 + i);
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(photoJpeg(i));
            names << name;
            paths << file.fileName();
        }
        rig.showFolder(dir.path() + QLatin1Char('/'), names);
        rig.forms.settle();
    }
};

void ShowNext_vs_FullDecode(benchmark::State& state) {
    ShownFolder shown;
    ld::MainWindow& w = *shown.rig.window;
    int nexts = 0;
    int decodes = 0;
    // Iteration j shows photo j (mod the count) and decodes the same one, whichever runs first.
    const auto ours = [&] {
        w.cmdNext->click();
        w.imgMain->widget()->repaint();
        ++nexts;
    };
    const auto baseline = [&] {
        ++decodes;
        QImageReader reader(shown.paths[decodes % kPhotos]);
        reader.setAutoTransform(false);
        QImage full = reader.read();
        benchmark::DoNotOptimize(full);
    };
    ld::bench::compareWithBaseline(state, 1, ours, baseline);
    if (shown.rig.context.state.CurrentPhotoPath != shown.paths[nexts % kPhotos])
        state.SkipWithError("Next did not show the photo the baseline decoded");
    if (w.imgMainBox->ImageWidth() >= kWidth)
        state.SkipWithError("the photo was not decoded at the size it is shown");
}

} // namespace

BENCHMARK(ShowNext_vs_FullDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ld::bench::runBenchmarks(argc, argv);
}
