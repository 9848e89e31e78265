#pragma once
// The desktop's shared thumbnail cache, as the freedesktop.org Thumbnail Managing Standard
// lays it out: $XDG_CACHE_HOME/thumbnails/normal for pictures up to 128 pixels a side and
// large for up to 256, one PNG per photo named by the MD5 of the photo's file URI. Each PNG
// records the photo's URI (Thumb::URI) and modification time in seconds (Thumb::MTime), and
// is used only while both match the photo as it is now (and its size, when Thumb::Size is
// recorded): a stale, foreign or damaged entry is ignored and made again. Entries are written
// atomically (a temporary file in the same folder, then renamed over the old entry), readable
// by the user only (folders 0700, files 0600), and never made for pictures inside the cache
// folder itself. Any program that follows the standard shares them, so a folder seen before,
// here or elsewhere, shows without decoding its photos.
//
// Every member may be called from several threads at once. The real cache is
// DesktopThumbnailCache; tests wrap it in FaultyThumbnailCache (tests/support).

#include "platform/fs/FileSystem.h"
#include "platform/image/ImageCodecs.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace ld {

class ThumbnailCache {
public:
    enum class Flavor { Normal, Large };

    // The longest side of a flavour's thumbnails: 128 and 256 pixels.
    static int edge(Flavor flavor);
    // The smallest flavour whose thumbnails cover `box` on both sides; none for a box larger
    // than 256 pixels (such pictures are decoded from the photo).
    static std::optional<Flavor> flavorFor(QSize box);
    // The folder of a flavour's entries below the cache folder ("normal", "large").
    static QString flavorFolder(Flavor flavor);

    // The photo's URI as the standard names it: "file://" and the absolute path, each byte
    // that RFC 2396 does not allow in a path escaped as "%XX" (upper-case hex).
    static QByteArray fileUri(const QString& path);
    // The entry's file name: the MD5 of the URI in lower-case hex, then ".png".
    static QString entryName(const QString& path);

    // What an entry must record of the photo to be used: its URI, its modification time in
    // whole seconds and its size.
    struct Source {
        QString path; // absolute
        QByteArray uri;
        qint64 mtime = 0;
        qint64 size = -1;
    };
    // Nothing when path is not a regular file.
    static std::optional<Source> sourceOf(const QString& path);

    struct Thumbnail {
        QImage image;   // no larger than the flavour's edge
        QSize original; // the photo's upright size, when the entry records it
    };

    virtual ~ThumbnailCache() = default;

    // The cache folder ($XDG_CACHE_HOME/thumbnails).
    virtual QString folder() const = 0;
    // Whether thumbnails of this file may be kept: not for a file inside the cache folder.
    virtual bool keeps(const QString& path) const = 0;
    // The entry for source, when it is there, is a readable PNG no larger than the flavour's
    // edge, and records source's URI and modification time (and size, when it records one).
    virtual std::optional<Thumbnail> find(const Source& source, Flavor flavor) const = 0;
    // Writes the entry for source (an image no larger than the flavour's edge), replacing an
    // old one atomically. `source` should be taken before the photo was read, so that a photo
    // changed meanwhile leaves a stale entry rather than a wrong one.
    virtual FsResult store(const Source& source, Flavor flavor, const Thumbnail& thumbnail) = 0;

    // The picture of `path` as `request` asks for it, made through the cache: from a valid
    // entry of the flavour that covers the box; else decoded from the photo at the flavour's
    // size, stored, and then scaled to the box. Boxes larger than 256 pixels and files the
    // cache may not keep are decoded from the photo alone. A failed store only costs the next
    // showing a decode. Nothing when the file is no readable picture.
    std::optional<ImageCodecs::Decoded> read(const QString& path,
                                             const ImageCodecs::ReadRequest& request);
};

// The cache of the user's desktop.
class DesktopThumbnailCache : public ThumbnailCache {
public:
    // Below $XDG_CACHE_HOME (when it is an absolute path), else $HOME/.cache.
    DesktopThumbnailCache();
    // Below the given cache folder (the "thumbnails" folder itself).
    explicit DesktopThumbnailCache(const QString& thumbnailsFolder);

    QString folder() const override { return folder_; }
    bool keeps(const QString& path) const override;
    std::optional<Thumbnail> find(const Source& source, Flavor flavor) const override;
    FsResult store(const Source& source, Flavor flavor, const Thumbnail& thumbnail) override;

private:
    QString folder_;
};

} // namespace ld
