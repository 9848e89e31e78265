// A whole-file save replaces the file completely or leaves it as it was.

#include "fs_tmpfs.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/FileAttributes.h"
#include "tests/support/FileOwners.h"
#include "tests/support/TempFolder.h"

#include "platform/fs/RealFileSystem.h"
#include "platform/fs/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ld {
namespace {

void fillDisk(const test::TempFolder& folder) {
    QFile filler(folder.filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
}

TEST(SaveWholeFile, ReplacesAndCreates) {
    test::TempFolder folder;
    const QString file = folder.writeFile("photo.jpg", "old bytes");
    ASSERT_TRUE(saveWholeFile(file, "new bytes, longer than before"));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), "new bytes, longer than before");
    ASSERT_TRUE(saveWholeFile(folder.filePath("new.jpg"), QByteArray()));
    EXPECT_EQ(QFileInfo(folder.filePath("new.jpg")).size(), 0);
    EXPECT_EQ(saveWholeFile(folder.filePath("gone/x.jpg"), "x").error, FsError::NotFound);
    EXPECT_EQ(folder.hashes().size(), 2u) << "no temporary file is left";
}

// Sizes below, at and above what QFile buffers, on a disk with less room than that.
TEST(SaveWholeFile, OnAFullDiskLeavesTheOldFile) {
    test::SmallTmpfs disk("64k");
    LD_REQUIRE_TMPFS(disk);
    const QString file = disk.folder().writeFile("photo.jpg", QByteArray(8000, 'P'));
    fillDisk(disk.folder());
    const auto before = disk.folder().hashes();
    for (int size : {4097, 9000, 16384, 100000}) {
        const FsResult result = saveWholeFile(file, QByteArray(size, 'N'));
        EXPECT_EQ(result.error, FsError::DiskFull) << size;
        EXPECT_FALSE(result.text.isEmpty());
        EXPECT_EQ(test::treeChanges(before, disk.folder().hashes()), QStringList()) << size;
    }
}

// Who owns a photo and who may write it stays as it was: the file that replaces it is given
// the old owner, group and mode before it takes its place. Root may give any owner, so the
// cases run as root (as the test command runs them).
TEST(SaveWholeFile, KeepsOwnerGroupAndMode) {
    if (!test::runningAsRoot())
        GTEST_SKIP() << "giving a file another user's owner needs root";
    for (const test::Ownership& c : test::ownershipsToKeep()) {
        SCOPED_TRACE(QString::number(c.mode, 8).toStdString());
        test::TempFolder folder;
        const QString file = folder.writeFile("photo.jpg", "old bytes");
        ASSERT_TRUE(test::giveOwnership(file, c));
        ASSERT_TRUE(saveWholeFile(file, "new bytes"));
        const FileStamp now = RealFileSystem().fileStamp(file);
        EXPECT_EQ(now.owner, c.owner);
        EXPECT_EQ(now.group, c.group);
        EXPECT_EQ(now.mode, c.mode);
        EXPECT_EQ(now.size, 9);
        EXPECT_EQ(folder.hashes().size(), 1u) << "no temporary file is left";
    }
    // Root's own photo that nobody may write stays so (QSaveFile alone gives it 644).
    test::TempFolder folder;
    const QString file = folder.writeFile("photo.jpg", "old bytes");
    ASSERT_TRUE(test::giveOwnership(file, {0, 0, 0444}));
    ASSERT_TRUE(saveWholeFile(file, "new bytes"));
    EXPECT_EQ(RealFileSystem().fileStamp(file).mode, 0444u);
}

// A user who may write a file but not give a new one its owner (here nobody, writing root's
// 666 file in a folder open to all) gets a refusal that says why; the file is as it was and
// no temporary file is left.
TEST(SaveWholeFile, AnOwnerThatCannotBeKeptWritesNothing) {
    if (!test::runningAsRoot())
        GTEST_SKIP() << "switching to another user needs root";
    test::TempFolder folder;
    const QString file = folder.writeFile("photo.jpg", "old bytes");
    ASSERT_TRUE(test::giveOwnership(folder.path(), {0, 0, 0777}));
    ASSERT_TRUE(test::giveOwnership(file, {0, 0, 0666}));
    const test::Ownership other = test::ownershipsToKeep().front();
    const auto before = folder.hashes();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only switches user and saves; its exit code is the verdict.
        if (::setgid(other.group) != 0 || ::setuid(other.owner) != 0)
            ::_exit(2);
        const FsResult result = saveWholeFile(file, "new bytes");
        ::_exit(result.error == FsError::ReadOnly && result.text.contains("owner") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
    EXPECT_EQ(RealFileSystem().fileStamp(file).owner, 0u);
}

// A file system that cannot change an owner, group or mode (FAT through FUSE, a phone, some
// network shares) is no reason to refuse when the new file already has the photo's; when it
// has not, nothing is written and the result says why.
TEST(SaveWholeFile, OwnerAndModeThatCannotBeSetAreNoMatterWhenTheNewFileHasThem) {
    struct Case {
        const char* what;
        test::Ownership photo;
        bool written;
    };
    const uint me = ::geteuid();
    const uint myGroup = ::getegid();
    std::vector<Case> cases = {
        {"the same owner, group and mode", {me, myGroup, 0600}, true},
        {"another mode", {me, myGroup, 0644}, false},
    };
    if (test::runningAsRoot())
        cases.push_back(
            {"another owner", {test::ownershipsToKeep()[1].owner, myGroup, 0600}, false});
    for (const int error : {ENOSYS, EPERM, ENOTSUP}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + qt_error_string(error).toStdString());
            test::TempFolder folder;
            const QString file = folder.writeFile("photo.jpg", "old bytes");
            ASSERT_TRUE(test::giveOwnership(file, c.photo));
            const auto before = folder.hashes();
            test::DiskFaultFileSystem files;
            files.refuseOwnerAndMode(error);
            const FsResult result = files.replaceWholeFile(file, "new bytes");
            EXPECT_EQ(result.ok(), c.written) << result.text.toStdString();
            const FileStamp now = files.fileStamp(file);
            EXPECT_EQ(now.owner, c.photo.owner);
            EXPECT_EQ(now.group, c.photo.group);
            EXPECT_EQ(now.mode, c.photo.mode);
            if (c.written) {
                EXPECT_EQ(test::treeChanges(before, folder.hashes()),
                          QStringList{"changed photo.jpg"});
                continue;
            }
            EXPECT_TRUE(result.text.contains("owner, group and permissions") &&
                        result.text.contains(qt_error_string(error)) &&
                        result.text.contains("\"photo.jpg\""))
                << result.text.toStdString();
            EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
        }
    }
}

// A file with two names would be split: one name on the new bytes, one on the old. Refused;
// both names keep the one file as it was. A folder is no file to replace.
TEST(SaveWholeFile, RefusesAFileWithOtherNamesAndAFolder) {
    test::TempFolder folder;
    const QString file = folder.writeFile("photo.jpg", "old bytes");
    const QString other = folder.filePath("other.jpg");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    folder.makeFolder("folder.jpg");
    const auto before = folder.hashes();
    const FsResult linked = saveWholeFile(file, "new bytes");
    EXPECT_EQ(linked.error, FsError::Protected);
    EXPECT_TRUE(linked.text.contains("hard links")) << linked.text.toStdString();
    EXPECT_EQ(saveWholeFile(folder.filePath("folder.jpg"), "x").error, FsError::InvalidName);
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
    const RealFileSystem files;
    EXPECT_EQ(files.fileStamp(file).inode, files.fileStamp(other).inode);
    EXPECT_EQ(files.fileStamp(file).links, 2);
}

QByteArray contents(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A photo's desktop tags and comment (extended attributes) and its access list go with it:
// the new file carries exactly what the old one did, and the mode that goes with the list
// (getfattr and getfacl tell). A folder's default access list, which a new file in it takes,
// does not give a photo without one an access list it never had.
TEST(SaveWholeFile, KeepsExtendedAttributesAndTheAccessList) {
    struct Case {
        const char* what;
        bool attributes;
        const char* accessList; // setfacl -m entries, or ""
        uint mode;              // before the access list
        bool folderDefaultList;
    };
    const Case cases[] = {
        {"tags, comment and list", true, "u:65534:r--,g:65534:r--", 0640, false},
        {"list that lets more than the group bits", false, "u:65534:rw-,m::rw-", 0604, false},
        {"tags, no one may write", true, "", 0444, false},
        {"no list, folder with a default list", false, "", 0644, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const QString file = folder.writeFile("photo.jpg", "old bytes");
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
        const std::vector<std::pair<QString, QString>> none;
        const QString refused =
            test::giveAttributes(file, c.attributes ? test::desktopAttributes() : none,
                                 QString::fromLatin1(c.accessList));
        if (!refused.isEmpty())
            GTEST_SKIP() << "this folder's file system holds no such attributes: "
                         << refused.toStdString();
        if (c.folderDefaultList) {
            ASSERT_EQ(test::giveAttributes(folder.path(), {}, "d:u:65534:rwx"), QString());
        }
        const QByteArray carried = test::attributeDump(file);
        const FileStamp old = RealFileSystem().fileStamp(file);
        ASSERT_TRUE(saveWholeFile(file, "new bytes"));
        EXPECT_EQ(contents(file), "new bytes");
        EXPECT_NE(RealFileSystem().fileStamp(file).inode, old.inode) << "a new file";
        EXPECT_EQ(test::attributeDump(file), carried);
        EXPECT_EQ(RealFileSystem().fileStamp(file).mode, old.mode);
        EXPECT_EQ(folder.hashes().size(), 1u) << "no temporary file is left";
    }
}

// An attribute the new file cannot take (a file system that refuses it, stood in by the
// file-system double's attribute seam) writes nothing and says which and why.
TEST(SaveWholeFile, AnAttributeThatCannotBeKeptWritesNothing) {
    struct Case {
        const char* refused;
        int error;
        const char* said;
    };
    for (const Case& c : {Case{"user.", ENOTSUP, "\"user.xdg.tags\""},
                          Case{"system.posix_acl_access", EPERM, "access list (ACL)"},
                          Case{"user.xdg.comment", E2BIG, "\"user.xdg.comment\""}}) {
        SCOPED_TRACE(c.refused);
        test::TempFolder folder;
        const QString file = folder.writeFile("photo.jpg", "old bytes");
        const QString refused =
            test::giveAttributes(file, test::desktopAttributes(), "u:65534:r--");
        if (!refused.isEmpty())
            GTEST_SKIP() << "this folder's file system holds no such attributes: "
                         << refused.toStdString();
        const auto before = folder.hashes();
        const QByteArray carried = test::attributeDump(file);
        test::DiskFaultFileSystem files;
        files.failAttributes(c.refused, c.error);
        const FsResult result = files.replaceWholeFile(file, "new bytes");
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.text.contains(QString::fromLatin1(c.said)) &&
                    result.text.contains(qt_error_string(c.error)) &&
                    result.text.contains("\"photo.jpg\""))
            << result.text.toStdString();
        EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
        EXPECT_EQ(test::attributeDump(file), carried);
    }
}

// A new file takes the permission bits of the photo it was made from, never more than the
// umask lets through; without one, what the umask gives. A file already there keeps its own.
TEST(SaveWholeFile, ANewFileTakesItsModelsPermissionBits) {
    struct Case {
        int model; // -1: no model
        mode_t umask;
        uint expected;
    };
    const Case cases[] = {
        {0600, 022, 0600}, {0640, 027, 0640}, {0644, 027, 0640}, {0755, 022, 0644},
        {0444, 022, 0444}, {-1, 022, 0644},   {-1, 077, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("model %1, umask %2")
                         .arg(c.model, 0, 8)
                         .arg(c.umask, 3, 8, QLatin1Char('0'))
                         .toStdString());
        test::TempFolder folder;
        QString model;
        if (c.model >= 0) {
            model = folder.writeFile("photo.jpg", "photo");
            ASSERT_EQ(::chmod(QFile::encodeName(model).constData(), mode_t(c.model)), 0);
        }
        WholeFileOptions options;
        options.model = model;
        const mode_t was = ::umask(c.umask);
        const FsResult result = saveWholeFile(folder.filePath("copy.jpg"), "copy", options);
        ::umask(was);
        ASSERT_TRUE(result) << result.text.toStdString();
        EXPECT_EQ(RealFileSystem().fileStamp(folder.filePath("copy.jpg")).mode, c.expected);
        EXPECT_EQ(contents(folder.filePath("copy.jpg")), "copy");
    }
}

// A link under the name is followed to the file it leads to, or, when it is not to be
// followed, replaced itself: the file it led to, in another folder, stays as it was.
TEST(SaveWholeFile, ALinkIsFollowedOrReplacedItself) {
    for (const bool through : {true, false}) {
        SCOPED_TRACE(through ? "through links" : "not through links");
        test::TempFolder folder;
        const QString target = folder.writeFile("other/notes.txt", "someone's notes");
        const QString link = folder.filePath("photos/photo.jpg");
        folder.makeFolder("photos");
        ASSERT_EQ(::symlink("../other/notes.txt", QFile::encodeName(link).constData()), 0);
        const QString dangling = folder.filePath("photos/dangling.jpg");
        ASSERT_EQ(::symlink("nowhere.jpg", QFile::encodeName(dangling).constData()), 0);
        WholeFileOptions options;
        options.throughLinks = through;
        ASSERT_TRUE(saveWholeFile(link, "new bytes", options));
        ASSERT_TRUE(saveWholeFile(dangling, "more bytes", options));
        const RealFileSystem files;
        EXPECT_EQ(files.fileStamp(link).isLink, through);
        EXPECT_EQ(contents(link), "new bytes");
        EXPECT_EQ(contents(target), through ? "new bytes" : "someone's notes");
        EXPECT_EQ(files.fileStamp(dangling).isLink, through);
        EXPECT_EQ(contents(dangling), "more bytes");
        EXPECT_EQ(files.exists(folder.filePath("photos/nowhere.jpg")), through);
        EXPECT_EQ(folder.hashes().size(), through ? 6u : 5u) << "no temporary file is left";
    }
}

// On a camera card's file system, which holds no owners, attributes or access lists, a photo
// is replaced and a new one made all the same: mounted by the kernel's driver where there is
// one, and through FUSE.
TEST(SaveWholeFile, WorksOnACameraCard) {
    for (const test::ExfatDriver driver : {test::ExfatDriver::Any, test::ExfatDriver::Fuse}) {
        test::ExfatVolume card(QString(), 16, driver);
        LD_REQUIRE_MOUNTED(card);
        SCOPED_TRACE(card.driver().toStdString());
        const QString photo = card.folder().writeFile("DCIM/img_001.jpg", "old bytes");
        const QString other = card.folder().writeFile("DCIM/img_003.jpg", "other bytes");
        const auto before = card.folder().hashes();
        ASSERT_TRUE(saveWholeFile(photo, "new bytes"));
        EXPECT_EQ(contents(photo), "new bytes");
        const QString copy = card.folder().filePath("DCIM/img_002.jpg");
        WholeFileOptions options;
        options.model = photo;
        options.throughLinks = false;
        ASSERT_TRUE(saveWholeFile(copy, "copy", options));
        EXPECT_EQ(contents(copy), "copy");
        EXPECT_EQ(test::treeChanges(before, card.folder().hashes()),
                  (QStringList{"changed DCIM/img_001.jpg", "added DCIM/img_002.jpg"}))
            << "no temporary file is left";
        EXPECT_EQ(test::hashFile(other), before.at("DCIM/img_003.jpg"));
    }
}

// The stamp says whether the name is a link and where it leads (through every link on the
// way, or, when it leads nowhere, to the name it names); a link put in a file's place is no
// longer the same.
TEST(FileStamp, TellsALinkAndWhereItLeads) {
    test::TempFolder folder;
    const RealFileSystem files;
    const QString file = folder.writeFile("a/photo.jpg", "photo");
    const QString notes = folder.writeFile("b/notes.txt", "notes");
    const FileStamp plain = files.fileStamp(file);
    EXPECT_FALSE(plain.isLink);
    EXPECT_TRUE(plain.linkTarget.isEmpty());
    const QString first = folder.filePath("a/first.jpg");
    ASSERT_EQ(::symlink("second.jpg", QFile::encodeName(first).constData()), 0);
    ASSERT_EQ(
        ::symlink("../b/notes.txt", QFile::encodeName(folder.filePath("a/second.jpg")).constData()),
        0);
    const FileStamp chain = files.fileStamp(first);
    EXPECT_TRUE(chain.isLink);
    EXPECT_TRUE(chain.isFile);
    EXPECT_EQ(chain.linkTarget, QFileInfo(notes).canonicalFilePath());
    ASSERT_EQ(::symlink("gone.jpg", QFile::encodeName(folder.filePath("a/d.jpg")).constData()), 0);
    const FileStamp dangling = files.fileStamp(folder.filePath("a/d.jpg"));
    EXPECT_TRUE(dangling.exists && dangling.isLink && !dangling.isFile);
    EXPECT_EQ(dangling.linkTarget, QDir::cleanPath(folder.filePath("a/gone.jpg")));

    // The same file through a link in its place is not the photo as it was.
    ASSERT_TRUE(QFile::rename(file, folder.filePath("b/photo.jpg")));
    ASSERT_EQ(::symlink("../b/photo.jpg", QFile::encodeName(file).constData()), 0);
    const FileStamp linked = files.fileStamp(file);
    EXPECT_EQ(linked.inode, plain.inode);
    EXPECT_FALSE(plain.sameAs(linked));
    EXPECT_TRUE(files.fileStamp(folder.path()).isFolder);
}

// The stamp tells a file rewritten or replaced from the one seen before, and a file gone.
TEST(FileStamp, TellsAChangedReplacedOrRemovedFile) {
    test::TempFolder folder;
    const RealFileSystem files;
    const QString file = folder.writeFile("photo.jpg", "first");
    const FileStamp first = files.fileStamp(file);
    EXPECT_TRUE(first.exists);
    EXPECT_TRUE(first.isFile);
    EXPECT_EQ(first.size, 5);
    EXPECT_EQ(first.links, 1);
    EXPECT_FALSE(first.writeProtected());
    EXPECT_TRUE(first.sameAs(files.fileStamp(file)));

    // Same size, a new modification time to the nanosecond.
    struct timespec times[2] = {{0, UTIME_OMIT}, {first.modifiedNs / 1000000000, 1}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    EXPECT_FALSE(first.sameAs(files.fileStamp(file)));

    // Replaced by another file of the same size: another inode.
    const FileStamp touched = files.fileStamp(file);
    const QString stranger = folder.writeFile("new.jpg", "other");
    ASSERT_EQ(
        ::rename(QFile::encodeName(stranger).constData(), QFile::encodeName(file).constData()), 0);
    EXPECT_FALSE(touched.sameAs(files.fileStamp(file)));

    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    EXPECT_TRUE(files.fileStamp(file).writeProtected());

    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(files.fileStamp(file).exists);
    EXPECT_FALSE(first.sameAs(files.fileStamp(file)));
    EXPECT_TRUE(files.fileStamp(folder.path()).exists);
    EXPECT_FALSE(files.fileStamp(folder.path()).isFile);
}

} // namespace
} // namespace ld
