// The automatic numbering run into a folder that already holds many numbered names, against the
// renames it cannot do without.
//   Numbering_vs_RenameLoop: ours = "Start" of the numbering run (start value 1, pattern "000")
//       on 2,000 ticked small photos, moved into an album folder that already holds the 10,000
//       names 001.jpg to 10000.jpg, so every photo's number lies above them (10001 to 12000):
//       the free numbers come from one listing of the album, and per photo the rename, the
//       refresh, the progress bar and the events pumped; then the numbered entries leave the
//       list. Baseline = a plain loop of the program's no-replace rename
//       (RealFileSystem::rename) of 2,000 files of the same kind to the same 2,000 names in a
//       folder that also holds the 10,000 numbered names. Target: ratio at most 10. The
//       counter syscall_ratio compares ours with a loop of bare renameat2 calls as well.
// The numbered names are made once; before every iteration (not timed) the 2,000 photos are
// made afresh and the names the last iteration gave are removed again.

#include "bench/support/Comparison.h"
#include "bench/support/MainWindowRig.h"
#include "mainwindow/FreeNumbers.h"
#include "platform/fs/NoReplace.h"
#include "platform/ui/Controls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kTaken = 10000;
constexpr int kPhotos = 2000;

QStringList numbered(int first, int last) {
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << ld::sequenceText(n, QStringLiteral("000")) + QStringLiteral(".jpg");
    return names;
}

QStringList photoNames() {
    QStringList names;
    for (int i = 0; i < kPhotos; ++i)
        names << QStringLiteral("DSC_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    return names;
}

QString folderBelow(const QString& root, const QString& name) {
    QDir(root).mkdir(name);
    return root + QLatin1Char('/') + name + QLatin1Char('/');
}

void removeAll(const QString& folder, const QStringList& names) {
    for (const QString& name : names)
        QFile::remove(folder + name);
}

void Numbering_vs_RenameLoop(benchmark::State& state) {
    const QStringList taken = numbered(1, kTaken);
    const QStringList given = numbered(kTaken + 1, kTaken + kPhotos);
    const QStringList photos = photoNames();
    QTemporaryDir dir;
    const QString source = folderBelow(dir.path(), QStringLiteral("source"));
    const QString album = folderBelow(dir.path(), QStringLiteral("album"));
    const QString plainSource = folderBelow(dir.path(), QStringLiteral("plain-source"));
    const QString plainTarget = folderBelow(dir.path(), QStringLiteral("plain-target"));
    const QString bareSource = folderBelow(dir.path(), QStringLiteral("bare-source"));
    const QString bareTarget = folderBelow(dir.path(), QStringLiteral("bare-target"));
    for (const QString& folder : {album, plainTarget, bareTarget})
        ld::bench::writeSmallPhotos(folder, taken);

    ld::bench::MainWindowRig rig;
    ld::SharedState& s = rig.context.state;
    s.AlbumFolders[0] = album;
    s.AlbumNames[0] = QStringLiteral("album");
    double bareSeconds = 0;

    const auto prepare = [&] {
        for (const QString& folder : {album, plainTarget, bareTarget})
            removeAll(folder, given);
        for (const QString& folder : {source, plainSource, bareSource})
            ld::bench::writeSmallPhotos(folder, photos);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPhotos; ++i)
            ld::renameNoReplace(QFile::encodeName(bareSource + photos[i]),
                                QFile::encodeName(bareTarget + given[i]));
        bareSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rig.showFolder(source, photos);
        if (rig.window->chkAutoAssign->value() == 0)
            rig.window->chkAutoAssign->setValue(1);
        s.SelectedAlbum = 0;
        s.SequenceStart = 1;
        s.SequenceFormat = QStringLiteral("000");
    };
    const auto ours = [&] { rig.window->cmdStart_Click(); };
    const auto baseline = [&] {
        ld::RealFileSystem files;
        for (int i = 0; i < kPhotos; ++i) {
            if (!files.rename(plainSource + photos[i], plainTarget + given[i]))
                std::fprintf(stderr, "baseline rename failed: %s\n", qPrintable(photos[i]));
        }
    };
    ld::bench::compareWithBaseline(state, kPhotos, prepare, ours, baseline);
    ld::bench::addBareRatio(state, kPhotos, bareSeconds);
    if (rig.window->List1->listCount() != 0 || !QFile::exists(album + given.last()) ||
        QDir(album).count() != uint(kTaken + kPhotos) + 2)
        state.SkipWithError("the numbering run did not give every photo its number");
}

} // namespace

BENCHMARK(Numbering_vs_RenameLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return ld::bench::runBenchmarks(argc, argv);
}
