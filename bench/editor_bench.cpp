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
//   GifTurnSave_vs_GiflibRoundTrip: ours = a 200-frame 1000 x 1000 GIF, each frame with its
//       own colour table, opened as the editor's control opens it (every frame read, the first
//       drawn), turned a quarter and saved (the file replaced whole). Baseline = giflib reading
//       the same file whole (DGifSlurp) and writing it again (EGifSpew). Target: ratio at most
//       3; peak_mb (the growth of resident memory while ours runs once, in a process of its own)
//       at most twice the frames held as 8-bit pixels (400 MB).
// The fixtures: camera-like photos (PhotoFixture, quality 90, 4:2:0) whose metadata is that of a
// real camera photo of tests/data (EXIF with maker note and thumbnail, ICC profile, IPTC).

#include "bench/support/Comparison.h"
#include "bench/support/MainWindowRig.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/PhotoFixture.h"
#include "platform/image/ImageOps.h"
#include "platform/image/ImagePicture.h"
#include "platform/image/PictureBytes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "viewers/EditorWindow.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <gif_lib.h>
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

constexpr int kGifFrames = 200;
constexpr int kGifSide = 1000;
constexpr const char* kGifPeakVariable = "LD_GIF_PEAK_FILE";

int appendGif(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// The animation: every frame the whole canvas, with its own table of 256 colours, a pattern
// that moves from frame to frame with some noise, as a short film cut to GIF has.
QByteArray gifAnimation() {
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendGif, &error);
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, kGifSide, kGifSide, 8, 0, nullptr) == GIF_OK;
    std::vector<GifColorType> colours(256);
    std::vector<GifPixelType> line(static_cast<size_t>(kGifSide));
    for (int i = 0; i < kGifFrames && ok; ++i) {
        for (int k = 0; k < 256; ++k)
            colours[size_t(k)] = {GifByteType((k + i) % 256), GifByteType((k * 3 + i * 7) % 256),
                                  GifByteType((255 - k + i * 13) % 256)};
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        GraphicsControlBlock control{DISPOSE_DO_NOT, false, 4, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, kGifSide, kGifSide, false, map) == GIF_OK;
        GifFreeMapObject(map);
        for (int y = 0; y < kGifSide && ok; ++y) {
            for (int x = 0; x < kGifSide; ++x)
                line[size_t(x)] =
                    GifPixelType((x / 3 + y / 5 + i * 2 + ((x * 7 ^ y * 3) & 3)) & 255);
            ok = EGifPutLine(gif, line.data(), kGifSide) == GIF_OK;
        }
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok ? bytes : QByteArray();
}

// The editor's control: every frame of a GIF kept, the picture at its own size.
struct EditorControl : ld::ImagePicture {
    EditorControl() { setKeepMetadata(true); }
    QSize pixelSize() const override { return QSize(1000, 700); }
};

// Opened, turned a quarter and saved over itself; false when any step fails.
bool turnAndSave(const QString& path) {
    EditorControl control;
    return control.LoadFromFile(path) && control.Rotate(90) && control.SaveToFile(path);
}

// giflib's own round trip: the file read whole and written again.
bool giflibRoundTrip(const QString& from, const QString& to) {
    int error = 0;
    GifFileType* in = DGifOpenFileName(qPrintable(from), &error);
    if (!in)
        return false;
    bool ok = DGifSlurp(in) == GIF_OK;
    GifFileType* out = ok ? EGifOpenFileName(qPrintable(to), false, &error) : nullptr;
    if (out) {
        out->SWidth = in->SWidth;
        out->SHeight = in->SHeight;
        out->SColorResolution = in->SColorResolution;
        out->SBackGroundColor = in->SBackGroundColor;
        out->SColorMap = in->SColorMap
                             ? GifMakeMapObject(in->SColorMap->ColorCount, in->SColorMap->Colors)
                             : nullptr;
        for (int i = 0; i < in->ImageCount && ok; ++i)
            ok = GifMakeSavedImage(out, &in->SavedImages[i]) != nullptr;
        ok = EGifSpew(out) == GIF_OK && ok; // closes it
    }
    DGifCloseFile(in, &error);
    return ok && out;
}

// The started-again process: one turn and save of the GIF `path`, its peak memory growth
// written on stdout ("peak_mb <megabytes> <1 when saved>").
int measureGifPeak(int argc, char** argv, const QString& path) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return ld::bench::reportPeak([&path] { return turnAndSave(path); });
}

void GifTurnSave_vs_GiflibRoundTrip(benchmark::State& state) {
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("film.gif"));
    const QString source = dir.filePath(QStringLiteral("source.gif"));
    const QString copy = dir.filePath(QStringLiteral("copy.gif"));
    const QByteArray animation = gifAnimation();
    QFile file(ours);
    if (animation.isEmpty() || !file.open(QIODevice::WriteOnly) ||
        file.write(animation) != animation.size()) {
        state.SkipWithError("the animation could not be made");
        return;
    }
    file.close();
    const QString peak = dir.filePath(QStringLiteral("peak.gif"));
    QFile::copy(ours, source);
    QFile::copy(ours, peak);
    const double peakMb = ld::bench::peakInOwnProcess(kGifPeakVariable, peak);
    bool saved = true;
    bool copied = true;
    ld::bench::compareWithBaseline(
        state, 1, [&] { saved = turnAndSave(ours) && saved; },
        [&] { copied = giflibRoundTrip(source, copy) && copied; });
    if (!saved || !copied)
        state.SkipWithError("a turn and save, or giflib's round trip, failed");
    state.counters["peak_mb"] = peakMb;
    state.counters["file_mb"] = double(animation.size()) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BrightnessPreview_vs_JpegRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorSave_vs_PlainEncode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorTurnSave_vs_PlainEncode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorTurnSave_vs_Jpegtran)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GifTurnSave_vs_GiflibRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const QString gifPeak = qEnvironmentVariable(kGifPeakVariable);
    if (!gifPeak.isEmpty())
        return measureGifPeak(argc, argv, gifPeak);
    return ld::bench::runBenchmarks(argc, argv);
}
