// Names that cannot name a photo are refused with a clear message, in automatic-naming mode
// Enter never renames a photo other than the one shown, and the numbering run's use of the
// rename: the accepted number, the taken number, the photo's own name, a read-only photo, and
// a failure that keeps the photo's entry.

#include "rename_fixture.h"

#include "mainwindow/RenameLogic.h"

namespace ld::test {
namespace {

using RenameNames = RenameFixture;

// A name that starts with "." would hide the photo: gone from the list at the next "ReFresh
// Source", and its album could no longer be deleted.
TEST_F(RenameNames, NamesAndPrefixesWithPathPartsOrALeadingDotAreRefused) {
    makePhotos({"a.jpg"});
    root.makeFolder("src/sub");
    MainWindow& w = open(Newer, {"a.jpg"});
    SharedState& s = context.state;
    struct Case {
        QString typed;
        QString prefix; // attached when not empty
        QString refused;
        QString kind;
    };
    const std::vector<Case> cases = {
        {"sub/a", "", "sub/a", "name"},
        {"../a", "", "../a", "name"},
        {"..", "", "..", "name"},
        {".", "", ".", "name"},
        {". ", "", ".", "name"}, // trailing blanks go first
        {"a", "sub/", "sub/", "prefix"},
        {"a", "..", "..", "prefix"},
        {QString("a\tb"), "", QString("a\tb"), "name"},
        {".secret", "", ".secret", "name"},
        {"..x", "", "..x", "name"},
        {".a b", "", ".a b", "name"},
        {"a", ".pre", ".pre", "prefix"},
    };
    snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " | " + c.prefix.toStdString());
        w.txtCommon->setText(c.prefix);
        s.UseCommonTextOn = !c.prefix.isEmpty();
        show(0);
        messages.expectOk();
        enterName(c.typed);
        EXPECT_EQ(changes(), Names());
        EXPECT_EQ(listed(), (Names{"a.jpg"}));
        const QString text = messages.boxes().back().text;
        EXPECT_EQ(text, refusedNameMessage(c.kind, c.refused, typedNameProblem(c.refused)));
        // The typed name stays in the box for correction.
        EXPECT_EQ(w.txtNewName->text(), c.typed.trimmed());
        EXPECT_FALSE(s.DuplicateRefused);
    }
    // "No Prefix" with a bad prefix names the photo all the same; a dot inside or at the end
    // of a name is an ordinary character.
    w.txtCommon->setText("sub/");
    s.UseCommonTextOn = true;
    show(0);
    w.txtNewName->setText("x.y.");
    w.cmdBypassPrefix_Click();
    EXPECT_EQ(changes(), sorted(Names{"removed src/a.jpg", "added src/x.y..jpg"}));
}

// The refresh names no photo in automatic-naming mode, so the photo the rename would act on
// is whatever an earlier refresh left: Enter, "No Prefix" and the bulk run rename nothing.
TEST_F(RenameNames, AutomaticNamingModeEnterRenamesNothing) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    show(0);
    s.AutoAssignOn = true;
    // The photo shown is now b; the path to rename still names a.
    s.CurrentListIndex = 1;
    s.SuppressEvents = true;
    w.List1->setListIndex(1);
    s.SuppressEvents = false;
    s.CurrentPhotoPath = src("b.jpg");
    snapshot();

    messages.expectOk();
    enterName("Tower");
    messages.expectOk();
    w.cmdBypassPrefix_Click();
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(listed(), (Names{"a.jpg", "b.jpg"}));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.boxes()[0].text.startsWith("Automatic naming is on"));
    EXPECT_FALSE(s.NameAccepted);
}

// Outside automatic naming the photo renamed is always the highlighted entry's file.
TEST_F(RenameNames, PathThatIsNotTheHighlightedEntryIsNotRenamed) {
    makePhotos({"a.jpg", "b.jpg"});
    open(Newer, {"a.jpg", "b.jpg"});
    show(1);
    context.state.RenameSourcePath = src("a.jpg");
    snapshot();
    messages.expectOk();
    enterName("Tower");
    EXPECT_EQ(changes(), Names());
    EXPECT_EQ(listed(), (Names{"a.jpg", "b.jpg"}));
    EXPECT_TRUE(messages.boxes()[0].text.contains("not the one selected"));
}

class NumberingBranch : public RenameFixture {
protected:
    // The numbering run's state for entry i, as "Start" sets it before it calls the rename.
    void number(int i, const QString& text) {
        SharedState& s = context.state;
        s.AutoAssignOn = true;
        s.AutoAssignRunning = true;
        s.BatchRunning = true;
        s.NameAccepted = false;
        s.CurrentListIndex = i;
        s.SuppressEvents = true;
        window->List1->setListIndex(i);
        s.RenameSourcePath = window->photoPath(i);
        window->txtNewName->setText(text);
        window->RenameCurrentPhoto();
        s.SuppressEvents = false;
    }
};

TEST_F(NumberingBranch, AcceptedTakenOwnNameAndReadOnly) {
    makePhotos({"a.jpg", "002.JPG", "003.jpg", "ro.jpg"});
    MainWindow& w = open(Older, {"a.jpg", "003.jpg", "ro.jpg"});
    SharedState& s = context.state;
    context.state.SuppressEvents = true;
    w.chkShowNewName->setValue(1); // never asked in this mode
    context.state.SuppressEvents = false;
    doubles.files.setReadOnly(src("ro.jpg"));
    snapshot();

    number(0, "002");
    EXPECT_FALSE(s.NameAccepted); // taken in another letter case: try the next number
    number(0, "004");
    EXPECT_TRUE(s.NameAccepted);
    number(1, "003");
    EXPECT_TRUE(s.NameAccepted); // the photo's own name
    number(2, "005");
    EXPECT_TRUE(s.NameAccepted); // read-only: copied

    EXPECT_EQ(changes(),
              sorted(Names{"removed src/a.jpg", "added src/004.jpg", "added src/005.jpg"}));
    EXPECT_EQ(hashFile(src("005.jpg")), hashFile(src("ro.jpg")));
    // The run itself takes the entries off the list; the completed list has each name.
    EXPECT_EQ(listed(), (Names{"a.jpg", "003.jpg", "ro.jpg"}));
    EXPECT_EQ(completed(), (Names{"004", "003", "005"}));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(NumberingBranch, FailureGoesOnToTheNextPhotoAndKeepsThisOnesEntry) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    doubles.files.failNth(FsOp::Rename, 1, FsError::ReadOnly, "injected");
    snapshot();
    messages.expectOk();
    number(0, "001");
    EXPECT_TRUE(s.NameAccepted);
    EXPECT_TRUE(messages.boxes()[0].text.startsWith("Lumo Dexel Error:  LD006 - "));
    EXPECT_FALSE(w.List1->selected(0)); // not among the entries the run removes
    EXPECT_TRUE(w.List1->selected(1));
    number(1, "001");
    EXPECT_TRUE(s.NameAccepted);
    EXPECT_EQ(changes(), sorted(Names{"removed src/b.jpg", "added src/001.jpg"}));
    EXPECT_EQ(listed(), (Names{"a.jpg", "b.jpg"}));
}

} // namespace
} // namespace ld::test
