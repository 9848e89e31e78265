#pragma once
// In-memory registry and settings stores for tests, with fault injection and a record of
// every call in order.

#include "platform/store/MemoryRegistryStore.h"
#include "platform/store/SettingsStore.h"

#include <map>
#include <set>
#include <vector>

namespace ld::test {

class FakeRegistryStore : public RegistryStore {
public:
    struct Call {
        QString op; // "createKey", "writeValue", "deleteValue", "deleteKey"
        QString key;
        QString name;
        QString data;
        bool ok = false;
    };

    // Direct access to the contents, for seeding (writeTypedValue puts a Number) and checks.
    // Nothing done through it is recorded or faulted.
    MemoryRegistryStore& contents() { return data_; }
    const MemoryRegistryStore& contents() const { return data_; }

    // Faults (WriteFailed / CreateFailed; nothing changes when a call fails):
    void failAllWrites(bool on = true) { failAllWrites_ = on; }
    void failWritesOf(const QString& valueName) { failNames_.insert(valueName.toCaseFolded()); }
    void failNthWrite(int n) { failNth_ = writes_ + n; } // the nth writeValue from now
    void failKeyCreation(bool on = true) { failCreate_ = on; }
    void failDeleteOfKey(const QString& key) { failDeleteKeys_.insert(fold(key)); }
    void clearFaults();

    const std::vector<Call>& calls() const { return calls_; }
    // The value names written successfully, in order.
    QStringList writtenNames() const;

    bool keyExists(const QString& key) const override { return data_.keyExists(key); }
    StoreStatus createKey(const QString& key, bool* created = nullptr) override;
    StoreStatus values(const QString& key, std::vector<RegValue>& out) const override {
        return data_.values(key, out);
    }
    StoreStatus subKeys(const QString& key, QStringList& out) const override {
        return data_.subKeys(key, out);
    }
    StoreStatus readValue(const QString& key, const QString& name, RegValue& out) const override {
        return data_.readValue(key, name, out);
    }
    StoreStatus writeValue(const QString& key, const QString& name, const QString& data) override;
    StoreStatus deleteValue(const QString& key, const QString& name) override;
    StoreStatus deleteKey(const QString& key) override;

private:
    static QString fold(const QString& key) { return normalKeyPath(key).toCaseFolded(); }
    MemoryRegistryStore data_;
    std::vector<Call> calls_;
    bool failAllWrites_ = false;
    bool failCreate_ = false;
    std::set<QString> failNames_;
    std::set<QString> failDeleteKeys_;
    int writes_ = 0;
    int failNth_ = 0;
};

class FakeSettingsStore : public SettingsStore {
public:
    struct Call {
        enum Op { Set, Remove } op = Set;
        QString appId;
        QString name;
        QString value;
        bool ok = false;
    };

    // Seeding and checks, not recorded.
    void put(const QString& appId, const QString& name, const QString& value);
    bool contains(const QString& appId, const QString& name) const;
    const std::map<QString, QString>& contents() const { return values_; } // "<appId>/<name>"

    // Faults: a failed set or remove changes nothing. "Writes" are sets and removes alike.
    void failAllWrites(bool on = true) { failAll_ = on; }
    void failNthWrite(int n) { failNth_.insert(writes_ + n); } // the nth write from now
    void failName(const QString& name) { failNames_.insert(name); }
    void clearFaults();

    const std::vector<Call>& calls() const { return calls_; }

    QString get(const QString& appId, const QString& name) const override;
    StoreStatus set(const QString& appId, const QString& name, const QString& value) override;
    StoreStatus remove(const QString& appId, const QString& name) override;

private:
    bool shouldFail(const QString& name);
    std::map<QString, QString> values_;
    std::vector<Call> calls_;
    bool failAll_ = false;
    std::set<int> failNth_;
    std::set<QString> failNames_;
    int writes_ = 0;
};

} // namespace ld::test
