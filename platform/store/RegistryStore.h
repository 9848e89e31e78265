#pragma once
// A hierarchical store of keys and named string values that stands in for the system
// registry. Key paths are "/"-separated below a root name, e.g.
// "HKEY_LOCAL_MACHINE/Software/Corvane/Lumo Dexel" ("\" is taken as "/" too; empty parts are
// dropped). Key and value names are matched without regard to case and keep the case they
// were created with. Keys persist when empty. Values keep the order they were first written.

#include "platform/store/StoreStatus.h"

#include <QStringList>
#include <vector>

namespace ld {

enum class RegValueType { String, Number };

struct RegValue {
    QString name;
    QString data; // a Number's decimal text
    RegValueType type = RegValueType::String;

    bool operator==(const RegValue&) const = default;
};

class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    virtual bool keyExists(const QString& key) const = 0;

    // Creates key and any missing parent; an existing key is just opened. created (when
    // given) tells which: true for a new key, false for an existing one.
    virtual StoreStatus createKey(const QString& key, bool* created = nullptr) = 0;

    // The values of an existing key in their order (NotFound for a missing key).
    virtual StoreStatus values(const QString& key, std::vector<RegValue>& out) const = 0;

    // The names of the key's direct sub-keys, sorted without regard to case.
    virtual StoreStatus subKeys(const QString& key, QStringList& out) const = 0;

    // One value by name, without regard to case (NotFound for a missing key or value).
    virtual StoreStatus readValue(const QString& key, const QString& name, RegValue& out) const = 0;

    // Writes a string value into an existing key (NotFound for a missing key); a name that
    // matches an existing value without regard to case replaces that value's data.
    virtual StoreStatus writeValue(const QString& key, const QString& name,
                                   const QString& data) = 0;

    virtual StoreStatus deleteValue(const QString& key, const QString& name) = 0;

    // Deletes a key that has no sub-keys (HasSubKeys otherwise).
    virtual StoreStatus deleteKey(const QString& key) = 0;
};

// Normal form of a key path: "\" turned into "/", empty parts dropped.
QString normalKeyPath(const QString& key);

} // namespace ld
