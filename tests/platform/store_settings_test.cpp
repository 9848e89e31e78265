/*
 * Checks that the INI settings store returns exactly the text it was given, and that its file and
 * its memory stay in step when a write fails. Values are found by an application name and a value
 * name, and reading an absent one gives empty text. What was saved is proved by opening a second
 * store on the same path. Failures are provoked by a file in the folder's place, a folder in the
 * file's place, a full tmpfs or a truncated file. The last test covers the fake store, whose
 * faults are set by name, by position or for all writes.
 */
#include "fs_tmpfs.h"
#include "tests/support/StoreDoubles.h"
#include "tests/support/TempFolder.h"

#include "platform/store/IniSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace ld {
namespace {

using test::TempFolder;

// Becomes the section name in the file, as the [LD] header in the corrupt-file test shows.
const QString kApp = "LD";

class SettingsRoundTrip : public ::testing::TestWithParam<QString> {};

// Every text comes back exactly, through a new store reading the file.
TEST_P(SettingsRoundTrip, ValueComesBackExactly) {
    TempFolder folder;
    const QString file = folder.filePath("LumoDexel/settings.ini");
    {
        IniSettingsStore store(file);
        ASSERT_TRUE(store.set(kApp, "CommonTextValue", GetParam()));
        // Read from the same store first, so a failure here points to set() or get(), and one
        // further down to the file.
        EXPECT_EQ(store.get(kApp, "CommonTextValue"), GetParam());
    }
    IniSettingsStore again(file);
    EXPECT_TRUE(again.startProblem().isEmpty());
    EXPECT_EQ(again.get(kApp, "CommonTextValue"), GetParam()) << qPrintable(GetParam());
}

// Each group of texts could be misread in an INI file: commas as list separators, # and ; as
// comments, brackets as a section, outer spaces as padding, a last backslash as an escape, line
// breaks as the end of the entry. In Qt's INI format a leading @ marks a typed value, and percent
// decoding would turn %41% into A%.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsRoundTrip,
    ::testing::Values(QString("000000000000000"), QString("/home/ann/My Photos/Beach, 2006/"),
                      QString("a,b"), QString(","), QString("a, b ,c"), QString("key=value"),
                      QString("# not a comment"), QString("; nor this"), QString("[Group]"),
                      QString("  leading and trailing  "), QString("\"quoted\""),
                      QString("back\\slash\\"), QString("@Variant(\\0\\0)"), QString("@at"),
                      QString("Été à Noël — 日本語 🙂"), QString("tab\there"),
                      QString("line\nbreak\r\nend"), QString("true"), QString("0"),
                      QString("%41%")));

TEST(Settings, AbsentIsEmptyAndRemoveDeletes) {
    TempFolder folder;
    const QString file = folder.filePath("settings.ini");
    IniSettingsStore store(file);
    EXPECT_EQ(store.get(kApp, "DefaultFolderValue"), "");
    ASSERT_TRUE(store.set(kApp, "AlbumName0Value", "/photos/Beach/"));
    ASSERT_TRUE(store.set(kApp, "AlbumName1Value", ""));
    // The same value name under another application; the removal below must leave it alone.
    ASSERT_TRUE(store.set("XY", "AlbumName0Value", "other application"));
    ASSERT_TRUE(store.remove(kApp, "AlbumName0Value"));
    // Removing a name that was never set is a success, so callers need not check first.
    ASSERT_TRUE(store.remove(kApp, "NeverThere"));
    IniSettingsStore again(file);
    EXPECT_EQ(again.get(kApp, "AlbumName0Value"), "");
    EXPECT_EQ(again.get(kApp, "AlbumName1Value"), "");
    EXPECT_EQ(again.get("XY", "AlbumName0Value"), "other application");
}

TEST(Settings, AFailedWriteReportsFailure) {
    TempFolder folder;
    // Blocks the write for every user, root included, which permission bits would not do.
    folder.writeFile("cfg", "a file where the folder should be");
    IniSettingsStore store(folder.filePath("cfg/settings.ini"));
    const StoreStatus status = store.set(kApp, "OptionsValue", "000000000000000");
    EXPECT_EQ(status.error, StoreError::WriteFailed);
    EXPECT_FALSE(status.text.isEmpty());
    // Nothing was stored, so there is nothing to remove.
    EXPECT_TRUE(store.remove(kApp, "OptionsValue"));
}

TEST(Settings, OnAFullDiskSetAndRemoveFailAndTheFileKeepsItsValues) {
    test::SmallTmpfs disk("64k");
    LD_REQUIRE_TMPFS(disk);
    const QString file = disk.folder().filePath("settings.ini");
    IniSettingsStore store(file);
    ASSERT_TRUE(store.set(kApp, "AlbumName0Value", "/photos/Beach/"));
    // Fill the disk.
    {
        QFile filler(disk.folder().filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // The flush is what notices the full disk, since write() may only fill QFile's buffer.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const auto before = test::hashFile(file);
    // Must fail although the file would get shorter, and the value must then still be readable
    // from memory, as checked below.
    EXPECT_EQ(store.remove(kApp, "AlbumName0Value").error, StoreError::WriteFailed);
    // 8000 characters need more than one 4096-byte block, so space left over from the filling
    // cannot hold them.
    EXPECT_EQ(store.set(kApp, "AlbumName1Value", QString(8000, 'p')).error,
              StoreError::WriteFailed);
    EXPECT_EQ(test::hashFile(file), before);
    EXPECT_EQ(store.get(kApp, "AlbumName0Value"), "/photos/Beach/");
    EXPECT_EQ(store.get(kApp, "AlbumName1Value"), "");

    ASSERT_TRUE(QFile::remove(disk.folder().filePath("filler")));
    EXPECT_TRUE(store.remove(kApp, "AlbumName0Value"));
    // Read through a new store, so the removal has reached the file and not just memory.
    EXPECT_EQ(IniSettingsStore(file).get(kApp, "AlbumName0Value"), "");
}

TEST(Settings, AWriteAfterAFailedOneSucceedsOnceTheDiskIsBack) {
    TempFolder folder;
    const QString blocker = folder.writeFile("cfg", "a file where the folder should be");
    // Opened while its folder cannot exist; the same object is used again after the blocker is
    // gone.
    IniSettingsStore store(folder.filePath("cfg/settings.ini"));
    EXPECT_FALSE(store.set(kApp, "OptionsValue", "1"));
    EXPECT_EQ(store.get(kApp, "OptionsValue"), "") << "a value that was not saved is not given";
    ASSERT_TRUE(QFile::remove(blocker));
    folder.makeFolder("cfg");
    EXPECT_TRUE(store.set(kApp, "CommonTextValue", "Trip"));
    IniSettingsStore again(folder.filePath("cfg/settings.ini"));
    EXPECT_EQ(again.get(kApp, "CommonTextValue"), "Trip");
    // The refused value was dropped, not queued: the later successful set() must not carry it into
    // the file.
    EXPECT_EQ(again.get(kApp, "OptionsValue"), "");
}

TEST(Settings, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    TempFolder folder;
    // A section header cut short, as a damaged disk or a half-written copy leaves it.
    const QByteArray damaged("[LD]\nOptionsValue=000000000000000\n[L");
    const QString file = folder.writeFile("settings.ini", damaged);
    IniSettingsStore store(file);
    // An ASSERT, because this path is opened below.
    ASSERT_FALSE(store.corruptFileKeptAs().isEmpty());
    EXPECT_EQ(store.corruptFileKeptAs(), folder.filePath("settings.ini.corrupt-1"));
    EXPECT_FALSE(store.startProblem().isEmpty());
    QFile aside(store.corruptFileKeptAs());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), damaged);
    // The line for this value was complete before the cut, yet it is not used: damage anywhere
    // discards the whole file instead of salvaging parts.
    EXPECT_EQ(store.get(kApp, "OptionsValue"), "");
    ASSERT_TRUE(store.set(kApp, "OptionsValue", "1"));
    EXPECT_EQ(IniSettingsStore(file).get(kApp, "OptionsValue"), "1");
}

TEST(Settings, AnUnreadableFileIsNeverOverwritten) {
    TempFolder folder;
    folder.makeFolder("settings.ini");
    IniSettingsStore store(folder.filePath("settings.ini"));
    EXPECT_FALSE(store.startProblem().isEmpty());
    // Refused because the existing item could not be read; it is neither replaced nor moved aside.
    EXPECT_FALSE(store.set(kApp, "OptionsValue", "1"));
    EXPECT_TRUE(QFileInfo(folder.filePath("settings.ini")).isDir());
}

TEST(Settings, DefaultFileFollowsXdg) {
    // Null if the variable was not set, so the end of the test can unset it again instead of
    // leaving it empty.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    TempFolder folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    EXPECT_EQ(IniSettingsStore::defaultFile(), folder.path() + "/LumoDexel/settings.ini");
    if (previous.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previous);
}

TEST(FakeSettings, FailsChosenWritesAndRecordsTheOrder) {
    test::FakeSettingsStore store;
    // Seeds a value without being counted or recorded, so the numbering below starts at the first
    // set().
    store.put(kApp, "AlbumName2Value", "/old/");
    store.failName("AlbumName1Value");
    // Removals and refused writes count as well: OptionsValue is 1, AlbumName1Value 2, the removal
    // of AlbumName2Value 3, so the removal of AlbumName3Value fails as number 4.
    store.failNthWrite(4);
    EXPECT_TRUE(store.set(kApp, "OptionsValue", "1"));
    EXPECT_EQ(store.set(kApp, "AlbumName1Value", "/a/").error, StoreError::WriteFailed);
    EXPECT_TRUE(store.remove(kApp, "AlbumName2Value"));
    EXPECT_FALSE(store.remove(kApp, "AlbumName3Value"));
    EXPECT_TRUE(store.set(kApp, "AlbumName4Value", "/b/"));

    EXPECT_EQ(store.get(kApp, "OptionsValue"), "1");
    EXPECT_FALSE(store.contains(kApp, "AlbumName1Value"));
    EXPECT_FALSE(store.contains(kApp, "AlbumName2Value"));
    EXPECT_EQ(store.get(kApp, "Missing"), "");
    // Failed calls are recorded with ok as false, in the order they were made.
    ASSERT_EQ(store.calls().size(), 5u);
    const bool expectedOk[] = {true, false, true, false, true};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(store.calls()[i].ok, expectedOk[i]) << i;
    EXPECT_EQ(store.calls()[2].op, test::FakeSettingsStore::Call::Remove);

    store.failAllWrites();
    EXPECT_FALSE(store.set(kApp, "OptionsValue", "0"));
    // A refused write leaves the earlier value in place.
    EXPECT_EQ(store.get(kApp, "OptionsValue"), "1");
}

} // namespace
} // namespace ld
