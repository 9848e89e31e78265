// A change of letter case only, on a file system blind to case (camera cards and USB sticks:
// exFAT, FAT), where the new name finds the file itself: on a real exFAT volume and on a
// simulated blind folder. The rename goes through an unused name, each step without
// replacing; what another program put under the new name meanwhile is never replaced.

#include "platform/fs/Paths.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/MountedVolume.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace ld {
namespace {

using test::CaseBlind;
using test::TempFolder;
using test::TreeHashes;

struct CaseOnly {
    const char* from; // relative to the volume; a trailing "/" marks a folder
    const char* to;
};

// The photos a case-only rename works on: a file, a hidden file, a folder with a photo in it.
const CaseOnly kCaseOnly[] = {
    {"img_001.jpg", "IMG_001.jpg"},
    {".img_002.jpg", ".Img_002.JPG"},
    {"summer trip/", "Summer Trip/"},
};

// Makes the entries of kCaseOnly below folder (and a bystander), runs each rename through fs,
// and checks names, bytes and that no temporary name is left.
void renameEveryCase(const TempFolder& folder, FileSystem& fs) {
    folder.makePhoto("img_001.jpg", 40, 30, 1);
    folder.makePhoto(".img_002.jpg", 40, 30, 2);
    folder.makePhoto("summer trip/a.jpg", 40, 30, 3);
    folder.makePhoto("other.jpg", 40, 30, 4);
    TreeHashes expected = folder.hashes();
    for (const CaseOnly& c : kCaseOnly) {
        SCOPED_TRACE(c.to);
        const FsResult result = fs.rename(folder.filePath(c.from), folder.filePath(c.to));
        EXPECT_TRUE(result.ok()) << result.text.toStdString();
        TreeHashes renamed;
        const QString from = QString(c.from);
        for (const auto& [path, hash] : expected)
            renamed[path.startsWith(from) ? c.to + path.mid(from.size()) : path] = hash;
        expected = renamed;
        EXPECT_EQ(test::treeChanges(expected, folder.hashes()), QStringList());
        QString real;
        EXPECT_TRUE(
            fs.existsIgnoringCase(folder.path(), Paths::withoutTrailingSeparator(from), &real));
        EXPECT_EQ(real, Paths::withoutTrailingSeparator(c.to));
    }
}

TEST(CaseOnlyRenameOnExfat, FileHiddenFileAndFolderTakeTheirNewCase) {
    test::ExfatVolume card;
    LD_REQUIRE_MOUNTED(card);
    RealFileSystem disk;
    test::FaultyFileSystem fs(disk);
    renameEveryCase(card.folder(), fs);
    EXPECT_EQ(fs.count(test::FsOp::Rename), 3);
}

// The volume still refuses a name that another entry, file or folder, holds in any case.
TEST(CaseOnlyRenameOnExfat, AnotherEntryOfTheNameIsNeverReplaced) {
    test::ExfatVolume card;
    LD_REQUIRE_MOUNTED(card);
    const QString a = card.folder().makePhoto("a.jpg", 40, 30, 1);
    card.folder().makePhoto("BEACH.jpg", 40, 30, 2);
    card.folder().makeFolder("Rome");
    const TreeHashes before = card.folder().hashes();
    RealFileSystem fs;
    for (const char* taken : {"beach.jpg", "Beach.JPG", "ROME", "rome"}) {
        SCOPED_TRACE(taken);
        const QString target = card.folder().filePath(taken);
        EXPECT_EQ(fs.rename(a, target).error, FsError::Exists);
        EXPECT_EQ(fs.copy(a, target).error, FsError::Exists);
        EXPECT_EQ(test::treeChanges(before, card.folder().hashes()), QStringList());
    }
}

// Another program makes a file under the new name between the two steps: it is kept, and the
// photo, which cannot have its own name back (the volume folds it onto that file's), stays
// whole under the unused name the result gives.
TEST(CaseOnlyRenameOnExfat, AFileMadeUnderTheNewNameBetweenTheStepsIsKept) {
    test::ExfatVolume card;
    LD_REQUIRE_MOUNTED(card);
    const QString photo = card.folder().makePhoto("img_001.jpg", 40, 30, 1);
    const QByteArray hash = test::hashFile(photo);
    const QByteArray intruder = test::photoBytes("jpg", 20, 20, 99);
    const QString target = card.folder().filePath("IMG_001.jpg");
    test::DiskFaultFileSystem fs;
    int namings = 0;
    fs.onNaming([&](const QString& to) {
        if (to != target || ++namings != 2)
            return;
        // A new file, as another program makes one (O_EXCL: FUSE looks the name up afresh).
        QFile other(target);
        ASSERT_TRUE(other.open(QIODevice::NewOnly)) << other.errorString().toStdString();
        other.write(intruder);
    });
    const FsResult result = fs.rename(photo, target);
    EXPECT_EQ(result.error, FsError::Other);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), intruder);
    TreeHashes after = card.folder().hashes();
    ASSERT_EQ(after.size(), 2u);
    ASSERT_EQ(after.count("IMG_001.jpg"), 1u);
    after.erase("IMG_001.jpg");
    const auto& [aside, asideHash] = *after.begin();
    EXPECT_TRUE(result.text.contains(QStringLiteral("it is now \"%1\"").arg(aside)))
        << result.text.toStdString();
    EXPECT_EQ(asideHash, hash);
}

// The kinds of the steps a rename took, each naming with its outcome.
std::vector<std::pair<test::DiskStep::Kind, int>> stepKinds(const test::DiskFaultFileSystem& fs) {
    std::vector<std::pair<test::DiskStep::Kind, int>> kinds;
    for (const test::DiskStep& step : fs.steps())
        kinds.emplace_back(step.kind, step.result);
    return kinds;
}

// The folder is flushed after each of the two steps, so a card pulled out holds the photo under
// the unused name for as short a time as can be; the photo takes its new case.
void expectFlushAfterEachStep(const TempFolder& folder, test::DiskFaultFileSystem& fs) {
    const QString photo = folder.makePhoto("img_001.jpg", 40, 30, 1);
    const QByteArray hash = test::hashFile(photo);
    const QString target = folder.filePath("IMG_001.jpg");
    ASSERT_TRUE(fs.rename(photo, target));
    using Step = test::DiskStep;
    const std::vector<std::pair<Step::Kind, int>> expected = {
        {Step::Naming, EEXIST}, {Step::Naming, 0},     {Step::FolderSync, 0},
        {Step::Naming, 0},      {Step::FolderSync, 0},
    };
    EXPECT_EQ(stepKinds(fs), expected);
    const std::vector<Step>& steps = fs.steps();
    ASSERT_EQ(steps.size(), expected.size());
    EXPECT_EQ(steps[1].from, photo);
    EXPECT_TRUE(steps[1].to.startsWith(folder.filePath(".lumodexel-")))
        << steps[1].to.toStdString();
    EXPECT_EQ(steps[2].from, folder.folderPath());
    EXPECT_EQ(steps[3].from, steps[1].to);
    EXPECT_EQ(steps[3].to, target);
    EXPECT_EQ(steps[4].from, folder.folderPath());
    EXPECT_EQ(folder.hashes(), (TreeHashes{{"IMG_001.jpg", hash}}));
}

TEST(CaseOnlyRenameOnExfat, TheFolderIsFlushedAfterEachStep) {
    test::ExfatVolume card;
    LD_REQUIRE_MOUNTED(card);
    test::DiskFaultFileSystem fs;
    expectFlushAfterEachStep(card.folder(), fs);
}

// The same renames on a simulated blind folder, as the kernel's drivers number entries and as
// a FUSE mount does; no root needed.
class CaseOnlyRenameSimulated : public ::testing::TestWithParam<CaseBlind> {};

TEST_P(CaseOnlyRenameSimulated, FileHiddenFileAndFolderTakeTheirNewCase) {
    TempFolder folder;
    test::DiskFaultFileSystem fs;
    fs.blindToCase(GetParam());
    renameEveryCase(folder, fs);
}

// The second step fails: the entry takes its own name back, and the folder is flushed after
// it. When that fails too, the result says where it is.
TEST_P(CaseOnlyRenameSimulated, ASecondStepThatFailsIsUndone) {
    TempFolder folder;
    const QString photo = folder.makePhoto("img_001.jpg", 40, 30, 1);
    const QByteArray hash = test::hashFile(photo);
    test::DiskFaultFileSystem fs;
    fs.blindToCase(GetParam());
    // Steps: 1 the refused naming, 2 the unused name, 3 the new name, 4 the name back.
    fs.failNamingStep(3, EIO);
    FsResult result = fs.rename(photo, folder.filePath("IMG_001.jpg"));
    EXPECT_EQ(result.error, FsError::Other);
    EXPECT_EQ(result.systemError, EIO);
    EXPECT_EQ(folder.hashes(), (TreeHashes{{"img_001.jpg", hash}}));
    using Step = test::DiskStep;
    const std::vector<std::pair<Step::Kind, int>> steps = {
        {Step::Naming, EEXIST}, {Step::Naming, 0}, {Step::FolderSync, 0},
        {Step::Naming, EIO},    {Step::Naming, 0}, {Step::FolderSync, 0},
    };
    EXPECT_EQ(stepKinds(fs), steps);

    fs.failNamingStep(3, EIO);
    fs.failNamingStep(4, ENOSPC);
    result = fs.rename(photo, folder.filePath("IMG_001.jpg"));
    EXPECT_EQ(result.error, FsError::Other);
    const TreeHashes after = folder.hashes();
    ASSERT_EQ(after.size(), 1u);
    const QString aside = after.begin()->first;
    EXPECT_TRUE(aside.startsWith(".lumodexel-")) << aside.toStdString();
    EXPECT_EQ(after.begin()->second, hash);
    EXPECT_TRUE(result.text.contains(QStringLiteral("it is now \"%1\"").arg(aside)))
        << result.text.toStdString();
}

TEST_P(CaseOnlyRenameSimulated, TheFolderIsFlushedAfterEachStep) {
    TempFolder folder;
    test::DiskFaultFileSystem fs;
    fs.blindToCase(GetParam());
    expectFlushAfterEachStep(folder, fs);
}

INSTANTIATE_TEST_SUITE_P(FileSystem, CaseOnlyRenameSimulated,
                         ::testing::Values(CaseBlind::SameInode, CaseBlind::InodePerName));

// On a folder that sees case, a hard link made under the new name just before the naming is
// the same file under a second entry: the two steps leave both entries as they were.
TEST(CaseOnlyRename, AHardLinkUnderTheNewNameIsNotReplaced) {
    TempFolder folder;
    const QString photo = folder.makePhoto("img_001.jpg", 40, 30, 1);
    const QString target = folder.filePath("IMG_001.jpg");
    test::DiskFaultFileSystem fs;
    bool linked = false;
    fs.onNaming([&](const QString& to) {
        if (to == target && !linked)
            linked = ::link(QFile::encodeName(photo).constData(),
                            QFile::encodeName(target).constData()) == 0;
    });
    EXPECT_EQ(fs.rename(photo, target).error, FsError::Exists);
    EXPECT_TRUE(linked);
    const QByteArray hash = test::hashFile(photo);
    EXPECT_EQ(folder.hashes(), (TreeHashes{{"IMG_001.jpg", hash}, {"img_001.jpg", hash}}));
}

} // namespace
} // namespace ld
