// The source-folder listing on real folders: which files it holds, in which order, and how it
// follows the program's own changes.
#include "common/Context.h"
#include "common/SourceListing.h"
#include "platform/fs/RealFileSystem.h"
#include "platform/ui/FileList.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ld::test {
namespace {

// Keeps the listing's own order, so a comparison checks both which files are held and how they are
// sorted.
QStringList namesOf(const SourceListing& listing) {
    QStringList names;
    for (const ListedFile& file : listing.entries())
        names << file.name;
    return names;
}

class Listing : public ::testing::Test {
protected:
    TempFolder folder;
    RealFileSystem disk;
};

TEST_F(Listing, HoldsTheFilesOfTheTypeWhateverTheirCase) {
    folder.makePhoto("Beach.jpg");
    folder.makePhoto("IMG_1.JPG");
    folder.makePhoto("pic.Jpg");
    folder.makePhoto("a.b.jpg");
    folder.writeFile("empty.jpg", QByteArray());
    folder.makePhoto("scan.jpeg");
    folder.makePhoto("photo.bmp");
    folder.makePhoto(".hidden.jpg");
    folder.writeFile(".jpg", "x");
    folder.writeFile("jpg", "x");
    folder.makeFolder("album.jpg");
    QFile::link(folder.filePath("gone.jpg"), folder.filePath("dangling.jpg"));
    // Hashes taken before and compared at the end prove that listing leaves the folder as it was.
    const TreeHashes before = folder.hashes();

    SourceListing listing(disk);
    ASSERT_TRUE(listing.setFolderPath(folder.path()).ok());
    EXPECT_EQ(namesOf(listing),
              QStringList({"a.b.jpg", "Beach.jpg", "empty.jpg", "IMG_1.JPG", "pic.Jpg"}));
    EXPECT_EQ(listing.size(listing.indexOf("empty.jpg")), 0);
    EXPECT_GT(listing.size(listing.indexOf("IMG_1.JPG")), 0);
    EXPECT_EQ(listing.filePath(listing.indexOf("IMG_1.JPG")), folder.filePath("IMG_1.JPG"));

    // Changing the extension takes effect at once, with no new call to setFolderPath.
    ASSERT_TRUE(listing.setExtension("bmp").ok());
    EXPECT_EQ(namesOf(listing), QStringList({"photo.bmp"}));
    EXPECT_EQ(listing.pattern(), QStringLiteral("*.bmp"));
    EXPECT_TRUE(treeChanges(before, folder.hashes()).isEmpty());
}

// Letter case is ignored and runs of digits compare by value, so 2 comes before 10. Where the
// values are equal, the name with fewer leading zeros goes first: IMG2.jpg before img02.jpg.
TEST_F(Listing, SortsAsAFileDialogDoes) {
    for (const char* name : {"img10.jpg", "IMG2.jpg", "img1.jpg", "b.jpg", "A.jpg", "img02.jpg"})
        folder.writeFile(name, "x");
    SourceListing listing(disk);
    listing.setFolderPath(folder.path());
    EXPECT_EQ(namesOf(listing),
              QStringList({"A.jpg", "b.jpg", "img1.jpg", "IMG2.jpg", "img02.jpg", "img10.jpg"}));
}

// The photo list and the start-up window's file list show one folder in one order, also for
// names numbered in other scripts' digits or with leading zeros.
TEST_F(Listing, OrdersNamesAsTheFileListDoes) {
    // The numbers run 1, 1, 1, 2, 7, 9, 10, 11. The escapes are Arabic-Indic digits and a
    // full-width nine, and they sort by value among the ordinary ones.
    const QStringList expected = {
        QStringLiteral("a.jpg"),
        QStringLiteral("IMG_1.jpg"),
        QString::fromUtf16(u"IMG_\u0661.jpg"),
        QStringLiteral("img_01.JPG"),
        QStringLiteral("IMG_2.jpg"),
        QString::fromUtf16(u"IMG_\u0660\u0660\u0667.jpg"),
        QString::fromUtf16(u"IMG_\uff19.jpg"),
        QStringLiteral("IMG_10.jpg"),
        QString::fromUtf16(u"IMG_\u0661\u0661.jpg"),
        QStringLiteral("Zoo.jpg"),
    };
    // Written in reverse, so the order of creation cannot pass for sorting.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it)
        folder.writeFile(*it, "x");
    SourceListing listing(disk);
    ASSERT_TRUE(listing.setFolderPath(folder.path()).ok());
    EXPECT_EQ(namesOf(listing), expected);
    EXPECT_EQ(ui::FileList::listFolder(folder.path(), QStringLiteral("*.jpg")), expected);
    // Names of equal numeric value must still be told apart, or a lookup would land on a
    // neighbour.
    for (const QString& name : expected)
        EXPECT_EQ(listing.name(listing.indexOf(name)), name);
}

// The program's listing is made with the context, before the services are filled in, and reads
// through whatever file system the services hold.
TEST_F(Listing, TheProgramsListingReadsThroughTheServicesFileSystem) {
    folder.writeFile("a.jpg", "x");
    Context context;
    FaultyFileSystem first(disk);
    FaultyFileSystem second(disk);
    context.services.files = &first;
    ASSERT_TRUE(context.listing.setFolderPath(folder.path()).ok());
    EXPECT_EQ(first.count(FsOp::List), 1);
    // Swapping the pointer is enough: the next refresh goes to the second file system, and the
    // first one's count stays at 1. The refused read also empties the list.
    context.services.files = &second;
    second.failAll(FsOp::List, FsError::ReadOnly, "Permission denied");
    EXPECT_EQ(context.listing.refresh().error, FsError::ReadOnly);
    EXPECT_EQ(first.count(FsOp::List), 1);
    EXPECT_EQ(context.listing.count(), 0);
}

// The folder view belongs to one owner at a time; a former owner going away leaves the new
// one in place.
TEST_F(Listing, TheFolderViewIsClearedOnlyByItsOwner) {
    SourceListing listing(disk);
    listing.refreshFolders(); // no view: nothing happens
    int first = 0;
    int second = 0;
    // Owners are known by address, so two constants with the same value are still different
    // owners.
    const int ownerA = 0;
    const int ownerB = 0;
    listing.setFolderView(&ownerA, [&first] { ++first; });
    listing.refreshFolders();
    listing.setFolderView(&ownerB, [&second] { ++second; });
    // The first owner was replaced one line above, so this call must not remove the second owner's
    // view.
    listing.clearFolderView(&ownerA);
    listing.refreshFolders();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    listing.clearFolderView(&ownerB);
    listing.refreshFolders();
    EXPECT_EQ(second, 1);
}

TEST_F(Listing, AFolderThatCannotBeReadLeavesItEmptyAndSaysWhy) {
    folder.writeFile("a.jpg", "x");
    SourceListing listing(disk);
    ASSERT_TRUE(listing.setFolderPath(folder.path()).ok());
    ASSERT_EQ(listing.count(), 1);
    // The file found before must not linger under a folder that could not be read.
    const FsResult missing = listing.setFolderPath(folder.filePath("gone"));
    EXPECT_EQ(missing.error, FsError::NotFound);
    EXPECT_EQ(listing.count(), 0);

    FaultyFileSystem faulty(disk);
    faulty.failAll(FsOp::List, FsError::ReadOnly, "Permission denied");
    SourceListing refused(faulty);
    EXPECT_EQ(refused.setFolderPath(folder.path()).error, FsError::ReadOnly);
    EXPECT_EQ(refused.count(), 0);
    // An index outside the list yields an empty name.
    EXPECT_EQ(refused.name(0), QString());
}

// Changes made by the program are applied to the list in memory and must keep it sorted, free of
// duplicates and limited to the current type.
TEST_F(Listing, FollowsTheProgramsOwnChangesWithoutReadingAgain) {
    for (const char* name : {"a.jpg", "c.jpg", "e.jpg"})
        folder.writeFile(name, "x");
    FaultyFileSystem counted(disk);
    SourceListing listing(counted);
    listing.setFolderPath(folder.path());
    // Taken after the first read, so an equal count at the end means that no change caused another
    // one.
    const int reads = counted.count(FsOp::List);

    listing.addFile("d.JPG", 3);
    listing.addFile("skip.bmp", 3);
    listing.addFile("a.jpg", 9); // already listed
    listing.removeFile("c.jpg");
    // Removing a name that is not listed has no effect.
    listing.removeFile("never.jpg");
    // A rename also moves the entry to its sorted place, here between a.jpg and d.JPG.
    listing.renameFile("e.jpg", "B.jpg");
    EXPECT_EQ(namesOf(listing), QStringList({"a.jpg", "B.jpg", "d.JPG"}));
    EXPECT_EQ(listing.size(listing.indexOf("d.JPG")), 3);
    // Lookup by name respects case, although sorting and the type filter do not.
    EXPECT_EQ(listing.indexOf("D.jpg"), -1);
    EXPECT_EQ(counted.count(FsOp::List), reads);
}

// A folder listing made up in memory, to stand for a very large folder.
class ManyFilesSystem : public RealFileSystem {
public:
    explicit ManyFilesSystem(int count) : count_(count) {}
    // Gives the same made-up files for whatever path is asked. It clears the vector first, so a
    // repeated call does not double the count.
    FsResult list(const QString&, std::vector<DirEntry>& entries) const override {
        entries.clear();
        for (int i = 0; i < count_; ++i)
            entries.push_back(
                DirEntry{QStringLiteral("IMG_%1.JPG").arg(i), 100, false, false, false});
        return FsResult::success();
    }

private:
    int count_;
};

// 40000 is beyond 32767, the largest signed 16-bit number. Because digits sort by value, each
// file's number equals its index; a plain text order would put IMG_10 straight after IMG_1.
TEST(ListingSize, CountsPastThirtyTwoThousandWithoutWrapping) {
    ManyFilesSystem files(40000);
    SourceListing listing(files);
    listing.setFolderPath(QStringLiteral("/photos"));
    EXPECT_EQ(listing.count(), 40000);
    EXPECT_EQ(listing.name(39999), QStringLiteral("IMG_39999.JPG"));
    EXPECT_EQ(listing.indexOf(QStringLiteral("IMG_32768.JPG")), 32768);
}

} // namespace
} // namespace ld::test
