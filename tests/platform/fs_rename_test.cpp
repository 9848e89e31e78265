// Rename and copy never replace an existing file, whatever its case or hidden state, also when
// the target appears between the check and the naming step.

#include "tests/support/FaultyFileSystem.h"
#include "tests/support/FileModes.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ld {
namespace {

using test::TempFolder;

struct ClashCase {
    const char* existing; // name already in the target folder
    const char* target;   // name asked for
};

class RenameRefusesClash : public ::testing::TestWithParam<ClashCase> {};

// Rename and copy must refuse alike. The rename runs first, so its refusal has to leave the source
// in place for the copy.
TEST_P(RenameRefusesClash, NothingChanges) {
    TempFolder folder;
    const QString source = folder.makePhoto("src/IMG_1.jpg", 40, 30, 1);
    // The last argument differs from the source's, which gives the two photos different bytes: a
    // replaced file would show as a changed hash.
    folder.makePhoto(QString("album/") + GetParam().existing, 40, 30, 2);
    const auto before = folder.hashes();

    RealFileSystem fs;
    for (bool copying : {false, true}) {
        const QString target = folder.filePath(QString("album/") + GetParam().target);
        const FsResult result = copying ? fs.copy(source, target) : fs.rename(source, target);
        EXPECT_EQ(result.error, FsError::Exists) << GetParam().target << " copy=" << copying;
        EXPECT_FALSE(result.text.isEmpty());
        EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
    }
}

// The pairs cover the same name, other letter case and hidden names. The "*" pair holds a wildcard
// character that has to be compared as plain text.
INSTANTIATE_TEST_SUITE_P(FileSystem, RenameRefusesClash,
                         ::testing::Values(ClashCase{"Beach.jpg", "Beach.jpg"},
                                           ClashCase{"BEACH.JPG", "beach.jpg"},
                                           ClashCase{"beach.Jpg", "Beach.jPG"},
                                           ClashCase{".Beach.jpg", ".beach.jpg"},
                                           ClashCase{"*.jpg", "*.JPG"}));

TEST(RenameRefusesClash, TargetThatIsAFolderOrLink) {
    TempFolder folder;
    const QString source = folder.makePhoto("IMG_1.jpg");
    folder.makeFolder("Taken.jpg");
    // The link points to nothing, so a test that follows links reports the name as free. The entry
    // itself must be looked at, or the link would be replaced.
    QFile::link(folder.filePath("nowhere"), folder.filePath("dangling.jpg"));
    const auto before = folder.hashes();
    RealFileSystem fs;
    EXPECT_EQ(fs.rename(source, folder.filePath("taken.jpg")).error, FsError::Exists);
    EXPECT_EQ(fs.rename(source, folder.filePath("dangling.jpg")).error, FsError::Exists);
    // The copy asks in another case, so the link has to be found by its listed name and not just
    // by its exact path.
    EXPECT_EQ(fs.copy(source, folder.filePath("DANGLING.jpg")).error, FsError::Exists);
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
}

TEST(Rename, MovesIntoFreeNameAndKeepsBytes) {
    TempFolder folder;
    const QString source = folder.makePhoto("src/IMG_1.jpg", 40, 30, 7);
    // The folder must be there beforehand, since a rename does not create missing parents.
    folder.makeFolder("album");
    const QByteArray hash = test::hashFile(source);
    RealFileSystem fs;
    ASSERT_TRUE(fs.rename(source, folder.filePath("album/Beach.jpg")));
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(test::hashFile(folder.filePath("album/Beach.jpg")), hash);
}

// Ignoring case, the new name clashes with the source itself. That one entry must not count, or
// the case of a name could never be corrected.
TEST(Rename, ChangeOfLetterCaseOnlyInTheSameFolderIsAllowed) {
    TempFolder folder;
    const QString source = folder.makePhoto("img_1.jpg");
    const QByteArray hash = test::hashFile(source);
    RealFileSystem fs;
    ASSERT_TRUE(fs.rename(source, folder.filePath("IMG_1.JPG")));
    EXPECT_EQ(folder.hashes(), (test::TreeHashes{{"IMG_1.JPG", hash}}));
}

// "Img_1.jpg" matches both files when case is ignored. The exception holds for the source alone,
// so the other file still blocks the name.
TEST(Rename, ChangeOfCaseOntoAnotherFileIsRefused) {
    TempFolder folder;
    const QString source = folder.makePhoto("img_1.jpg", 40, 30, 1);
    folder.makePhoto("IMG_1.JPG", 40, 30, 2);
    const auto before = folder.hashes();
    RealFileSystem fs;
    EXPECT_EQ(fs.rename(source, folder.filePath("Img_1.jpg")).error, FsError::Exists);
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
}

TEST(Rename, SamePathIsANoOp) {
    TempFolder folder;
    const QString source = folder.makePhoto("a.jpg");
    const auto before = folder.hashes();
    RealFileSystem fs;
    // The target exists, but it is the source, so this is a success and not a clash.
    EXPECT_TRUE(fs.rename(source, source));
    EXPECT_EQ(folder.hashes(), before);
}

TEST(Rename, MissingSourceAndBadNamesAreReported) {
    TempFolder folder;
    const QString source = folder.makePhoto("a.jpg");
    const auto before = folder.hashes();
    RealFileSystem fs;
    EXPECT_EQ(fs.rename(folder.filePath("gone.jpg"), folder.filePath("b.jpg")).error,
              FsError::NotFound);
    EXPECT_EQ(fs.copy(folder.filePath("gone.jpg"), folder.filePath("b.jpg")).error,
              FsError::NotFound);
    // Linux would accept a line break in a name; it is refused here by the program's own rule.
    EXPECT_EQ(fs.rename(source, folder.filePath("b\nc.jpg")).error, FsError::InvalidName);
    // ".." does exist as an entry, yet the answer is a bad name and not a clash.
    EXPECT_EQ(fs.rename(source, folder.filePath("..")).error, FsError::InvalidName);
    // A missing target folder is reported like a missing source, and the unchanged tree shows that
    // it was not created.
    EXPECT_EQ(fs.rename(source, folder.filePath("missing/b.jpg")).error, FsError::NotFound);
    EXPECT_EQ(fs.copy(source, folder.filePath("missing/b.jpg")).error, FsError::NotFound);
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
}

TEST(Rename, RenamesAFolder) {
    TempFolder folder;
    const QString photo = folder.makePhoto("2006/a.jpg");
    const QByteArray hash = test::hashFile(photo);
    RealFileSystem fs;
    // Both paths end in a separator, which must not be taken for an empty last component.
    ASSERT_TRUE(fs.rename(folder.filePath("2006/"), folder.filePath("Summer 2006/")));
    EXPECT_EQ(folder.hashes(),
              (test::TreeHashes{{"Summer 2006/", {}}, {"Summer 2006/a.jpg", hash}}));
}

// The target appears after every check and just before the naming step: the naming itself
// refuses, the source is intact and nothing else is left behind.
TEST(RenameRace, TargetCreatedJustBeforeNaming) {
    TempFolder folder;
    const QString source = folder.makePhoto("src/a.jpg", 40, 30, 1);
    folder.makeFolder("album");
    const QByteArray intruder = test::photoBytes("jpg", 20, 20, 99);

    test::DiskFaultFileSystem fs;
    // The hook runs inside the operation, after its checks. NewOnly fails if the file is already
    // there, so opening it proves that the name was still free at that moment. An ASSERT in here
    // leaves only the lambda, not the test.
    fs.onNaming([&](const QString& target) {
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::NewOnly));
        out.write(intruder);
    });
    const QByteArray sourceHash = test::hashFile(source);
    for (bool copying : {false, true}) {
        // Each pass needs a name of its own, because the intruder's file from the first pass stays
        // in the album.
        const QString target = folder.filePath(copying ? "album/copy.jpg" : "album/moved.jpg");
        const FsResult result = copying ? fs.copy(source, target) : fs.rename(source, target);
        EXPECT_EQ(result.error, FsError::Exists) << "copy=" << copying;
        EXPECT_EQ(test::hashFile(source), sourceHash);
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), intruder) << "the other program's file was replaced";
    }
    // No temporary file of the copy is left.
    EXPECT_EQ(folder.hashes().size(), 5u);
}

// The same race as a window sees it: its check said the name was free, then the file came.
TEST(RenameRace, TargetCreatedBetweenCheckAndRenameThroughTheDouble) {
    TempFolder folder;
    const QString source = folder.makePhoto("a.jpg", 40, 30, 1);
    RealFileSystem disk;
    test::FaultyFileSystem fs(disk);
    const QString target = folder.filePath("Beach.jpg");
    ASSERT_FALSE(fs.exists(target));
    // The file arrives after exists() has answered and before the rename reaches the disk. Its
    // name differs in case, so the system's own refusal to replace would not catch it; the rename
    // has to look through the folder again.
    fs.beforeNext(test::FsOp::Rename, [&](const test::FsCall& call) {
        folder.writeFile("BEACH.jpg", "other program");
        EXPECT_EQ(call.path2, target);
    });
    const auto hashBefore = test::hashFile(source);
    EXPECT_EQ(fs.rename(source, target).error, FsError::Exists);
    EXPECT_EQ(test::hashFile(source), hashBefore);
    // The exact spelling must still be missing: just "BEACH.jpg" is there.
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
} // namespace ld

namespace ld {
namespace {

// Clash tests are served from a per-folder index; a name another program adds later is seen.
TEST(RenameIndex, SeesNamesAddedByAnotherProgram) {
    test::TempFolder folder;
    const QString a = folder.makePhoto("src/a.jpg", 40, 30, 1);
    const QString b = folder.makePhoto("src/b.jpg", 40, 30, 2);
    folder.makeFolder("album");
    RealFileSystem fs;
    // This rename and the query after it make the program look at the album while it holds only
    // "One.jpg", so the later answers cannot come from a first reading.
    ASSERT_TRUE(fs.rename(a, folder.filePath("album/One.jpg")));
    EXPECT_TRUE(fs.existsIgnoringCase(folder.filePath("album"), "ONE.JPG"));

    folder.writeFile("album/TWO.JPG", "another program");
    // Its change lands in a later clock tick than ours: give the folder a later time.
    const QByteArray album = QFile::encodeName(folder.filePath("album"));
    struct stat st;
    ASSERT_EQ(::stat(album.constData(), &st), 0);
    st.st_mtim.tv_sec += 1;
    // The access time goes back unchanged and the modification time moves on by one second, so
    // 100.5 becomes 101.5. Within one clock tick the folder could keep its old time and the added
    // name would go unnoticed.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, album.constData(), times, 0), 0);

    const auto before = folder.hashes();
    EXPECT_EQ(fs.rename(b, folder.filePath("album/two.jpg")).error, FsError::Exists);
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
    QString real;
    // The trailing separator must lead to the same folder, and the last argument receives the name
    // as it is spelled on disk.
    EXPECT_TRUE(fs.existsIgnoringCase(folder.filePath("album/"), "Two.jpg", &real));
    EXPECT_EQ(real, "TWO.JPG");
}

TEST(RenameIndex, FollowsThisProgramsOwnChanges) {
    test::TempFolder folder;
    const QString a = folder.makePhoto("a.jpg", 40, 30, 1);
    RealFileSystem fs;
    // The first question is asked before any change, so the later answers depend on the program
    // keeping up with its own work. Changes this close together may share one folder time, which
    // then cannot reveal them.
    EXPECT_FALSE(fs.existsIgnoringCase(folder.path(), "B.JPG"));
    ASSERT_TRUE(fs.rename(a, folder.filePath("b.jpg")));
    EXPECT_TRUE(fs.existsIgnoringCase(folder.path(), "B.JPG"));
    // The old name has to go as well, or it would block a free name from then on.
    EXPECT_FALSE(fs.existsIgnoringCase(folder.path(), "a.jpg"));
    ASSERT_TRUE(fs.copy(folder.filePath("b.jpg"), folder.filePath("c.jpg")));
    EXPECT_TRUE(fs.existsIgnoringCase(folder.path(), "C.jpg"));
    ASSERT_TRUE(fs.removeFile(folder.filePath("c.jpg")));
    EXPECT_FALSE(fs.existsIgnoringCase(folder.path(), "C.jpg"));
    // Folders share one set of names with files, so making and removing one must show up in the
    // same way.
    ASSERT_TRUE(fs.createFolder(folder.filePath("Album")));
    EXPECT_TRUE(fs.existsIgnoringCase(folder.path(), "album"));
    ASSERT_TRUE(fs.removeFolder(folder.filePath("Album")));
    EXPECT_FALSE(fs.existsIgnoringCase(folder.path(), "album"));
    // A rename back to a name the index dropped is allowed.
    ASSERT_TRUE(fs.rename(folder.filePath("b.jpg"), folder.filePath("A.jpg")));
}

// What the program may write: nothing without a write permission for anyone, whoever runs it
// (the tests run as root in CI, where the system itself would allow every write).
TEST(Writable, NothingNobodyMayWriteWhoeverRunsTheProgram) {
    struct Case {
        const char* what;
        mode_t mode;
        bool writable;
    };
    TempFolder folder;
    const QString photo = folder.makePhoto("src/a.jpg", 40, 30, 1);
    const QString src = folder.filePath("src");
    RealFileSystem fs;
    // One write bit for anyone is enough: 0464 counts as writable although the owner may only
    // read.
    for (const Case& c : {Case{"644", 0644, true}, Case{"444", 0444, false},
                          Case{"464 (the group may)", 0464, true}, Case{"000", 0000, false}}) {
        SCOPED_TRACE(c.what);
        const test::ModeFor photoMode(photo, c.mode);
        // The search bits are added so that the photo inside can still be reached: 0444 becomes
        // 0555 and 0000 becomes 0111. They add no write bit, so the expected answer is the same
        // for file and folder.
        const test::ModeFor srcMode(src, c.mode | 0111);
        EXPECT_EQ(fs.isWritable(photo), c.writable);
        EXPECT_EQ(fs.isWritable(src), c.writable);
    }
    // A missing entry is answered with false, not treated as a name that could be written.
    EXPECT_FALSE(fs.isWritable(folder.filePath("src/none.jpg")));
}

} // namespace
} // namespace ld
