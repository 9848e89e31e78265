// Naming into an album folder: the move, the copy that keeps the original, a read-only photo
// that is copied into the album but refused in place, a move to another filesystem (also on a
// full disk), and failures that leave the photo where it was, in the list, with the reason.

#include "rename_fixture.h"

#include "tests/platform/fs_tmpfs.h"

#include <QFile>

namespace ld::test {
namespace {

using RenameIntoAlbum = RenameFixture;

// Bytes that do not compress, so a file takes as much room as its size.
QByteArray noise(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7919) ^ (i >> 3));
    return bytes;
}

TEST_F(RenameIntoAlbum, MoveOrCopyByTheKeepOption) {
    struct Case {
        bool keep;
        Names changes;
    };
    const std::vector<Case> cases = {
        {false, {"removed src/a.jpg", "added Rome/Forum.jpg"}},
        {true, {"added Rome/Forum.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        TempFolder fresh;
        window.reset();
        const QString photo = fresh.makePhoto("src/a.jpg", 40, 30, 3);
        fresh.makePhoto("src/b.jpg", 40, 30, 4);
        const QString album = fresh.makeFolder("Rome") + "/";
        SharedState& s = context.state;
        s.AlbumFolders[0] = album;
        s.SourceFolder = fresh.folderPath() + "src/";
        s.FileTypeExt = "jpg";
        MainWindow& w = load(Newer);
        s.SuppressEvents = true;
        w.List1->setSelected(w.addPhoto("a.jpg"), true);
        w.List1->setSelected(w.addPhoto("b.jpg"), true);
        s.SuppressEvents = false;
        s.SelectedAlbum = 0;
        s.KeepOriginalOn = c.keep;
        show(0);
        const QByteArray hash = hashFile(photo);
        const TreeHashes start = fresh.hashes();

        enterName("Forum");

        EXPECT_EQ(sortedChanges(start, fresh.hashes()), sorted(c.changes));
        EXPECT_EQ(hashFile(album + "Forum.jpg"), hash);
        EXPECT_EQ(s.TargetPhotoPath, album + "Forum.jpg");
        EXPECT_EQ(listed(), (Names{"b.jpg"}));
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(RenameIntoAlbum, ReadOnlyPhotoIsCopiedIntoAnAlbumButRefusedInPlace) {
    makePhotos({"a.jpg", "b.jpg"});
    assignAlbum(1, "Rome");
    open(Older, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    doubles.files.setReadOnly(src("a.jpg"));
    doubles.files.setReadOnly(src("b.jpg"));
    snapshot();

    // In place, a new name and the same name alike.
    for (const QString& name : {QString("Forum"), QString("A")}) {
        SCOPED_TRACE(name.toStdString());
        show(0);
        messages.expectOk(ReadOnlyMessage);
        enterName(name);
        EXPECT_EQ(changes(), Names());
        EXPECT_EQ(listed(), (Names{"a.jpg", "b.jpg"}));
    }

    s.SelectedAlbum = 1;
    show(0);
    enterName("Forum");
    EXPECT_EQ(changes(), sorted(Names{"added Rome/Forum.jpg"}));
    EXPECT_EQ(hashFile(root.filePath("Rome/Forum.jpg")), hashFile(src("a.jpg")));
    EXPECT_EQ(listed(), (Names{"b.jpg"}));
    EXPECT_EQ(completed(), (Names{"Forum"}));
}

// A folder the program cannot write to makes its photos read-only too.
TEST_F(RenameIntoAlbum, PhotoInAReadOnlyFolderIsCopiedIntoTheAlbum) {
    makePhotos({"a.jpg"});
    assignAlbum(0, "Rome");
    open(Newer, {"a.jpg"});
    doubles.files.setReadOnly(srcFolder());
    context.state.SelectedAlbum = 0;
    show(0);
    snapshot();
    enterName("Forum");
    EXPECT_EQ(changes(), sorted(Names{"added Rome/Forum.jpg"}));
}

TEST_F(RenameIntoAlbum, MoveToAnotherFilesystem) {
    SmallTmpfs album("4m");
    LD_REQUIRE_TMPFS(album);
    makePhotos({"a.jpg", "b.jpg"});
    const QByteArray hash = hashFile(src("a.jpg"));
    open(Newer, {"a.jpg", "b.jpg"});
    context.state.AlbumFolders[3] = album.folder().folderPath();
    context.state.SelectedAlbum = 3;
    show(0);
    snapshot();
    enterName("Forum");
    EXPECT_EQ(changes(), sorted(Names{"removed src/a.jpg"}));
    EXPECT_EQ(album.folder().hashes(), (TreeHashes{{"Forum.jpg", hash}}));
    EXPECT_EQ(listed(), (Names{"b.jpg"}));
}

// The album's disk is full: a tmpfs too small for the photo, and, where no tmpfs can be
// mounted, the real move to the shared-memory filesystem with its writes failing half-way.
TEST_F(RenameIntoAlbum, FullDiskOnAnotherFilesystemKeepsThePhoto) {
    root.writeFile("src/big.jpg", noise(256 * 1024));
    open(Newer, {"big.jpg"});
    SharedState& s = context.state;
    s.SelectedAlbum = 0;
    DiskFaultFileSystem halfWay;
    halfWay.failWritesAfter(100 * 1024);

    SmallTmpfs small("64k");
    TempFolder shm(QStringLiteral("/dev/shm"));
    struct Way {
        const char* what;
        bool usable;
        const TempFolder* album;
        FileSystem* fs;
    };
    const std::vector<Way> ways = {
        {"tmpfs of 64k", small.mounted(), &small.folder(), &doubles.files},
        {"writes fail half-way", shm.isValid(), &shm, &halfWay},
    };
    int ran = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        if (!way.usable)
            continue;
        ++ran;
        context.services.files = way.fs;
        s.AlbumFolders[0] = way.album->folderPath();
        show(0);
        snapshot();
        const TreeHashes albumBefore = way.album->hashes();

        messages.expectOk();
        enterName("big");

        EXPECT_EQ(changes(), Names());
        EXPECT_EQ(sortedChanges(albumBefore, way.album->hashes()), Names());
        EXPECT_EQ(listed(), (Names{"big.jpg"}));
        ASSERT_EQ(messages.count(), ran);
        const QString text = messages.boxes().back().text;
        EXPECT_TRUE(text.startsWith(LD006Start + QString::number(ENOSPC) + LD006Tail))
            << text.toStdString();
        EXPECT_TRUE(text.contains("not enough free space")) << text.toStdString();
    }
    context.services.files = &doubles.files;
    if (ran == 0)
        GTEST_SKIP() << "neither a tmpfs nor /dev/shm is available";
}

TEST_F(RenameIntoAlbum, FailedOperationLeavesThePhotoInTheListAndSaysWhy) {
    makePhotos({"a.jpg", "b.jpg"});
    assignAlbum(0, "Rome");
    open(Older, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    struct Case {
        const char* what;
        int album;
        bool keep;
        FsOp op;
        FsError error;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"rename in place", -1, false, FsOp::Rename, FsError::ReadOnly, "cannot be written to"},
        {"move into album", 0, false, FsOp::Rename, FsError::DiskFull, "not enough free space"},
        {"copy into album", 0, true, FsOp::Copy, FsError::NotFound, "no longer exists"},
        {"copy in place", -1, true, FsOp::Copy, FsError::Other, "refused"},
    };
    snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.SelectedAlbum = c.album;
        s.KeepOriginalOn = c.keep;
        doubles.files.failNth(c.op, 1, c.error, "injected");
        show(1);
        messages.expectOk();
        enterName("Forum");
        EXPECT_EQ(changes(), Names());
        EXPECT_EQ(listed(), (Names{"a.jpg", "b.jpg"}));
        EXPECT_EQ(completed(), Names());
        const QString text = messages.boxes().back().text;
        EXPECT_TRUE(text.startsWith(LD006Start)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        EXPECT_TRUE(text.contains("\"b.jpg\"")) << text.toStdString();
    }
    EXPECT_EQ(messages.count(), static_cast<int>(cases.size()));
}

// Another program deleted the photo, or put a folder in its place: the message says so, with
// the system's number for it, and never that the photo is still in its folder.
TEST_F(RenameIntoAlbum, PhotoGoneFromItsFolderIsReportedAndKeepsItsEntry) {
    struct Case {
        int entry;
        const char* name;
        bool folderInItsPlace;
        int error;
        const char* says;
    };
    const std::vector<Case> cases = {
        {0, "a.jpg", false, ENOENT, "\"a.jpg\" is no longer there"},
        {1, "b.jpg", true, EISDIR, "\"b.jpg\" is now a folder"},
    };
    makePhotos({"a.jpg", "b.jpg"});
    open(Newer, {"a.jpg", "b.jpg"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.entry);
        ASSERT_TRUE(QFile::remove(src(c.name)));
        if (c.folderInItsPlace)
            root.makeFolder(QStringLiteral("src/") + c.name);
        snapshot();
        messages.expectOk();
        // Even the same name: the photo is not there to keep it.
        window->txtNewName->setText(QString(c.name).chopped(4));
        window->RenameCurrentPhoto();
        EXPECT_EQ(changes(), Names());
        EXPECT_EQ(listed(), (Names{"a.jpg", "b.jpg"}));
        const QString text = messages.boxes().back().text;
        EXPECT_TRUE(text.startsWith(LD006Start + QString::number(c.error) + LD006Tail))
            << text.toStdString();
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        EXPECT_FALSE(text.contains("still in its folder")) << text.toStdString();
    }
}

} // namespace
} // namespace ld::test
