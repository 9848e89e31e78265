// The naming rules without a window: the joined name, the destination and target, the
// same-path test, the typed-name check, the similar-names pattern, what counts as read-only and
// the choice of what a rename does.

#include "common/SharedState.h"
#include "mainwindow/RenameLogic.h"
#include "platform/ui/FileList.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/FileModes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

// Two functions work in sequence: prefixAttached() decides from the prefix text, the option and
// the bypass flag whether there is a prefix at all, and joinNewBaseName() then only puts the parts
// together. The space belongs to the prefix, so without an attached prefix the name stays "beach"
// even with the space option on. A prefix that already ends in a blank gets a second one: "Rome "
// gives "Rome  beach".
TEST(NewBaseName, PrefixJoinsOnlyWhenAttached) {
    struct Case {
        QString prefix;
        bool useCommon;
        bool bypass;
        bool space;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"Rome", true, false, true, "Rome beach"},
        {"Rome", true, false, false, "Romebeach"},
        {"Rome", true, true, true, "beach"},         // "No Prefix"
        {"Rome", false, false, true, "beach"},       // prefix option off
        {"", true, false, true, "beach"},            // empty prefix box
        {"Rome ", true, false, true, "Rome  beach"}, // the prefix is not trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        const bool attach = prefixAttached(c.prefix, c.useCommon, c.bypass);
        EXPECT_EQ(joinNewBaseName("beach", c.prefix, attach, c.space), c.expected);
    }
}

// Only slot 2 has a folder. No choice (-1), a slot without a folder (3) and slot 6 all fall back
// to the source folder, and albumChosen() must agree with destinationFolder() in each case, since
// the plan of a rename depends on that answer.
TEST(Destination, AlbumSlotOrSourceFolder) {
    SharedState s;
    s.SourceFolder = "/p/src/";
    s.AlbumFolders[2] = "/p/Rome/";
    struct Case {
        int slot;
        QString folder;
        bool album;
    };
    const std::vector<Case> cases = {
        {-1, "/p/src/", false},
        {2, "/p/Rome/", true},
        {3, "/p/src/", false}, // a free slot never gives a path relative to the current folder
        {6, "/p/src/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        s.SelectedAlbum = c.slot;
        EXPECT_EQ(destinationFolder(s), c.folder);
        EXPECT_EQ(albumChosen(s), c.album);
    }
    // The folder may come with or without its closing slash; the target has exactly one separator
    // either way.
    EXPECT_EQ(renameTargetPath("/p/Rome/", "Rome beach", "jpg"), "/p/Rome/Rome beach.jpg");
    EXPECT_EQ(renameTargetPath("/p/Rome", "x", "gif"), "/p/Rome/x.gif");
}

// The file name is compared without regard to letter case, the folder part exactly, since folders
// that differ in case can be two folders. A doubled slash makes no difference, and an empty path
// is not the same as a real one.
TEST(SamePath, NamesIgnoreCaseFoldersDoNot) {
    struct Case {
        QString a;
        QString b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"/p/src/IMG_1.JPG", "/p/src/img_1.jpg", true},
        {"/p/src/IMG_1.jpg", "/p/src/IMG_1.jpg", true},
        {"/p/src/IMG_1.jpg", "/p/src//IMG_1.jpg", true},
        {"/p/src/IMG_1.jpg", "/p/Src/IMG_1.jpg", false}, // two folders on this system
        {"/p/src/IMG_1.jpg", "/p/src/IMG_2.jpg", false},
        {"/p/src/IMG_1.jpg", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.a + " | " + c.b).toStdString());
        EXPECT_EQ(isSamePhotoPath(c.a, c.b), c.same);
    }
}

// Refines the same-path test into three answers. The folder must match exactly, or the answer is
// No. The extension's case is ignored, because the target's extension comes from the file type and
// not from the user. What remains decides between Same and OtherCase: img_1.JPG to IMG_1.jpg is
// OtherCase because of the base name alone. Only the part after the last dot is the extension, so
// "A.b" against "a.B" is a change of case in the name.
TEST(OwnName, ExactlyItsOwnInOtherCaseOrAnother) {
    struct Case {
        QString target;
        QString source;
        OwnName own;
    };
    const std::vector<Case> cases = {
        {"/p/src/IMG_1.jpg", "/p/src/IMG_1.jpg", OwnName::Same},
        {"/p/src/IMG_1.jpg", "/p/src/IMG_1.JPG", OwnName::Same}, // the extension is not typed
        {"/p/src/IMG_1.jpg", "/p/src/img_1.jpg", OwnName::OtherCase},
        {"/p/src/IMG_1.jpg", "/p/src/img_1.JPG", OwnName::OtherCase},
        {"/p/src/A.b.jpg", "/p/src/a.B.jpg", OwnName::OtherCase},
        {"/p/src/IMG_1.jpg", "/p/src/IMG_2.jpg", OwnName::No},
        {"/p/Src/IMG_1.jpg", "/p/src/img_1.jpg", OwnName::No}, // another folder
        {"/p/src/IMG_1.jpg", "", OwnName::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.target + " | " + c.source).toStdString());
        EXPECT_EQ(ownNameOf(c.target, c.source), c.own);
    }
}

// Several rules can fit one name, and the table fixes which one wins. "../up" starts with a dot
// but is reported as Separator, and "." and ".." are DotName, not Hidden. A blank before the dot
// makes the name an ordinary one, and wildcard characters and backslashes are allowed.
TEST(TypedName, PathPartsControlCharactersAndHiddenNamesAreRefused) {
    struct Case {
        QString name;
        NameProblem problem;
    };
    // The last row joins the null character on separately, because a plain string literal passed
    // to QString would end at it and the "x" would be lost.
    const std::vector<Case> cases = {
        {"beach", NameProblem::None},
        {"Rome 2006 & more", NameProblem::None},
        {".hidden", NameProblem::Hidden},
        {"..x", NameProblem::Hidden},
        {" .x", NameProblem::None},
        {"x.", NameProblem::None},
        {"", NameProblem::Empty},
        {"a*b?[c]", NameProblem::None},
        {"back\\slash", NameProblem::None},
        {".", NameProblem::DotName},
        {"..", NameProblem::DotName},
        {"../up", NameProblem::Separator},
        {"sub/name", NameProblem::Separator},
        {"/", NameProblem::Separator},
        {QString("tab\there"), NameProblem::ControlChar},
        {QString("nul") + QChar(0) + "x", NameProblem::ControlChar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(typedNameProblem(c.name), c.problem);
        const QString message = refusedNameMessage("name", c.name, c.problem);
        // None is the one value without a message, so an empty text and an accepted name always go
        // together in these cases.
        EXPECT_EQ(message.isEmpty(), c.problem == NameProblem::None);
        if (c.problem != NameProblem::None) {
            EXPECT_TRUE(message.contains("The photo keeps its name")) << message.toStdString();
        }
    }
}

// The similar names are listed by the file list's own pattern rule: characters that rule
// reads as wildcards match only themselves.
TEST(SimilarNames, PatternListsNamesThatBeginWithTheName) {
    test::TempFolder folder;
    // The files include near misses that a wrongly built pattern would pick up: a1.jpg if "[1]"
    // were read as a set, starry.jpg if "*" were a wildcard, qx.jpg if "?" were one. beach.gif and
    // beachy.txt begin with the name but have another extension, and ".beach hidden.jpg" does not
    // begin with it.
    const QStringList files = {"beach.jpg",      "beach 2.JPG", "Beach old.jpg",    "beach.gif",
                               "beachy.txt",     "a[1].jpg",    "a[1] two.jpg",     "a1.jpg",
                               "star*.jpg",      "starry.jpg",  "q?.jpg",           "qx.jpg",
                               "semi;colon.jpg", "other.jpg",   ".beach hidden.jpg"};
    for (const QString& f : files)
        folder.writeFile(f, "x");
    struct Case {
        QString base;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"beach", {"beach 2.JPG", "Beach old.jpg", "beach.jpg"}},
        {"a[1]", {"a[1] two.jpg", "a[1].jpg"}},
        {"star*", {"star*.jpg"}},
        {"q?", {"q?.jpg"}},
        {"semi;colon", {"semi;colon.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base.toStdString());
        QStringList got =
            ui::FileList::listFolder(folder.path(), similarNamesPattern(c.base, "jpg"));
        // Both lists are sorted by the same rule, so the test does not depend on the order in
        // which the folder is listed.
        got.sort(Qt::CaseInsensitive);
        QStringList expected = c.expected;
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(got.join(" | ").toStdString(), expected.join(" | ").toStdString());
    }
}

// planRename() works on facts alone, without touching a disk, so the order of its checks can be
// tested row by row. Many rows set several facts at once, to show which one decides.
TEST(Plan, WhatTheRenameDoes) {
    using A = RenameAction;
    struct Case {
        const char* what;
        RenameFacts facts;
        RenameAction action;
    };
    // The arguments are plain booleans matched by position, and caseOnly comes last although it is
    // set in the middle, so a new fact is best added at the end with a default. albumReadOnly is
    // left at its default here.
    auto f = [](bool autoAssign, bool same, bool taken, bool readOnly, bool album, bool keep,
                bool batch, bool caseOnly = false) {
        RenameFacts r;
        r.autoAssign = autoAssign;
        r.samePath = same;
        r.caseOnly = caseOnly;
        r.targetTaken = taken;
        r.sourceReadOnly = readOnly;
        r.albumChosen = album;
        r.keepOriginal = keep;
        r.batchRunning = batch;
        return r;
    };
    // Takes the facts by value, so it changes its own copy and can wrap any call of f().
    auto albumReadOnly = [](RenameFacts r) {
        r.albumReadOnly = true;
        return r;
    };
    // The rows fix an order of precedence. The photo's own path comes first: a typed name is
    // accepted, or refused if read-only, while a numbering run accepts it even then. A change of
    // case alone is a move, but with a copy to keep it counts as taken, since the two names would
    // differ only in case. Next comes a read-only album, which beats a taken name but counts only
    // when an album is chosen. A taken name then gives Clash, CountDuplicate in a bulk run, or
    // Skip when numbering.
    const std::vector<Case> cases = {
        {"typed, free name", f(false, false, false, false, false, false, false), A::Move},
        {"typed, keep a copy", f(false, false, false, false, true, true, false), A::Copy},
        {"typed, same path", f(false, true, false, false, false, true, false), A::Accept},
        {"typed, same path read-only", f(false, true, false, true, false, false, false),
         A::ReadOnlyRefused},
        {"typed, taken", f(false, false, true, false, true, false, false), A::Clash},
        {"bulk, taken", f(false, false, true, false, true, false, true), A::CountDuplicate},
        {"read-only into album", f(false, false, false, true, true, false, false), A::Copy},
        {"read-only in place", f(false, false, false, true, false, false, false),
         A::ReadOnlyRefused},
        {"numbering, same path", f(true, true, false, true, false, false, true), A::Accept},
        {"numbering, taken", f(true, false, true, false, false, false, true), A::Skip},
        {"numbering, read-only", f(true, false, false, true, false, false, true), A::Copy},
        {"numbering, keep", f(true, false, false, false, false, true, true), A::Copy},
        {"numbering, free", f(true, false, false, false, true, false, true), A::Move},
        {"typed, other case", f(false, false, false, false, false, false, false, true), A::Move},
        {"bulk, other case", f(false, false, false, false, false, false, true, true), A::Move},
        {"typed, other case, album as source",
         f(false, false, false, false, true, false, false, true), A::Move},
        {"typed, other case read-only", f(false, false, false, true, false, false, false, true),
         A::ReadOnlyRefused},
        {"typed, other case read-only, album as source",
         f(false, false, false, true, true, false, false, true), A::ReadOnlyRefused},
        {"typed, other case, keep a copy", f(false, false, false, false, false, true, false, true),
         A::Clash},
        {"bulk, other case, keep a copy", f(false, false, false, false, false, true, true, true),
         A::CountDuplicate},
        {"numbering, other case", f(true, false, false, false, false, false, true, true), A::Move},
        {"numbering, other case read-only", f(true, false, false, true, true, false, true, true),
         A::Skip},
        {"numbering, other case, keep a copy",
         f(true, false, false, false, false, true, true, true), A::Skip},
        {"typed, album read-only", albumReadOnly(f(false, false, false, false, true, false, false)),
         A::AlbumReadOnly},
        {"typed, keep a copy, album read-only",
         albumReadOnly(f(false, false, false, false, true, true, false)), A::AlbumReadOnly},
        {"read-only photo, album read-only",
         albumReadOnly(f(false, false, false, true, true, false, false)), A::AlbumReadOnly},
        {"typed, taken, album read-only",
         albumReadOnly(f(false, false, true, false, true, false, false)), A::AlbumReadOnly},
        {"bulk, taken, album read-only",
         albumReadOnly(f(false, false, true, false, true, false, true)), A::AlbumReadOnly},
        {"numbering, album read-only",
         albumReadOnly(f(true, false, false, false, true, false, true)), A::AlbumReadOnly},
        {"numbering, taken, album read-only",
         albumReadOnly(f(true, false, true, false, true, false, true)), A::AlbumReadOnly},
        {"typed, same path, album as source read-only",
         albumReadOnly(f(false, true, false, true, true, false, false)), A::ReadOnlyRefused},
        {"numbering, same path, album as source read-only",
         albumReadOnly(f(true, true, false, true, true, false, true)), A::Accept},
        {"typed, other case, album as source read-only",
         albumReadOnly(f(false, false, false, true, true, false, false, true)), A::ReadOnlyRefused},
        {"numbering, other case, album as source read-only",
         albumReadOnly(f(true, false, false, true, true, false, true, true)), A::Skip},
        {"album read-only without an album chosen",
         albumReadOnly(f(false, false, false, false, false, false, false)), A::Move},
    };
    // A read-only photo at a free target is copied when an album is chosen, and in a numbering run
    // even without one; a name typed in place is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(planRename(c.facts), c.action);
    }
}

// A file or folder with no write permission for anyone is read-only for root as well; one the
// program's user may not write (the double says so, as for another user's folder) too.
TEST(ReadOnly, NoWriteBitForAnyoneOrNotWritableByTheProgram) {
    // photoReadOnly and folderReadOnly are kept apart because a rename changes the folder's entry
    // as well as concerning the file: 0644 in 0555 is a writable photo that still counts as
    // read-only. Mode 0200 shows that only the write bit matters, not whether the photo can be
    // read, and 01755 that the sticky bit changes nothing.
    struct Case {
        const char* what;
        mode_t photo;
        mode_t folder;
        // Stands in for a file the program's user may not write although its mode has a write bit.
        // Mode bits alone could not show this when the tests run as root.
        bool doubleRefusesPhoto;
        bool photoReadOnly; // the photo alone is not writable
        bool folderReadOnly;
    };
    const std::vector<Case> cases = {
        {"644 in 755", 0644, 0755, false, false, false},
        {"444 in 755", 0444, 0755, false, true, false},
        {"400 in 755", 0400, 0755, false, true, false},
        {"200 in 755", 0200, 0755, false, false, false},
        {"664 in 775", 0664, 0775, false, false, false},
        {"644 in 555", 0644, 0555, false, false, true},
        {"444 in 555", 0444, 0555, false, true, true},
        {"644 in 1755", 0644, 01755, false, false, false},
        {"644 in 755, not writable by the program", 0644, 0755, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder root;
        const QString photo = root.makePhoto("src/a.jpg", 8, 8);
        const QString folder = root.filePath("src");
        RealFileSystem disk;
        test::FaultyFileSystem fs(disk);
        if (c.doubleRefusesPhoto)
            fs.setReadOnly(photo);
        // Both must be named objects: a temporary would be gone at the end of its statement,
        // before the checks run. Declared after root, they are destroyed before it, so they end
        // while the folder still exists.
        const test::ModeFor photoMode(photo, c.photo);
        const test::ModeFor folderMode(folder, c.folder);
        EXPECT_EQ(!fs.isWritable(photo), c.photoReadOnly);
        EXPECT_EQ(!fs.isWritable(folder), c.folderReadOnly);
        // Folder paths in the program's state end in a slash, so the answer must be the same with
        // and without it.
        EXPECT_EQ(!fs.isWritable(folder + "/"), c.folderReadOnly);
        // Either one is enough: with 0444 in 0755 the photo decides, with 0644 in 0555 the folder
        // does.
        EXPECT_EQ(photoIsReadOnly(fs, photo), c.photoReadOnly || c.folderReadOnly);
    }
}

} // namespace
} // namespace ld
