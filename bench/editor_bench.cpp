// The photo editor on a 12-megapixel camera photo.
//   BrightnessPreview_vs_JpegRoundTrip: ours = one move of the brightness slider in the editor
//       (the preview made from the picture as it is shown, at the size it is shown, and
//       painted). Baseline = the old way: the working copy kept as a JPEG is decoded again and
//       brightness and contrast are applied to the whole picture (not even painted).
//       Target: ratio at most 0.10.
//   EditorSave_vs_PlainEncode: ours = the editor's Save after a top-to-bottom flip, which a
//       4000 x 3000 photo's part-filled bottom row of blocks keeps from being exact (the
//       picture encoded once at the photo's own quality and chroma sampling, the camera data
//       carried over with exiv2 with a new EXIF thumbnail, the file replaced whole through a
//       temporary file). Baseline = libjpeg-turbo's plain encode (tjCompress2) of the same
//       picture at the same quality and sampling, written to a file. Target: ratio at most 1.3.
//   EditorTurnSave_vs_PlainEncode: ours = the editor's Save of a 4032 x 3024 photo after one
//       quarter turn, done on the JPEG's own blocks (libjpeg-turbo's transform) with the camera
//       data carried over, a new EXIF thumbnail, and the file replaced whole. Baseline = the
//       same plain encode of the picture to a file. Reported; its target is set against
//       jpegtran below.
//   EditorTurnSave_vs_Jpegtran: ours = the same Save after a quarter turn. Baseline = the
//       command a user would run for it, `jpegtran -rotate 90 -perfect -copy all`, started as
//       a process on a copy of the same photo. Target: ratio at most 1.5.
// The fixtures: camera-like photos (PhotoFixture, quality 90, 4:2:0) whose metadata is that of a
// real camera photo of tests/data (EXIF with maker note and thumbnail, ICC profile, IPTC).

#include "bench/support/Comparison.h"
#include "bench/support/MainWindowRig.h"
#include "bench/support/PhotoFixture.h"
#include "platform/image/ImageOps.h"
#include "platform/image/PictureBytes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "viewers/EditorWindow.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <turbojpeg.h>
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

// The chroma sampling of a JPEG of 4:2:0, 4:2:2 or 4:4:4, as TurboJPEG names it.
int turbojpegSampling(const QByteArray& jpeg) {
    const ld::JpegHeader header = ld::PictureBytes::jpegHeader(jpeg);
    if (header.sampling.empty())
        return TJSAMP_420;
    const ld::JpegSampling first = header.sampling.front();
    return first.across == 1 ? TJSAMP_444 : first.down == 1 ? TJSAMP_422 : TJSAMP_420;
}

// libjpeg-turbo's plain encode of `picture` (RGB32) at `quality` and `sampling`, into a buffer
// of the largest size it can need (the quicker way), written to `path`.
void plainEncode(const QImage& picture, int quality, int sampling, const QString& path) {
    tjhandle handle = tjInitCompress();
    unsigned long size = tjBufSize(picture.width(), picture.height(), sampling);
    unsigned char* out = tjAlloc(int(size));
    tjCompress2(handle, picture.constBits(), picture.width(), int(picture.bytesPerLine()),
                picture.height(), TJPF_BGRX, &out, &size, sampling, quality,
                TJFLAG_ACCURATEDCT | TJFLAG_NOREALLOC);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(out), qint64(size));
    tjFree(out);
    tjDestroy(handle);
}

// The editor's Save after `edit` (untimed) against the plain encode of the picture it holds to
// a file, at the photo's quality and sampling.
void compareSaveWithPlainEncode(benchmark::State& state, OpenEditor& open,
                                const std::function<void()>& edit) {
    ld::EditorWindow& e = *open.editor;
    const QString plain = open.dir.filePath(QStringLiteral("plain.jpg"));
    const int sampling = turbojpegSampling(fileBytes(open.path));
    const auto ours = [&] { e.cmdSave->click(); };
    const auto baseline = [&] { plainEncode(e.imageBox->heldPicture(), 90, sampling, plain); };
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

// The editor's Save after one quarter turn (the turn untimed) against `baseline`; at the end the
// photo is turned back round and saved, and must hold its own blocks again.
void compareTurnSave(benchmark::State& state, OpenEditor& open,
                     const std::function<void()>& baseline) {
    ld::EditorWindow& e = *open.editor;
    const QByteArray photo = scanData(fileBytes(open.path));
    int turns = 0;
    const auto turn = [&] {
        e.commandButtons[size_t(ld::editor::Command::Rotate)]->click();
        ++turns;
    };
    ld::bench::compareWithBaseline(
        state, 1, turn, [&] { e.cmdSave->click(); }, baseline);
    if (open.rig.messages.okCount != 0 || e.cmdSave->enabled())
        state.SkipWithError("the editor's Save failed");
    // Turned back round and saved, the photo holds its own blocks again: no turn re-encoded it.
    while (turns % 4 != 0)
        turn();
    e.cmdSave->click();
    if (scanData(fileBytes(open.path)) != photo)
        state.SkipWithError("a quarter turn was not saved on the photo's own blocks");
}

void EditorTurnSave_vs_PlainEncode(benchmark::State& state) {
    OpenEditor open(kPhoneSize);
    const QString plain = open.dir.filePath(QStringLiteral("plain.jpg"));
    const int sampling = turbojpegSampling(fileBytes(open.path));
    compareTurnSave(state, open, [&] {
        plainEncode(open.editor->imageBox->heldPicture(), 90, sampling, plain);
    });
}

void EditorTurnSave_vs_Jpegtran(benchmark::State& state) {
    OpenEditor open(kPhoneSize);
    // The same photo under another name, turned by jpegtran as a user would turn it.
    const QString copy = open.dir.filePath(QStringLiteral("copy.jpg"));
    const QString turned = open.dir.filePath(QStringLiteral("turned.jpg"));
    QFile::copy(open.path, copy);
    const QStringList args = {"-rotate", "90",       "-perfect", "-copy",
                              "all",     "-outfile", turned,     copy};
    bool ran = true;
    compareTurnSave(state, open, [&] {
        QProcess jpegtran;
        jpegtran.start(QStringLiteral("jpegtran"), args);
        ran = jpegtran.waitForFinished(-1) && jpegtran.exitStatus() == QProcess::NormalExit &&
              jpegtran.exitCode() == 0 && ran;
    });
    if (!ran)
        state.SkipWithError("jpegtran did not turn the photo");
}

} // namespace

BENCHMARK(BrightnessPreview_vs_JpegRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorSave_vs_PlainEncode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorTurnSave_vs_PlainEncode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorTurnSave_vs_Jpegtran)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ld::bench::runBenchmarks(argc, argv);
}
