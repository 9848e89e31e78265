#pragma once
// Temporary folders for tests: real files on disk, small real photos made with QImage (GIF
// with giflib), and a hash of every entry of a folder tree so a test can assert that nothing
// but what it expects has changed.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

namespace ld::test {

// Relative path -> hash. Folders appear as "<path>/" with an empty hash, links as their
// target text, files as the SHA-256 of their bytes. Hidden entries are included.
using TreeHashes = std::map<QString, QByteArray>;

class TempFolder {
public:
    // A new empty folder under the system's temporary folder (or under base when given).
    explicit TempFolder(const QString& base = QString());

    bool isValid() const { return dir_.isValid(); }
    QString path() const;       // no trailing "/"
    QString folderPath() const; // with a trailing "/", as the program holds folders
    QString filePath(const QString& relative) const;

    // Makes a folder (and its parents) below the temporary folder; returns its path.
    QString makeFolder(const QString& relative) const;

    // Writes bytes to a file below the temporary folder (parents made); returns its path.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;

    // Writes a real picture of width x height pixels; the type follows the extension (jpg,
    // jpeg, bmp, gif; any case). seed varies the picture so two photos differ in bytes.
    QString makePhoto(const QString& relative, int width = 64, int height = 48, int seed = 1) const;

    // Hashes of every entry below the temporary folder.
    TreeHashes hashes() const;

private:
    QTemporaryDir dir_;
};

// Hashes of every entry below root (see TreeHashes).
TreeHashes hashTree(const QString& root);

// SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray hashFile(const QString& path);

// What changed from before to after, one line each ("added x", "removed x", "changed x");
// empty when nothing did. Handy in EXPECT messages.
QStringList treeChanges(const TreeHashes& before, const TreeHashes& after);

// The picture bytes of a photo as makePhoto writes them (for a file written elsewhere).
QByteArray photoBytes(const QString& format, int width, int height, int seed = 1);

} // namespace ld::test
