#pragma once
// A temporary folder of camera-like photos (PhotoFixture) listed and ticked in the main window
// of the newer layout as "Use Folder" leaves it, for the benchmarks that show pictures.

#include "bench/support/MainWindowRig.h"

#include <QStringList>
#include <QTemporaryDir>

namespace ld::bench {

struct ShownPhotos {
    // `count` photos of width x height named IMG_1000.JPG, IMG_1001.JPG, ...
    ShownPhotos(int count, int width, int height);

    QTemporaryDir dir;
    QStringList paths; // in list order
    MainWindowRig rig;
};

} // namespace ld::bench
