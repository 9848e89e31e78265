// The end of a whole-file write: the last look at the file before it is replaced, the naming,
// the folder flushed after it, and a folder that would keep the temporary file.

#include "tests/support/FaultyFileSystem.h"
#include "tests/support/InodeFlag.h"
#include "tests/support/TempFolder.h"

#include "platform/fs/SafeWrite.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

namespace ld {
namespace {

using test::DiskStep;
using test::InodeFlag;
using test::TempFolder;

QByteArray contents(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Another program, just before the new file takes the name, rewrites the file, removes it, or
// does nothing. The write asks only when something changed (with what is there now); No writes
// nothing and leaves no temporary file, Yes writes.
TEST(WholeFileLastLook, AChangeJustBeforeTheNamingIsAsked) {
    enum class Other { Nothing, Rewrites, Removes };
    struct Case {
        const char* what;
        Other other;
        bool answer;
        QStringList changes; // from the file as it was before the write
    };
    const Case cases[] = {
        {"nothing, not asked", Other::Nothing, false, {"changed photo.jpg"}},
        {"rewritten, No", Other::Rewrites, false, {"changed photo.jpg"}},
        {"rewritten, Yes", Other::Rewrites, true, {"changed photo.jpg"}},
        {"removed, No", Other::Removes, false, {"removed photo.jpg"}},
        {"removed, Yes", Other::Removes, true, {"changed photo.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString file = folder.writeFile("photo.jpg", "old bytes");
        const auto before = folder.hashes();
        test::DiskFaultFileSystem files;
        files.onNaming([&](const QString& target) {
            EXPECT_EQ(target, file);
            if (c.other == Other::Rewrites) {
                folder.writeFile("photo.jpg", "their bytes");
            } else if (c.other == Other::Removes) {
                ASSERT_TRUE(QFile::remove(file));
            }
        });
        std::optional<FileStamp> asked;
        WholeFileOptions options;
        options.changeCheck.expected = files.fileStamp(file);
        options.changeCheck.goOn = [&](const FileStamp& now) {
            asked = now;
            return c.answer;
        };
        const FsResult result = files.replaceWholeFile(file, "new bytes", options);
        EXPECT_EQ(asked.has_value(), c.other != Other::Nothing);
        if (asked) {
            EXPECT_EQ(asked->exists, c.other == Other::Rewrites);
        }
        const bool written = c.other == Other::Nothing || c.answer;
        EXPECT_EQ(result.ok(), written) << result.text.toStdString();
        if (!written) {
            EXPECT_EQ(result.error, FsError::Declined);
        }
        EXPECT_EQ(test::treeChanges(before, folder.hashes()), c.changes)
            << "no temporary file is left";
        if (written) {
            EXPECT_EQ(contents(file), "new bytes");
        } else if (c.other == Other::Rewrites) {
            EXPECT_EQ(contents(file), "their bytes");
        }
    }
}

// A file that appears under a free name while the write is under way is asked about too.
TEST(WholeFileLastLook, AFileMadeUnderAFreeNameIsAsked) {
    TempFolder folder;
    const QString file = folder.filePath("new.jpg");
    test::DiskFaultFileSystem files;
    files.onNaming([&](const QString&) { folder.writeFile("new.jpg", "their bytes"); });
    int asked = 0;
    WholeFileOptions options;
    options.changeCheck.expected = files.fileStamp(file);
    options.changeCheck.goOn = [&](const FileStamp& now) {
        ++asked;
        EXPECT_TRUE(now.exists && now.isFile);
        return false;
    };
    EXPECT_EQ(files.replaceWholeFile(file, "new bytes", options).error, FsError::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(folder.hashes(), (test::TreeHashes{{"new.jpg", test::hashFile(file)}}));
    EXPECT_EQ(contents(file), "their bytes");
}

// The folder is flushed once the new file has its name, replacing a file or making one; a
// flush that fails comes after the file was replaced, so the result is a success that says
// the new name may not outlive a power cut.
TEST(WholeFileFolderFlush, TheFolderIsFlushedAfterTheNaming) {
    TempFolder folder;
    const QString file = folder.writeFile("photo.jpg", "old bytes");
    test::DiskFaultFileSystem files;
    for (const QString& target : {file, folder.filePath("new.jpg")}) {
        SCOPED_TRACE(target.toStdString());
        files.clearSteps();
        ASSERT_TRUE(files.replaceWholeFile(target, "new bytes"));
        const std::vector<DiskStep>& steps = files.steps();
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[0].kind, DiskStep::Replacing);
        EXPECT_TRUE(steps[0].from.startsWith(folder.filePath(".lumodexel-")))
            << steps[0].from.toStdString();
        EXPECT_EQ(steps[0].to, target);
        EXPECT_EQ(steps[1].kind, DiskStep::FolderSync);
        EXPECT_EQ(steps[1].from, folder.path());
        EXPECT_EQ(steps[1].result, 0);
    }

    files.failFolderSync(EIO);
    const auto before = folder.hashes();
    const FsResult result = files.replaceWholeFile(file, "newer bytes");
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.cautioned());
    EXPECT_EQ(result.systemError, EIO);
    EXPECT_TRUE(result.text.contains(QStringLiteral("the folder \"%1\" could not be flushed")
                                         .arg(folder.path().section('/', -1))) &&
                result.text.contains(qt_error_string(EIO)))
        << result.text.toStdString();
    EXPECT_EQ(contents(file), "newer bytes");
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList{"changed photo.jpg"});
    EXPECT_EQ(files.steps().back().kind, DiskStep::FolderSync);
}

// A folder or photo marked append-only or immutable would let the temporary file be made but
// neither take the name nor go again: refused before anything is made, and the photo is as it
// was. Skipped where the file system keeps no such marks.
TEST(WholeFileFolderMarks, AMarkThatWouldKeepTheCopyIsRefusedBeforeAnythingIsMade) {
    struct Case {
        const char* marked;
        InodeFlag::Kind kind;
        const char* written;
        const char* says;
    };
    const Case cases[] = {
        {"src", InodeFlag::AppendOnly, "src/a.jpg", "the folder \"src\" is marked append-only"},
        {"src", InodeFlag::AppendOnly, "src/new.jpg", "the folder \"src\" is marked append-only"},
        {"src", InodeFlag::Immutable, "src/a.jpg", "the folder \"src\" is marked unchangeable"},
        {"src/a.jpg", InodeFlag::AppendOnly, "src/a.jpg", "\"a.jpg\" is marked append-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.marked) + " -> " + c.written);
        TempFolder folder;
        folder.makePhoto("src/a.jpg", 40, 30, 1);
        const auto before = folder.hashes();
        InodeFlag flag(folder.filePath(c.marked), c.kind);
        const InodeFlag::Outcome marked = flag.set();
        if (marked == InodeFlag::Unsupported)
            GTEST_SKIP() << "the file system keeps no such mark: " << flag.error().toStdString();
        ASSERT_EQ(marked, InodeFlag::Set) << flag.error().toStdString();
        test::DiskFaultFileSystem files;
        const FsResult result = files.replaceWholeFile(folder.filePath(c.written), "new bytes");
        EXPECT_EQ(result.error, FsError::ReadOnly);
        EXPECT_EQ(result.systemError, EPERM);
        EXPECT_TRUE(result.text.contains(c.says)) << result.text.toStdString();
        EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
        EXPECT_TRUE(files.steps().empty());
    }
}

// The folder is marked append-only while the write is under way (after the look beforehand):
// the naming fails, the temporary file cannot go, and the result names it and its folder. The
// photo is as it was.
TEST(WholeFileFolderMarks, ATemporaryFileTheFolderKeepsIsNamed) {
    TempFolder folder;
    const QString photo = folder.makePhoto("src/a.jpg", 40, 30, 1);
    const auto before = folder.hashes();
    InodeFlag flag(folder.filePath("src"), InodeFlag::AppendOnly);
    InodeFlag::Outcome marked = InodeFlag::Failed;
    test::DiskFaultFileSystem files;
    files.onNaming([&](const QString&) { marked = flag.set(); });
    const FsResult result = files.replaceWholeFile(photo, "new bytes");
    if (marked == InodeFlag::Unsupported)
        GTEST_SKIP() << "the file system keeps no such mark: " << flag.error().toStdString();
    ASSERT_EQ(marked, InodeFlag::Set) << flag.error().toStdString();
    EXPECT_EQ(result.error, FsError::ReadOnly);
    const QStringList changes = test::treeChanges(before, folder.hashes());
    ASSERT_EQ(changes.size(), 1);
    ASSERT_TRUE(changes[0].startsWith("added src/.lumodexel-")) << changes[0].toStdString();
    const QString left = changes[0].section('/', -1);
    EXPECT_TRUE(
        result.text.contains(QStringLiteral("The unfinished copy \"%1\" could not be "
                                            "removed (%2): it is still in the folder "
                                            "\"%3\".")
                                 .arg(left, qt_error_string(EPERM), folder.filePath("src"))))
        << result.text.toStdString();
    EXPECT_EQ(test::hashFile(photo), before.at("src/a.jpg"));
}

} // namespace
} // namespace ld
