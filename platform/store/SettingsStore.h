#pragma once
// Named string values of one application, grouped under its identifier ("LD").

#include "platform/store/StoreStatus.h"

namespace ld {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or an empty text when there is none.
    virtual QString get(const QString& appId, const QString& name) const = 0;

    // Success only when the value is on disk.
    virtual StoreStatus set(const QString& appId, const QString& name, const QString& value) = 0;

    // Success only when the value is gone from disk (also when it was not there).
    virtual StoreStatus remove(const QString& appId, const QString& name) = 0;
};

} // namespace ld
