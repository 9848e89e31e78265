// Removing an album folder: the plain files and the folder go together, or nothing goes.

#include "tests/support/TempFolder.h"

#include "platform/fs/RealFileSystem.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace ld {
namespace {

using test::TempFolder;

TEST(AlbumFolderRemoval, RemovesTheFolderWithItsPlainFiles) {
    TempFolder folder;
    folder.makePhoto("source/a.jpg", 40, 30, 1);
    folder.makePhoto("Albums/Beach/one.jpg", 40, 30, 2);
    folder.makePhoto("Albums/Beach/Two Words [x].JPG", 40, 30, 3);
    folder.writeFile("Albums/Beach/notes.txt", "kept with the album");
    auto expected = folder.hashes();
    // Paths in the snapshot are relative to the temporary folder. Erasing those that start with
    // Albums/Beach leaves Albums/ and source/a.jpg, so the removal must spare the parent folder
    // and the source. erase returns the next iterator, which is why the loop header has no
    // increment.
    for (auto it = expected.begin(); it != expected.end();)
        it = it->first.startsWith("Albums/Beach") ? expected.erase(it) : std::next(it);

    RealFileSystem fs;
    EXPECT_TRUE(
        fs.checkAlbumFolderRemoval(folder.filePath("Albums/Beach/"), folder.filePath("source")));
    ASSERT_TRUE(fs.removeAlbumFolder(folder.filePath("Albums/Beach/"), folder.filePath("source")));
    EXPECT_EQ(test::treeChanges(expected, folder.hashes()), QStringList());
}

TEST(AlbumFolderRemoval, AnEmptyFolder) {
    TempFolder folder;
    folder.makeFolder("Empty");
    RealFileSystem fs;
    // An empty protected path must not block the removal, and a folder without files is removed
    // too.
    ASSERT_TRUE(fs.removeAlbumFolder(folder.filePath("Empty"), QString()));
    EXPECT_TRUE(folder.hashes().empty());
}

// One refusal: build adds to the tree that the test has already laid out, and expected is the
// reason that both the check and the removal must give.
struct GuardCase {
    // Also becomes the test name once other characters are turned into underscores, so two labels
    // must still differ after that.
    const char* label;
    // Builds the case in folder; returns the folder to remove and sets the protected path.
    std::function<QString(const TempFolder&, QString& protectedPath)> build;
    FsError expected;
};

class AlbumFolderGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(AlbumFolderGuard, DeletesNothingAndSaysWhy) {
    TempFolder folder;
    folder.makePhoto("Photos/2006/source.jpg", 40, 30, 1);
    folder.makePhoto("Photos/Beach/a.jpg", 40, 30, 2);
    folder.makePhoto("Photos/Beach/b.jpg", 40, 30, 3);
    QString protectedPath = folder.filePath("Photos/2006");
    const QString target = GetParam().build(folder, protectedPath);
    // Taken after build, so the links and files a case adds count as the starting state and not as
    // changes.
    const auto before = folder.hashes();

    RealFileSystem fs;
    const FsResult check = fs.checkAlbumFolderRemoval(target, protectedPath);
    EXPECT_EQ(check.error, GetParam().expected) << check.text.toStdString();
    EXPECT_FALSE(check.text.isEmpty());
    // Called although the check has refused: the removal must refuse by itself and not count on
    // the caller having checked.
    const FsResult removal = fs.removeAlbumFolder(target, protectedPath);
    EXPECT_EQ(removal.error, GetParam().expected);
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    FileSystem, AlbumFolderGuard,
    ::testing::Values(
        GuardCase{"the source folder",
                  [](const TempFolder& f, QString&) { return f.filePath("Photos/2006/"); },
                  FsError::Protected},
        GuardCase{"the source folder spelt another way",
                  [](const TempFolder& f, QString& p) {
                      // Without the dot, the pair Beach/.. and the doubled slash, both spellings
                      // come to Photos/2006, so comparing the raw strings would miss the match.
                      p = f.filePath("Photos/./Beach/../2006/");
                      return f.filePath("Photos//2006");
                  },
                  FsError::Protected},
        GuardCase{"an ancestor of the source folder",
                  [](const TempFolder& f, QString&) { return f.filePath("Photos"); },
                  FsError::Protected},
        GuardCase{"the folder of a source reached through a link",
                  [](const TempFolder& f, QString& p) {
                      // Here the protected path is the link and the target the real folder, so
                      // they match only once the link is followed.
                      QFile::link(f.filePath("Photos/Beach"), f.filePath("BeachLink"));
                      p = f.filePath("BeachLink");
                      return f.filePath("Photos/Beach");
                  },
                  FsError::Protected},
        GuardCase{"a link to a folder",
                  [](const TempFolder& f, QString&) {
                      // With the trailing slash the system would follow the link to Photos/Beach,
                      // so the link must be recognised in spite of it.
                      QFile::link(f.filePath("Photos/Beach"), f.filePath("Album"));
                      return f.filePath("Album/");
                  },
                  FsError::ThroughLink},
        GuardCase{"a folder below a linked folder",
                  [](const TempFolder& f, QString&) {
                      // Inner itself is a real folder; the link sits higher in the path, so
                      // looking at the last part alone would not find it.
                      f.makePhoto("Real/Inner/x.jpg");
                      QFile::link(f.filePath("Real"), f.filePath("Linked"));
                      return f.filePath("Linked/Inner");
                  },
                  FsError::ThroughLink},
        GuardCase{"a folder with a subfolder",
                  [](const TempFolder& f, QString&) {
                      f.makeFolder("Photos/Beach/Sub");
                      return f.filePath("Photos/Beach/");
                  },
                  FsError::NotEmpty},
        GuardCase{"a folder with a hidden file",
                  [](const TempFolder& f, QString&) {
                      f.writeFile("Photos/Beach/.hidden", "x");
                      return f.filePath("Photos/Beach/");
                  },
                  FsError::NotEmpty},
        GuardCase{"a folder with a link in it",
                  [](const TempFolder& f, QString&) {
                      // The link leads to an existing photo, so a test that follows links would
                      // take it for a plain file.
                      QFile::link(f.filePath("Photos/2006/source.jpg"),
                                  f.filePath("Photos/Beach/link.jpg"));
                      return f.filePath("Photos/Beach/");
                  },
                  FsError::NotEmpty},
        GuardCase{"the root", [](const TempFolder&, QString&) { return QString("/"); },
                  FsError::Protected},
        GuardCase{"a missing folder",
                  [](const TempFolder& f, QString&) { return f.filePath("Photos/Gone/"); },
                  FsError::NotFound},
        GuardCase{"a file",
                  [](const TempFolder& f, QString&) { return f.filePath("Photos/Beach/a.jpg"); },
                  FsError::Other}),
    [](const ::testing::TestParamInfo<GuardCase>& info) {
        // GoogleTest allows only letters, digits and underscores here, so "the root" becomes
        // the_root. The cast matters because std::isalnum is undefined for negative char values.
        std::string name;
        for (char c : std::string(info.param.label))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
} // namespace ld
