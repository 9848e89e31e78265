/*
 * Runs one set of rules against the memory, fake and file registry stores through their common
 * interface, then tests the JSON file handling of the file store and the fault injection of the
 * fake. The file tests mostly write through one store and then open a second on the same path, so
 * what they compare came from the disk and not from memory. Failure tests block the path or fill a
 * small disk, then check the reported error and that the earlier state still stands. Files live in
 * a temporary folder or tmpfs that the test makes for itself, so tests do not depend on one
 * another's files.
 */
#include "fs_tmpfs.h"
#include "tests/support/StoreDoubles.h"
#include "tests/support/TempFolder.h"

#include "platform/store/FileRegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace ld {
namespace {

using test::TempFolder;

const QString kKey = "HKEY_LOCAL_MACHINE/Software/Corvane/Lumo Dexel";
// The install test needs this path to be one that the installed defaults file holds; the layer
// test writes its own defaults under it.
const QString kUninstall =
    "HKEY_LOCAL_MACHINE/Software/Microsoft/Windows/CurrentVersion/Uninstall/Lumo Dexel";

// Folds a failed read into the text <missing>, so a single comparison tells an absent value from
// one stored as empty text.
QString dataOf(const RegistryStore& store, const QString& key, const QString& name) {
    RegValue value;
    return store.readValue(key, name, value) ? value.data : QStringLiteral("<missing>");
}

// The rules every registry store keeps, run on each implementation.
class RegistryRules : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Copied into a std::string because comparing the const char* parameter with a literal
        // would compare pointers, not text.
        const std::string kind = GetParam();
        if (kind == "memory") {
            store_ = std::make_unique<MemoryRegistryStore>();
        } else if (kind == "fake") {
            store_ = std::make_unique<test::FakeRegistryStore>();
        } else {
            store_ = std::make_unique<FileRegistryStore>(folder_.filePath("cfg/registry.json"),
                                                         QString());
        }
    }
    // Declared before store_, so it is destroyed after it: the store is gone before its folder is.
    TempFolder folder_;
    std::unique_ptr<RegistryStore> store_;
};

TEST_P(RegistryRules, CreatedKeysPersistEmptyWithTheirParents) {
    RegistryStore& store = *store_;
    EXPECT_FALSE(store.keyExists(kKey));
    bool created = false;
    ASSERT_TRUE(store.createKey(kKey, &created));
    EXPECT_TRUE(created);
    // The same key with backslashes and other capitals. The call succeeds but sets created to
    // false, because neither separators nor case make a key different.
    ASSERT_TRUE(store.createKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\corvane\\LUMO DEXEL", &created));
    EXPECT_FALSE(created);
    EXPECT_TRUE(store.keyExists("HKEY_LOCAL_MACHINE/Software/Corvane"));
    // Leading, doubled and trailing slashes do not count either.
    EXPECT_TRUE(store.keyExists("/hkey_local_machine//software/corvane/lumo dexel/"));
    // Starts with an entry in it, so the check for empty also proves that values() replaces what
    // the vector held instead of appending.
    std::vector<RegValue> values{RegValue{"stale", "", RegValueType::String}};
    ASSERT_TRUE(store.values(kKey, values));
    EXPECT_TRUE(values.empty());
    QStringList children;
    ASSERT_TRUE(store.subKeys("HKEY_LOCAL_MACHINE/Software/Corvane", children));
    // The name keeps the spelling of the first creation, not the capitals of the second.
    EXPECT_EQ(children, QStringList{"Lumo Dexel"});
    EXPECT_EQ(store.values("HKEY_LOCAL_MACHINE/Nowhere", values).error, StoreError::NotFound);
    // A path of slashes alone leaves no key name, so there is nothing to create.
    EXPECT_FALSE(store.createKey("//"));
}

TEST_P(RegistryRules, ValuesAreFoundWithoutRegardToCaseAndKeepTheirOrder) {
    RegistryStore& store = *store_;
    ASSERT_TRUE(store.createKey(kKey));
    ASSERT_TRUE(store.writeValue(kKey, "InstalledVersion", "100"));
    ASSERT_TRUE(store.writeValue(kKey, "MainProcessChoice", "2"));
    ASSERT_TRUE(store.writeValue(kKey, "PrintScale", ""));
    // Rewrites the first value with other capitals. It must be updated in place, keeping its first
    // spelling and position, so the list below still has three entries and begins with
    // InstalledVersion at 115.
    ASSERT_TRUE(store.writeValue(kKey, "INSTALLEDVERSION", "115"));

    EXPECT_EQ(dataOf(store, kKey, "installedversion"), "115");
    EXPECT_EQ(dataOf(store, kKey, "printscale"), "");
    EXPECT_EQ(dataOf(store, kKey, "Missing"), "<missing>");
    std::vector<RegValue> values;
    ASSERT_TRUE(store.values(kKey, values));
    const std::vector<RegValue> expected{{"InstalledVersion", "115", RegValueType::String},
                                         {"MainProcessChoice", "2", RegValueType::String},
                                         {"PrintScale", "", RegValueType::String}};
    EXPECT_EQ(values, expected);

    ASSERT_TRUE(store.deleteValue(kKey, "mainprocesschoice"));
    // Deleting is not repeatable: the second attempt reports NotFound. The settings store differs
    // here, since removing an absent name succeeds there.
    EXPECT_EQ(store.deleteValue(kKey, "mainprocesschoice").error, StoreError::NotFound);
    EXPECT_EQ(dataOf(store, kKey, "MainProcessChoice"), "<missing>");
    // Writing does not create the key on the way, so createKey has to come first.
    EXPECT_EQ(store.writeValue("HKEY_LOCAL_MACHINE/Nowhere", "x", "y").error, StoreError::NotFound);
}

TEST_P(RegistryRules, KeysAreDeletedOnlyWithoutSubKeys) {
    RegistryStore& store = *store_;
    // One call creates the whole chain, while deletion has to go from the bottom up, one key at a
    // time.
    ASSERT_TRUE(store.createKey(kKey + "/Child/Grandchild"));
    EXPECT_EQ(store.deleteKey(kKey + "/Child").error, StoreError::HasSubKeys);
    ASSERT_TRUE(store.deleteKey(kKey + "/child/GRANDCHILD"));
    ASSERT_TRUE(store.deleteKey(kKey + "/Child"));
    EXPECT_FALSE(store.keyExists(kKey + "/Child"));
    // The key stays after its last child is gone, although it was only created as a parent.
    EXPECT_TRUE(store.keyExists(kKey));
    EXPECT_EQ(store.deleteKey(kKey + "/Child").error, StoreError::NotFound);
}

// A kind added here needs its own branch in SetUp; without one it would fall through to the file
// store and test that twice.
INSTANTIATE_TEST_SUITE_P(Registry, RegistryRules, ::testing::Values("memory", "fake", "file"));

TEST(FileRegistry, PersistsAcrossInstancesAsJson) {
    TempFolder folder;
    const QString file = folder.filePath("cfg/LumoDexel/registry.json");
    {
        // This store is destroyed at the end of the block, so the next one can know only what
        // reached the disk.
        FileRegistryStore store(file, QString());
        ASSERT_TRUE(store.createKey(kKey));
        ASSERT_TRUE(store.writeValue(kKey, "FeatureMessageStatus", "000000"));
        // Mixes characters JSON has to escape, the quotes and the backslash, with text outside
        // ASCII that depends on the encoding.
        ASSERT_TRUE(store.writeValue(kKey, "Odd", "a \"quoted\", = # \\ Été 日本"));
        // A key without values has to be written as well, or it would be lost on reopening.
        ASSERT_TRUE(store.createKey(kKey + "/Empty"));
    }
    FileRegistryStore again(file, QString());
    EXPECT_TRUE(again.startProblem().isEmpty());
    EXPECT_EQ(dataOf(again, kKey, "featuremessagestatus"), "000000");
    EXPECT_EQ(dataOf(again, kKey, "Odd"), "a \"quoted\", = # \\ Été 日本");
    EXPECT_TRUE(again.keyExists(kKey + "/Empty"));
    // No temporary file is left next to it.
    EXPECT_EQ(test::hashTree(folder.filePath("cfg/LumoDexel")).size(), 1u);
}

TEST(FileRegistry, NumbersInTheFileAreNumberValues) {
    TempFolder folder;
    // The raw string is split to insert the key. Values are pairs in an array, which keeps their
    // order; as members of a QJsonObject they would be sorted by name and Count would come before
    // First.
    const QString file = folder.writeFile(
        "registry.json", R"({"format": 1, "keys": {")" + kKey.toUtf8() +
                             R"(": [["First", "a"], ["Count", 5], ["Third", "c"]]}})");
    FileRegistryStore store(file, QString());
    std::vector<RegValue> values;
    ASSERT_TRUE(store.values(kKey, values));
    // The number 5 comes back as the text "5"; only the type tells that it was not written as a
    // string.
    const std::vector<RegValue> expected{{"First", "a", RegValueType::String},
                                         {"Count", "5", RegValueType::Number},
                                         {"Third", "c", RegValueType::String}};
    EXPECT_EQ(values, expected);
}

TEST(FileRegistry, DefaultsLayerIsReadOnlyAndUserValuesWin) {
    TempFolder folder;
    const QString defaults = folder.writeFile(
        "share/registry-defaults.json",
        R"({"format": 1, "keys": {")" + kUninstall.toUtf8() +
            R"(": [["InstallLocation", "/opt/ld/share"], ["Publisher", "Corvane"]]}})");
    // Taken before a store opens the file, so the later comparison covers the reads, the write and
    // the refused deletions.
    const auto defaultsHash = test::hashFile(defaults);
    FileRegistryStore store(folder.filePath("cfg/registry.json"), defaults);
    EXPECT_TRUE(store.keyExists(kUninstall));
    // Starts as true, so false can only come from the call: a key found in the defaults layer
    // alone already counts as existing.
    bool created = true;
    ASSERT_TRUE(store.createKey(kUninstall, &created));
    EXPECT_FALSE(created);
    EXPECT_EQ(dataOf(store, kUninstall, "installlocation"), "/opt/ld/share");

    // The value goes to the user's file and hides the default instead of changing it.
    ASSERT_TRUE(store.writeValue(kUninstall, "Publisher", "Mine"));
    EXPECT_EQ(dataOf(store, kUninstall, "publisher"), "Mine");
    std::vector<RegValue> values;
    ASSERT_TRUE(store.values(kUninstall, values));
    // Both layers are merged: Publisher appears once, with the user's text, and comes first
    // although the defaults list it second. One user value and two defaults therefore give two
    // entries.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].data, "Mine");
    EXPECT_EQ(values[1].data, "/opt/ld/share");

    // InstallLocation exists only in the defaults, which are not written, so the error is ReadOnly
    // and not NotFound.
    EXPECT_EQ(store.deleteValue(kUninstall, "InstallLocation").error, StoreError::ReadOnly);
    EXPECT_EQ(store.deleteKey(kUninstall).error, StoreError::ReadOnly);
    EXPECT_EQ(test::hashFile(defaults), defaultsHash);

    FileRegistryStore again(folder.filePath("cfg/registry.json"), defaults);
    EXPECT_EQ(dataOf(again, kUninstall, "Publisher"), "Mine");
}

TEST(FileRegistry, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    TempFolder folder;
    // Cut off inside a key name, so it does not parse as JSON.
    const QByteArray damaged = "{\"format\": 1, \"keys\": {\"HKEY_LOCAL_MACHINE/Soft";
    // Number 1 is taken, so the damaged file must get number 2 and the earlier copy must keep its
    // bytes.
    folder.writeFile("cfg/registry.json.corrupt-1", "an earlier one");
    const QString file = folder.writeFile("cfg/registry.json", damaged);
    const auto earlier = test::hashFile(folder.filePath("cfg/registry.json.corrupt-1"));

    FileRegistryStore store(file, QString());
    EXPECT_EQ(store.corruptFileKeptAs(), folder.filePath("cfg/registry.json.corrupt-2"));
    EXPECT_TRUE(store.startProblem().contains("registry.json.corrupt-2"));
    EXPECT_FALSE(store.keyExists("HKEY_LOCAL_MACHINE"));
    QFile aside(store.corruptFileKeptAs());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), damaged);
    EXPECT_EQ(test::hashFile(folder.filePath("cfg/registry.json.corrupt-1")), earlier);

    ASSERT_TRUE(store.createKey(kKey));
    ASSERT_TRUE(store.writeValue(kKey, "MainProcessChoice", "1"));
    // The writes above made a new, valid file at the original path, so this store starts without a
    // problem.
    FileRegistryStore again(file, QString());
    EXPECT_TRUE(again.startProblem().isEmpty());
    EXPECT_EQ(dataOf(again, kKey, "MainProcessChoice"), "1");
}

TEST(FileRegistry, WrongShapeCountsAsCorrupt) {
    // All four parse as JSON but break the expected shape: an array at the top, keys that are not
    // an object, a value pair with only a name, and a value that is neither text nor number.
    for (const QByteArray& bytes : {QByteArray("[1, 2]"), QByteArray("{\"keys\": []}"),
                                    QByteArray("{\"keys\": {\"A\": [[\"x\"]]}}"),
                                    QByteArray("{\"keys\": {\"A\": [[\"x\", true]]}}")}) {
        TempFolder folder;
        const QString file = folder.writeFile("registry.json", bytes);
        FileRegistryStore store(file, QString());
        EXPECT_FALSE(store.corruptFileKeptAs().isEmpty()) << bytes.constData();
        // The file was moved and not copied, so its place is free for the next write.
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST(FileRegistry, AFailedWriteReportsAndChangesNothing) {
    TempFolder folder;
    // The config folder's place is taken by a file, so nothing can be written there.
    folder.writeFile("cfg", "not a folder");
    FileRegistryStore store(folder.filePath("cfg/registry.json"), QString());
    const StoreStatus created = store.createKey(kKey);
    EXPECT_EQ(created.error, StoreError::CreateFailed);
    EXPECT_FALSE(created.text.isEmpty());
    // What was not saved must not show in memory either, or the store would differ from its file
    // until it is reopened.
    EXPECT_FALSE(store.keyExists(kKey));
}

TEST(FileRegistry, OnAFullDiskAWriteFailsAndTheFileKeepsItsValues) {
    test::SmallTmpfs disk("64k");
    LD_REQUIRE_TMPFS(disk);
    const QString file = disk.folder().filePath("registry.json");
    FileRegistryStore store(file, QString());
    ASSERT_TRUE(store.createKey(kKey));
    ASSERT_TRUE(store.writeValue(kKey, "PrintScale", "50"));
    {
        QFile filler(disk.folder().filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // Adds 4096-byte blocks until one no longer fits, at most 16 in 64 KB. The flush belongs
        // in the condition because QFile buffers: write() alone can accept a block that the disk
        // has no room for.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const auto before = test::hashFile(file);
    EXPECT_EQ(store.writeValue(kKey, "PrintScale", QString(9000, '7')).error,
              StoreError::WriteFailed);
    // Deleting makes the content shorter and still fails, so removal needs free space too and
    // cannot be used to make room.
    EXPECT_EQ(store.deleteValue(kKey, "PrintScale").error, StoreError::WriteFailed);
    EXPECT_EQ(test::hashFile(file), before);
    EXPECT_EQ(dataOf(store, kKey, "PrintScale"), "50");

    ASSERT_TRUE(QFile::remove(disk.folder().filePath("filler")));
    // The same store object works again once there is space; it need not be reopened.
    ASSERT_TRUE(store.writeValue(kKey, "PrintScale", "75"));
    EXPECT_EQ(dataOf(FileRegistryStore(file, QString()), kKey, "PrintScale"), "75");
}

TEST(FileRegistry, AnUnreadableFileIsNeverOverwritten) {
    TempFolder folder;
    folder.makeFolder("cfg/registry.json"); // a folder where the file should be
    FileRegistryStore store(folder.filePath("cfg/registry.json"), QString());
    EXPECT_FALSE(store.startProblem().isEmpty());
    // The store could not read what is there, so it refuses to write over it. Unlike a corrupt
    // file, it is not moved aside either, as the next check shows.
    EXPECT_EQ(store.createKey(kKey).error, StoreError::CreateFailed);
    EXPECT_TRUE(QFileInfo(folder.filePath("cfg/registry.json")).isDir());
}

TEST(FileRegistry, DefaultPlacesFollowXdgAndTheExecutable) {
    // A null result means the variable was not set, which differs from set but empty; the restore
    // below keeps that difference. The environment belongs to the whole process, so later tests
    // would otherwise see this folder.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    TempFolder folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    // Must stay an EXPECT: a failing ASSERT would leave the test before the variable is restored.
    EXPECT_EQ(FileRegistryStore::defaultUserFile(), folder.path() + "/LumoDexel/registry.json");
    if (previous.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previous);
    // Only the end is compared, because the front depends on where the test executable lies.
    EXPECT_TRUE(FileRegistryStore::defaultDefaultsFile().endsWith(
        "/share/lumodexel/registry-defaults.json"));
}

// The file the install step writes is one this store reads, with the installed folder.
TEST(FileRegistry, ReadsTheDefaultsFileTheInstallStepWrites) {
    const QString cmake = QStandardPaths::findExecutable("cmake");
    if (cmake.isEmpty())
        GTEST_SKIP() << "cmake is not on the PATH";
    TempFolder prefix;
    QProcess install;
    // Copies an already built tree below the temporary prefix; cmake --install does not build
    // anything.
    install.start(cmake, {"--install", QStringLiteral(LD_BINARY_DIR), "--prefix", prefix.path()});
    // In milliseconds, so two minutes, where Qt would wait 30 seconds by default.
    ASSERT_TRUE(install.waitForFinished(120000));
    if (install.exitCode() != 0)
        GTEST_SKIP() << "the program is not built in " << LD_BINARY_DIR;
    const QString defaults = prefix.filePath("share/lumodexel/registry-defaults.json");
    FileRegistryStore store(prefix.filePath("cfg/registry.json"), defaults);
    // The folder recorded in the file must follow the prefix given at install time, not one fixed
    // when the tree was configured.
    EXPECT_EQ(dataOf(store, kUninstall, "InstallLocation"), prefix.filePath("share/lumodexel"));
    // The program finds it next to its executable.
    EXPECT_EQ(
        QDir::cleanPath(prefix.filePath("bin") + "/../share/lumodexel/registry-defaults.json"),
        defaults);
}

TEST(FakeRegistry, InjectsFaultsAndRecordsCalls) {
    test::FakeRegistryStore store;
    store.failKeyCreation();
    EXPECT_EQ(store.createKey(kKey).error, StoreError::CreateFailed);
    EXPECT_FALSE(store.keyExists(kKey));
    store.clearFaults();
    ASSERT_TRUE(store.createKey(kKey));

    store.failWritesOf("PrintScale");
    // Refused writes count too: InstalledVersion is the first, printscale the second, refused by
    // name, so PrintFit is the third and fails by position.
    store.failNthWrite(3);
    EXPECT_TRUE(store.writeValue(kKey, "InstalledVersion", "100"));
    EXPECT_EQ(store.writeValue(kKey, "printscale", "50").error, StoreError::WriteFailed);
    EXPECT_EQ(store.writeValue(kKey, "PrintFit", "True").error, StoreError::WriteFailed);
    EXPECT_TRUE(store.writeValue(kKey, "PrintCenter", "True"));
    EXPECT_EQ(dataOf(store, kKey, "PrintScale"), "<missing>");
    EXPECT_EQ(store.writtenNames(), (QStringList{"InstalledVersion", "PrintCenter"}));
    // Two createKey calls, one of them failed, and four writes. Reads and keyExists are not
    // recorded, and clearFaults() keeps the earlier calls.
    EXPECT_EQ(store.calls().size(), 6u);

    // writeValue() stores text as a String, so a Number is placed through the contents directly.
    store.contents().writeTypedValue(kKey, {"Count", "5", RegValueType::Number});
    RegValue count;
    ASSERT_TRUE(store.readValue(kKey, "count", count));
    EXPECT_EQ(count.type, RegValueType::Number);

    ASSERT_TRUE(store.createKey(kKey + "/Sub"));
    // Faults match keys without regard to case, as lookups do: /SUB stops the deletion of /Sub.
    store.failDeleteOfKey(kKey + "/SUB");
    EXPECT_FALSE(store.deleteKey(kKey + "/Sub"));
    EXPECT_TRUE(store.keyExists(kKey + "/Sub"));
}

} // namespace
} // namespace ld
