#pragma once
// Fixture files of the EXIF reader and the size probe (tests/data/exif), temporary photos
// written from bytes, and the hashes that show the reader leaves every photo as it was.

#include "ExifBuilder.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ld::exif::test {

// tests/data/exif/<relative>.
QString fixturePath(const QString& relative);
// Every fixture file (real/ and gen/), as paths relative to tests/data/exif, sorted.
QStringList allFixtures();
// Only those whose names end in one of the suffixes (".jpg", ".bmp", ...).
QStringList fixturesEndingIn(const QStringList& suffixes);

QByteArray sha256Of(const QString& path);

// Records the hash of each file it is given and checks, when asked, that none has changed.
class PhotoHashes {
public:
    void add(const QString& path);
    // Adds a gtest failure for each file whose content changed.
    void expectUnchanged() const;

private:
    QMap<QString, QByteArray> hashes_;
};

// A temporary folder to write photos into from bytes.
class PhotoFolder {
public:
    PhotoFolder();
    QString write(const QString& name, const Bytes& bytes);
    QString path(const QString& name) const;

private:
    QTemporaryDir dir_;
};

} // namespace ld::exif::test
