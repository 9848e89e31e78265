#pragma once
// The registry on disk: a per-user JSON file written atomically after each change, over a
// read-only defaults layer that the install step writes. Values in the user file win; keys
// of either layer exist. A user file that cannot be read at start is kept aside as
// "<file>.corrupt-N" (never deleted) and the store starts empty; corruptFileKeptAs() says so
// the caller can tell the user nothing was lost.

#include "platform/store/MemoryRegistryStore.h"

namespace ld {

class FileRegistryStore : public RegistryStore {
public:
    // defaultsFile may be empty or missing (no defaults layer).
    explicit FileRegistryStore(const QString& userFile = defaultUserFile(),
                               const QString& defaultsFile = defaultDefaultsFile());

    // $XDG_CONFIG_HOME/LumoDexel/registry.json
    static QString defaultUserFile();
    // defaultsFileFor(the folder of the executable).
    static QString defaultDefaultsFile();
    // registry-defaults.json beside the executable when there is one (the build writes it
    // there, so the program finds its manual when run from its build folder), else the
    // installed <folder>/../share/lumodexel/registry-defaults.json.
    static QString defaultsFileFor(const QString& executableFolder);

    // The path the unreadable user file was moved to at start, or empty.
    QString corruptFileKeptAs() const { return corruptKeptAs_; }
    // A problem found at start that the user should hear of (unreadable file, or one that
    // could not be moved aside: then the store refuses to write so it cannot overwrite it).
    QString startProblem() const { return startProblem_; }

    bool keyExists(const QString& key) const override;
    StoreStatus createKey(const QString& key, bool* created = nullptr) override;
    StoreStatus values(const QString& key, std::vector<RegValue>& out) const override;
    StoreStatus subKeys(const QString& key, QStringList& out) const override;
    StoreStatus readValue(const QString& key, const QString& name, RegValue& out) const override;
    StoreStatus writeValue(const QString& key, const QString& name, const QString& data) override;
    StoreStatus deleteValue(const QString& key, const QString& name) override;
    StoreStatus deleteKey(const QString& key) override;

private:
    StoreStatus save(const MemoryRegistryStore& candidate);

    QString userFile_;
    MemoryRegistryStore user_;
    MemoryRegistryStore defaults_;
    QString corruptKeptAs_;
    QString startProblem_;
    bool writeBlocked_ = false;
};

} // namespace ld
