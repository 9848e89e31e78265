// Photos and folders that nobody may write, by their permission bits, which stop root as well
// (the tests run as root): naming a photo in place, into an album, and the numbering and bulk
// runs over such photos. A read-only photo is refused in place and copied into an album; a
// source folder nobody may write lets its photos be copied, never moved or renamed; an album
// folder nobody may write takes nothing, with a message. Whatever is refused stays as it was.

#include "bulk_fixture.h"
#include "tests/support/FileModes.h"

#include "platform/fs/RealFileSystem.h"

#include <cerrno>

namespace ld::test {
namespace {

enum class How { Enter, Numbering, MoveSelected };

// The box that follows the action (the bulk run's question aside).
enum class Says {
    Nothing,
    ReadOnly,          // the read-only message of the rename
    NumberingReadOnly, // the read-only message that stops the numbering run
    AlbumReadOnly,     // the album folder is write-protected: nothing moved or copied
};

// Permission bits of the photo that may be read-only (a.jpg when typed, b.jpg in a run), the
// source folder and the album folder "Rome".
struct Modes {
    mode_t photo = 0644;
    mode_t source = 0755;
    mode_t album = 0755;
};
constexpr Modes Photo444{0444, 0755, 0755};
constexpr Modes Source555{0644, 0555, 0755};
constexpr Modes Album555{0644, 0755, 0555};
constexpr Modes Photo444Album555{0444, 0755, 0555};

// Where the photo goes: a new name in its own folder, or the album "Rome", moved or copied
// ("Keep a Copy of Original Photo").
enum class To { InPlace, InPlaceKeeping, Album, AlbumKeeping };

struct ModeCase {
    const char* name;
    How how;
    Modes modes;
    To to;
    Says says;
    bool runStops; // the message ends the run and counts the photos left
    Names changes;
    Names listed; // left in the photo list, all still ticked
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadOnlyModes : public RunFixture, public ::testing::WithParamInterface<ModeCase> {
protected:
    // Does what c says, with the bulk run's question answered Yes and one box after it
    // expected when c says something.
    void act(const ModeCase& c) {
        MainWindow& w = *window;
        if (c.how == How::MoveSelected)
            messages.answerYes();
        if (c.says != Says::Nothing)
            messages.expectOk();
        if (c.how == How::Enter) {
            show(0);
            enterName("Forum");
            return;
        }
        if (c.how == How::Numbering) {
            autoNaming(true);
            context.state.SequenceStart = 1;
            context.state.SequenceFormat = QStringLiteral("000");
            w.cmdStart->click();
            return;
        }
        w.cmdMoveSelected->click();
    }

    // The text the box of c must hold, beyond the message itself.
    static void expectBox(const ModeCase& c, const QString& text, const QString& album) {
        switch (c.says) {
        case Says::Nothing:
            break;
        case Says::ReadOnly:
            EXPECT_TRUE(text.startsWith(ReadOnlyMessage)) << text.toStdString();
            break;
        case Says::NumberingReadOnly:
            EXPECT_TRUE(text.startsWith(NumberingReadOnlyMessage)) << text.toStdString();
            break;
        case Says::AlbumReadOnly:
            EXPECT_TRUE(text.startsWith(LD006Start + QString::number(EACCES) + LD006Tail))
                << text.toStdString();
            EXPECT_TRUE(text.contains(
                QStringLiteral("The photo \"a.jpg\" was not renamed, moved or copied: the folder "
                               "or the medium cannot be written to (the album folder \"%1\" is "
                               "write-protected). It is still in its folder under its own name.")
                    .arg(Paths::withoutTrailingSeparator(album))))
                << text.toStdString();
            break;
        }
        const QString left = c.how == How::Numbering
                                 ? QStringLiteral("3 photos were not numbered and stay ticked")
                                 : QStringLiteral("3 photos WERE NOT PROCESSED (copied or moved) "
                                                  "and stay ticked");
        EXPECT_EQ(text.contains(left), c.runStops) << text.toStdString();
    }
};

TEST_P(ReadOnlyModes, WhatNobodyMayWriteIsNotWrittenAsRootEither) {
    const ModeCase& c = GetParam();
    const bool run = c.how != How::Enter;
    const QStringList photos =
        run ? QStringList{"a.jpg", "b.jpg", "c.jpg"} : QStringList{"a.jpg", "b.jpg"};
    makePhotos(photos);
    const QString subject = src(run ? "b.jpg" : "a.jpg");
    const QString album = assignAlbum(0, "Rome");
    const ModeFor photoMode(subject, c.modes.photo);
    const ModeFor sourceMode(srcFolder(), c.modes.source);
    const ModeFor albumMode(album, c.modes.album);

    MainWindow& w = run ? ready(Newer, photos) : open(Newer, photos);
    context.state.SelectedAlbum = c.to == To::Album || c.to == To::AlbumKeeping ? 0 : -1;
    w.chkKeepOriginal->setValue(c.to == To::InPlaceKeeping || c.to == To::AlbumKeeping ? 1 : 0);
    if (run) {
        // Names that change in place too: "Trip a.jpg", "Trip 001.jpg".
        w.txtCommon->setText("Trip");
        w.chkUseCommonText->setValue(1);
        w.chkSpace->setValue(1);
        w.RefreshMainDisplay();
    }
    snapshot();

    act(c);

    EXPECT_EQ(changes(), sorted(c.changes));
    EXPECT_EQ(listed(), c.listed);
    for (int i = 0; i < w.List1->listCount(); ++i)
        EXPECT_TRUE(w.List1->selected(i)) << i;
    const int asked = c.how == How::MoveSelected ? 1 : 0;
    ASSERT_EQ(messages.count(), asked + (c.says == Says::Nothing ? 0 : 1));
    if (c.says != Says::Nothing)
        expectBox(c, messages.boxes().back().text, album);
    // The program gave nothing other permission bits.
    const RealFileSystem disk;
    EXPECT_EQ(disk.fileStamp(srcFolder()).mode, c.modes.source);
    EXPECT_EQ(disk.fileStamp(album).mode, c.modes.album);
    if (disk.exists(subject)) {
        EXPECT_EQ(disk.fileStamp(subject).mode, c.modes.photo);
    }
    if (run)
        expectFlagsClear();
}

const Names None = {};
const Names AB = {"a.jpg", "b.jpg"};
const Names ABC = {"a.jpg", "b.jpg", "c.jpg"};

INSTANTIATE_TEST_SUITE_P(
    PhotoSourceAndAlbum, ReadOnlyModes,
    ::testing::Values(
        // Naming the photo shown.
        ModeCase{"Photo444InPlace", How::Enter, Photo444, To::InPlace, Says::ReadOnly, false, None,
                 AB},
        ModeCase{"Photo444InPlaceKeepingACopy", How::Enter, Photo444, To::InPlaceKeeping,
                 Says::ReadOnly, false, None, AB},
        ModeCase{"Source555InPlace", How::Enter, Source555, To::InPlace, Says::ReadOnly, false,
                 None, AB},
        ModeCase{"Photo444IsCopiedIntoTheAlbum", How::Enter, Photo444, To::Album, Says::Nothing,
                 false, Names{"added Rome/Forum.jpg"}, Names{"b.jpg"}},
        ModeCase{"Source555PhotoIsCopiedIntoTheAlbum", How::Enter, Source555, To::Album,
                 Says::Nothing, false, Names{"added Rome/Forum.jpg"}, Names{"b.jpg"}},
        ModeCase{"Source555KeepingACopyIntoTheAlbum", How::Enter, Source555, To::AlbumKeeping,
                 Says::Nothing, false, Names{"added Rome/Forum.jpg"}, Names{"b.jpg"}},
        ModeCase{"Album555Move", How::Enter, Album555, To::Album, Says::AlbumReadOnly, false, None,
                 AB},
        ModeCase{"Album555Copy", How::Enter, Album555, To::AlbumKeeping, Says::AlbumReadOnly, false,
                 None, AB},
        ModeCase{"Photo444IntoAlbum555", How::Enter, Photo444Album555, To::Album,
                 Says::AlbumReadOnly, false, None, AB},
        // The numbering run.
        ModeCase{"NumberingStopsAtAPhoto444InPlace", How::Numbering, Photo444, To::InPlace,
                 Says::NumberingReadOnly, false,
                 Names{"removed src/a.jpg", "added src/Trip 001.jpg"}, Names{"b.jpg", "c.jpg"}},
        ModeCase{"NumberingInASource555StopsAtOnce", How::Numbering, Source555, To::InPlace,
                 Says::NumberingReadOnly, false, None, ABC},
        ModeCase{"NumberingIntoAlbum555StopsAtOnce", How::Numbering, Album555, To::Album,
                 Says::AlbumReadOnly, true, None, ABC},
        ModeCase{"NumberingCopiesAPhoto444IntoTheAlbum", How::Numbering, Photo444, To::Album,
                 Says::Nothing, false,
                 Names{"removed src/a.jpg", "removed src/c.jpg", "added Rome/Trip 001.jpg",
                       "added Rome/Trip 002.jpg", "added Rome/Trip 003.jpg"},
                 None},
        ModeCase{
            "NumberingCopiesFromASource555IntoTheAlbum", How::Numbering, Source555, To::Album,
            Says::Nothing, false,
            Names{"added Rome/Trip 001.jpg", "added Rome/Trip 002.jpg", "added Rome/Trip 003.jpg"},
            None},
        // "Move Selected" and "Copy Selected".
        ModeCase{"BulkInPlaceSkipsAPhoto444", How::MoveSelected, Photo444, To::InPlace,
                 Says::ReadOnly, false,
                 Names{"removed src/a.jpg", "removed src/c.jpg", "added src/Trip a.jpg",
                       "added src/Trip c.jpg"},
                 Names{"b.jpg"}},
        ModeCase{"BulkInASource555StopsAtOnce", How::MoveSelected, Source555, To::InPlace,
                 Says::ReadOnly, true, None, ABC},
        ModeCase{"BulkMoveIntoAlbum555StopsAtOnce", How::MoveSelected, Album555, To::Album,
                 Says::AlbumReadOnly, true, None, ABC},
        ModeCase{"BulkCopyIntoAlbum555StopsAtOnce", How::MoveSelected, Album555, To::AlbumKeeping,
                 Says::AlbumReadOnly, true, None, ABC},
        ModeCase{"BulkCopiesAPhoto444IntoTheAlbum", How::MoveSelected, Photo444, To::Album,
                 Says::Nothing, false,
                 Names{"removed src/a.jpg", "removed src/c.jpg", "added Rome/Trip a.jpg",
                       "added Rome/Trip b.jpg", "added Rome/Trip c.jpg"},
                 None},
        ModeCase{"BulkCopiesFromASource555IntoTheAlbum", How::MoveSelected, Source555, To::Album,
                 Says::Nothing, false,
                 Names{"added Rome/Trip a.jpg", "added Rome/Trip b.jpg", "added Rome/Trip c.jpg"},
                 None}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ld::test
