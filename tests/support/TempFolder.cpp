/*
 * Makes pictures from a size and a seed, encodes them in memory and writes the bytes to disk, so a
 * test can get the same bytes with or without a file. GIF goes through giflib, the other types
 * through QImage. The second half walks a folder tree into a sorted map of hashes and compares two
 * such maps; a test takes one map before the action and one after. File errors show as empty
 * results, not as exceptions.
 */
#include "TempFolder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gif_lib.h>

namespace ld::test {

namespace {

QImage pictureFor(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    // The seed picks the hue and the rectangle gets the opposite one: seed 1 gives 47 and 227,
    // seed 8 gives 376 % 360 = 16 and 196.
    image.fill(QColor::fromHsv((seed * 47) % 360, 160, 200));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((seed * 47 + 180) % 360, 200, 120));
    // The lower bound of 1 keeps a rectangle in tiny pictures: at width 1, width / 2 is 0.
    painter.drawRect(QRect(width / 4, height / 4, std::max(1, width / 2), std::max(1, height / 2)));
    painter.end();
    // A few pixels that encode the seed, so equal sizes and colours still give other bytes.
    for (int bit = 0; bit < 16 && bit < width; ++bit)
        image.setPixel(bit, 0, (seed >> bit) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// giflib's output callback: UserData is the QByteArray given to EGifOpen, and returning the full
// length reports that everything was written.
int writeToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<QByteArray*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), length);
    return length;
}

QByteArray gifBytes(const QImage& source) {
    const QImage indexed = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToBuffer, &error);
    if (!gif)
        return QByteArray();
    QList<QRgb> table = indexed.colorTable();
    // The colour map below has 256 entries and the copy loop reads that many, but the converted
    // picture's table may be shorter, so it is padded with black.
    while (table.size() < 256)
        table.append(qRgb(0, 0, 0));
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        map->Colors[i].Red = GifByteType(qRed(table[i]));
        map->Colors[i].Green = GifByteType(qGreen(table[i]));
        map->Colors[i].Blue = GifByteType(qBlue(table[i]));
    }
    // The format needs this order: screen, image, then the rows from top to bottom. The first
    // failure stops the rest.
    bool ok =
        EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y) {
        // Passes the width, not bytesPerLine(): QImage pads rows to 4 bytes, so a row 5 pixels
        // wide takes 8 bytes and the last 3 are no pixels.
        ok = EGifPutLine(gif, const_cast<GifByteType*>(indexed.constScanLine(y)),
                         indexed.width()) == GIF_OK;
    }
    // giflib made its own copy of the map for the screen, so this one is still ours to free.
    GifFreeMapObject(map);
    // Closing comes first in the condition so that it happens after a failed row too; it also
    // writes the end of the GIF.
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok)
        return QByteArray();
    return out;
}

} // namespace

QByteArray photoBytes(const QString& format, int width, int height, int seed) {
    const QImage image = pictureFor(width, height, seed);
    const QString type = format.toLower();
    if (type == QLatin1String("gif"))
        return gifBytes(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Any type other than gif and bmp, even an empty one, becomes JPEG.
    const char* qtFormat = type == QLatin1String("bmp") ? "BMP" : "JPEG";
    image.save(&buffer, qtFormat, 90);
    return bytes;
}

TempFolder::TempFolder(const QString& base)
    : dir_(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/ld-test-XXXXXX")
                          : base + QStringLiteral("/ld-test-XXXXXX")) {}

QString TempFolder::path() const {
    return dir_.path();
}

QString TempFolder::folderPath() const {
    return dir_.path() + QLatin1Char('/');
}

QString TempFolder::filePath(const QString& relative) const {
    return dir_.filePath(relative);
}

QString TempFolder::makeFolder(const QString& relative) const {
    const QString full = filePath(relative);
    QDir().mkpath(full);
    return full;
}

QString TempFolder::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile out(full);
    // A short write counts as failure, and the caller sees an empty path.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return full;
}

QString TempFolder::makePhoto(const QString& relative, int width, int height, int seed) const {
    QString type = QFileInfo(relative).suffix().toLower();
    if (type == QLatin1String("jpeg"))
        type = QStringLiteral("jpg");
    return writeFile(relative, photoBytes(type, width, height, seed));
}

TreeHashes TempFolder::hashes() const {
    return hashTree(path());
}

// An empty file still gives a 64-digit hash, so an empty result means the file could not be
// opened.
QByteArray hashFile(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&in);
    return hash.result().toHex();
}

TreeHashes hashTree(const QString& root) {
    TreeHashes result;
    // Links are listed but not followed, so the walk stays within root. The System flag brings in
    // broken links and special files.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString full = it.next();
        const QFileInfo info(full);
        const QString relative = base.relativeFilePath(full);
        // Links are tested first because isDir() looks through them. A link pointed elsewhere thus
        // counts as a change, while new contents in its target do not.
        if (info.isSymLink())
            result[relative] = QByteArray("-> ") + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            result[relative + QLatin1Char('/')] = QByteArray();
        else
            result[relative] = hashFile(full);
    }
    return result;
}

// Removed and changed entries come first, added ones last, each group in name order. A file "a"
// replaced by a folder gives "removed a" and "added a/", since folder names end in a slash.
QStringList treeChanges(const TreeHashes& before, const TreeHashes& after) {
    QStringList changes;
    for (const auto& [name, hash] : before) {
        const auto it = after.find(name);
        if (it == after.end())
            changes << QStringLiteral("removed ") + name;
        else if (it->second != hash)
            changes << QStringLiteral("changed ") + name;
    }
    for (const auto& [name, hash] : after) {
        if (before.find(name) == before.end())
            changes << QStringLiteral("added ") + name;
    }
    return changes;
}

} // namespace ld::test
