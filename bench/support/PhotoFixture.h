#pragma once
// Camera-like photos for benchmarks: JPEGs of a smooth light with fine grain, so that they
// compress as photos do (quality 90), with a small EXIF block (camera make and capture date)
// as a camera writes it. Made when a benchmark starts; nothing is stored.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ld::bench {

// The JPEG bytes of one photo; seed varies the picture. Progressive: its coefficients sent in
// several scans, as web tools and some cameras write them.
QByteArray photoJpeg(int width, int height, int seed, bool progressive = false);

// Writes one such photo under each name into folder (ending in "/"), several at once; gives
// their paths in the order of the names.
QStringList writePhotos(const QString& folder, const QStringList& names, int width, int height,
                        bool progressive = false);

} // namespace ld::bench
