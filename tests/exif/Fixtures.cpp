/*
 * Locates the sample photos, writes temporary ones and hashes files before and after a reading.
 * Paths from allFixtures() and fixturesEndingIn() are relative and have to pass through
 * fixturePath() before they can be opened. A test calls PhotoHashes::add() before the code it
 * exercises and expectUnchanged() after it.
 */
#include "Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace ld::exif::test {

QString fixturePath(const QString& relative) {
    return QStringLiteral(LD_TEST_DATA_DIR "/exif/") + relative;
}

QStringList allFixtures() {
    QStringList out;
    const QDir root(fixturePath(QString()));
    for (const char* sub : {"real", "gen"}) {
        QDirIterator it(fixturePath(QString::fromLatin1(sub)), QDir::Files);
        while (it.hasNext())
            out << root.relativeFilePath(it.next());
    }
    // QDirIterator promises no order, so sorting keeps runs comparable.
    out.sort();
    return out;
}

QStringList fixturesEndingIn(const QStringList& suffixes) {
    QStringList out;
    for (const QString& f : allFixtures()) {
        for (const QString& s : suffixes) {
            if (f.endsWith(s)) {
                out << f;
                // A name that ends in two of the suffixes is listed once.
                break;
            }
        }
    }
    return out;
}

QByteArray sha256Of(const QString& path) {
    QFile file(path);
    // An unreadable file hashes to an empty array, so a photo that vanishes after add() also
    // counts as changed.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

void PhotoHashes::add(const QString& path) {
    hashes_.insert(path, sha256Of(path));
}

void PhotoHashes::expectUnchanged() const {
    for (auto it = hashes_.cbegin(); it != hashes_.cend(); ++it)
        EXPECT_EQ(sha256Of(it.key()), it.value()) << it.key().toStdString();
}

PhotoFolder::PhotoFolder() {
    EXPECT_TRUE(dir_.isValid());
}

QString PhotoFolder::write(const QString& name, const Bytes& bytes) {
    const QString p = path(name);
    QFile file(p);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return p;
}

QString PhotoFolder::path(const QString& name) const {
    return dir_.filePath(name);
}

} // namespace ld::exif::test
