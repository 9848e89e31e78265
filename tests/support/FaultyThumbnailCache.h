#pragma once
// A thumbnail-cache double for tests: wraps another cache (usually a DesktopThumbnailCache on
// a temporary folder), records every look-up and store, and makes chosen ones fail: a cache
// that cannot be read (every look-up finds nothing) or written (every store fails). Safe to
// call from the decoding threads.

#include "platform/image/ThumbnailCache.h"

#include <QStringList>
#include <mutex>

namespace ld::test {

class FaultyThumbnailCache : public ThumbnailCache {
public:
    explicit FaultyThumbnailCache(ThumbnailCache& inner) : inner_(inner) {}

    // Every look-up finds nothing.
    void failFinds(bool on = true);
    // Every store fails with error (FsError::None: stores work again).
    void failStores(FsError error = FsError::DiskFull);

    // The photos looked up, in the order asked; and those whose look-up found an entry.
    QStringList looked() const;
    QStringList found() const;
    // The photos whose thumbnails were stored (successfully or not).
    QStringList stored() const;
    void clearCalls();

    QString folder() const override { return inner_.folder(); }
    bool keeps(const QString& path) const override { return inner_.keeps(path); }
    std::optional<Thumbnail> find(const Source& source, Flavor flavor) const override;
    FsResult store(const Source& source, Flavor flavor, const Thumbnail& thumbnail) override;

private:
    ThumbnailCache& inner_;
    mutable std::mutex mutex_;
    bool failFinds_ = false;
    FsError failStores_ = FsError::None;
    mutable QStringList looked_;
    mutable QStringList found_;
    QStringList stored_;
};

} // namespace ld::test
