/*
 * Serves small pictures of photos from PNG files on disk and makes those files when they are
 * absent or out of date. ThumbnailCache::read drives the work: it chooses a flavour from the box,
 * records the photo's URI, time and size with sourceOf, and asks find for a matching entry. On a
 * miss it decodes the photo at the flavour's edge, passes the result to store, and only then
 * scales it for the caller. The text keys store writes into the PNG are what find later compares,
 * so the two must change together.
 */
#include "platform/image/ThumbnailCache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace ld {

namespace {

const QByteArray UriKey = QByteArrayLiteral("Thumb::URI");
const QByteArray MTimeKey = QByteArrayLiteral("Thumb::MTime");
const QByteArray SizeKey = QByteArrayLiteral("Thumb::Size");
const QByteArray MimeKey = QByteArrayLiteral("Thumb::Mimetype");
const QByteArray WidthKey = QByteArrayLiteral("Thumb::Image::Width");
const QByteArray HeightKey = QByteArrayLiteral("Thumb::Image::Height");
const QByteArray SoftwareKey = QByteArrayLiteral("Software");

// An entry is a few tens of kilobytes; anything far larger is not one of ours to read.
constexpr qint64 MaxEntryBytes = 4 * 1024 * 1024;

// RFC 2396: a path keeps its unreserved characters, the few reserved ones a path segment may
// hold, and "/"; everything else is escaped.
bool keptInUri(unsigned char c) {
    // Plain ranges are used because isalnum would depend on the locale, and the URI feeds the
    // entry's file name, which must not vary.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also finds the terminating null of its string, so without the test for 0 a zero byte
    // would count as kept.
    return c != 0 && std::strchr("-_.!~*'():@&=+$,/", c) != nullptr;
}

// The CRC that closes a PNG chunk, worked out a byte at a time through a table. The table is
// filled on the first call; a static local's initialisation is thread-safe, so concurrent calls
// may share it. The register starts as all ones and is inverted at the end, as PNG requires.
quint32 crc32(const QByteArray& bytes) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores its integers with the high byte first, whatever the machine's own order: 16 becomes
// the bytes 00 00 00 10 in hex.
void appendBigEndian(QByteArray& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

// A PNG tEXt chunk (Latin-1 key and value, uncompressed), as the standard stores its keys.
QByteArray textChunk(const QByteArray& key, const QByteArray& value) {
    // The CRC covers the chunk type and the data, while the length counts the data alone, hence
    // the 4 taken off below. For the key Thumb::Size with the value 2048, the data is 11 + 1 + 4 =
    // 16 bytes, and typed holds 20.
    const QByteArray typed = QByteArrayLiteral("tEXt") + key + '\0' + value;
    QByteArray chunk;
    appendBigEndian(chunk, static_cast<quint32>(typed.size() - 4));
    chunk += typed;
    appendBigEndian(chunk, crc32(typed));
    return chunk;
}

using TextKeys = std::vector<std::pair<QByteArray, QByteArray>>;

// The picture as an 8-bit RGBA PNG with the keys in tEXt chunks right after the header.
QByteArray pngWithText(const QImage& image, const TextKeys& keys) {
    // The image is encoded first and the chunks are spliced into the finished bytes. An empty
    // result means failure, which store reports as an error.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32)))
        return {};
    // Signature (8 bytes), then IHDR: length, type, 13 bytes of data, CRC.
    constexpr qsizetype AfterHeader = 8 + 4 + 4 + 13 + 4;
    // The type of the first chunk sits at byte 12, after the 8-byte signature and the 4-byte
    // length. Checking it proves that offset 33 is a chunk boundary; inserting anywhere else would
    // break the file.
    if (png.size() <= AfterHeader || png.mid(12, 4) != "IHDR")
        return {};
    QByteArray chunks;
    for (const auto& [key, value] : keys)
        chunks += textChunk(key, value);
    return png.insert(AfterHeader, chunks);
}

// An empty result for Unknown tells store to leave the MIME key out. The switch has no default
// label, so a compiler can warn when a format is added without a case here.
QByteArray mimeType(PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg:
        return QByteArrayLiteral("image/jpeg");
    case PictureFormat::Bmp:
        return QByteArrayLiteral("image/bmp");
    case PictureFormat::Gif:
        return QByteArrayLiteral("image/gif");
    case PictureFormat::Png:
        return QByteArrayLiteral("image/png");
    case PictureFormat::Unknown:
        break;
    }
    return {};
}

// Makes a folder and its missing parents, each readable by the user only.
bool makeFolder(const QString& path) {
    // Recursion climbs to the nearest folder that exists, then creates the missing ones on the way
    // back down. The root is its own parent, which ends the climb.
    const QString clean = QDir::cleanPath(path);
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).path();
    if (parent != clean && !makeFolder(parent))
        return false;
    // EEXIST counts as success because another thread or program may have made the folder since
    // the check above. On failure errno is left for store to turn into its result.
    return ::mkdir(QFile::encodeName(clean).constData(), 0700) == 0 || errno == EEXIST;
}

// The picture fitted to the box as the request asks (stretched to it, or shrunk to fit).
QImage fitted(const QImage& image, const ImageCodecs::ReadRequest& request) {
    // A request without a usable box wants the image at the size it has.
    if (!request.box.isValid() || request.box.isEmpty())
        return image;
    const QSize size =
        request.stretch ? request.box : ImageCodecs::shrunkToFit(image.size(), request.box);
    if (size == image.size())
        return image;
    // The proportions were settled when size was computed, so scaled must not adjust them again.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The entry's file name for a URI already made (entryName makes it from the path).
QString entryNameOf(const QByteArray& uri) {
    // The digest is 32 hex digits, so a name has 36 characters with its suffix. Both find and
    // store name the entry through here from Source::uri, which keeps them on the same file.
    const QByteArray md5 = QCryptographicHash::hash(uri, QCryptographicHash::Md5);
    return QString::fromLatin1(md5.toHex()) + QStringLiteral(".png");
}

QString defaultFolder() {
    // A relative or empty variable is passed over in favour of the home folder. The final
    // cleanPath drops doubled and trailing slashes, which the prefix comparison in keeps relies
    // on.
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME");
    const QString base = !xdg.isEmpty() && QDir::isAbsolutePath(QFile::decodeName(xdg))
                             ? QFile::decodeName(xdg)
                             : QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(base + QStringLiteral("/thumbnails"));
}

} // namespace

int ThumbnailCache::edge(Flavor flavor) {
    return flavor == Flavor::Normal ? 128 : 256;
}

std::optional<ThumbnailCache::Flavor> ThumbnailCache::flavorFor(QSize box) {
    // The longer side decides: a box of 100 by 200 gives 200 and so Large, 128 by 128 is still
    // Normal, and 257 on either side gives none.
    const int side = std::max(box.width(), box.height());
    if (!box.isValid() || box.isEmpty() || side > edge(Flavor::Large))
        return std::nullopt;
    return side <= edge(Flavor::Normal) ? Flavor::Normal : Flavor::Large;
}

QString ThumbnailCache::flavorFolder(Flavor flavor) {
    return flavor == Flavor::Normal ? QStringLiteral("normal") : QStringLiteral("large");
}

QByteArray ThumbnailCache::fileUri(const QString& path) {
    static const char Hex[] = "0123456789ABCDEF";
    QByteArray uri = QByteArrayLiteral("file://");
    // Escaping works on the encoded bytes, not on characters: a space becomes %20, and an é stored
    // as UTF-8 becomes %C3%A9. The path is made absolute but links are not resolved, so a link and
    // its target have separate entries.
    for (const char byte : QFile::encodeName(QFileInfo(path).absoluteFilePath())) {
        // The value must be unsigned: a negative char shifted right would index before the start
        // of Hex.
        const auto c = static_cast<unsigned char>(byte);
        if (keptInUri(c)) {
            uri.append(byte);
        } else {
            uri.append('%');
            uri.append(Hex[c >> 4]);
            uri.append(Hex[c & 15]);
        }
    }
    return uri;
}

QString ThumbnailCache::entryName(const QString& path) {
    return entryNameOf(fileUri(path));
}

std::optional<ThumbnailCache::Source> ThumbnailCache::sourceOf(const QString& path) {
    struct stat st {};
    // stat follows links, so a link is judged by its target's type, time and size, although its
    // URI keeps the link's own path.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    Source source;
    source.path = QFileInfo(path).absoluteFilePath();
    source.uri = fileUri(source.path);
    source.mtime = static_cast<qint64>(st.st_mtim.tv_sec);
    source.size = static_cast<qint64>(st.st_size);
    return source;
}

std::optional<ImageCodecs::Decoded> ThumbnailCache::read(const QString& path,
                                                         const ImageCodecs::ReadRequest& request) {
    const std::optional<Flavor> flavor = flavorFor(request.box);
    // Taken before the photo is read: a photo changed meanwhile leaves a stale entry.
    const std::optional<Source> source = sourceOf(path);
    if (!flavor || !source || !keeps(path))
        return ImageCodecs::read(path, request);

    // A hit is answered without ImageCodecs::read. fullSize stays invalid when the entry does not
    // record the photo's size.
    if (std::optional<Thumbnail> kept = find(*source, *flavor)) {
        ImageCodecs::Decoded decoded;
        decoded.image = fitted(kept->image, request);
        decoded.fullSize = kept->original;
        decoded.format = ImageCodecs::formatForPath(path);
        return decoded;
    }

    // The decode is asked for at the flavour's edge rather than the caller's box, so one entry can
    // serve other boxes of that flavour. A box of 100 by 100 decodes for 128 by 128. The caller's
    // stretch is not passed on; fitted applies it afterwards.
    ImageCodecs::ReadRequest atEdge;
    atEdge.box = QSize(edge(*flavor), edge(*flavor));
    atEdge.png = request.png;
    std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::read(path, atEdge);
    if (!decoded)
        return std::nullopt;
    // Storing must come before the fitting below, or the entry would take on this caller's box and
    // stretching.
    store(*source, *flavor, Thumbnail{decoded->image, decoded->fullSize});
    decoded->image = fitted(decoded->image, request);
    return decoded;
}

DesktopThumbnailCache::DesktopThumbnailCache() : folder_(defaultFolder()) {}

// An absolute, cleaned folder_ is needed by keeps, which compares paths as text.
DesktopThumbnailCache::DesktopThumbnailCache(const QString& thumbnailsFolder)
    : folder_(QDir::cleanPath(QFileInfo(thumbnailsFolder).absoluteFilePath())) {}

bool DesktopThumbnailCache::keeps(const QString& path) const {
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    const QString cacheReal = QFileInfo(folder_).canonicalFilePath();
    // The slash added to both sides makes the match stop at whole folder names: with the cache at
    // /c/thumbnails, the path /c/thumbnails-old/a.png is not inside, while the cache folder itself
    // is. A file that does not exist has no canonical path, so its absolute one is used.
    const QString inside = (real.isEmpty() ? file.absoluteFilePath() : real) + QLatin1Char('/');
    // The folder is tried both as given and with its links resolved, so a photo reached through
    // either spelling is recognised. The resolved form is empty while the folder does not exist,
    // and is then skipped.
    for (const QString& cache : {folder_, cacheReal}) {
        if (!cache.isEmpty() && inside.startsWith(cache + QLatin1Char('/')))
            return false;
    }
    return true;
}

std::optional<ThumbnailCache::Thumbnail> DesktopThumbnailCache::find(const Source& source,
                                                                     Flavor flavor) const {
    QFile file(folder_ + QLatin1Char('/') + flavorFolder(flavor) + QLatin1Char('/') +
               entryNameOf(source.uri));
    // The size is checked before readAll so that an oversized file is not loaded into memory. Each
    // refusal in this method looks like a plain miss to read, which then decodes the photo and
    // replaces the entry.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxEntryBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();

    // The keys come with the decoded picture (QImageReader::text splits keys at ':').
    const QImage png = QImage::fromData(bytes, "png");
    const int longest = edge(flavor);
    if (png.isNull() || png.width() > longest || png.height() > longest)
        return std::nullopt;
    if (png.text(QString::fromLatin1(UriKey)).toUtf8() != source.uri)
        return std::nullopt;
    bool mtimeRead = false;
    // The time is parsed as a double because an entry may hold a fraction: 1000.75 is cut to 1000
    // and matches a photo whose whole second is 1000.
    const double mtime = png.text(QString::fromLatin1(MTimeKey)).toDouble(&mtimeRead);
    if (!mtimeRead || static_cast<qint64>(mtime) != source.mtime)
        return std::nullopt;
    const QString size = png.text(QString::fromLatin1(SizeKey));
    // An entry without a size is accepted on its URI and time alone. Text that is no number reads
    // as 0 and so is refused for a photo that is not empty.
    if (!size.isEmpty() && size.toLongLong() != source.size)
        return std::nullopt;

    Thumbnail thumbnail;
    thumbnail.image = ImageCodecs::opaqueRgb32(png);
    // Missing or malformed text gives 0, and original then stays invalid; one side alone is not
    // used.
    const int width = png.text(QString::fromLatin1(WidthKey)).toInt();
    const int height = png.text(QString::fromLatin1(HeightKey)).toInt();
    if (width > 0 && height > 0)
        thumbnail.original = QSize(width, height);
    return thumbnail;
}

FsResult DesktopThumbnailCache::store(const Source& source, Flavor flavor,
                                      const Thumbnail& thumbnail) {
    // Checked here as well as in read, since store can be called directly.
    if (!keeps(source.path))
        return FsResult::failure(
            FsError::Protected,
            QStringLiteral("\"%1\" lies in the thumbnail cache").arg(source.path));
    // The same limit as in find, which would refuse a larger entry every time.
    const int longest = edge(flavor);
    if (thumbnail.image.isNull() || thumbnail.image.width() > longest ||
        thumbnail.image.height() > longest)
        return FsResult::failure(FsError::Other, QStringLiteral("not a thumbnail of that size"));

    const QString entries = folder_ + QLatin1Char('/') + flavorFolder(flavor);
    if (!makeFolder(entries))
        return FsResult::fromErrno(errno, entries);

    TextKeys keys = {{UriKey, source.uri},
                     {MTimeKey, QByteArray::number(source.mtime)},
                     {SizeKey, QByteArray::number(source.size)}};
    const QByteArray mime = mimeType(ImageCodecs::formatForPath(source.path));
    if (!mime.isEmpty())
        keys.emplace_back(MimeKey, mime);
    if (thumbnail.original.isValid()) {
        keys.emplace_back(WidthKey, QByteArray::number(thumbnail.original.width()));
        keys.emplace_back(HeightKey, QByteArray::number(thumbnail.original.height()));
    }
    keys.emplace_back(SoftwareKey, QByteArrayLiteral("Lumo Dexel"));
    const QByteArray png = pngWithText(thumbnail.image, keys);
    if (png.isEmpty())
        return FsResult::failure(FsError::Other,
                                 QStringLiteral("the thumbnail could not be encoded"));

    // A temporary file of the user's only, in the same folder, renamed over the old entry once
    // it is whole: a reader never sees half an entry.
    QTemporaryFile temporary(entries + QStringLiteral("/.lumodexel-XXXXXX.png"));
    if (!temporary.open())
        return FsResult::failure(FsError::ReadOnly, temporary.errorString());
    // The write may sit in a buffer, so flush comes before the size check; a short write must be
    // caught before the rename replaces a good entry.
    if (temporary.write(png) != png.size() || !temporary.flush() || temporary.size() != png.size())
        return FsResult::failure(FsError::DiskFull, temporary.errorString());
    temporary.close();
    const QString target = entries + QLatin1Char('/') + entryNameOf(source.uri);
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return FsResult::fromErrno(errno, target);
    // Removal is switched off only after the rename has succeeded, so the earlier returns leave no
    // temporary file behind.
    temporary.setAutoRemove(false);
    return FsResult::success();
}

} // namespace ld
