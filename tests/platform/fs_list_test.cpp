/*
 * Checks the reading side of RealFileSystem against small trees built in temporary folders, along
 * with creating and removing folders, the current folder and the mapping of errno values. Listings
 * and head reads fill a variable of the caller's, and several tests leave old content in it first
 * to prove that a failure empties it. Names are compared as plain text, so pattern characters,
 * hidden entries, links and bytes that are not UTF-8 each get a case.
 */
#include "tests/support/TempFolder.h"

#include "platform/fs/RealFileSystem.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace ld {
namespace {

using test::TempFolder;

TEST(Listing, GivesEveryEntryWithSizeAndFlags) {
    TempFolder folder;
    folder.writeFile("IMG_1.JPG", QByteArray(1234, 'x'));
    folder.writeFile("empty.jpg", QByteArray());
    folder.writeFile(".hidden.jpg", "abc");
    folder.makeFolder("Album");
    QFile::link(folder.filePath("IMG_1.JPG"), folder.filePath("link.jpg"));
    QFile::link(folder.filePath("nowhere"), folder.filePath("dangling.jpg"));

    RealFileSystem fs;
    std::vector<DirEntry> entries;
    ASSERT_TRUE(fs.list(folder.path(), entries));
    // No order is assumed of the listing, so it is sorted here to line up with the table; QString
    // compares by character code, which puts the dot first, then capitals, then small letters.
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    struct Expected {
        const char* name;
        qint64 size;
        bool folder, hidden, link;
    };
    // A link reports the size of what it leads to, 1234 for link.jpg, and -1 when that is missing,
    // as for dangling.jpg. A folder reports 0, and the flag tells it from an empty file.
    const Expected expected[] = {
        {".hidden.jpg", 3, false, true, false},   {"Album", 0, true, false, false},
        {"IMG_1.JPG", 1234, false, false, false}, {"dangling.jpg", -1, false, false, true},
        {"empty.jpg", 0, false, false, false},    {"link.jpg", 1234, false, false, true}};
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].size, expected[i].size) << expected[i].name;
        EXPECT_EQ(entries[i].isFolder, expected[i].folder) << expected[i].name;
        EXPECT_EQ(entries[i].isHidden, expected[i].hidden) << expected[i].name;
        EXPECT_EQ(entries[i].isLink, expected[i].link) << expected[i].name;
    }
}

TEST(Listing, OfAMissingFolderFails) {
    TempFolder folder;
    RealFileSystem fs;
    std::vector<DirEntry> entries{DirEntry{"stale"}};
    EXPECT_EQ(fs.list(folder.filePath("gone"), entries).error, FsError::NotFound);
    EXPECT_TRUE(entries.empty());
}

// The names-only listing gives every name the full one gives, folders, links and hidden
// entries included, and fails as it does.
TEST(Listing, NamesAloneAreTheNamesOfTheFullListing) {
    TempFolder folder;
    folder.writeFile("IMG_1.JPG", "x");
    folder.writeFile(".hidden.jpg", "abc");
    // A folder named like a photo must be in the names as well, since it takes the name just as a
    // file would.
    folder.makeFolder("001.jpg");
    QFile::link(folder.filePath("nowhere"), folder.filePath("dangling.jpg"));

    RealFileSystem fs;
    std::vector<DirEntry> entries;
    ASSERT_TRUE(fs.list(folder.path(), entries));
    QStringList full;
    for (const DirEntry& e : entries)
        full << e.name;
    QStringList names;
    ASSERT_TRUE(fs.listNames(folder.path(), names));
    full.sort();
    names.sort();
    EXPECT_EQ(names, (QStringList{".hidden.jpg", "001.jpg", "IMG_1.JPG", "dangling.jpg"}));
    EXPECT_EQ(names, full);

    names = QStringList{"stale"};
    EXPECT_EQ(fs.listNames(folder.filePath("gone"), names).error, FsError::NotFound);
    EXPECT_TRUE(names.isEmpty());
}

TEST(Listing, NonUtf8NamesSurviveARoundTrip) {
    TempFolder folder;
    // The byte e9 is not valid UTF-8 before a dot. encodeName and decodeName must carry it through
    // unchanged, or the listed name would no longer lead to the file.
    const QByteArray raw = QFile::encodeName(folder.path()) + "/caf\xe9.jpg";
    {
        QFile out(QFile::decodeName(raw));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
    RealFileSystem fs;
    std::vector<DirEntry> entries;
    ASSERT_TRUE(fs.list(folder.path(), entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(fs.exists(folder.filePath(entries[0].name)));
    EXPECT_EQ(fs.fileSize(folder.filePath(entries[0].name)), 1);
}

TEST(Exists, IsExactAndNeverAPattern) {
    TempFolder folder;
    folder.writeFile("a*b?.jpg", "x");
    folder.writeFile("[1].jpg", "x");
    folder.makeFolder("dir");
    RealFileSystem fs;
    EXPECT_TRUE(fs.exists(folder.filePath("a*b?.jpg")));
    EXPECT_TRUE(fs.exists(folder.filePath("[1].jpg")));
    // Taken as patterns, this name and the next would match a*b?.jpg, and the stored name [1].jpg
    // would match 1.jpg.
    EXPECT_FALSE(fs.exists(folder.filePath("*.jpg")));
    EXPECT_FALSE(fs.exists(folder.filePath("a?b?.jpg")));
    EXPECT_FALSE(fs.exists(folder.filePath("1.jpg")));
    EXPECT_FALSE(fs.exists(folder.filePath("A*B?.JPG")));
    EXPECT_TRUE(fs.isFile(folder.filePath("[1].jpg")));
    EXPECT_FALSE(fs.isFolder(folder.filePath("[1].jpg")));
    EXPECT_TRUE(fs.isFolder(folder.filePath("dir")));
    EXPECT_FALSE(fs.isFile(folder.filePath("dir")));
    EXPECT_FALSE(fs.exists(QString()));
}

TEST(ExistsIgnoringCase, FindsHiddenAndOtherCaseAndGivesTheRealName) {
    TempFolder folder;
    folder.writeFile("Beach.JPG", "x");
    folder.writeFile(".Secret.jpg", "x");
    folder.writeFile("ÉTÉ.jpg", "x");
    RealFileSystem fs;
    struct Case {
        const char* asked;
        bool found;
        const char* real;
    };
    // The accented name needs case folding beyond ASCII. The last two must find nothing: beach is
    // only the start of a name, and *.jpg is not a pattern.
    const Case cases[] = {{"beach.jpg", true, "Beach.JPG"},
                          {"BEACH.JPG", true, "Beach.JPG"},
                          {".secret.JPG", true, ".Secret.jpg"},
                          {"été.JPG", true, "ÉTÉ.jpg"},
                          {"beach", false, ""},
                          {"*.jpg", false, ""}};
    for (const Case& c : cases) {
        QString real;
        EXPECT_EQ(fs.existsIgnoringCase(folder.path(), QString::fromUtf8(c.asked), &real), c.found)
            << c.asked;
        if (c.found) {
            EXPECT_EQ(real, QString::fromUtf8(c.real));
        }
    }
    EXPECT_FALSE(fs.existsIgnoringCase(folder.filePath("gone"), "beach.jpg"));
}

TEST(FileSize, OfFilesOnly) {
    TempFolder folder;
    folder.writeFile("a.jpg", QByteArray(77, 'x'));
    folder.makeFolder("dir");
    RealFileSystem fs;
    EXPECT_EQ(fs.fileSize(folder.filePath("a.jpg")), 77);
    // -1 stands for a folder or a missing file, which keeps both apart from any real size.
    EXPECT_EQ(fs.fileSize(folder.filePath("dir")), -1);
    EXPECT_EQ(fs.fileSize(folder.filePath("gone.jpg")), -1);
}

TEST(ReadHead, ReadsAtMostTheBytesAskedFor) {
    TempFolder folder;
    QByteArray bytes(5000, '\0');
    // The bytes count up and wrap after 255, so a read that starts one byte off gives different
    // content.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i);
    const QString file = folder.writeFile("a.jpg", bytes);
    RealFileSystem fs;
    QByteArray head;
    ASSERT_TRUE(fs.readHead(file, 4096, head));
    EXPECT_EQ(head, bytes.left(4096));
    // Asking for more than the 5000 bytes there are is no error; the result is the whole file.
    ASSERT_TRUE(fs.readHead(file, 10000, head));
    EXPECT_EQ(head, bytes);
    EXPECT_EQ(fs.readHead(folder.filePath("gone.jpg"), 10, head).error, FsError::NotFound);
    EXPECT_TRUE(head.isEmpty());
}

TEST(Folders, CreateRemoveAndCurrentFolder) {
    TempFolder folder;
    RealFileSystem fs;
    const QString album = folder.filePath("Summer Trip");
    ASSERT_TRUE(fs.createFolder(album + "/"));
    EXPECT_EQ(fs.createFolder(album).error, FsError::Exists);
    // One level is made at a time: the missing folder "no" is not created on the way.
    EXPECT_EQ(fs.createFolder(folder.filePath("no/parent")).error, FsError::NotFound);
    EXPECT_EQ(fs.createFolder(folder.filePath("..")).error, FsError::InvalidName);
    folder.writeFile("Summer Trip/a.jpg", "x");
    // The order matters: the album must hold a file for the NotEmpty answer, and be emptied again
    // before it can be removed at the end.
    EXPECT_EQ(fs.removeFolder(album).error, FsError::NotEmpty);
    EXPECT_EQ(fs.removeFile(album).error, FsError::Other);
    ASSERT_TRUE(fs.removeFile(folder.filePath("Summer Trip/a.jpg")));
    EXPECT_EQ(fs.removeFile(folder.filePath("Summer Trip/a.jpg")).error, FsError::NotFound);

    // The current folder belongs to the whole process, so it is put back before the album is
    // removed and other tests run.
    const QString previous = fs.currentFolder();
    ASSERT_TRUE(fs.setCurrentFolder(album));
    // The system reports the current folder with links resolved, hence the canonical path in the
    // comparison.
    EXPECT_EQ(fs.currentFolder(), QDir(album).canonicalPath());
    EXPECT_EQ(fs.setCurrentFolder(folder.filePath("gone")).error, FsError::NotFound);
    ASSERT_TRUE(fs.setCurrentFolder(previous));
    ASSERT_TRUE(fs.removeFolder(album + "/"));
    EXPECT_TRUE(folder.hashes().empty());
}

TEST(FsResult, MapsSystemErrorsToReasons) {
    struct Case {
        int e;
        FsError error;
    };
    // EACCES and EROFS share one reason, as do ENOSPC and EDQUOT; EIO has none of its own and
    // becomes Other. The original number stays in systemError.
    const Case cases[] = {{EEXIST, FsError::Exists},      {ENOENT, FsError::NotFound},
                          {EACCES, FsError::ReadOnly},    {EROFS, FsError::ReadOnly},
                          {ENOSPC, FsError::DiskFull},    {EDQUOT, FsError::DiskFull},
                          {ENOTEMPTY, FsError::NotEmpty}, {EIO, FsError::Other}};
    for (const Case& c : cases) {
        const FsResult result = FsResult::fromErrno(c.e);
        EXPECT_EQ(result.error, c.error) << c.e;
        EXPECT_EQ(result.systemError, c.e);
        EXPECT_FALSE(result.text.isEmpty());
        EXPECT_FALSE(result.ok());
    }
    EXPECT_TRUE(FsResult::fromErrno(0).ok());
}

} // namespace
} // namespace ld
