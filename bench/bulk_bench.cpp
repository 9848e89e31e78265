// "Move Selected" over a long photo list, against the renames it cannot do without.
//   BulkMove_vs_RenameLoop: ours = "Move Selected" of n ticked small photos (10,000; also 1,000
//       and 4,000 to show the time per photo does not grow with the list) into an album folder
//       on the same filesystem: the question answered Yes, and per photo the display refresh,
//       the naming step, the rename, the list and listing updates, the progress bar and the
//       events pumped. Baseline = a plain loop of the program's no-replace rename
//       (RealFileSystem::rename: the case-insensitive clash test, then renameat2 with
//       RENAME_NOREPLACE) of n files of the same kind between two folders of the same
//       filesystem. Target: ratio at most 10. The counter syscall_ratio compares ours with a
//       loop of bare renameat2 calls as well.
// Every folder is made afresh before each iteration (not timed), in one temporary folder.

#include "bench/support/Comparison.h"
#include "bench/support/MainWindowRig.h"
#include "platform/fs/NoReplace.h"
#include "platform/ui/Controls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

QStringList photoNames(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
    return names;
}

// An empty folder of that name below root, ending in "/".
QString freshFolder(const QString& root, const QString& name) {
    QDir(root + QLatin1Char('/') + name).removeRecursively();
    QDir(root).mkdir(name);
    return root + QLatin1Char('/') + name + QLatin1Char('/');
}

// Seconds that bare no-replace renames of names from one folder to another take.
double bareRenames(const QString& from, const QString& to, const QStringList& names) {
    const auto start = std::chrono::steady_clock::now();
    for (const QString& name : names)
        ld::renameNoReplace(QFile::encodeName(from + name), QFile::encodeName(to + name));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BulkMove_vs_RenameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QStringList names = photoNames(count);
    QTemporaryDir dir;
    ld::bench::MainWindowRig rig;
    ld::SharedState& s = rig.context.state;
    QString source;
    QString album;
    QString plainSource;
    QString plainTarget;
    double bareSeconds = 0;

    const auto prepare = [&] {
        source = freshFolder(dir.path(), QStringLiteral("source"));
        album = freshFolder(dir.path(), QStringLiteral("album"));
        plainSource = freshFolder(dir.path(), QStringLiteral("plain-source"));
        plainTarget = freshFolder(dir.path(), QStringLiteral("plain-target"));
        const QString bareSource = freshFolder(dir.path(), QStringLiteral("bare-source"));
        const QString bareTarget = freshFolder(dir.path(), QStringLiteral("bare-target"));
        ld::bench::writeSmallPhotos(source, names);
        ld::bench::writeSmallPhotos(plainSource, names);
        ld::bench::writeSmallPhotos(bareSource, names);
        bareSeconds += bareRenames(bareSource, bareTarget, names);
        s.AlbumFolders[0] = album;
        s.AlbumNames[0] = QStringLiteral("album");
        rig.showFolder(source, names);
        s.SelectedAlbum = 0;
    };
    const auto ours = [&] { rig.window->cmdMoveSelected_Click(); };
    const auto baseline = [&] {
        ld::RealFileSystem files;
        for (const QString& name : names) {
            if (!files.rename(plainSource + name, plainTarget + name))
                std::fprintf(stderr, "baseline rename failed: %s\n", qPrintable(name));
        }
    };
    ld::bench::compareWithBaseline(state, count, prepare, ours, baseline);
    ld::bench::addBareRatio(state, count, bareSeconds);
    if (rig.window->List1->listCount() != 0 || QDir(album).count() != uint(count) + 2)
        state.SkipWithError("the bulk move did not move every photo");
}

} // namespace

BENCHMARK(BulkMove_vs_RenameLoop)
    ->Arg(10000)
    ->Arg(4000)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    return ld::bench::runBenchmarks(argc, argv);
}
