#pragma once
// The settings store on disk: a QSettings INI file, one group per application identifier.
// A write succeeds only when QSettings::sync() leaves status() == NoError. A file that cannot
// be read at start is kept aside as "<file>.corrupt-N" and the store starts empty.

#include "platform/store/SettingsStore.h"

#include <memory>

class QSettings;
class QVariant;

namespace ld {

class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(const QString& file = defaultFile());
    ~IniSettingsStore() override;

    // $XDG_CONFIG_HOME/LumoDexel/settings.ini
    static QString defaultFile();

    QString corruptFileKeptAs() const { return corruptKeptAs_; }
    QString startProblem() const { return startProblem_; }

    QString get(const QString& appId, const QString& name) const override;
    StoreStatus set(const QString& appId, const QString& name, const QString& value) override;
    StoreStatus remove(const QString& appId, const QString& name) override;

private:
    // Sets (value given) or removes key and saves; on failure the change is undone.
    StoreStatus apply(const QString& key, const QVariant* value);

    QString file_;
    std::unique_ptr<QSettings> settings_;
    QString corruptKeptAs_;
    QString startProblem_;
    bool writeBlocked_ = false;
    bool stale_ = false;
};

} // namespace ld
