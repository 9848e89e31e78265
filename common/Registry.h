#pragma once
// CRegistry: one key of the registry store with a cache of its string values and sub-key
// names, filled when the key is set. Make a new instance per use: set the root, then the key,
// then read values by name (GetValue) or write them (SetValue).
//
// Errors. Nothing here throws. The errors the class reports to its caller (a key that cannot
// be opened or created, the read-only ValueCount) are returned as a RegistryResult by setKey,
// Refresh and setValueCount; SetValue returns false and records such an error in lastError().
// A failed setKey leaves the cache empty, so every value then reads as an empty text. The
// class shows two messages of its own, with OK only: "Darn!!  Couldn't write new value." when
// a write fails, and "Could not set value" after it from Create.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace ld {

struct Context;
class RegistryStore;

// The predefined roots, by their handle values.
constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr std::uint32_t HKEY_USERS = 0x80000003u;
constexpr std::uint32_t HKEY_CURRENT_CONFIG = 0x80000005u;

// The store's name of a predefined root ("HKEY_LOCAL_MACHINE"), or an empty text for any other
// handle value.
QString registryRootName(std::uint32_t root);

// An error of the class: its number, the operation that raised it and a description; number
// 0 means no error.
struct RegistryResult {
    std::int32_t number = 0;
    QString source;
    QString description;

    bool ok() const { return number == 0; }
    explicit operator bool() const { return ok(); }

    static constexpr std::int32_t UnableToOpenKey = -2147220991; // 0x80040201, "GetKeyInfo"
    static constexpr std::int32_t LetNotAvailable = -2147220985; // 0x80040207
    static constexpr std::int32_t CreateFailed = -2147220983;    // 0x80040209, "CreateEx"
};

class CRegistry {
public:
    explicit CRegistry(Context& context);

    // Deletes the named value, then rebuilds the cache. False on any failure; shows nothing.
    bool DeleteValue(const QString& sValue);
    // Name in that row of the value table (rows 0..ValueCount, the last one empty).
    QString GetName(int iRequest) const;
    // Sub-key name at that index (0..SubKeyCount-1), else an empty text.
    QString GetSubKey(int iIndex) const;
    // Data in that row of the value table; an index outside 0..ValueCount shows a message and
    // gives an empty text.
    QString GetValue(int vRequest);
    // Data of the cached value of that name, found without regard to case; empty when none.
    QString GetValue(const QString& vRequest) const;
    // Deletes the sub-key with everything below it; stops at the first key it cannot delete.
    void DeleteKey(const QString& KeyName);
    // Points the instance at the sub-key KeyName (unless KeyName is the whole key path),
    // creates it and, when both are given, writes one value. False when the key cannot be
    // created; the cache is not rebuilt.
    bool Create(const QString& KeyName);
    bool Create(const QString& KeyName, const QString& sKeyName, const QString& sValue);
    bool Create(const QString& KeyName, int sKeyName, const QString& sValue);
    // Rebuilds the cache.
    [[nodiscard]] RegistryResult Refresh();
    // Writes one string value, by name or by the name in that row of the value table. The
    // cache is not changed.
    bool SetValue(const QString& sKeyName, const QString& sValue);
    bool SetValue(int sKeyName, const QString& sValue);

    QString Default() const { return {}; }
    void setDefault(const QString&) {}

    int ValueCount() const { return static_cast<int>(values_.size()); }
    // The count is read-only: always the "not available" error.
    [[nodiscard]] RegistryResult setValueCount(int vl);

    bool AutoCreate() const { return autoCreate_; }
    void setAutoCreate(bool vData) { autoCreate_ = vData; }

    QString key() const { return keyPath_; }
    // Sets the key path and rebuilds the cache; with AutoCreate a missing key is created.
    [[nodiscard]] RegistryResult setKey(const QString& vData);

    std::uint32_t root() const { return root_; }
    // Sets the root; with a key path already set, opens (and with AutoCreate creates) the key.
    void setRoot(std::uint32_t vData);

    int SubKeyCount() const { return subKeyCount_; }
    // Overwrites the count; the list is not touched.
    void setSubKeyCount(int iNewValue) { subKeyCount_ = iNewValue; }

    // The error recorded by the last SetValue, Create or DeleteValue, or success.
    const RegistryResult& lastError() const { return lastError_; }

private:
    QString fullPath() const;
    RegistryResult createEx(bool* created = nullptr);
    // Opens the key for one operation: with AutoCreate creates it (its failure is returned in
    // error); without, true only when the key exists.
    bool openKey(RegistryResult& error);
    RegistryResult getKeyInfo();
    QString writeName(int row) const;
    bool writeValue(const QString& name, const QString& value);
    bool deleteKeyTree(const QString& path);

    Context& context_;
    std::uint32_t root_ = HKEY_LOCAL_MACHINE;
    QString keyPath_;
    bool autoCreate_ = true;
    std::vector<std::pair<QString, QString>> values_;
    QStringList subKeys_;
    int subKeyCount_ = 0;
    RegistryResult lastError_;
};

} // namespace ld
