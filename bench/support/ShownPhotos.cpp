/*
 * Writes the photos to disk before the rig lists their folder, then lets the forms settle so that
 * a benchmark starts from a finished display.
 */
#include "bench/support/ShownPhotos.h"

#include "bench/support/PhotoFixture.h"

namespace ld::bench {

ShownPhotos::ShownPhotos(int count, int width, int height) {
    const QString folder = dir.path() + QLatin1Char('/');
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("IMG_%1.JPG").arg(1000 + i);
    paths = writePhotos(folder, names, width, height);
    rig.showFolder(folder, names);
    rig.forms.settle();
}

} // namespace ld::bench
