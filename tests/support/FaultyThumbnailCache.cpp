/*
 * Stands in front of another cache, noting the path of each look-up and store before it decides
 * whether to fail it or pass it on to inner_. One mutex guards the switches and the three lists,
 * and is never held during a call to inner_, so slow cache work in one thread does not block the
 * others.
 */
#include "FaultyThumbnailCache.h"

namespace ld::test {

void FaultyThumbnailCache::failFinds(bool on) {
    std::lock_guard lock(mutex_);
    failFinds_ = on;
}

void FaultyThumbnailCache::failStores(FsError error) {
    std::lock_guard lock(mutex_);
    failStores_ = error;
}

QStringList FaultyThumbnailCache::looked() const {
    std::lock_guard lock(mutex_);
    return looked_;
}

QStringList FaultyThumbnailCache::found() const {
    std::lock_guard lock(mutex_);
    return found_;
}

QStringList FaultyThumbnailCache::stored() const {
    std::lock_guard lock(mutex_);
    return stored_;
}

void FaultyThumbnailCache::clearCalls() {
    std::lock_guard lock(mutex_);
    looked_.clear();
    found_.clear();
    stored_.clear();
}

std::optional<ThumbnailCache::Thumbnail> FaultyThumbnailCache::find(const Source& source,
                                                                    Flavor flavor) const {
    {
        std::lock_guard lock(mutex_);
        looked_ << source.path;
        if (failFinds_)
            return std::nullopt;
    }
    std::optional<Thumbnail> thumbnail = inner_.find(source, flavor);
    if (thumbnail) {
        std::lock_guard lock(mutex_);
        // Added after the look-up returns, so with several threads the order here can differ from
        // that of looked_.
        found_ << source.path;
    }
    return thumbnail;
}

FsResult FaultyThumbnailCache::store(const Source& source, Flavor flavor,
                                     const Thumbnail& thumbnail) {
    FsError failure = FsError::None;
    {
        std::lock_guard lock(mutex_);
        stored_ << source.path;
        // Copied under the lock, since another thread may call failStores() before the test below.
        failure = failStores_;
    }
    if (failure != FsError::None)
        return FsResult::failure(failure, QStringLiteral("injected failure"));
    return inner_.store(source, flavor, thumbnail);
}

} // namespace ld::test
