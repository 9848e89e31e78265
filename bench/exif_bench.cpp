// Reading a photo's EXIF block and probing its picture size, ours against libexif and exiv2,
// on the same camera photos (tests/data/exif), in the same process.
//   ExifRead_vs_libexif: ours = the listing with the camera-settings slots, and the size probe
//       with the fit; libexif = loading the block and the text of every entry's value (it has
//       no size probe). Target: ratio at most 1.0.
//   ExifRead_vs_exiv2: the same ours; exiv2 = opening the photo, reading its metadata (which
//       reads the frame's size), the text of every EXIF value and the picture's size. Target:
//       ratio at most 0.5.

#include "bench/support/Comparison.h"
#include "common/exif/ExifReader.h"
#include "common/exif/PictureFitSize.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <libexif/exif-data.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

namespace {

// The camera photos and exiftool files whose EXIF block every reader reads whole.
const QStringList& photos() {
    static const QStringList files = [] {
        const QString root = QStringLiteral(LD_EXIF_FIXTURES);
        QStringList out;
        for (const QString& f :
             ld::bench::filesIn(root + QStringLiteral("/real"), {QStringLiteral(".jpg")})) {
            if (!f.contains(QLatin1String("corrupt")) && !f.contains(QLatin1String("trunc")) &&
                !f.contains(QLatin1String("empty")))
                out << f;
        }
        for (const QString& f :
             ld::bench::filesIn(root + QStringLiteral("/gen"), {QStringLiteral(".jpg")})) {
            if (f.contains(QLatin1String("gen_exif_")) || f.contains(QLatin1String("gen_quirks_")))
                out << f;
        }
        return out;
    }();
    return files;
}

std::vector<QByteArray> encodedPhotos() {
    std::vector<QByteArray> out;
    for (const QString& f : photos())
        out.push_back(QFile::encodeName(f));
    return out;
}

void readOurs() {
    for (const QString& path : photos()) {
        ld::exif::ExifReader reader;
        ld::exif::ExifResult result = reader.readFile(path, true);
        benchmark::DoNotOptimize(result);
        ld::exif::PictureFit fit = ld::exif::PictureFitSize(path, 0, 4500, 6000);
        benchmark::DoNotOptimize(fit);
    }
}

void readLibexif(const std::vector<QByteArray>& paths) {
    for (const QByteArray& path : paths) {
        ExifData* data = exif_data_new_from_file(path.constData());
        if (!data)
            continue;
        exif_data_foreach_content(
            data,
            [](ExifContent* content, void*) {
                exif_content_foreach_entry(
                    content,
                    [](ExifEntry* entry, void*) {
                        char value[1024];
                        exif_entry_get_value(entry, value, sizeof value);
                        benchmark::DoNotOptimize(value);
                    },
                    nullptr);
            },
            nullptr);
        exif_data_unref(data);
    }
}

void readExiv2(const std::vector<QByteArray>& paths) {
    for (const QByteArray& path : paths) {
        try {
            auto image = Exiv2::ImageFactory::open(path.toStdString());
            image->readMetadata();
            for (const Exiv2::Exifdatum& datum : image->exifData()) {
                std::string text = datum.toString();
                benchmark::DoNotOptimize(text);
            }
            int size[2] = {image->pixelWidth(), image->pixelHeight()};
            benchmark::DoNotOptimize(size);
        } catch (const Exiv2::AnyError&) {
        }
    }
}

void ExifRead_vs_libexif(benchmark::State& state) {
    const auto paths = encodedPhotos();
    ld::bench::compareWithBaseline(state, static_cast<int>(paths.size()), readOurs,
                                   [&paths] { readLibexif(paths); });
}

void ExifRead_vs_exiv2(benchmark::State& state) {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    const auto paths = encodedPhotos();
    ld::bench::compareWithBaseline(state, static_cast<int>(paths.size()), readOurs,
                                   [&paths] { readExiv2(paths); });
}

} // namespace

BENCHMARK(ExifRead_vs_libexif)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ExifRead_vs_exiv2)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
