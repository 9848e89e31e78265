// The automatic numbering run ("Start"): the lowest free numbers from the start value in the
// chosen pattern, the prefix, the photo that already bears its number, the keep option, the
// read-only photo that stops the run, no number left, a failure in the middle, the guard
// against a second start, and the double-clicks that leave automatic naming.

#include "bulk_fixture.h"

#include <QFile>

namespace ld::test {
namespace {

// Common steps of the numbering tests. numbering() brings the window to the point where "Start"
// can be pressed, and start() presses it. The tests call snapshot() between the two, so that
// changes() reports what the run did and not what the setup did.
class NumberingRun : public RunFixture {
protected:
    // The window in automatic-naming mode on src/ with these photos listed and ticked.
    MainWindow& numbering(const QString& layout, const QStringList& photos) {
        makePhotos(photos);
        MainWindow& w = ready(layout, photos);
        autoNaming(true);
        return w;
    }
    // The start value and the pattern go straight into the shared state that the run reads. The
    // tests check files and list right after this call, so they rely on the click returning only
    // when the run is over.
    void start(int first, const QString& pattern) {
        context.state.SequenceStart = first;
        context.state.SequenceFormat = pattern;
        window->cmdStart->click();
    }
    // The path is compared as plain text, so the folder must be written just as the run passes it,
    // with its closing slash. The call log also holds what the setup did unless it is cleared
    // first.
    int listingsOf(const QString& folder) const {
        int n = 0;
        for (const FsCall& call : doubles.files.calls())
            n += call.op == FsOp::List && call.path == folder ? 1 : 0;
        return n;
    }
};

// Adds the layout as a test parameter to the same helpers, so that the plain TEST_F tests can go
// on using NumberingRun without one.
class NumberingBothLayouts : public NumberingRun, public ::testing::WithParamInterface<QString> {};

TEST_P(NumberingBothLayouts, TheLowestFreeNumbersAroundExistingOnesFromOneListing) {
    const QString layout = GetParam();
    const QString album = assignAlbum(0, "Set");
    // With 2 and 3 taken in the album, the three ticked photos must get 1, 4 and 5. The capitals
    // in "003.JPG" check that case makes no difference on the way through the window either.
    root.makePhoto("Set/002.jpg", 20, 20, 50);
    root.makePhoto("Set/003.JPG", 20, 20, 51);
    numbering(layout, {"a.jpg", "b.jpg", "x.jpg", "c.jpg"});
    // Entry 2 is x.jpg. Unticked, it uses up no number, so c.jpg gets 005 and not 006, and x.jpg
    // is the only photo left in the list.
    untick(2);
    context.state.SelectedAlbum = 0;
    // The hashes must be taken before the run, because the files are gone from src/ afterwards.
    const QByteArray a = hashFile(src("a.jpg"));
    const QByteArray b = hashFile(src("b.jpg"));
    const QByteArray c = hashFile(src("c.jpg"));
    snapshot();
    // Forgets the file calls of the setup, so that the counts below concern the run alone.
    doubles.files.clearCalls();

    start(1, "000");

    EXPECT_EQ(changes(), sorted({"removed src/a.jpg", "removed src/b.jpg", "removed src/c.jpg",
                                 "added Set/001.jpg", "added Set/004.jpg", "added Set/005.jpg"}));
    EXPECT_EQ(hashFile(album + "001.jpg"), a);
    EXPECT_EQ(hashFile(album + "004.jpg"), b);
    EXPECT_EQ(hashFile(album + "005.jpg"), c);
    EXPECT_EQ(listed(), (Names{"x.jpg"}));
    EXPECT_FALSE(window->List1->selected(0));
    // One listing of the album; one clash test per photo, none per number tried.
    EXPECT_EQ(listingsOf(album), 1);
    EXPECT_EQ(doubles.files.count(FsOp::ExistsIgnoringCase), 3);
    EXPECT_EQ(messages.count(), 0);
    if (layout == Older) {
        EXPECT_EQ(completed(), (Names{"001", "004", "005"}));
    }
    expectFlagsClear();
}

INSTANTIATE_TEST_SUITE_P(Layouts, NumberingBothLayouts, ::testing::Values(Newer, Older),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // layout is turned into a plain word and its own text is not used.
                             return std::string(info.param == Older ? "Older" : "Newer");
                         });

// One row of the sequence test. The test reads names[0] to names[photos - 1], so names needs at
// least as many entries as photos says. The text in what becomes part of the test's name and must
// be letters and digits.
struct SequenceCase {
    const char* what;
    int start;
    QString pattern;
    int photos;
    Names names;
};

class NumberingSequences : public NumberingRun,
                           public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(NumberingSequences, EachPhotoInListOrderGetsTheNextNumber) {
    const SequenceCase& c = GetParam();
    QStringList photos;
    // Two digits, base 10, filled with zeros: i = 3 gives "p03.jpg". This way the order by name is
    // the same as the order in the list.
    for (int i = 0; i < c.photos; ++i)
        photos << QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    assignAlbum(0, "Set");
    numbering(Newer, photos);
    context.state.SelectedAlbum = 0;
    QStringList expectedChanges;
    for (int i = 0; i < c.photos; ++i)
        expectedChanges << "removed src/" + photos[i]
                        << "added Set/" + QString::fromStdString(c.names[size_t(i)]) + ".jpg";
    snapshot();

    start(c.start, c.pattern);

    EXPECT_EQ(changes(), sorted(namesOf(expectedChanges)));
    // The list of changes shows only which names came and went. Comparing contents with the
    // snapshot proves that photo i got the i-th number.
    for (int i = 0; i < c.photos; ++i)
        EXPECT_EQ(
            hashFile(root.filePath("Set/" + QString::fromStdString(c.names[size_t(i)]) + ".jpg")),
            before.at("src/" + photos[i]));
    EXPECT_EQ(listed(), Names());
    EXPECT_TRUE(window->fraNoImage->visible());
    EXPECT_FALSE(window->txtNewName->enabled());
    expectFlagsClear();
}

// The rows cover the places where the text changes its form: from 9 to 10 the name grows by a
// digit, as the pattern "0" asks for one digit at least, and from -01 to 00 the sign goes away.
INSTANTIATE_TEST_SUITE_P(
    Patterns, NumberingSequences,
    ::testing::Values(SequenceCase{"ThreeFromOne", 1, "000", 3, {"001", "002", "003"}},
                      SequenceCase{"NineUpNoZeros",
                                   9,
                                   "0",
                                   10,
                                   {"9", "10", "11", "12", "13", "14", "15", "16", "17", "18"}},
                      SequenceCase{"NegativeStart", -2, "00", 4, {"-02", "-01", "00", "01"}},
                      SequenceCase{"FourDigits", 12, "0000", 2, {"0012", "0013"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(NumberingRun, InPlaceAPhotoThatBearsItsNumberKeepsItAndFreedNamesAreUsedAgain) {
    struct Case {
        const char* what;
        QStringList photos;
        Names after;
    };
    // Own number: a.jpg gets 1, 002.jpg keeps 2 and b.jpg gets 3. Freed name: 003.jpg comes first
    // and becomes 001.jpg, which frees 3; a.jpg then gets 2, b.jpg the freed 3 and c.jpg 4.
    const Case cases[] = {
        {"own number", {"a.jpg", "002.jpg", "b.jpg"}, {"001.jpg", "002.jpg", "003.jpg"}},
        {"freed name",
         {"003.jpg", "a.jpg", "b.jpg", "c.jpg"},
         {"001.jpg", "002.jpg", "003.jpg", "004.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder and its own window, so that files and list entries of the
        // case before can't change which numbers are free.
        window.reset();
        TempFolder fresh;
        std::map<QString, QByteArray> hashes;
        // Each photo is made with another seed, so that the hashes can tell the photos apart after
        // their names have moved from one to another.
        int seed = 10;
        for (const QString& photo : c.photos)
            hashes[photo] = hashFile(fresh.makePhoto("src/" + photo, 30, 20, seed++));
        SharedState& s = context.state;
        s.SourceFolder = fresh.folderPath() + "src/";
        s.FileTypeExt = "jpg";
        MainWindow& w = load(Newer);
        // The entries are added and ticked by code, not by the user, so the flag is set around the
        // loop. It must be cleared again before automatic naming is switched on.
        s.SuppressEvents = true;
        for (const QString& photo : c.photos)
            w.List1->setSelected(w.addPhoto(photo), true);
        s.SuppressEvents = false;
        forms.settle();
        autoNaming(true);

        start(1, "000");

        // The names are read from the disk and not from the window's list, which is empty after
        // the run. They are sorted because the expected names are in order and the listing need
        // not be.
        std::vector<DirEntry> entries;
        doubles.disk.list(fresh.filePath("src"), entries);
        QStringList names;
        for (const DirEntry& e : entries)
            names << e.name;
        names.sort();
        EXPECT_EQ(namesOf(names), c.after);
        // Every photo is there under its number, in list order of the numbers given.
        if (c.photos[0] == "a.jpg") {
            EXPECT_EQ(hashFile(fresh.filePath("src/001.jpg")), hashes["a.jpg"]);
            EXPECT_EQ(hashFile(fresh.filePath("src/002.jpg")), hashes["002.jpg"]);
            EXPECT_EQ(hashFile(fresh.filePath("src/003.jpg")), hashes["b.jpg"]);
        } else {
            EXPECT_EQ(hashFile(fresh.filePath("src/001.jpg")), hashes["003.jpg"]);
            EXPECT_EQ(hashFile(fresh.filePath("src/002.jpg")), hashes["a.jpg"]);
            EXPECT_EQ(hashFile(fresh.filePath("src/003.jpg")), hashes["b.jpg"]);
            EXPECT_EQ(hashFile(fresh.filePath("src/004.jpg")), hashes["c.jpg"]);
        }
        EXPECT_EQ(listed(), Names());
        expectFlagsClear();
    }
}

TEST_F(NumberingRun, ThePrefixJoinsTheNumberAndTheWholeNameIsTested) {
    const QString album = assignAlbum(0, "Set");
    // Only whole names clash. "Trip 001.jpg" takes 1 for this prefix, while the bare "002.jpg"
    // does not take 2, so the two photos become "Trip 002.jpg" and "Trip 003.jpg".
    root.makePhoto("Set/Trip 001.jpg", 20, 20, 60);
    root.makePhoto("Set/002.jpg", 20, 20, 61);
    numbering(Newer, {"a.jpg", "b.jpg"});
    context.state.SelectedAlbum = 0;
    window->txtCommon->setText("trip");
    window->chkUseCommonText->setValue(1);
    // Supplies the blank between the prefix and the number; the typed text has none.
    window->chkSpace->setValue(1);
    window->chkCaps1->setValue(1); // the run's first step puts the prefix in this case
    snapshot();

    start(1, "000");

    EXPECT_EQ(window->txtCommon->text(), "Trip");
    EXPECT_EQ(changes(), sorted({"removed src/a.jpg", "removed src/b.jpg", "added Set/Trip 002.jpg",
                                 "added Set/Trip 003.jpg"}));
    expectFlagsClear();
}

TEST_F(NumberingRun, KeepingACopyLeavesTheOriginalsAndSaysCopy) {
    assignAlbum(0, "Set");
    numbering(Newer, {"a.jpg", "b.jpg"});
    context.state.SelectedAlbum = 0;
    window->chkKeepOriginal->setValue(1);
    snapshot();
    // Proves that the callback below was called. Without it, the checks inside could be skipped
    // and the test would still pass.
    bool seen = false;
    duringRun([&] {
        seen = true;
        EXPECT_EQ(window->lblProgress->caption(), "Bulk Copy in Progress");
        EXPECT_TRUE(window->pbProgress->visible());
        EXPECT_EQ(window->pbProgress->max(), 2);
        EXPECT_TRUE(context.state.BatchRunning);
        EXPECT_TRUE(context.state.AutoAssignRunning);
        EXPECT_EQ(window->mousePointer(), ui::Pointer::Hourglass);
    });

    start(1, "000");

    EXPECT_TRUE(seen);
    EXPECT_EQ(changes(), sorted({"added Set/001.jpg", "added Set/002.jpg"}));
    EXPECT_EQ(hashFile(root.filePath("Set/001.jpg")), before.at("src/a.jpg"));
    // The photos leave the list although their files stay in src/.
    EXPECT_EQ(listed(), Names());
    expectFlagsClear();
}

TEST_F(NumberingRun, AReadOnlyPhotoInPlaceStopsTheRunAndTheNumberedOnesLeaveTheList) {
    numbering(Older, {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    // No album is selected, so the photos are renamed inside src/. The run stops at c.jpg: a.jpg
    // and b.jpg keep their new names, and d.jpg is left alone although it could be written.
    doubles.files.setReadOnly(src("c.jpg"));
    snapshot();
    // The expected answer is set up before the start, because the message appears while start() is
    // still running.
    messages.expectOk(NumberingReadOnlyMessage);

    start(1, "000");

    EXPECT_EQ(changes(), sorted({"removed src/a.jpg", "removed src/b.jpg", "added src/001.jpg",
                                 "added src/002.jpg"}));
    EXPECT_EQ(listed(), (Names{"c.jpg", "d.jpg"}));
    // The photos that were not reached are still ticked as well as listed.
    EXPECT_TRUE(window->List1->selected(0));
    EXPECT_TRUE(window->List1->selected(1));
    EXPECT_TRUE(window->imgMain->visible());
    expectFlagsClear();
}

TEST_F(NumberingRun, AReadOnlyPhotoIsCopiedIntoAnAlbumWithoutAMessage) {
    assignAlbum(0, "Set");
    numbering(Newer, {"a.jpg", "b.jpg"});
    context.state.SelectedAlbum = 0;
    doubles.files.setReadOnly(src("a.jpg"));
    snapshot();

    start(1, "000");

    // There is no "removed src/a.jpg" here: the read-only photo gets its number as a copy and its
    // original stays. The run goes on with b.jpg, unlike the run in place, which stops with a
    // message.
    EXPECT_EQ(changes(), sorted({"added Set/001.jpg", "removed src/b.jpg", "added Set/002.jpg"}));
    EXPECT_EQ(listed(), Names());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(NumberingRun, WhenNoNumberIsLeftTheRunStopsWithAMessage) {
    const QString album = assignAlbum(0, "Set");
    // This takes the first of the only two numbers from 32766 up. a.jpg gets 32767, and nothing is
    // left for b.jpg.
    root.makePhoto("Set/32766.jpg", 20, 20, 70);
    numbering(Newer, {"a.jpg", "b.jpg", "c.jpg"});
    context.state.SelectedAlbum = 0;
    snapshot();
    // The message names the photo that found no number, the first and last name tried and the
    // album's folder, which is put in for %1.
    messages.expectOk(
        QStringLiteral("No free number is left for the photo \"b.jpg\": every name from "
                       "\"32766.jpg\" to \"32767.jpg\" is already taken in the folder \"%1\". "
                       "The numbering stops here. The photos numbered so far keep their new "
                       "names; this photo and the ones after it are untouched.")
            .arg(album));

    start(32766, "0");

    EXPECT_EQ(changes(), sorted({"removed src/a.jpg", "added Set/32767.jpg"}));
    EXPECT_EQ(listed(), (Names{"b.jpg", "c.jpg"}));
    EXPECT_TRUE(window->List1->selected(0));
    EXPECT_TRUE(window->List1->selected(1));
    expectFlagsClear();
}

TEST_F(NumberingRun, AFailureInTheMiddleKeepsThatPhotoListedAndItsNumberFree) {
    assignAlbum(0, "Set");
    numbering(Newer, {"a.jpg", "b.jpg", "c.jpg"});
    context.state.SelectedAlbum = 0;
    // The second rename is the one for b.jpg. Its number 2 was not used, so c.jpg gets 002.jpg.
    // Unlike a read-only photo in place, a failed rename does not end the run.
    doubles.files.failNth(FsOp::Rename, 2, FsError::ReadOnly, "write protected");
    snapshot();
    messages.expectOk();

    start(1, "000");

    // The assertion also guards the access to the first box below, which needs at least one
    // message.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.boxes()[0].text.startsWith("Lumo Dexel Error:  LD006 - "));
    EXPECT_EQ(changes(), sorted({"removed src/a.jpg", "removed src/c.jpg", "added Set/001.jpg",
                                 "added Set/002.jpg"}));
    EXPECT_EQ(hashFile(root.filePath("Set/002.jpg")), before.at("src/c.jpg"));
    EXPECT_EQ(listed(), (Names{"b.jpg"}));
    expectFlagsClear();
}

TEST_F(NumberingRun, ANameMadeByAnotherProgramMeanwhileIsSkipped) {
    const QString album = assignAlbum(0, "Set");
    numbering(Newer, {"a.jpg"});
    context.state.SelectedAlbum = 0;
    // The other file appears just before the clash test, too late for the album's listing, so 1
    // still looks free. The test finds "001.JPG" in spite of its capitals, and the run goes on to
    // 2.
    doubles.files.beforeNext(FsOp::ExistsIgnoringCase,
                             [&](const FsCall&) { root.writeFile("Set/001.JPG", "other"); });
    snapshot();

    start(1, "000");

    // The name alone would not show an overwritten file, so the contents are read back too.
    QFile other(album + "001.JPG");
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), "other");
    EXPECT_EQ(hashFile(album + "002.jpg"), before.at("src/a.jpg"));
    EXPECT_EQ(listed(), Names());
}

TEST_F(NumberingRun, WhileItRunsTheUserCanNeitherStartAgainNorChangeWhatItWorksOn) {
    assignAlbum(0, "Set");
    assignAlbum(1, "Other");
    MainWindow& w = numbering(Newer, {"a.jpg", "b.jpg", "c.jpg"});
    SharedState& s = context.state;
    s.SelectedAlbum = 0;
    snapshot();
    bool acted = false;
    // The callback acts in the middle of the run, first with clicks as a user would make them. The
    // two handlers at its end are called directly, so that their own guards are tested and not
    // just the state of the buttons.
    duringRun([&] {
        acted = true;
        userClick(w.cmdStart);
        userClick(w.chkKeepOriginal);
        userClick(w.chkAutoAssign);
        userClick(w.lblAlbumName[1]);
        userClickEntry(2);
        EXPECT_FALSE(userClose());
        w.cmdStart_Click();
        w.cmdMoveSelected_Click(); // would ask its question
    });

    start(1, "000");

    EXPECT_TRUE(acted);
    // No message means that the bulk move did not get as far as its question.
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(w.chkKeepOriginal->value(), 0);
    EXPECT_EQ(w.chkAutoAssign->value(), 1);
    EXPECT_EQ(s.SelectedAlbum, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(changes(), sorted({"removed src/a.jpg", "removed src/b.jpg", "removed src/c.jpg",
                                 "added Set/001.jpg", "added Set/002.jpg", "added Set/003.jpg"}));
    expectFlagsClear();
}

TEST_F(NumberingRun, StartDoesNothingOutsideAutomaticNaming) {
    numbering(Newer, {"a.jpg", "b.jpg"});
    autoNaming(false);
    snapshot();
    // Calls the handler and not the button, so that the result does not depend on whether the
    // button can be clicked in this mode.
    window->cmdStart_Click();
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(listed(), (Names{"a.jpg", "b.jpg"}));
    EXPECT_EQ(messages.count(), 0);
    expectFlagsClear();
}

TEST_F(NumberingRun, ADoubleClickOnTheNumberingPanelLeavesAutomaticNaming) {
    // Pointers to the three handlers let one loop check that each of them has the same effect.
    const std::vector<std::pair<const char*, void (MainWindow::*)()>> clicks = {
        {"frame", &MainWindow::fraAutoAssign_DblClick},
        {"start caption", &MainWindow::lblStartAt_DblClick},
        {"count caption", &MainWindow::lblAAmetrics_DblClick},
    };
    numbering(Newer, {"a.jpg"});
    for (const auto& [what, click] : clicks) {
        SCOPED_TRACE(what);
        // The click of the pass before has switched the mode off, so it is switched on again. The
        // assertion after it matters: if the mode were still off, the checks below would pass
        // whatever the click did.
        autoNaming(true);
        ASSERT_TRUE(context.state.AutoAssignOn);
        (window.get()->*click)();
        EXPECT_EQ(window->chkAutoAssign->value(), 0);
        EXPECT_FALSE(context.state.AutoAssignOn);
        EXPECT_FALSE(window->fraAutoAssign->visible());
    }
}

} // namespace
} // namespace ld::test
