// "Move Selected" / "Copy Selected": every ticked photo named under its own name into the
// album or the source folder, the question, the count of name clashes, the photo whose name is
// taken left ticked and untouched, failures that leave one photo behind, and the run guarded
// against a second start and the user's changes while it pumps events.

#include "bulk_fixture.h"

#include "platform/ui/ImageBox.h"

#include <QFile>

namespace ld::test {
namespace {

// Photos are listed and ticked by ready(), the answers to the expected message boxes are queued in
// messages, and a click on cmdMoveSelected then carries out the whole run before it returns. The
// answers have to be queued first, in the order the boxes appear. SelectedAlbum picks the
// destination, and tests that leave it alone work inside src/. Results are read from the
// difference between snapshot() and changes(), from the entries left in the list and from
// expectFlagsClear(), which checks that the run has put its flags and progress display back.
QString notProcessed(int n) {
    return QStringLiteral("There were %1 photos that WERE NOT PROCESSED (copied or moved) because "
                          "a photo with the same name was already on the Destination Album")
        .arg(n);
}

using BulkRun = RunFixture;

// One combination of mode and layout. keep sets chkKeepOriginal, which turns the move into a copy
// and changes the wording of the question. changes may be written in any order, since the test
// sorts it.
struct ClashCase {
    const char* what;
    QString layout;
    bool keep;
    QString question;
    Names changes;
};

class BulkClash : public RunFixture, public ::testing::WithParamInterface<ClashCase> {};

// The four photos take different ways: a and c go to Rome, b is ticked but meets B.JPG there, and
// d is not ticked at all. So a and c leave the list, b stays ticked and d stays unticked.
TEST_P(BulkClash, EveryTickedPhotoButTheClashingOneIsNamedIntoTheAlbum) {
    const ClashCase& c = GetParam();
    makePhotos({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    const QString album = assignAlbum(2, "Rome");
    root.makePhoto("Rome/B.JPG", 20, 20, 99); // b's name, another letter case, another photo
    // Taken before the run, so that the checks below compare contents and not just names: an
    // overwritten B.JPG would keep its name but not its hash.
    const std::map<QString, QByteArray> hash = {{"a", hashFile(src("a.jpg"))},
                                                {"b", hashFile(src("b.jpg"))},
                                                {"c", hashFile(src("c.jpg"))},
                                                {"B", hashFile(album + "B.JPG")}};
    ready(c.layout, {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    untick(3);
    SharedState& s = context.state;
    s.SelectedAlbum = 2;
    window->chkKeepOriginal->setValue(c.keep ? 1 : 0);
    window->chkShowNewName->setValue(1);
    // ready() refreshed the display before the album and the check boxes were set, so it is
    // refreshed again to start the run from a display that matches them.
    window->RefreshMainDisplay();
    snapshot();
    // The question comes before the run and the count of clashes after it, hence this order.
    messages.answerYes(c.question).expectOk(notProcessed(1));

    window->cmdMoveSelected->click();

    // When copying, the list holds only "added" lines: the originals of a and c must still be in
    // src/.
    EXPECT_EQ(changes(), sorted(c.changes));
    EXPECT_EQ(hashFile(album + "a.jpg"), hash.at("a"));
    EXPECT_EQ(hashFile(album + "c.jpg"), hash.at("c"));
    EXPECT_EQ(hashFile(src("b.jpg")), hash.at("b"));
    EXPECT_EQ(hashFile(album + "B.JPG"), hash.at("B"));
    // Finished photos leave the list in both modes, even when a copy leaves their files in src/.
    EXPECT_EQ(listed(), (Names{"b.jpg", "d.jpg"}));
    EXPECT_TRUE(window->List1->selected(0));
    EXPECT_FALSE(window->List1->selected(1));
    EXPECT_EQ(s.DuplicateCount, 1);
    // The first box is the question, and Yes must not be its default button.
    EXPECT_EQ(messages.boxes().front().defaultYes, false);
    // Ticked before the run, so it has to be ticked after it as well; during a run the box reads
    // 0, as the progress test below checks.
    EXPECT_EQ(window->chkShowNewName->value(), 1);
    EXPECT_FALSE(window->fraDupes->visible());
    EXPECT_TRUE(window->lblDateTime->visible());
    expectFlagsClear();
    EXPECT_TRUE(window->imgMain->visible());
    if (c.layout == Older) {
        // The names stand without extension, in the order of the list, and b is missing because it
        // was not moved.
        EXPECT_EQ(completed(), (Names{"a", "c"}));
    }
}

// The two questions must match to the letter: one says "Move", the other "COPY" in capitals, and
// both end with a space after the question mark.
const QString MoveQuestion = QStringLiteral(
    "You are about to do a BULK Move of all selected photos from the SOURCE FOLDER: \"src\" to "
    "the DESTINATION ALBUM: \"Rome\". Do you want to continue? ");
const QString CopyQuestion = QStringLiteral(
    "You are about to do a BULK COPY of all selected photos from the SOURCE FOLDER: \"src\" to "
    "the DESTINATION ALBUM: \"Rome\". Do you want to continue? ");

INSTANTIATE_TEST_SUITE_P(
    MoveAndCopy, BulkClash,
    ::testing::Values(
        ClashCase{
            "move, newer",
            Newer,
            false,
            MoveQuestion,
            {"removed src/a.jpg", "removed src/c.jpg", "added Rome/a.jpg", "added Rome/c.jpg"}},
        ClashCase{
            "move, older",
            Older,
            false,
            MoveQuestion,
            {"removed src/a.jpg", "removed src/c.jpg", "added Rome/a.jpg", "added Rome/c.jpg"}},
        ClashCase{
            "copy, newer", Newer, true, CopyQuestion, {"added Rome/a.jpg", "added Rome/c.jpg"}},
        ClashCase{
            "copy, older", Older, true, CopyQuestion, {"added Rome/a.jpg", "added Rome/c.jpg"}}),
    [](const auto& info) {
        // Builds names such as "MoveNewer". The what text cannot serve here, because GoogleTest
        // accepts only letters, digits and underscores in these names, not commas and spaces.
        return std::string(info.param.keep ? "Copy" : "Move") +
               (info.param.layout == Older ? "Older" : "Newer");
    });

// The picture after a run that left a photo behind is the one that the name box and the
// highlight name (the run's own refreshes load none), and Enter renames that photo.
class BulkAfterwards : public RunFixture, public ::testing::WithParamInterface<QString> {
protected:
    // The layouts do not share one picture control: imgMainBox is used when the window has it,
    // otherwise imgMainPicture. The path is returned as std::string so that a failed check prints
    // it readably.
    std::string shownPicture() const {
        return (window->imgMainBox ? window->imgMainBox->sourcePath()
                                   : window->imgMainPicture->picturePath())
            .toStdString();
    }
};

TEST_P(BulkAfterwards, ThePictureShownIsThePhotoThatEnterRenames) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    const QString album = assignAlbum(0, "Rome");
    root.makePhoto("Rome/b.jpg", 20, 20, 99);
    const QByteArray b = hashFile(src("b.jpg"));
    MainWindow& w = ready(GetParam(), {"a.jpg", "b.jpg", "c.jpg"});
    context.state.SelectedAlbum = 0;
    // The picture starts on a, so finding b there later proves that the display was loaded anew
    // after the run.
    ASSERT_EQ(shownPicture(), src("a.jpg").toStdString());
    messages.answerYes().expectOk(notProcessed(1));

    w.cmdMoveSelected->click();

    ASSERT_EQ(listed(), (Names{"b.jpg"}));
    // With a and c gone, b has moved up from entry 1 to entry 0, and highlight, name box and
    // picture must all follow it.
    EXPECT_EQ(w.List1->listIndex(), 0);
    EXPECT_EQ(w.txtNewName->text(), "b");
    EXPECT_TRUE(w.imgMain->visible());
    EXPECT_EQ(shownPicture(), src("b.jpg").toStdString());

    // A second snapshot, so that the changes below show only what Enter did and not the run before
    // it.
    snapshot();
    // This name is free in Rome, so the photo that clashed as b.jpg can now go into the album.
    enterName("b of Rome");
    EXPECT_EQ(changes(), sorted({"removed src/b.jpg", "added Rome/b of Rome.jpg"}));
    EXPECT_EQ(hashFile(album + "b of Rome.jpg"), b);
}

// No runs nothing: the picture hidden for the run comes back, and it is the photo that the
// name box proposes, so Enter renames the photo on screen.
TEST_P(BulkAfterwards, AfterNoThePictureShownIsThePhotoThatEnterRenames) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    const QByteArray b = hashFile(src("b.jpg"));
    MainWindow& w = ready(GetParam(), {"a.jpg", "b.jpg", "c.jpg"});
    // Picks the second photo, because a display that fell back to the first entry after No would
    // otherwise look right.
    userClickEntry(1);
    ASSERT_EQ(shownPicture(), src("b.jpg").toStdString());
    ASSERT_TRUE(w.imgMain->visible());
    snapshot();
    messages.answerNo();

    w.cmdMoveSelected->click();

    EXPECT_EQ(changes(), Names());
    EXPECT_TRUE(w.imgMain->visible());
    EXPECT_EQ(shownPicture(), src("b.jpg").toStdString());
    EXPECT_EQ(context.state.RenameSourcePath, src("b.jpg"));
    EXPECT_EQ(w.List1->listIndex(), 1);
    EXPECT_EQ(w.txtNewName->text(), "b");
    expectFlagsClear();

    enterName("b at noon");
    // No album is chosen, so the renamed photo stays in src/.
    EXPECT_EQ(changes(), sorted({"removed src/b.jpg", "added src/b at noon.jpg"}));
    EXPECT_EQ(hashFile(src("b at noon.jpg")), b);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BulkAfterwards, ::testing::Values(Newer, Older),
                         [](const auto& info) {
                             return std::string(info.param == Older ? "Older" : "Newer");
                         });

TEST_F(BulkRun, TheProgressDisplayShowsWhileTheRunWorks) {
    makePhotos({"a.jpg", "b.jpg"});
    assignAlbum(0, "Rome");
    ready(Newer, {"a.jpg", "b.jpg"});
    context.state.SelectedAlbum = 0;
    // Makes the run a copy, which the progress caption checked below has to say.
    window->chkKeepOriginal->setValue(1);
    bool seen = false;
    // Posted before the click and carried out when the run first lets events through, which is at
    // its first photo. That is why the bar stands at 1 of 2 inside.
    duringRun([&] {
        seen = true;
        EXPECT_TRUE(window->lblProgress->visible());
        EXPECT_TRUE(window->pbProgress->visible());
        EXPECT_EQ(window->lblProgress->caption(), "Bulk Copy in Progress");
        // The label sits 50 units above the bar: with the bar at 1000 and a label 200 high, its
        // top is 750.
        EXPECT_EQ(window->lblProgress->top(),
                  window->pbProgress->top() - window->lblProgress->height() - 50);
        EXPECT_EQ(window->pbProgress->max(), 2);
        EXPECT_EQ(window->pbProgress->value(), 1);
        EXPECT_FALSE(window->imgMain->visible());
        EXPECT_FALSE(window->lblEstSizeMessage->visible());
        EXPECT_TRUE(context.state.BatchRunning);
        EXPECT_EQ(window->chkShowNewName->value(), 0);
    });
    messages.answerYes();
    window->cmdMoveSelected->click();
    // If the posted action never ran, none of its checks would have been made and the test would
    // pass without them.
    EXPECT_TRUE(seen);
    EXPECT_EQ(listed(), Names());
    expectFlagsClear();
}

TEST_F(BulkRun, NoRenamesNothingAndPutsTheDisplayBack) {
    for (const QString& layout : {Newer, Older}) {
        SCOPED_TRACE(layout.toStdString());
        window.reset();
        makePhotos({"a.jpg", "b.jpg"});
        ready(layout, {"a.jpg", "b.jpg"});
        snapshot();
        // With no album chosen the question has its own wording, which names the source folder
        // once and speaks of the same folder.
        messages.answerNo(QStringLiteral(
            "You are about to do a BULK Move of all selected photos from this SOURCE FOLDER "
            "\"src\" into the same folder. Do you want to continue? "));
        window->cmdMoveSelected->click();
        EXPECT_EQ(changes(), Names());
        EXPECT_EQ(listed(), (Names{"a.jpg", "b.jpg"}));
        EXPECT_TRUE(window->lblDateTime->visible());
        EXPECT_TRUE(window->imgMain->visible());
        EXPECT_FALSE(window->lblEstSizeMessage->visible());
        expectFlagsClear();
    }
}

// One run within src/. Here what becomes the test's name, so it may hold only letters, digits and
// underscores.
struct SourceCase {
    const char* what;
    bool prefix;
    Names changes;
};

class BulkInSource : public RunFixture, public ::testing::WithParamInterface<SourceCase> {};

// Without a prefix each ticked photo is named to the path it already has, so no file changes, yet
// its entry leaves the list as done. With "Rome" and the space box ticked, a.jpg becomes "Rome
// a.jpg". c is unticked and stays in both cases.
TEST_P(BulkInSource, OnlyThePrefixChangesNames) {
    const SourceCase& c = GetParam();
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    ready(Newer, {"a.jpg", "b.jpg", "c.jpg"});
    untick(2);
    if (c.prefix) {
        window->txtCommon->setText("Rome");
        window->chkUseCommonText->setValue(1);
        window->chkSpace->setValue(1);
    }
    window->RefreshMainDisplay();
    snapshot();
    messages.answerYes();

    window->cmdMoveSelected->click();

    EXPECT_EQ(changes(), sorted(c.changes));
    EXPECT_EQ(listed(), (Names{"c.jpg"}));
    // A photo that keeps its own name in its own folder must not be counted as a clash, so no
    // second box appears.
    EXPECT_EQ(messages.count(), 1); // the question only
    expectFlagsClear();
}

INSTANTIATE_TEST_SUITE_P(PrefixOrNot, BulkInSource,
                         ::testing::Values(SourceCase{"NoPrefixTouchesNoFile", false, {}},
                                           SourceCase{"Prefix",
                                                      true,
                                                      {"removed src/a.jpg", "removed src/b.jpg",
                                                       "added src/Rome a.jpg",
                                                       "added src/Rome b.jpg"}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(BulkRun, EveryPhotoGoesUnderItsOwnNameWhateverTheBoxHeld) {
    makePhotos({"a.jpg", "b.jpg"});
    assignAlbum(0, "Rome");
    ready(Newer, {"a.jpg", "b.jpg"});
    context.state.SelectedAlbum = 0;
    // Text waiting in the name box without Enter must not end up as the name of the first photo
    // moved.
    window->txtNewName->setText("typed but not entered");
    snapshot();
    messages.answerYes();
    window->cmdMoveSelected->click();
    EXPECT_EQ(changes(), sorted({"removed src/a.jpg", "removed src/b.jpg", "added Rome/a.jpg",
                                 "added Rome/b.jpg"}));
}

TEST_F(BulkRun, TheAutomaticCaseReachesTheNamesMovedIntoTheAlbum) {
    makePhotos({"rome day.jpg", "pisa.jpg"});
    assignAlbum(0, "Italy");
    ready(Older, {"rome day.jpg", "pisa.jpg"});
    context.state.SelectedAlbum = 0;
    window->chkCaps1->setValue(1);
    snapshot();
    messages.answerYes();
    window->cmdMoveSelected->click();
    EXPECT_EQ(changes(), sorted({"removed src/rome day.jpg", "removed src/pisa.jpg",
                                 "added Italy/Rome Day.jpg", "added Italy/Pisa.jpg"}));
    // Each word gets its capital, so "rome day" becomes "Rome Day", and the completed names carry
    // the new case in list order.
    EXPECT_EQ(completed(), (Names{"Rome Day", "Pisa"}));
}

TEST_F(BulkRun, AFailureInTheMiddleLeavesThatPhotoAndTheRunGoesOn) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    const QString album = assignAlbum(0, "Rome");
    const QByteArray b = hashFile(src("b.jpg"));
    ready(Newer, {"a.jpg", "b.jpg", "c.jpg"});
    context.state.SelectedAlbum = 0;
    // A move makes one rename per photo in list order: a is the first, b the second, c the third.
    // Failing the second therefore hits b and leaves c to show that the run goes on.
    doubles.files.failNth(FsOp::Rename, 2, FsError::ReadOnly, "b.jpg is immutable");
    snapshot();
    messages.answerYes().expectOk();

    window->cmdMoveSelected->click();

    ASSERT_EQ(messages.count(), 2);
    // Box 0 is the question, so box 1 is the error for b. expectOk() was given no text, which is
    // why the text is checked here.
    EXPECT_TRUE(messages.boxes()[1].text.startsWith(LD006Start))
        << messages.boxes()[1].text.toStdString();
    EXPECT_EQ(changes(), sorted({"removed src/a.jpg", "removed src/c.jpg", "added Rome/a.jpg",
                                 "added Rome/c.jpg"}));
    EXPECT_EQ(hashFile(src("b.jpg")), b);
    EXPECT_EQ(listed(), (Names{"b.jpg"}));
    // A failed rename is not a name clash, so it is not counted and no count is shown.
    EXPECT_EQ(context.state.DuplicateCount, 0);
    expectFlagsClear();
}

TEST_F(BulkRun, APhotoGoneBeforeItsTurnIsPassedOverAndTheRunGoesOn) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    assignAlbum(0, "Rome");
    ready(Newer, {"a.jpg", "b.jpg", "c.jpg"});
    context.state.SelectedAlbum = 0;
    // Removed only after ready(), so that the list still holds b when the run starts, and before
    // snapshot(), so that the loss does not appear among the changes.
    QFile::remove(src("b.jpg"));
    snapshot();
    messages.answerYes();
    messages.allowUnscriptedOk(true); // each refresh that comes upon b says it cannot show it

    window->cmdMoveSelected->click();

    // The refreshes in the run, and the one after it that shows b, say it cannot be shown.
    ASSERT_GE(messages.count(), 2);
    // Starts at 1 to pass over the question. How many refreshes come upon b is left open, so each
    // further box is checked for one of the two errors.
    for (int i = 1; i < messages.count(); ++i)
        EXPECT_TRUE(messages.boxes()[i].text.startsWith("Lumo Dexel Error:  LD009") ||
                    messages.boxes()[i].text.startsWith("Lumo Dexel Error:  LD010"))
            << messages.boxes()[i].text.toStdString();

    EXPECT_EQ(changes(), sorted({"removed src/a.jpg", "removed src/c.jpg", "added Rome/a.jpg",
                                 "added Rome/c.jpg"}));
    EXPECT_EQ(listed(), (Names{"b.jpg"}));
    expectFlagsClear();
}

TEST_F(BulkRun, WhileItRunsTheUserCanNeitherStartAgainNorChangeWhatItWorksOn) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    const QString rome = assignAlbum(0, "Rome");
    assignAlbum(1, "Pisa");
    MainWindow& w = ready(Newer, {"a.jpg", "b.jpg", "c.jpg"});
    SharedState& s = context.state;
    s.SelectedAlbum = 0;
    // Set together with SelectedAlbum, as a click on slot 0 would leave them.
    w.HighlightedAlbumSlot = 0;

    // Outside a run the same gestures reach the window.
    userClick(w.chkExpressPrint);
    ASSERT_EQ(w.chkExpressPrint->value(), 1);

    snapshot();
    bool acted = false;
    duringRun([&] {
        acted = true;
        userClick(w.cmdMoveSelected);
        userClick(w.chkKeepOriginal);
        userClick(w.lblAlbumName[1]);
        userClick(w.cmdClear);
        // Lands on c, which is still waiting for its turn; that c is moved all the same shows that
        // the click did not change the list.
        userClickEntry(2);
        EXPECT_FALSE(userClose());
        // Calls the handlers directly, past any blocking of mouse input, so they have to refuse a
        // second start themselves.
        w.cmdMoveSelected_Click();
        w.cmdStart_Click();
    });
    messages.answerYes(); // one question: the second start asks none

    w.cmdMoveSelected->click();

    EXPECT_TRUE(acted);
    // A second start that got through would have asked its own question and made this 2.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(w.chkKeepOriginal->value(), 0);
    EXPECT_EQ(s.SelectedAlbum, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(changes(), sorted({"removed src/a.jpg", "removed src/b.jpg", "removed src/c.jpg",
                                 "added Rome/a.jpg", "added Rome/b.jpg", "added Rome/c.jpg"}));
    EXPECT_EQ(listed(), Names());
    expectFlagsClear();

    // And the window takes input again.
    userClick(w.chkExpressPrint);
    // The click before the run set the box to 1, so 0 shows that this click was taken too.
    EXPECT_EQ(w.chkExpressPrint->value(), 0);
}

} // namespace
} // namespace ld::test
