// A failure that would repeat for every photo left (no space, the destination read-only or
// gone) stops "Move Selected" and the numbering run after one message that counts the photos
// left, which stay listed and ticked; a failure of one photo's own keeps the run going.

#include "bulk_fixture.h"
#include "tests/support/FileModes.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace ld::test {
namespace {

enum class Fault { DiskFull, DestinationReadOnly, DestinationGone, PhotosOwn };

struct StopCase {
    const char* name;
    Fault fault;
    bool numbering;
    bool copy;
};

class RunStops : public RunFixture, public ::testing::WithParamInterface<StopCase> {
protected:
    static constexpr int Photos = 50;
    static constexpr int Done = 7; // photos that went through before the failure

    QStringList photoNames() const {
        QStringList names;
        for (int i = 0; i < Photos; ++i)
            names << QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        return names;
    }

    // Runs action just before the nth call of op from now is passed on.
    void beforeCall(FsOp op, int n, std::function<void()> action) {
        doubles.files.beforeNext(op, [this, op, n, action](const FsCall&) {
            if (n == 1)
                action();
            else
                beforeCall(op, n - 1, action);
        });
    }
    // Runs action just before the next look at whether path may be written.
    void beforeWritableLookAt(const QString& path, std::function<void()> action) {
        doubles.files.beforeNext(FsOp::IsWritable, [this, path, action](const FsCall& call) {
            if (QDir::cleanPath(call.path) == QDir::cleanPath(path))
                action();
            else
                beforeWritableLookAt(path, action);
        });
    }

    // The file operation after the first Done ones fails as the case says.
    void injectFault(const StopCase& c, const QString& album) {
        const FsOp op = c.copy ? FsOp::Copy : FsOp::Rename;
        switch (c.fault) {
        case Fault::DiskFull:
            doubles.files.failNth(op, Done + 1, FsError::DiskFull, "No space left on device");
            break;
        case Fault::DestinationReadOnly:
            // Nobody may write the album once the first Done photos are in it (from the look
            // at it after the last of them went): the next one is refused before anything is
            // tried there.
            beforeCall(op, Done, [this, album] {
                beforeWritableLookAt(album, [this, album] { lockedAlbum.emplace(album, 0555); });
            });
            break;
        case Fault::DestinationGone:
            doubles.files.failPath(FsOp::IsFolder, album, FsError::NotFound);
            doubles.files.failNth(op, Done + 1, FsError::NotFound, "No such file or directory");
            break;
        case Fault::PhotosOwn:
            doubles.files.failNth(op, Done + 1, FsError::ReadOnly, "Operation not permitted");
            break;
        }
    }

    std::optional<ModeFor> lockedAlbum;
};

TEST_P(RunStops, AFailureForEveryPhotoLeftIsToldOnceAndTheRestStayTicked) {
    const StopCase& c = GetParam();
    const QStringList names = photoNames();
    makePhotos(names);
    const QString album = assignAlbum(0, "Full");
    MainWindow& w = ready(Newer, names);
    context.state.SelectedAlbum = 0;
    w.chkKeepOriginal->setValue(c.copy ? 1 : 0);
    if (c.numbering)
        autoNaming(true);
    snapshot();
    injectFault(c, album);
    if (!c.numbering)
        messages.answerYes();
    messages.expectOk();

    if (c.numbering) {
        context.state.SequenceStart = 1;
        context.state.SequenceFormat = QStringLiteral("000");
        w.cmdStart->click();
    } else {
        w.cmdMoveSelected->click();
    }

    const bool stops = c.fault != Fault::PhotosOwn;
    const int left = stops ? Photos - Done : 1;
    ASSERT_EQ(messages.count(), c.numbering ? 1 : 2);
    const QString text = messages.boxes().back().text;
    EXPECT_TRUE(text.startsWith("Lumo Dexel Error:  LD006 - ")) << text.toStdString();
    const QString count = c.numbering
                              ? QStringLiteral("%1 photos were not numbered and stay ticked")
                              : QStringLiteral("%1 photos WERE NOT PROCESSED (copied or moved) "
                                               "and stay ticked");
    EXPECT_EQ(text.contains(count.arg(Photos - Done)), stops) << text.toStdString();
    // A read-only album is seen before the photo after the Done ones is tried.
    const int tried = c.fault == Fault::DestinationReadOnly ? Done : Done + 1;
    EXPECT_EQ(doubles.files.count(c.copy ? FsOp::Copy : FsOp::Rename), stops ? tried : Photos);

    // The photos done are in the album as they were; the others are untouched and listed.
    ASSERT_EQ(w.List1->listCount(), left);
    const QString failed = names[Done];
    Names expected;
    for (int i = 0; i < Photos; ++i) {
        const QString name = names[i];
        if (name == failed || (stops && i > Done)) {
            EXPECT_EQ(hashFile(src(name)), before.at("src/" + name));
            continue;
        }
        const QString target =
            c.numbering
                ? QStringLiteral("%1.jpg").arg(i + 1 - (i > Done ? 1 : 0), 3, 10, QLatin1Char('0'))
                : name;
        EXPECT_EQ(hashFile(album + target), before.at("src/" + name)) << name.toStdString();
        expected.push_back(("added Full/" + target).toStdString());
        if (!c.copy)
            expected.push_back(("removed src/" + name).toStdString());
    }
    EXPECT_EQ(changes(), sorted(expected));
    EXPECT_EQ(listed().front(), failed.toStdString());
    for (int i = 0; stops && i < left; ++i)
        EXPECT_TRUE(w.List1->selected(i)) << i;
    expectFlagsClear();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RunStops,
    ::testing::Values(StopCase{"BulkDiskFull", Fault::DiskFull, false, false},
                      StopCase{"BulkCopyDiskFull", Fault::DiskFull, false, true},
                      StopCase{"BulkDestinationReadOnly", Fault::DestinationReadOnly, false, false},
                      StopCase{"BulkDestinationGone", Fault::DestinationGone, false, false},
                      StopCase{"BulkPhotosOwnFailureGoesOn", Fault::PhotosOwn, false, false},
                      StopCase{"NumberingDiskFull", Fault::DiskFull, true, false},
                      StopCase{"NumberingDestinationReadOnly", Fault::DestinationReadOnly, true,
                               false},
                      StopCase{"NumberingDestinationGone", Fault::DestinationGone, true, false},
                      StopCase{"NumberingPhotosOwnFailureGoesOn", Fault::PhotosOwn, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ld::test
