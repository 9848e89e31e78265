// The photo editor on a 12-megapixel camera photo.
//   BrightnessPreview_vs_JpegRoundTrip: ours = one move of the brightness slider in the editor
//       (the preview made from the picture as it is shown, at the size it is shown, and
//       painted). Baseline = the old way: the working copy kept as a JPEG is decoded again and
//       brightness and contrast are applied to the whole picture (not even painted).
//       Target: ratio at most 0.10.
//   EditorSave_vs_PlainEncode: ours = the editor's Save after a top-to-bottom flip, which a
//       4000 x 3000 photo's part-filled bottom row of blocks keeps from being exact (the
//       picture encoded once at the photo's own quality, the camera data carried over with
//       exiv2, the file replaced whole through a temporary file). Baseline = Qt's plain JPEG
//       encode of the same picture to a file, at the same quality. Target: ratio at most 1.3.
//   EditorTurnSave_vs_PlainEncode: ours = the editor's Save of a 4032 x 3024 photo after one
//       quarter turn, done on the JPEG's own blocks (libjpeg-turbo's transform) with the camera
//       data carried over and the file replaced whole. Baseline = Qt's plain JPEG encode of
//       the same picture to a file. Target: ratio at most 6.
// The fixtures: camera-like photos (PhotoFixture, quality 90) whose metadata is that of a real
// camera photo of tests/data (EXIF with maker note, ICC profile, IPTC).

#include "bench/support/Comparison.h"
#include "bench/support/MainWindowRig.h"
#include "bench/support/PhotoFixture.h"
#include "platform/image/ImageOps.h"
#include "platform/image/PictureBytes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "viewers/EditorWindow.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr QSize kCameraSize(4000, 3000);
constexpr QSize kPhoneSize(4032, 3024);

// The JPEG's application segments (its metadata) after its SOI marker, and the rest.
std::pair<QByteArray, QByteArray> splitMetadata(const QByteArray& jpeg) {
    qsizetype at = 2;
    for (const ld::JpegSegment& segment : ld::PictureBytes::jpegHeaderSegments(jpeg)) {
        if (segment.marker < 0xE0 || segment.marker > 0xEF)
            break;
        at = segment.start + segment.size;
    }
    return {jpeg.mid(2, at - 2), jpeg.mid(at)};
}

// The camera-like photo with the real camera photo's metadata in place of its own.
QByteArray cameraPhoto(QSize size) {
    QFile file(QStringLiteral(LD_BENCH_CAMERA_PHOTO));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray camera = splitMetadata(file.readAll()).first;
    return QByteArray("\xFF\xD8", 2) + camera +
           splitMetadata(ld::bench::photoJpeg(size.width(), size.height(), 1)).second;
}

// The editor open on the photo, as "Manipulate" opens it.
struct OpenEditor {
    QTemporaryDir dir;
    QString path;
    ld::bench::MainWindowRig rig;
    std::unique_ptr<ld::EditorWindow> editor;

    explicit OpenEditor(QSize size = kCameraSize) {
        path = dir.filePath(QStringLiteral("IMG_0001.JPG"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(cameraPhoto(size));
        file.close();
        ld::SharedState& s = rig.context.state;
        s.CurrentPhotoPath = path;
        s.CurrentPhotoName = QStringLiteral("IMG_0001");
        s.NoticeDoNotShow[4] = 1;
        editor = std::make_unique<ld::EditorWindow>(rig.context);
        editor->showModeless();
        rig.forms.settle();
    }
    ~OpenEditor() { editor->unload(); }
};

void BrightnessPreview_vs_JpegRoundTrip(benchmark::State& state) {
    OpenEditor open;
    ld::EditorWindow& e = *open.editor;
    if (e.imageBox->heldPicture().size() != kCameraSize) {
        state.SkipWithError("the editor did not hold the photo at full size");
        return;
    }
    e.commandButtons[size_t(ld::editor::Command::Bright)]->click();

    struct Picture : ld::ImagePicture {
        QSize pixelSize() const override { return QSize(700, 525); }
    } old;
    const QByteArray workingCopy = e.imageBox->WriteBinary(ld::ImagePicture::kBinaryJpeg);
    int move = 0;
    const auto value = [&move] { return 40 + (move % 20); };
    const auto ours = [&] {
        e.sliderBright->setValue(value());
        e.sliderBright_Click();
        e.imageBox->widget()->repaint();
    };
    const auto baseline = [&] {
        old.ReadBinary(ld::ImagePicture::kBinaryJpeg, workingCopy);
        old.Brightness(value(), true, true, true);
        old.Contrast(e.sliderContrast->value(), true, true, true);
        benchmark::DoNotOptimize(old.heldPicture());
    };
    ld::bench::compareWithBaseline(
        state, 1, [&move] { ++move; }, ours, baseline);
    if (!e.imageBox->previewShown())
        state.SkipWithError("no preview was shown");
}

// The editor's Save after `edit` (untimed) against Qt's plain encode of the picture it holds
// to a file, at the photo's quality.
void compareSaveWithPlainEncode(benchmark::State& state, OpenEditor& open,
                                const std::function<void()>& edit) {
    ld::EditorWindow& e = *open.editor;
    const QString plain = open.dir.filePath(QStringLiteral("plain.jpg"));
    const auto ours = [&] { e.cmdSave->click(); };
    const auto baseline = [&] {
        QImageWriter writer(plain, "jpg");
        writer.setQuality(90);
        writer.write(e.imageBox->heldPicture());
    };
    ld::bench::compareWithBaseline(state, 1, edit, ours, baseline);
    if (open.rig.messages.okCount != 0 || e.cmdSave->enabled())
        state.SkipWithError("the editor's Save failed");
}

void EditorSave_vs_PlainEncode(benchmark::State& state) {
    OpenEditor open;
    compareSaveWithPlainEncode(state, open, [&] {
        open.editor->commandButtons[size_t(ld::editor::Command::FlipV)]->click();
    });
}

// The picture data of a JPEG: from its first start of scan on.
QByteArray scanData(const QByteArray& jpeg) {
    for (const ld::JpegSegment& segment : ld::PictureBytes::jpegHeaderSegments(jpeg))
        if (segment.marker == 0xDA)
            return jpeg.mid(segment.start);
    return {};
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void EditorTurnSave_vs_PlainEncode(benchmark::State& state) {
    OpenEditor open(kPhoneSize);
    ld::EditorWindow& e = *open.editor;
    const QByteArray photo = scanData(fileBytes(open.path));
    int turns = 0;
    const auto turn = [&] {
        e.commandButtons[size_t(ld::editor::Command::Rotate)]->click();
        ++turns;
    };
    compareSaveWithPlainEncode(state, open, turn);
    // Turned back round and saved, the photo holds its own blocks again: no turn re-encoded it.
    while (turns % 4 != 0)
        turn();
    e.cmdSave->click();
    if (scanData(fileBytes(open.path)) != photo)
        state.SkipWithError("a quarter turn was not saved on the photo's own blocks");
}

} // namespace

BENCHMARK(BrightnessPreview_vs_JpegRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorSave_vs_PlainEncode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorTurnSave_vs_PlainEncode)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ld::bench::runBenchmarks(argc, argv);
}
