#pragma once
// The registry's keys and values held in memory. The file-backed store keeps one of these for
// each of its layers, and the test double adds fault injection on top.

#include "platform/store/RegistryStore.h"

#include <QJsonObject>
#include <map>

namespace ld {

class MemoryRegistryStore : public RegistryStore {
public:
    bool keyExists(const QString& key) const override;
    StoreStatus createKey(const QString& key, bool* created = nullptr) override;
    StoreStatus values(const QString& key, std::vector<RegValue>& out) const override;
    StoreStatus subKeys(const QString& key, QStringList& out) const override;
    StoreStatus readValue(const QString& key, const QString& name, RegValue& out) const override;
    StoreStatus writeValue(const QString& key, const QString& name, const QString& data) override;
    StoreStatus deleteValue(const QString& key, const QString& name) override;
    StoreStatus deleteKey(const QString& key) override;

    // Any value type (a test can put a Number between two strings).
    StoreStatus writeTypedValue(const QString& key, const RegValue& value);

    bool isEmpty() const { return keys_.empty(); }
    void clear() { keys_.clear(); }

    // The stored form: {"format": 1, "keys": {"<key path>": [["name", "data"], ["n", 5]]}}.
    // A string data is a String value, a number a Number value.
    QJsonObject toJson() const;
    // Replaces the contents; false (contents unchanged) when json does not have that form.
    bool fromJson(const QJsonObject& json, QString* problem = nullptr);

private:
    struct Key {
        QString path; // as first created
        std::vector<RegValue> values;
    };
    static QString fold(const QString& normalPath);
    const Key* find(const QString& key) const;
    Key* find(const QString& key);

    std::map<QString, Key> keys_; // by folded normal path
};

} // namespace ld
