// The desktop's thumbnail cache: entry names as the shared standard forms them, the keys an
// entry records and checks, stale, foreign and damaged entries made again, atomic writes
// readable by the user only, nothing kept for pictures inside the cache, and a cache that
// cannot be written still giving the picture.

#include "image_fixtures.h"
#include "platform/image/ThumbnailCache.h"
#include "tests/support/FaultyThumbnailCache.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace ld::test {
namespace {

using Flavor = ThumbnailCache::Flavor;

// Keeps the photos and the cache below one temporary folder, so reads and stores in these tests
// stay out of the user's own cache.
class ThumbnailCacheTest : public ::testing::Test {
protected:
    ThumbnailCacheTest() : cache(root.filePath(QStringLiteral("cache/thumbnails"))) {}

    QString photo(const QString& name, int width = 640, int height = 480) {
        return root.makePhoto(QStringLiteral("photos/") + name, width, height);
    }
    // Works out where an entry belongs, for example cache/thumbnails/normal/<MD5 of the URI>.png,
    // using the cache's own naming functions. It does not tell whether the entry exists.
    QString entryOf(const QString& path, Flavor flavor = Flavor::Normal) const {
        return cache.folder() + QLatin1Char('/') + ThumbnailCache::flavorFolder(flavor) +
               QLatin1Char('/') + ThumbnailCache::entryName(path);
    }
    static ImageCodecs::ReadRequest box(int width, int height) {
        ImageCodecs::ReadRequest request;
        request.box = QSize(width, height);
        return request;
    }
    // Sets access and modification time in whole seconds, the same unit in which an entry records
    // Thumb::MTime. A failing ASSERT leaves only this helper, not the calling test.
    static void setModified(const QString& path, qint64 seconds) {
        utimbuf times{seconds, seconds};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    }
    static int mode(const QString& path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        // Drops the file type and keeps the permission bits, so results compare directly with 0600
        // or 0700.
        return static_cast<int>(st.st_mode & 0777);
    }

    // Must stay above cache: members are initialised in this order, and the constructor builds the
    // cache's path from root.
    TempFolder root;
    DesktopThumbnailCache cache;
};

TEST(ThumbnailNames, UriEscapesWhatAPathMayNotHoldAndTheNameIsItsMd5) {
    struct Case {
        const char* path;
        const char* uri;
    };
    // An entry's name is the MD5 of this URI, so escaping a single character differently would
    // give another name and miss entries made by other programs. Escapes work on UTF-8 bytes, so é
    // becomes %C3%A9, while characters such as + = , @ & stay as they are.
    const Case cases[] = {
        {"/home/jens/photos/me.png", "file:///home/jens/photos/me.png"},
        {"/tmp/a b/c.jpg", "file:///tmp/a%20b/c.jpg"},
        {"/x/#1;2?.jpg", "file:///x/%231%3B2%3F.jpg"},
        {"/x/100%.jpg", "file:///x/100%25.jpg"},
        {"/x/[1]\"<>\\^`{|}.jpg", "file:///x/%5B1%5D%22%3C%3E%5C%5E%60%7B%7C%7D.jpg"},
        {"/x/a+b=c,d@e$f&g!h~i*j'k(l)m:n-o_p.jpg", "file:///x/a+b=c,d@e$f&g!h~i*j'k(l)m:n-o_p.jpg"},
        {"/x/\xC3\xA9t\xC3\xA9.jpg", "file:///x/%C3%A9t%C3%A9.jpg"},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(ThumbnailCache::fileUri(path), QByteArray(c.uri)) << c.path;
    }
    // The standard's own example.
    EXPECT_EQ(ThumbnailCache::entryName(QStringLiteral("/home/jens/photos/me.png")),
              QStringLiteral("c6ee772d9e49320e97ec29a7eb5b1697.png"));
}

TEST(ThumbnailNames, FlavourByTheBoxShown) {
    struct Case {
        QSize box;
        std::optional<Flavor> flavor;
    };
    // Both limits are inclusive, and the longer side decides: 129 by 10 is already Large. Beyond
    // 256 there is no flavour, nor for an empty box or a default QSize, which is -1 by -1.
    const Case cases[] = {
        {{85, 67}, Flavor::Normal},  {{128, 128}, Flavor::Normal}, {{129, 10}, Flavor::Large},
        {{204, 160}, Flavor::Large}, {{256, 256}, Flavor::Large},  {{257, 100}, std::nullopt},
        {{0, 0}, std::nullopt},      {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThumbnailCache::flavorFor(c.box), c.flavor)
            << c.box.width() << "x" << c.box.height();
}

TEST(ThumbnailNames, TheCacheFolderFollowsXdgCacheHome) {
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", "/somewhere/cache");
    EXPECT_EQ(DesktopThumbnailCache().folder(), QStringLiteral("/somewhere/cache/thumbnails"));
    // A relative path in this variable is ignored, and the folder falls back to .cache in the home
    // folder.
    qputenv("XDG_CACHE_HOME", "relative/cache");
    EXPECT_EQ(DesktopThumbnailCache().folder(),
              QDir::homePath() + QStringLiteral("/.cache/thumbnails"));
    qputenv("XDG_CACHE_HOME", saved);
}

TEST_F(ThumbnailCacheTest, FirstReadStoresAnEntryWithTheStandardsKeysThatTheNextReadUses) {
    const QString path = photo(QStringLiteral("IMG 1.jpg"), 640, 480);
    // Compared at the end to show that neither read changed the photo.
    const QByteArray before = hashFile(path);
    // Wraps the real cache and lists the photos that were looked up, found and stored, which shows
    // whether a picture came from an entry.
    FaultyThumbnailCache counted(cache);

    const auto first = counted.read(path, box(100, 75));
    ASSERT_TRUE(first);
    // The caller gets the size of its box, while the entry kept is larger: 640 by 480 scaled by
    // 128/640 gives 128 by 96.
    EXPECT_EQ(first->image.size(), QSize(100, 75));
    EXPECT_EQ(counted.stored(), QStringList{path});

    const QString entry = entryOf(path);
    const QImage kept(entry, "png");
    EXPECT_EQ(kept.text(QStringLiteral("Thumb::URI")).toUtf8(), ThumbnailCache::fileUri(path));
    EXPECT_EQ(kept.text(QStringLiteral("Thumb::MTime")).toLongLong(),
              QFileInfo(path).lastModified().toSecsSinceEpoch());
    EXPECT_EQ(kept.text(QStringLiteral("Thumb::Size")).toLongLong(), QFileInfo(path).size());
    EXPECT_EQ(kept.text(QStringLiteral("Thumb::Mimetype")), QStringLiteral("image/jpeg"));
    EXPECT_EQ(kept.size(), QSize(128, 96)); // the longest side at the flavour's edge
    EXPECT_EQ(mode(entry), 0600);
    EXPECT_EQ(mode(QFileInfo(entry).path()), 0700);
    EXPECT_EQ(mode(cache.folder()), 0700);
    // Hidden files are listed too, since a temporary file whose name begins with a dot would
    // otherwise go unnoticed.
    EXPECT_EQ(QDir(QFileInfo(entry).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(entry).fileName()})
        << "no temporary file is left behind";

    // Without this, the store from the first read would still be listed below.
    counted.clearCalls();
    const auto second = counted.read(path, box(100, 75));
    ASSERT_TRUE(second);
    EXPECT_EQ(counted.found(), QStringList{path});
    EXPECT_EQ(counted.stored(), QStringList());
    // The second picture is made from the kept entry, so a small average difference is allowed
    // instead of demanding equal pixels.
    EXPECT_LE(imagetest::averageChannelDifference(first->image, second->image), 2.0);
    EXPECT_EQ(hashFile(path), before);
}

TEST_F(ThumbnailCacheTest, LargeBoxesUseTheLargeFlavourAndOthersTheirOwnDecode) {
    const QString path = photo(QStringLiteral("big.jpg"), 1200, 900);
    // The longer side, 204, is over 128, so the Large flavour is used. The photo shrinks by
    // 256/1200, which makes the entry 256 by 192.
    ASSERT_TRUE(cache.read(path, box(204, 153)));
    EXPECT_TRUE(QFileInfo::exists(entryOf(path, Flavor::Large)));
    EXPECT_EQ(QImageReader(entryOf(path, Flavor::Large)).size(), QSize(256, 192));
    EXPECT_FALSE(QFileInfo::exists(entryOf(path, Flavor::Normal)));

    // No flavour covers a side of 400, so the picture is decoded from the photo at the size asked
    // for; enlarging the 256-pixel entry would blur it.
    const auto huge = cache.read(path, box(400, 300));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->image.size(), QSize(400, 300));
}

// Entries that do not describe the photo as it is now are not used, and the next read makes
// them again.
TEST_F(ThumbnailCacheTest, StaleForeignOrDamagedEntriesAreIgnoredAndRewritten) {
    // Each case starts from a good entry and then spoils either the photo or the entry, so that
    // one particular check has to reject it.
    struct Case {
        const char* what;
        std::function<void(const QString& photo, const QString& entry)> spoil;
    };
    const Case cases[] = {
        {"an older modification time",
         [](const QString& p, const QString&) {
             // Moves the photo one minute ahead, so the time recorded in the entry is now the
             // older one.
             setModified(p, QFileInfo(p).lastModified().toSecsSinceEpoch() + 60);
         }},
        {"another photo's URI",
         [this](const QString& p, const QString& e) {
             // Same bytes and time, so only the URI tells the entries apart.
             const QString other = photo(QStringLiteral("other.jpg"));
             setModified(other, QFileInfo(p).lastModified().toSecsSinceEpoch());
             ASSERT_TRUE(cache.read(other, box(100, 75)));
             // QFile::copy does not overwrite, so the good entry has to go first; the rename in
             // the last case needs the same.
             QFile::remove(e);
             ASSERT_TRUE(QFile::copy(entryOf(other), e));
         }},
        {"another size",
         [](const QString& p, const QString&) {
             // Appending changes both size and time. The time is put back afterwards, so only the
             // recorded size can give the entry away.
             const qint64 mtime = QFileInfo(p).lastModified().toSecsSinceEpoch();
             QFile file(p);
             file.open(QIODevice::Append);
             file.write("tail");
             file.close();
             setModified(p, mtime);
         }},
        {"damaged bytes",
         [](const QString&, const QString& e) {
             // Zeroes 64 bytes in the middle and cuts off the last 100. The file still begins as a
             // PNG, so looking at its start is not enough to reject it.
             QFile file(e);
             file.open(QIODevice::ReadWrite);
             file.seek(file.size() / 2);
             file.write(QByteArray(64, '\0'));
             file.resize(file.size() - 100);
         }},
        {"not a picture",
         [](const QString&, const QString& e) { imagetest::writeBytes(e, "junk"); }},
        {"larger than the flavour",
         [this](const QString& p, const QString& e) {
             // Makes an entry of 200 by 150 whose URI, time and size all match the photo, then
             // moves it into the Normal folder. Only its width, over the limit of 128, shows that
             // it does not belong there.
             const auto source = ThumbnailCache::sourceOf(p);
             ASSERT_TRUE(
                 cache.store(*source, Flavor::Large, {imagetest::gradient(200, 150), {}}).ok());
             QFile::remove(e);
             ASSERT_TRUE(QFile::rename(entryOf(p, Flavor::Large), e));
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new photo for each case, so one case's damage cannot affect the next.
        const QString path = photo(QStringLiteral("p%1.jpg").arg(n++));
        ASSERT_TRUE(cache.read(path, box(100, 75)));
        c.spoil(path, entryOf(path));

        // Created after the spoiling, so its lists cover only the read being tested.
        FaultyThumbnailCache counted(cache);
        const auto shown = counted.read(path, box(100, 75));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->image.size(), QSize(100, 75));
        // An entry that exists but is rejected does not count as found.
        EXPECT_EQ(counted.found(), QStringList());
        EXPECT_EQ(counted.stored(), QStringList{path});

        const auto source = ThumbnailCache::sourceOf(path);
        // Asks the cache directly, which proves that the rewritten entry passes the checks the
        // spoiled one failed.
        EXPECT_TRUE(cache.find(*source, Flavor::Normal)) << "made again";
    }
}

TEST_F(ThumbnailCacheTest, PicturesInsideTheCacheAreNeverKept) {
    const QString path = root.makePhoto(QStringLiteral("cache/thumbnails/normal/x.jpg"), 200, 150);
    EXPECT_FALSE(cache.keeps(path));
    EXPECT_TRUE(cache.keeps(photo(QStringLiteral("outside.jpg"))));
    FaultyThumbnailCache counted(cache);
    const auto shown = counted.read(path, box(100, 75));
    ASSERT_TRUE(shown);
    // The cache is not even searched for such a picture; it is decoded directly.
    EXPECT_EQ(counted.looked(), QStringList());
    EXPECT_EQ(counted.stored(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(entryOf(path)));
    const auto source = ThumbnailCache::sourceOf(path);
    // Calling store() directly, past the decision made in read(), is refused as well, so the rule
    // does not depend on the caller.
    EXPECT_EQ(cache.store(*source, Flavor::Normal, {shown->image, {}}).error, FsError::Protected);
}

TEST_F(ThumbnailCacheTest, ACacheThatCannotBeWrittenStillGivesThePicture) {
    // A file where the cache folder should be: no entry can be made.
    root.writeFile(QStringLiteral("cache/thumbnails"), "not a folder");
    const QString path = photo(QStringLiteral("a.jpg"));
    const auto shown = cache.read(path, box(100, 75));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->image.size(), QSize(100, 75));
    const auto source = ThumbnailCache::sourceOf(path);
    // store() reports the failure that read() leaves out of its result, since the picture itself
    // could be made.
    EXPECT_FALSE(cache.store(*source, Flavor::Normal, {shown->image, {}}).ok());
}

TEST_F(ThumbnailCacheTest, ThumbnailsAreUprightAsTheCameraRecorded) {
    const QString path = root.filePath(QStringLiteral("photos/portrait.jpg"));
    root.writeFile(QStringLiteral("photos/portrait.jpg"), imagetest::phonePortraitJpeg(300, 400));
    const auto shown = cache.read(path, box(128, 128));
    ASSERT_TRUE(shown);
    // The longer side is now the height: 300 by 400 scaled by 128/400 gives 96 by 128. A thumbnail
    // left lying on its side would be 128 by 96.
    EXPECT_EQ(QImageReader(entryOf(path)).size(), QSize(96, 128));
    const auto source = ThumbnailCache::sourceOf(path);
    const auto kept = cache.find(*source, Flavor::Normal);
    ASSERT_TRUE(kept);
    // The size of the upright photo, not of the thumbnail, and available from the entry.
    EXPECT_EQ(kept->original, QSize(300, 400));
    // Size alone cannot tell upright from upside down, as both are 96 by 128. Light near the top
    // and dark near the bottom, at row 118 of 128, settles it.
    EXPECT_GT(imagetest::rowGrey(kept->image, 10), 200);
    EXPECT_LT(imagetest::rowGrey(kept->image, 118), 60);
}

TEST_F(ThumbnailCacheTest, AFileThatIsNoPictureGivesNothingAndStoresNothing) {
    const QString path = root.writeFile(QStringLiteral("photos/broken.jpg"), "not a jpeg");
    FaultyThumbnailCache counted(cache);
    EXPECT_FALSE(counted.read(path, box(100, 75)));
    EXPECT_EQ(counted.stored(), QStringList());
    // A missing file gives the same empty result as one that cannot be decoded, so callers handle
    // both alike.
    EXPECT_FALSE(counted.read(root.filePath(QStringLiteral("photos/missing.jpg")), box(100, 75)));
}

} // namespace
} // namespace ld::test
