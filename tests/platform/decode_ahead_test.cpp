// Decoding ahead for the windows: several pictures at once on other threads, delivered on the
// user-interface thread or taken when shown, cancellable, and never stale: a file replaced
// meanwhile gives the new picture.

#include "platform/image/DecodeAhead.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtTest/QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace ld {
namespace {

using test::TempFolder;

// Lets every decode under way finish and every delivery it posted arrive.
void settleDecodes() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

class DecodeAheadTest : public ::testing::Test {
protected:
    void SetUp() override { before = folder.hashes(); }
    void TearDown() override {
        settleDecodes();
        // Decoding reads photos and never writes one.
        for (const auto& [name, hash] : folder.hashes())
            if (!made.contains(name))
                EXPECT_EQ(hash, before[name]) << name.toStdString();
    }
    QString photo(const QString& name, int width, int height, int seed) {
        made.insert(name);
        return folder.makePhoto(name, width, height, seed);
    }
    void replace(const QString& name, int width, int height, int seed) {
        TempFolder other;
        const QString replacement = other.makePhoto("x.jpg", width, height, seed);
        ASSERT_TRUE(QFile::remove(folder.filePath(name)));
        ASSERT_TRUE(QFile::copy(replacement, folder.filePath(name)));
    }
    TempFolder folder;
    test::TreeHashes before;
    QSet<QString> made;
};

TEST_F(DecodeAheadTest, HandsOverOnlyWhatItDecodedForThatFileAndSize) {
    const QString a = photo("a.jpg", 800, 600, 1);
    const QString b = photo("b.jpg", 800, 600, 2);
    DecodeAhead ahead;
    const DecodeAhead::Ticket ticket = ahead.request(a, QSize(400, 300));
    EXPECT_NE(ticket, 0u);
    EXPECT_EQ(ahead.request(a, QSize(400, 300)), ticket) << "the same request again";

    EXPECT_FALSE(ahead.take(b, QSize(400, 300), DecodeAhead::Wait::ForRunningDecode));
    std::optional<ImageCodecs::Decoded> taken =
        ahead.take(a, QSize(400, 300), DecodeAhead::Wait::ForRunningDecode);
    if (!taken) {
        // Still queued behind other work: dropped, to be decoded by the caller.
        EXPECT_FALSE(ahead.pending(ticket));
        ahead.request(a, QSize(400, 300));
        settleDecodes();
        taken = ahead.take(a, QSize(400, 300));
    }
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->image.size(), QSize(400, 300));
    EXPECT_EQ(taken->fullSize, QSize(800, 600));
    EXPECT_EQ(taken->image, ImageCodecs::read(a, QSize(400, 300))->image);
    EXPECT_FALSE(ahead.take(a, QSize(400, 300))) << "handed over once";

    ahead.request(a, QSize(400, 300));
    settleDecodes();
    EXPECT_FALSE(ahead.take(a, QSize(300, 200))) << "the area changed size";
    ahead.request(a, QSize(400, 300));
    settleDecodes();
    EXPECT_TRUE(ahead.take(a, QSize(401, 300))) << "the same picture size";
    EXPECT_EQ(ahead.request(folder.filePath("missing.jpg"), QSize(40, 30)), 0u);
}

TEST_F(DecodeAheadTest, FileReplacedSinceTheDecodeIsNotHandedOver) {
    const QString a = photo("a.jpg", 800, 600, 1);
    DecodeAhead ahead;
    ahead.request(a, QSize(400, 300));
    settleDecodes();
    replace("a.jpg", 800, 600, 9);
    EXPECT_FALSE(ahead.take(a, QSize(400, 300), DecodeAhead::Wait::ForRunningDecode));
}

// The grid's way: a page of thumbnails requested at once, each delivered on the user-interface
// thread as it is ready, at thumbnail size, equal to what a decode here would give.
TEST_F(DecodeAheadTest, DeliversSeveralPicturesOnTheUserInterfaceThread) {
    std::vector<QString> paths;
    for (int i = 0; i < 24; ++i)
        paths.push_back(photo(QStringLiteral("p%1.jpg").arg(i), 640, 480, i + 1));
    made.insert("broken.jpg");
    paths.push_back(folder.writeFile("broken.jpg", "not a picture"));
    std::map<DecodeAhead::Ticket, DecodeAhead::Delivery> got;
    bool offThread = false;
    DecodeAhead ahead([&](DecodeAhead::Delivery delivery) {
        offThread = offThread || QThread::currentThread() != QCoreApplication::instance()->thread();
        got.emplace(delivery.ticket, std::move(delivery));
    });
    std::map<DecodeAhead::Ticket, QString> asked;
    for (const QString& path : paths)
        asked[ahead.request(path, QSize(80, 60))] = path;
    ASSERT_EQ(asked.size(), paths.size());
    EXPECT_TRUE(QTest::qWaitFor([&] { return got.size() == asked.size(); }, 60000));
    EXPECT_FALSE(offThread);
    for (const auto& [ticket, path] : asked) {
        ASSERT_TRUE(got.count(ticket)) << path.toStdString();
        const DecodeAhead::Delivery& delivery = got.at(ticket);
        EXPECT_EQ(delivery.path, path);
        EXPECT_FALSE(ahead.pending(ticket)) << "delivered, not kept";
        if (path.endsWith("broken.jpg")) {
            EXPECT_FALSE(delivery.decoded);
            continue;
        }
        ASSERT_TRUE(delivery.decoded) << path.toStdString();
        EXPECT_EQ(delivery.decoded->image.size(), QSize(80, 60));
        EXPECT_EQ(delivery.decoded->image, ImageCodecs::read(path, QSize(80, 60))->image);
    }
}

// A cancelled request delivers nothing, whether it was queued, running or finished; the
// others still arrive. Destroying the service delivers nothing more either.
TEST_F(DecodeAheadTest, CancelledRequestsDeliverNothing) {
    std::vector<QString> paths;
    for (int i = 0; i < 16; ++i)
        paths.push_back(photo(QStringLiteral("p%1.jpg").arg(i), 1600, 1200, i + 1));
    std::vector<DecodeAhead::Ticket> delivered;
    DecodeAhead ahead(
        [&](DecodeAhead::Delivery delivery) { delivered.push_back(delivery.ticket); });
    std::vector<DecodeAhead::Ticket> tickets;
    for (const QString& path : paths)
        tickets.push_back(ahead.request(path, QSize(160, 120)));
    const std::vector<DecodeAhead::Ticket> kept(tickets.begin(), tickets.begin() + 4);
    ahead.retain(kept);
    for (DecodeAhead::Ticket ticket : tickets)
        EXPECT_EQ(ahead.pending(ticket), ticket <= kept.back());
    ahead.cancel(kept[3]);
    settleDecodes();
    std::sort(delivered.begin(), delivered.end()); // in the order they finished
    EXPECT_EQ(delivered, std::vector<DecodeAhead::Ticket>(kept.begin(), kept.begin() + 3));

    int late = 0;
    {
        DecodeAhead gone([&](DecodeAhead::Delivery) { ++late; });
        for (const QString& path : paths)
            gone.request(path, QSize(160, 120));
    }
    settleDecodes();
    EXPECT_EQ(late, 0);
    ahead.request(paths[0], QSize(160, 120));
    ahead.cancelAll();
    settleDecodes();
    EXPECT_EQ(delivered.size(), 3u);
}

// A photo replaced after it was requested is delivered as it is now, under the same ticket.
TEST_F(DecodeAheadTest, FileReplacedMeanwhileDeliversTheNewPicture) {
    const QString a = photo("a.jpg", 800, 600, 1);
    std::vector<DecodeAhead::Delivery> got;
    DecodeAhead ahead([&](DecodeAhead::Delivery delivery) { got.push_back(std::move(delivery)); });
    const DecodeAhead::Ticket ticket = ahead.request(a, QSize(200, 200));
    replace("a.jpg", 300, 600, 9);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !got.empty(); }, 60000));
    settleDecodes();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ticket, ticket);
    ASSERT_TRUE(got[0].decoded);
    EXPECT_EQ(got[0].decoded->fullSize, QSize(300, 600));
    EXPECT_EQ(got[0].decoded->image, ImageCodecs::read(a, QSize(200, 200))->image);
}

} // namespace
} // namespace ld
