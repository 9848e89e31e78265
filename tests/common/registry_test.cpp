/*
 * Exercises CRegistry against a fake store that can be told to fail. An instance gets a root and
 * then a key; setting the key creates it if allowed and reads its string values and subkeys into a
 * cache, from which the lookups by name or index answer. SetValue writes to the store and leaves
 * the cache as it was until Refresh, whereas DeleteValue brings the cache up to date itself. The
 * tests compare what the instance reports with what the store holds, and tell errors handed to the
 * caller from those shown in a message box.
 */
#include "common/Registry.h"

#include "tests/support/ContextFixture.h"

namespace {

using ld::CRegistry;
using ld::RegistryResult;

// The same key in two notations: CRegistry takes it with backslashes and without the root, the
// store with slashes and the root's name in front. A test that looks into the store must use the
// second form.
const QString kKey = QStringLiteral("Software\\Corvane\\Lumo Dexel");
const QString kStoreKey = QStringLiteral("HKEY_LOCAL_MACHINE/Software/Corvane/Lumo Dexel");
const QString kDarn = QStringLiteral("Darn!!  Couldn't write new value.");

class RegistryTest : public ld::test::ContextFixture {
protected:
    ld::test::FakeRegistryStore& store() { return doubles.registry; }

    // Puts a value straight into the store, without CRegistry. Call it before the key is opened,
    // since that is when the cache is filled. Creating a key that is already there keeps its
    // values, so several seeds add up.
    void seed(const QString& name, const QString& data) {
        store().contents().createKey(kStoreKey);
        ASSERT_TRUE(store().contents().writeValue(kStoreKey, name, data).ok());
    }

    // A new instance with root and key set, as every caller makes one.
    RegistryResult open(CRegistry& reg, const QString& key = kKey) {
        // The root comes first because setKey opens the key at once and reports the outcome.
        reg.setRoot(ld::HKEY_LOCAL_MACHINE);
        return reg.setKey(key);
    }
};

TEST_F(RegistryTest, SettingAMissingKeyCreatesItEmpty) {
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    // Creating a missing key is the default; other tests turn it off with setAutoCreate(false).
    EXPECT_TRUE(store().keyExists(kStoreKey));
    EXPECT_EQ(reg.ValueCount(), 0);
    EXPECT_EQ(reg.GetValue(QStringLiteral("InstalledVersion")), QString());
    EXPECT_EQ(reg.key(), kKey);
}

TEST_F(RegistryTest, ValuesAreFoundWhateverTheCaseOfTheName) {
    seed(QStringLiteral("MainProcessChoice"), QStringLiteral("1"));
    seed(QStringLiteral("PrintScale"), QStringLiteral("75"));
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    struct Case {
        const char* name;
        const char* data;
    };
    // A missing name gives the same empty text as a value stored empty, so GetValue alone cannot
    // tell the two apart.
    for (const Case& c :
         {Case{"MainProcessChoice", "1"}, Case{"mainprocesschoice", "1"},
          Case{"MAINPROCESSCHOICE", "1"}, Case{"printScale", "75"}, Case{"Missing", ""}}) {
        EXPECT_EQ(reg.GetValue(QString::fromUtf8(c.name)), QString::fromUtf8(c.data)) << c.name;
    }
    EXPECT_EQ(reg.ValueCount(), 2);
    EXPECT_EQ(reg.GetName(0), QStringLiteral("MainProcessChoice"));
    EXPECT_EQ(reg.GetValue(1), QStringLiteral("75"));
    EXPECT_EQ(reg.GetValue(2), QString()); // the empty row after the last value
}

TEST_F(RegistryTest, OnlyStringValuesBeforeTheFirstOtherTypeAreCached) {
    store().contents().createKey(kStoreKey);
    store().contents().writeValue(kStoreKey, QStringLiteral("First"), QStringLiteral("a"));
    // A value of another type ends the reading: First is cached, Number is not, and Third is left
    // out although it is a string. The count is therefore 1 and not 2.
    store().contents().writeTypedValue(
        kStoreKey, {QStringLiteral("Number"), QStringLiteral("5"), ld::RegValueType::Number});
    store().contents().writeValue(kStoreKey, QStringLiteral("Third"), QStringLiteral("c"));
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    EXPECT_EQ(reg.ValueCount(), 1);
    EXPECT_EQ(reg.GetValue(QStringLiteral("First")), QStringLiteral("a"));
    EXPECT_EQ(reg.GetValue(QStringLiteral("Third")), QString());
}

TEST_F(RegistryTest, SetValueWritesAndTheCacheShowsItAfterARefresh) {
    seed(QStringLiteral("PrintFit"), QStringLiteral("False"));
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    EXPECT_TRUE(reg.SetValue(QStringLiteral("PrintFit"), QStringLiteral("True")));
    EXPECT_TRUE(reg.SetValue(QStringLiteral("Empty"), QString()));
    // The store already holds True here, but the cache was filled by open() and still gives False.
    EXPECT_EQ(reg.GetValue(QStringLiteral("PrintFit")), QStringLiteral("False"));
    ASSERT_TRUE(reg.Refresh().ok());
    EXPECT_EQ(reg.GetValue(QStringLiteral("PrintFit")), QStringLiteral("True"));
    EXPECT_EQ(reg.GetValue(QStringLiteral("Empty")), QString());
    // PrintFit and Empty: a value with an empty text counts too.
    EXPECT_EQ(reg.ValueCount(), 2);
    ld::RegValue stored;
    ASSERT_TRUE(store().readValue(kStoreKey, QStringLiteral("printfit"), stored).ok());
    EXPECT_EQ(stored.data, QStringLiteral("True"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(RegistryTest, AFailedWriteShowsTheMessageOnceAndReturnsFalse) {
    seed(QStringLiteral("PrintScale"), QStringLiteral("50"));
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    // Only writes of this one name fail, so the later write of PrintFit can show that the failure
    // does not carry over to other values.
    store().failWritesOf(QStringLiteral("PrintScale"));
    messages.expectOk(kDarn);
    EXPECT_FALSE(reg.SetValue(QStringLiteral("PrintScale"), QStringLiteral("80")));
    // The user learns of the failed write from the box and the caller from the false result, while
    // lastError stays clear. A key that cannot be created is handled the other way round, with
    // lastError set and no box.
    EXPECT_TRUE(reg.lastError().ok());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.boxes()[0].text, kDarn);
    EXPECT_EQ(messages.boxes()[0].kind, ld::test::ScriptedMessages::Kind::Ok);
    // The next value still goes through.
    EXPECT_TRUE(reg.SetValue(QStringLiteral("PrintFit"), QStringLiteral("True")));
    EXPECT_EQ(messages.count(), 1);
    ld::RegValue stored;
    ASSERT_TRUE(store().readValue(kStoreKey, QStringLiteral("PrintScale"), stored).ok());
    EXPECT_EQ(stored.data, QStringLiteral("50"));
}

TEST_F(RegistryTest, AKeyThatCannotBeCreatedIsReportedAndReadsEmpty) {
    store().failKeyCreation();
    CRegistry reg(context);
    const RegistryResult result = open(reg);
    EXPECT_FALSE(result.ok());
    // setKey reports the failed creation as a key that cannot be opened. The creation error
    // itself, CreateFailed from CreateEx, appears only once SetValue tries to create the key
    // again.
    EXPECT_EQ(result.number, RegistryResult::UnableToOpenKey);
    EXPECT_EQ(result.source, QStringLiteral("GetKeyInfo"));
    EXPECT_EQ(result.description, QStringLiteral("Unable to open Key"));
    EXPECT_EQ(reg.GetValue(QStringLiteral("InstallLocation")), QString());
    EXPECT_FALSE(store().keyExists(kStoreKey));

    // A write cannot create it either: the error goes to the caller, with no box of its own.
    EXPECT_FALSE(reg.SetValue(QStringLiteral("PrintFit"), QStringLiteral("True")));
    EXPECT_EQ(reg.lastError().number, RegistryResult::CreateFailed);
    EXPECT_EQ(reg.lastError().source, QStringLiteral("CreateEx"));
    EXPECT_TRUE(reg.lastError().description.startsWith(QStringLiteral("Unknown Error: ")));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(RegistryTest, WithoutAutoCreateAMissingKeyIsAnErrorAndNothingIsCreated) {
    CRegistry reg(context);
    // Has to come before open(), which would otherwise create the missing key.
    reg.setAutoCreate(false);
    const RegistryResult result = open(reg);
    EXPECT_EQ(result.number, RegistryResult::UnableToOpenKey);
    EXPECT_FALSE(store().keyExists(kStoreKey));
    // The write gives neither an error nor a box, so false is the only sign that nothing was
    // stored.
    EXPECT_FALSE(reg.SetValue(QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_TRUE(reg.lastError().ok());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(store().keyExists(kStoreKey));
}

TEST_F(RegistryTest, AFailedKeyLeavesNothingOfTheEarlierKeyInTheCache) {
    seed(QStringLiteral("PrintScale"), QStringLiteral("50"));
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    ASSERT_EQ(reg.GetValue(QStringLiteral("PrintScale")), QStringLiteral("50"));
    // With creation left on, the missing key would be made and the second setKey would succeed, so
    // the failing path would not be tested.
    reg.setAutoCreate(false);
    EXPECT_FALSE(reg.setKey(QStringLiteral("Software\\Missing")).ok());
    EXPECT_EQ(reg.GetValue(QStringLiteral("PrintScale")), QString());
    EXPECT_EQ(reg.ValueCount(), 0);
}

TEST_F(RegistryTest, SettingTheKeyTwiceKeepsOnlyTheSecondKeysValues) {
    seed(QStringLiteral("A"), QStringLiteral("1"));
    seed(QStringLiteral("B"), QStringLiteral("2"));
    const QString other = QStringLiteral("HKEY_LOCAL_MACHINE/Software/Other");
    store().contents().createKey(other);
    store().contents().writeValue(other, QStringLiteral("C"), QStringLiteral("3"));
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    // The root set by open() still applies, so changing the key alone is enough.
    ASSERT_TRUE(reg.setKey(QStringLiteral("Software\\Other")).ok());
    EXPECT_EQ(reg.ValueCount(), 1);
    EXPECT_EQ(reg.GetValue(QStringLiteral("A")), QString());
    EXPECT_EQ(reg.GetValue(QStringLiteral("c")), QStringLiteral("3"));
}

TEST_F(RegistryTest, IndexesOutsideTheTablesGiveEmptyTexts) {
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    EXPECT_EQ(reg.GetName(0), QString());
    EXPECT_EQ(reg.GetValue(0), QString());
    EXPECT_EQ(reg.GetSubKey(reg.SubKeyCount()), QString());
    EXPECT_EQ(reg.GetName(-1), QString());
    // With no values, index 0 is the empty row after the last value and stays silent. Index 5 lies
    // further out and shows a box, which is the only one counted in this test.
    messages.expectOk();
    EXPECT_EQ(reg.GetValue(5), QString());
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(RegistryTest, ValueCountIsReadOnlyAndSubKeyCountOnlyChangesTheCount) {
    store().contents().createKey(kStoreKey + QStringLiteral("/Child"));
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    EXPECT_EQ(reg.SubKeyCount(), 1);
    EXPECT_EQ(reg.GetSubKey(0), QStringLiteral("Child"));
    // The attempt changes nothing: the error comes back as the result and the count stays 0.
    const RegistryResult result = reg.setValueCount(3);
    EXPECT_EQ(result.number, RegistryResult::LetNotAvailable);
    EXPECT_EQ(result.source, QStringLiteral("CRegistry.Let ValueCount"));
    EXPECT_EQ(result.description, QStringLiteral("The Let Property is not available"));
    EXPECT_EQ(reg.ValueCount(), 0);
    // Lowering the count hides the cached subkey. Index 0 gave Child before, and with a count of 0
    // it lies past the end and gives an empty text.
    reg.setSubKeyCount(0);
    EXPECT_EQ(reg.SubKeyCount(), 0);
    EXPECT_EQ(reg.GetSubKey(0), QString());
    EXPECT_EQ(reg.Default(), QString());
}

TEST_F(RegistryTest, DeleteValueRebuildsTheCache) {
    seed(QStringLiteral("A"), QStringLiteral("1"));
    seed(QStringLiteral("B"), QStringLiteral("2"));
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    // The value stored as A is found by a, and the count drops to 1 without a call to Refresh.
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("a")));
    EXPECT_EQ(reg.ValueCount(), 1);
    EXPECT_EQ(reg.GetValue(QStringLiteral("A")), QString());
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("Missing")));
}

TEST_F(RegistryTest, DeleteKeyRemovesTheTreeAndStopsAtAKeyItCannotDelete) {
    const QString top = kStoreKey + QStringLiteral("/Top");
    store().contents().createKey(top + QStringLiteral("/A/A1"));
    store().contents().createKey(top + QStringLiteral("/B"));
    // B cannot be deleted, so its parent Top has to stay as well. A and its child A1 are gone by
    // then and are not put back, so a failed DeleteKey can leave part of the tree removed.
    store().failDeleteOfKey(top + QStringLiteral("/B"));
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    reg.DeleteKey(QStringLiteral("Top"));
    EXPECT_FALSE(store().keyExists(top + QStringLiteral("/A")));
    EXPECT_TRUE(store().keyExists(top + QStringLiteral("/B")));
    EXPECT_TRUE(store().keyExists(top));

    store().clearFaults();
    // With the fault cleared, a second call removes what the first one left. The open key above
    // Top must survive.
    reg.DeleteKey(QStringLiteral("Top"));
    EXPECT_FALSE(store().keyExists(top));
    EXPECT_TRUE(store().keyExists(kStoreKey));
}

TEST_F(RegistryTest, DeleteKeyWithAnEmptyNameDeletesNothing) {
    seed(QStringLiteral("A"), QStringLiteral("1"));
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    // An empty name could be taken for the open key itself, which would remove it with its values.
    // A single backslash holds no name either and must be refused in the same way.
    reg.DeleteKey(QString());
    reg.DeleteKey(QStringLiteral("\\"));
    EXPECT_TRUE(store().keyExists(kStoreKey));
}

TEST_F(RegistryTest, CreateMakesASubKeyAndWritesItsValue) {
    CRegistry reg(context);
    ASSERT_TRUE(open(reg).ok());
    EXPECT_TRUE(reg.Create(QStringLiteral("Sub"), QStringLiteral("Name"), QStringLiteral("v")));
    // Create also moves the instance to the new subkey, so later calls on it no longer work on the
    // key that was opened.
    EXPECT_EQ(reg.key(), kKey + QStringLiteral("\\Sub"));
    ld::RegValue stored;
    ASSERT_TRUE(
        store().readValue(kStoreKey + QStringLiteral("/Sub"), QStringLiteral("name"), stored).ok());
    EXPECT_EQ(stored.data, QStringLiteral("v"));

    store().failAllWrites();
    // Create answers for the key and not for the value: it returns true although the write fails.
    // The failure shows in two boxes, first the one SetValue also shows and then Create's own.
    messages.expectOk(kDarn).expectOk(QStringLiteral("Could not set value"));
    EXPECT_TRUE(reg.Create(QStringLiteral("Sub2"), QStringLiteral("Name"), QStringLiteral("v")));
    EXPECT_EQ(messages.count(), 2);

    store().clearFaults();
    store().failKeyCreation();
    // Here the key itself cannot be made, so the result is false, and the count stays at 2 because
    // no box is shown.
    EXPECT_FALSE(reg.Create(QStringLiteral("Sub3")));
    EXPECT_EQ(messages.count(), 2);
}

TEST_F(RegistryTest, ReadsTheUninstallRecordAsTheUserManualCommandDoes) {
    // The record lies under another key than kStoreKey, so seed() cannot be used and the value is
    // written to the store directly.
    const QString uninstall = QStringLiteral(
        "HKEY_LOCAL_MACHINE/Software/Microsoft/Windows/CurrentVersion/Uninstall/Lumo Dexel");
    store().contents().createKey(uninstall);
    store().contents().writeValue(uninstall, QStringLiteral("InstallLocation"),
                                  QStringLiteral("/opt/ld"));
    CRegistry reg(context);
    reg.setRoot(ld::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(
        reg.setKey(QStringLiteral(
                       "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumo Dexel"))
            .ok());
    EXPECT_EQ(reg.GetValue(QStringLiteral("installlocation")), QStringLiteral("/opt/ld"));
}

} // namespace
