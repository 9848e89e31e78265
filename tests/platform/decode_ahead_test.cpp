// Decoding ahead for the windows: several pictures at once on other threads, delivered on the
// user-interface thread or taken when shown, cancellable, and never stale: a file replaced
// meanwhile gives the new picture. Every request ends in one delivery, whatever becomes of its
// file, and no more decodes run at once than fit in the memory budget.

#include "platform/image/DecodeAhead.h"
#include "platform/image/DecodeAheadBudget.h"
#include "platform/image/JpegScans.h"
#include "tests/platform/image_fixtures.h"
#include "tests/platform/progressive_jpeg.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <utime.h>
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

// Lets the request run to its end: its decodes (a file changed meanwhile is decoded again)
// and its delivery.
void settle(const DecodeAhead& ahead, DecodeAhead::Ticket ticket) {
    while (ahead.pending(ticket))
        settleDecodes();
    settleDecodes();
}

// The gate's budget for one test, put back afterwards.
class BudgetForTest {
public:
    explicit BudgetForTest(qint64 bytes) : before_(DecodeGate::shared().budget()) {
        DecodeGate::shared().setBudget(bytes);
    }
    ~BudgetForTest() { DecodeGate::shared().setBudget(before_); }

private:
    qint64 before_;
};

class DecodeAheadTest : public ::testing::Test {
protected:
    void SetUp() override { before = folder.hashes(); }
    void TearDown() override {
        settleDecodes();
        // Decoding reads photos and never writes one.
        for (const auto& [name, hash] : folder.hashes()) {
            if (!made.contains(name)) {
                EXPECT_EQ(hash, before[name]) << name.toStdString();
            }
        }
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
    QString progressive(const QString& name, int width, int height) {
        made.insert(name);
        return folder.writeFile(name,
                                imagetest::progressiveJpeg(imagetest::gradient(width, height)));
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

// Whatever becomes of a photo while it is decoded (it leaves the folder, becomes a folder, is
// cut short, cannot be read, or changes under every decode), its request ends in exactly one
// delivery, of nothing, and the photo beside it still arrives.
TEST_F(DecodeAheadTest, EveryRequestEndsInOneDeliveryWhateverBecomesOfItsFile) {
    struct Case {
        const char* what;
        std::function<void(const QString& path)> change; // on the decoding thread
        bool everyDecode;                                // else at the first decode only
        bool readFails;
    };
    folder.makeFolder("elsewhere");
    const Case cases[] = {
        {"deleted", [](const QString& p) { QFile::remove(p); }, false, false},
        {"renamed", [](const QString& p) { QFile::rename(p, p + ".old"); }, false, false},
        {"moved to another folder",
         [this](const QString& p) {
             QFile::rename(p, folder.filePath("elsewhere/" + QFileInfo(p).fileName()));
         },
         false, false},
        {"replaced by a folder",
         [](const QString& p) {
             QFile::remove(p);
             QDir().mkdir(p);
         },
         false, false},
        {"cut short", [](const QString& p) { QFile(p).resize(QFileInfo(p).size() / 2); }, false,
         false},
        {"unreadable", {}, false, true},
        {"changed under every decode",
         [](const QString& p) {
             const qint64 later = QFileInfo(p).lastModified().toSecsSinceEpoch() + 10;
             utimbuf times{later, later};
             ::utime(QFile::encodeName(p).constData(), &times);
         },
         true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString going = photo(QStringLiteral("going%1.jpg").arg(n), 320, 240, 1);
        const QString staying = photo(QStringLiteral("staying%1.jpg").arg(n), 320, 240, 2);
        made << QStringLiteral("going%1.jpg.old").arg(n) << QStringLiteral("going%1.jpg/").arg(n)
             << QStringLiteral("elsewhere/going%1.jpg").arg(n);
        ++n;
        std::atomic<int> decodes = 0;
        // The change comes just after the decode read the photo: a picture of the file as it
        // was must not be shown.
        DecodeAhead::Reader reader =
            [&](const QString& path,
                const ImageCodecs::ReadRequest& request) -> std::optional<ImageCodecs::Decoded> {
            if (path != going)
                return ImageCodecs::read(path, request);
            const bool first = decodes.fetch_add(1) == 0;
            if (c.readFails)
                return std::nullopt;
            std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::read(path, request);
            if (c.change && (first || c.everyDecode))
                c.change(path);
            return decoded;
        };
        std::vector<DecodeAhead::Delivery> got;
        DecodeAhead ahead(
            [&](DecodeAhead::Delivery delivery) { got.push_back(std::move(delivery)); }, reader);
        const DecodeAhead::Ticket goingTicket = ahead.request(going, QSize(80, 60));
        const DecodeAhead::Ticket stayingTicket = ahead.request(staying, QSize(80, 60));
        ASSERT_NE(goingTicket, 0u);
        settle(ahead, goingTicket);
        settle(ahead, stayingTicket);
        const auto deliveriesOf = [&got](DecodeAhead::Ticket ticket) {
            return std::count_if(got.begin(), got.end(), [ticket](const auto& delivery) {
                return delivery.ticket == ticket;
            });
        };
        ASSERT_EQ(deliveriesOf(goingTicket), 1);
        ASSERT_EQ(deliveriesOf(stayingTicket), 1);
        for (const DecodeAhead::Delivery& delivery : got) {
            if (delivery.ticket == goingTicket) {
                EXPECT_EQ(delivery.path, going);
                EXPECT_FALSE(delivery.decoded) << "nothing to show";
            } else {
                ASSERT_TRUE(delivery.decoded);
                EXPECT_EQ(delivery.decoded->image.size(), QSize(80, 60));
            }
        }
        EXPECT_LE(decodes.load(), 3) << "a file that never keeps still is not decoded for ever";
    }
}

TEST(DecodeGateTest, AdmitsWhatFitsBesideTheRunningDecodes) {
    constexpr qint64 MB = 1024 * 1024;
    struct Case {
        int running;
        qint64 inFlight;
        qint64 cost;
        int maxRunning;
        bool admitted;
    };
    const Case cases[] = {
        {0, 0, 10 * MB, 8, true},        {3, 90 * MB, 38 * MB, 8, true},
        {3, 91 * MB, 38 * MB, 8, false}, {0, 0, 400 * MB, 8, true}, // larger than all: alone
        {1, 1 * MB, 400 * MB, 8, false}, {7, 7 * MB, 1 * MB, 8, true},
        {8, 8 * MB, 1 * MB, 8, false},   {1, 1 * MB, 1 * MB, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeGate::admits(c.running, c.inFlight, c.cost, 128 * MB, c.maxRunning),
                  c.admitted)
            << c.running << " running, " << c.inFlight / MB << " MB, cost " << c.cost / MB;
}

// A progressive JPEG holds all its coefficients while it decodes, whatever size it is decoded
// at; a baseline one decoded small holds little more than its file. The estimate says so from
// the header, before anything is decoded.
TEST_F(DecodeAheadTest, TheMemoryEstimateKnowsProgressiveFromBaseline) {
    constexpr int W = 2000;
    constexpr int H = 1500;
    const QString prog = progressive("prog.jpg", W, H);
    made.insert("base.jpg");
    const QString base = folder.writeFile(
        "base.jpg", ImageCodecs::encode(imagetest::gradient(W, H), PictureFormat::Jpeg, 90));
    made.insert("pic.bmp");
    const QString bmp = folder.writeFile(
        "pic.bmp", ImageCodecs::encode(imagetest::gradient(W, H), PictureFormat::Bmp));

    const JpegHeader progHeader = PictureBytes::jpegHeader(imagetest::fileBytes(prog));
    const std::optional<qint64> progHeld = JpegScans::heldCoefficientBytes(progHeader);
    const std::optional<qint64> baseHeld =
        JpegScans::heldCoefficientBytes(PictureBytes::jpegHeader(imagetest::fileBytes(base)));
    ASSERT_TRUE(progHeld && baseHeld);
    EXPECT_TRUE(progHeader.progressive);
    EXPECT_EQ(*baseHeld, 0) << "a baseline JPEG decodes a few rows at a time";
    EXPECT_EQ(progHeader.size, QSize(W, H));
    EXPECT_EQ(progHeader.components, 3);
    // Two bytes a coefficient: between one full-size component and three.
    EXPECT_GE(*progHeld, qint64(W) * H * 2);
    EXPECT_LE(*progHeld, qint64(W) * (H + 16) * 3 * 2);

    const ImageCodecs::ReadRequest thumb{QSize(160, 120), true};
    const qint64 progCost = decodeMemoryEstimate(prog, thumb);
    const qint64 baseCost = decodeMemoryEstimate(base, thumb);
    EXPECT_GE(progCost, *progHeld + QFileInfo(prog).size());
    EXPECT_LT(baseCost, *progHeld / 4);
    EXPECT_GE(baseCost, QFileInfo(base).size());

    // Segments of 120 KB before the picture data: the header is read on past the first bytes.
    made.insert("long.jpg");
    const QByteArray padding = PictureBytes::jpegSegment(0xEF, QByteArray(60000, 'x'));
    const QString longHead = folder.writeFile(
        "long.jpg", imagetest::progressiveJpeg(imagetest::gradient(W, H), padding + padding));
    EXPECT_EQ(decodeMemoryEstimate(longHead, thumb) - progCost,
              QFileInfo(longHead).size() - QFileInfo(prog).size())
        << "the same coefficients and pictures, a larger file";
    EXPECT_GE(decodeMemoryEstimate(bmp, thumb), qint64(W) * H * 4) << "decoded whole, then scaled";
    EXPECT_GE(decodeMemoryEstimate(base, ImageCodecs::ReadRequest{}), qint64(W) * H * 4)
        << "at its own size";
    EXPECT_EQ(decodeMemoryEstimate(folder.filePath("missing.jpg"), thumb), 0);
}

// Progressive JPEGs are decoded no more at once than the budget holds (here one at a time,
// as two do not fit), a picture larger than the whole budget still decodes, alone, and every
// one arrives as a decode here would give it.
TEST_F(DecodeAheadTest, ProgressivePicturesDecodeOnlyAsManyAtOnceAsTheBudgetHolds) {
    std::vector<QString> paths;
    for (int i = 0; i < 6; ++i)
        paths.push_back(progressive(QStringLiteral("p%1.jpg").arg(i), 1600, 1200));
    const QSize box(160, 120);
    const qint64 one = decodeMemoryEstimate(paths[0], ImageCodecs::ReadRequest{box});
    for (const qint64 budget : {one * 3 / 2, one / 2}) {
        SCOPED_TRACE(budget >= one ? "one fits" : "none fits");
        BudgetForTest limit(budget);
        std::mutex mutex;
        int inside = 0;
        int mostInside = 0;
        qint64 mostInFlight = 0;
        DecodeAhead::Reader reader = [&](const QString& path,
                                         const ImageCodecs::ReadRequest& request) {
            {
                std::lock_guard lock(mutex);
                mostInside = std::max(mostInside, ++inside);
                mostInFlight = std::max(mostInFlight, DecodeGate::shared().bytesInFlight());
            }
            std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::read(path, request);
            std::lock_guard lock(mutex);
            --inside;
            return decoded;
        };
        std::map<DecodeAhead::Ticket, DecodeAhead::Delivery> got;
        DecodeAhead ahead(
            [&](DecodeAhead::Delivery delivery) {
                got.emplace(delivery.ticket, std::move(delivery));
            },
            reader);
        std::vector<DecodeAhead::Ticket> tickets;
        for (const QString& path : paths)
            tickets.push_back(ahead.request(path, box));
        for (DecodeAhead::Ticket ticket : tickets)
            settle(ahead, ticket);
        EXPECT_EQ(mostInside, 1);
        EXPECT_LE(mostInFlight, std::max(budget, one));
        ASSERT_EQ(got.size(), paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const DecodeAhead::Delivery& delivery = got.at(tickets[i]);
            ASSERT_TRUE(delivery.decoded) << i;
            EXPECT_EQ(delivery.decoded->image, ImageCodecs::read(paths[i], box)->image) << i;
        }
        EXPECT_EQ(DecodeGate::shared().bytesInFlight(), 0);
        EXPECT_EQ(DecodeGate::shared().running(), 0);
    }
}

} // namespace
} // namespace ld
