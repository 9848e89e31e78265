// A new name that differs from the photo's own only in letter case: the file takes that case,
// on the disk and on a camera card (a real exFAT volume, blind to case), in both layouts, from
// a typed name, from the automatic case, from "Move Selected" in the source folder and from
// the numbering run. The photo's own name exactly changes nothing; a read-only photo, a copy
// that would take its original's name and a name held by another file are refused as before.

#include "bulk_fixture.h"

#include "common/SourceListing.h"
#include "tests/support/MountedVolume.h"

#include <optional>

namespace ld::test {
namespace {

const QString ClashMessage = QStringLiteral(
    "A File With This Name Already Exists.  Other files with similar names are listed above. "
    "Choose a file different from those above.");
const QString MoveQuestion = QStringLiteral(
    "You are about to do a BULK Move of all selected photos from this SOURCE FOLDER \"src\" into "
    "the same folder. Do you want to continue? ");
const QString CopyQuestion = QStringLiteral(
    "You are about to do a BULK COPY of all selected photos from this SOURCE FOLDER \"src\" into "
    "the same folder. Do you want to continue? ");

struct Where {
    const char* name;
    bool card; // src/ is an exFAT volume
    QString layout;
};

void PrintTo(const Where& where, std::ostream* out) {
    *out << where.name;
}

class CaseOnly : public RunFixture, public ::testing::WithParamInterface<Where> {
protected:
    void SetUp() override {
        if (GetParam().card) {
            card.emplace(srcFolder());
            LD_REQUIRE_MOUNTED(*card);
        }
    }
    ~CaseOnly() override { window.reset(); } // before the card goes

    // The window on these photos of src/, listed, ticked and the first one shown, with the
    // case options as given and the program's listing of the folder read.
    void openOn(const QStringList& photos, int caps1, int capsA) {
        window.reset();
        messages.clear();
        makePhotos(photos);
        ready(GetParam().layout, photos);
        window->chkCaps1->setValue(caps1);
        window->chkCapsA->setValue(capsA);
        ASSERT_EQ(window->chkCaps1->value(), caps1);
        ASSERT_EQ(window->chkCapsA->value(), capsA);
        context.listing.setExtension(QStringLiteral("jpg"));
        ASSERT_TRUE(context.listing.setFolderPath(srcFolder()));
        window->RefreshMainDisplay();
        snapshot();
    }

    void pressEnter() {
        int key = 13;
        window->txtNewName_KeyPress(key);
    }

    // Every entry of src/ whose name equals name without regard to case.
    Names entriesLike(const QString& name) const {
        Names found;
        for (const std::string& entry : filesIn("src"))
            if (QString::fromStdString(entry).compare(name, Qt::CaseInsensitive) == 0)
                found.push_back(entry);
        return found;
    }
    Names listingNames() const {
        QStringList names;
        for (const ListedFile& f : context.listing.entries())
            names << f.name;
        return namesOf(names);
    }

    // The photo once called from now bears exactly the name to, with its bytes unchanged.
    void expectBears(const QString& from, const QString& to) {
        SCOPED_TRACE((from + " -> " + to).toStdString());
        EXPECT_EQ(entriesLike(to), Names{to.toStdString()});
        EXPECT_EQ(hashFile(src(to)), before.at(QStringLiteral("src/") + from));
        const Names listing = listingNames();
        EXPECT_NE(std::find(listing.begin(), listing.end(), to.toStdString()), listing.end());
        if (from != to) {
            EXPECT_EQ(std::find(listing.begin(), listing.end(), from.toStdString()), listing.end());
        }
    }

public:
    enum class How { Typed, Enter, MoveSelected, Numbering };
    // What the user does: types text and presses Enter, presses Enter on the proposed name,
    // runs "Move Selected" in the source folder (and answers Yes), or numbers the photos with
    // text as the common prefix.
    struct Action {
        How how;
        QString text = QString();
        bool space = true;
        int start = 1;
        QString pattern = QStringLiteral("000");
    };

protected:
    // Does it, with these OK boxes expected after the bulk run's question (an empty text
    // accepts any).
    void act(const Action& a, const QStringList& thenOk = {}) {
        if (a.how == How::MoveSelected)
            messages.answerYes(window->chkKeepOriginal->value() ? CopyQuestion : MoveQuestion);
        for (const QString& text : thenOk)
            messages.expectOk(text);
        switch (a.how) {
        case How::Typed:
            window->txtNewName->setText(a.text);
            pressEnter();
            break;
        case How::Enter:
            pressEnter();
            break;
        case How::MoveSelected:
            window->cmdMoveSelected->click();
            break;
        case How::Numbering:
            window->txtCommon->setText(a.text);
            window->chkUseCommonText->setValue(1);
            window->chkSpace->setValue(a.space ? 1 : 0);
            autoNaming(true);
            context.state.SequenceStart = a.start;
            context.state.SequenceFormat = a.pattern;
            window->cmdStart->click();
            break;
        }
        EXPECT_EQ(messages.pending(), 0);
    }

    std::optional<ExfatVolume> card; // mounted on src/
};

using How = CaseOnly::How;

struct Renamed {
    const char* what;
    QStringList photos; // listed and ticked; the first is shown
    int caps1;          // "First Letter Caps"
    int capsA;          // "All Upper Case"
    CaseOnly::Action action;
    QStringList after; // the name each photo bears afterwards
};

const Renamed RenamedCases[] = {
    {"typed", {"img_0001.jpg"}, 0, 0, {How::Typed, "IMG_0001"}, {"IMG_0001.jpg"}},
    {"Enter with All Upper Case", {"img_0002.jpg"}, 0, 1, {How::Enter}, {"IMG_0002.jpg"}},
    {"Enter with First Letter Caps", {"beach day.jpg"}, 1, 0, {How::Enter}, {"Beach Day.jpg"}},
    {"Move Selected in the source folder",
     {"sea.jpg", "sky.jpg"},
     1,
     0,
     {How::MoveSelected},
     {"Sea.jpg", "Sky.jpg"}},
    {"numbering, the photo's own number in other case",
     {"rome 001.jpg", "forum.jpg"},
     1,
     0,
     {How::Numbering, "rome"},
     {"Rome 001.jpg", "Rome 002.jpg"}},
};

TEST_P(CaseOnly, TheFileTakesTheNewCase) {
    for (const Renamed& c : RenamedCases) {
        SCOPED_TRACE(c.what);
        openOn(c.photos, c.caps1, c.capsA);
        Names changed;
        QStringList bases;
        for (qsizetype i = 0; i < c.photos.size(); ++i) {
            changed.push_back("removed src/" + c.photos[i].toStdString());
            changed.push_back("added src/" + c.after[i].toStdString());
            bases << c.after[i].chopped(4);
        }

        act(c.action);

        EXPECT_EQ(changes(), sorted(changed));
        for (qsizetype i = 0; i < c.photos.size(); ++i)
            expectBears(c.photos[i], c.after[i]);
        EXPECT_EQ(listed(), Names()); // done, each one
        // The bulk run's question alone.
        EXPECT_EQ(messages.count(), c.action.how == How::MoveSelected ? 1 : 0)
            << messages.texts().join(" | ").toStdString();
        if (GetParam().layout == Older) {
            EXPECT_EQ(completed(), namesOf(bases));
        }
        expectFlagsClear();
    }
}

TEST_P(CaseOnly, ThePhotosOwnNameExactlyChangesNothingAndCountsAsDone) {
    struct Same {
        const char* what;
        QString photo;
        int capsA;
        QString typed; // empty: Enter on the proposed name
    };
    const Same cases[] = {
        {"typed", "IMG_0003.jpg", 0, "IMG_0003"},
        {"the user types the name, never the extension", "IMG_0004.JPG", 0, "IMG_0004"},
        {"All Upper Case on capitals", "IMG_0005.jpg", 1, ""},
    };
    for (const Same& c : cases) {
        SCOPED_TRACE(c.what);
        openOn({c.photo}, 0, c.capsA);
        if (!c.typed.isEmpty())
            window->txtNewName->setText(c.typed);
        pressEnter();
        EXPECT_EQ(changes(), Names());
        expectBears(c.photo, c.photo);
        EXPECT_EQ(listed(), Names());
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_P(CaseOnly, AReadOnlyPhotoGivesTheReadOnlyMessageAndStays) {
    const std::pair<QString, Action> cases[] = {
        {"img_0006.jpg", {How::Typed, "IMG_0006"}},
        {"img_0016.jpg", {How::MoveSelected}},
    };
    for (const auto& [photo, action] : cases) {
        SCOPED_TRACE(photo.toStdString());
        openOn({photo}, 0, 1);
        doubles.files.setReadOnly(src(photo));
        act(action, {ReadOnlyMessage});
        EXPECT_EQ(changes(), Names());
        expectBears(photo, photo);
        EXPECT_EQ(listed(), Names{photo.toStdString()});
    }
}

// "Keep a Copy of Original Photo": a copy cannot take a name that differs from its original's
// only in case, so the name counts as taken; the numbering run gives the copy the next number.
TEST_P(CaseOnly, ACopyCannotTakeItsOriginalsNameInOtherCase) {
    openOn({"img_0007.jpg"}, 0, 1);
    window->chkKeepOriginal->setValue(1);
    act({How::Enter}, {ClashMessage});
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(listed(), Names{"img_0007.jpg"});
    EXPECT_EQ(window->txtNewName->text(), "IMG_0007");
    EXPECT_TRUE(window->fraDupes->visible());

    openOn({"img_0008.jpg"}, 0, 1);
    window->chkKeepOriginal->setValue(1);
    act({How::MoveSelected},
        {QStringLiteral("There were 1 photos that WERE NOT PROCESSED (copied or moved) because a "
                        "photo with the same name was already on the Destination Album")});
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(listed(), Names{"img_0008.jpg"});

    openOn({"set 001.jpg"}, 0, 1);
    window->chkKeepOriginal->setValue(1);
    act({How::Numbering, "set"});
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(changes(), Names{"added src/SET 002.jpg"});
    expectBears("set 001.jpg", "set 001.jpg");
    EXPECT_EQ(hashFile(src("SET 002.jpg")), before.at("src/set 001.jpg"));
    EXPECT_EQ(listed(), Names());
    expectFlagsClear();
}

// A failed change of case is told, and the photo keeps its name; the numbering run leaves
// its entry in the list, unticked.
TEST_P(CaseOnly, AFailedRenameLeavesThePhotoAsItWas) {
    const QString LD006 = QStringLiteral("Lumo Dexel Error:  LD006 - ");
    const std::pair<QString, Action> cases[] = {
        {"img_0010.jpg", {How::Enter}},
        {"x10.jpg", {How::Numbering, "x", false, 10, "0"}},
    };
    for (const auto& [photo, action] : cases) {
        SCOPED_TRACE(photo.toStdString());
        openOn({photo}, 0, 1);
        doubles.files.failNth(FsOp::Rename, 1, FsError::ReadOnly, "injected");
        act(action, {QString()});
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.boxes()[0].text.startsWith(LD006))
            << messages.boxes()[0].text.toStdString();
        EXPECT_EQ(changes(), Names());
        expectBears(photo, photo);
        EXPECT_EQ(listed(), Names{photo.toStdString()});
        EXPECT_EQ(window->List1->selected(0), action.how != How::Numbering);
        doubles.files.clearFaults();
    }
}

INSTANTIATE_TEST_SUITE_P(DiskAndCard, CaseOnly,
                         ::testing::Values(Where{"DiskNewer", false, Newer},
                                           Where{"DiskOlder", false, Older},
                                           Where{"CardNewer", true, Newer},
                                           Where{"CardOlder", true, Older}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only on a disk that tells case apart can another file hold the new case exactly: the name
// is taken, as any other.
using CaseOnlyOnDisk = RunFixture;

TEST_F(CaseOnlyOnDisk, ANameHeldInThatCaseByAnotherFileIsTaken) {
    makePhotos({"img_1.jpg", "IMG_1.jpg"});
    ready(Newer, {"img_1.jpg"});
    snapshot();
    messages.expectOk(ClashMessage);
    window->txtNewName->setText("IMG_1");
    int key = 13;
    window->txtNewName_KeyPress(key);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(filesIn("src"), (Names{"IMG_1.jpg", "img_1.jpg"}));
    EXPECT_EQ(listed(), Names{"img_1.jpg"});
}

} // namespace
} // namespace ld::test
