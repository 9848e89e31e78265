// Whether an entry can be removed, seen before anything is removed: the immutable and
// append-only flags of the entry and of its folder, the folder's write permission, and the
// sticky bit against the owners (decided by a plain function, since tests run as root).

#include "tests/support/InodeFlag.h"
#include "tests/support/TempFolder.h"

#include "platform/fs/RealFileSystem.h"
#include "platform/fs/Removal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace ld {
namespace {

using test::InodeFlag;
using test::TempFolder;

TEST(RemovalVerdict, TheFirstCauseThatStopsARemovalIsNamed) {
    struct Case {
        const char* what;
        // Changes the one or few facts the case is about; the rest keep the harmless values set in
        // the loop.
        std::function<void(RemovalFacts&)> facts;
        int error; // 0: removable
        // A part of the message, looked up with contains, so the wording around it may change.
        const char* says;
    };
    const std::vector<Case> cases = {
        {"nothing in the way", [](RemovalFacts&) {}, 0, ""},
        {"immutable", [](RemovalFacts& f) { f.immutable = true; }, EPERM,
         "\"a.jpg\" is marked unchangeable (immutable)"},
        {"append-only", [](RemovalFacts& f) { f.appendOnly = true; }, EPERM,
         "\"a.jpg\" is marked append-only"},
        {"folder immutable", [](RemovalFacts& f) { f.folderImmutable = true; }, EPERM,
         "the folder \"Trip\" is marked unchangeable (immutable)"},
        {"folder append-only", [](RemovalFacts& f) { f.folderAppendOnly = true; }, EPERM,
         "the folder \"Trip\" is marked append-only"},
        {"folder on a read-only medium", [](RemovalFacts& f) { f.folderWriteError = EROFS; }, EROFS,
         "the folder \"Trip\" cannot be written to"},
        {"sticky folder, another user's file",
         [](RemovalFacts& f) {
             // The user is 1000, the file belongs to 1001 and the folder to 0: neither owner
             // matches, so the sticky bit stops the removal.
             f.folderSticky = true;
             f.owner = 1001;
             f.folderOwner = 0;
         },
         EPERM, "lets only an entry's owner remove it, and \"a.jpg\" belongs to another user"},
        {"sticky folder, own file",
         [](RemovalFacts& f) {
             // The file's owner stays 1000, the user, which is enough although the folder belongs
             // to 0.
             f.folderSticky = true;
             f.folderOwner = 0;
         },
         0, ""},
        {"sticky folder the user owns",
         [](RemovalFacts& f) {
             // The folder's owner stays 1000: whoever owns a sticky folder may also remove the
             // files of others in it.
             f.folderSticky = true;
             f.owner = 1001;
         },
         0, ""},
        {"sticky folder, privileged user",
         [](RemovalFacts& f) {
             // The same owners as in the refused case; the privilege alone turns the answer.
             f.folderSticky = true;
             f.owner = 1001;
             f.folderOwner = 0;
             f.privileged = true;
         },
         0, ""},
        {"privileged user, immutable all the same",
         [](RemovalFacts& f) {
             // Privilege lifts the sticky rule but not the flags, which bind root too until they
             // are cleared.
             f.privileged = true;
             f.immutable = true;
         },
         EPERM, "immutable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemovalFacts facts;
        facts.name = QStringLiteral("a.jpg");
        facts.folderName = QStringLiteral("Trip");
        // All three ids start equal, so the sticky bit alone would stop nothing. This must come
        // before the case's own changes, or it would overwrite the owners they set.
        facts.user = facts.owner = facts.folderOwner = 1000;
        c.facts(facts);
        const FsResult verdict = removalVerdict(facts);
        EXPECT_EQ(verdict.systemError, c.error);
        EXPECT_EQ(verdict.ok(), c.error == 0);
        if (c.error != 0) {
            // EPERM and EROFS both arrive as ReadOnly; systemError is what tells them apart.
            EXPECT_EQ(verdict.error, FsError::ReadOnly);
            EXPECT_TRUE(verdict.text.contains(QString::fromUtf8(c.says)))
                << verdict.text.toStdString();
        }
    }
}

// The real flags, read with the ioctl chattr uses; skipped only where the filesystem keeps none.
TEST(RemovableCheck, FlagsOnTheFileOrItsFolderAreSeen) {
    struct Case {
        const char* marked; // below the temporary folder
        InodeFlag::Kind kind;
        const char* checked;
        const char* says;
    };
    // The same flag on "Trip" is tried in two roles: as the folder that holds the checked file,
    // and, in the last row, as the entry to be removed itself.
    const std::vector<Case> cases = {
        {"Trip/a.jpg", InodeFlag::Immutable, "Trip/a.jpg", "\"a.jpg\" is marked unchangeable"},
        {"Trip/a.jpg", InodeFlag::AppendOnly, "Trip/a.jpg", "\"a.jpg\" is marked append-only"},
        {"Trip", InodeFlag::Immutable, "Trip/a.jpg", "the folder \"Trip\" is marked unchangeable"},
        {"Trip", InodeFlag::AppendOnly, "Trip/a.jpg", "the folder \"Trip\" is marked append-only"},
        {"Trip", InodeFlag::Immutable, "Trip/", "\"Trip\" is marked unchangeable"},
    };
    TempFolder folder;
    folder.makePhoto("Trip/a.jpg");
    const auto before = folder.hashes();
    RealFileSystem fs;
    // Without flags both entries pass. "Trip/" still holds a photo, so being empty is no part of
    // this check.
    EXPECT_TRUE(fs.checkRemovable(folder.filePath("Trip/a.jpg")));
    EXPECT_TRUE(fs.checkRemovable(folder.filePath("Trip/")));
    EXPECT_EQ(fs.checkRemovable(folder.filePath("Trip/gone.jpg")).error, FsError::NotFound);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.marked) + " -> " + c.checked);
        // The flag object lives for one pass, because a mark left on "Trip" would spoil the rows
        // after it and keep the temporary folder from being deleted.
        InodeFlag flag(folder.filePath(c.marked), c.kind);
        const InodeFlag::Outcome marked = flag.set();
        // Only a filesystem without such flags skips the test; a flag that could not be set for
        // another reason fails it below.
        if (marked == InodeFlag::Unsupported)
            GTEST_SKIP() << "the filesystem keeps no such flag: " << flag.error().toStdString();
        ASSERT_EQ(marked, InodeFlag::Set) << flag.error().toStdString();
        const FsResult check = fs.checkRemovable(folder.filePath(c.checked));
        EXPECT_EQ(check.error, FsError::ReadOnly);
        EXPECT_EQ(check.systemError, EPERM);
        EXPECT_TRUE(check.text.contains(c.says)) << check.text.toStdString();
    }
    // The file is removable again, so the flags were really lifted, and the listing shows that
    // checking removed nothing.
    EXPECT_TRUE(fs.checkRemovable(folder.filePath("Trip/a.jpg")));
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
}

} // namespace
} // namespace ld
