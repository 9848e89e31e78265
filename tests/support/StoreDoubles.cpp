/*
 * Each changing call first decides whether a fault applies, then either builds a failed status or
 * passes the change on to the contents, and last logs the call with its outcome. A faulted call
 * therefore leaves the contents alone but still shows in calls(). Faults by name or for all writes
 * stay in force until switched off or cleared, while an nth-write fault is compared with a running
 * count and strikes once.
 */
#include "StoreDoubles.h"

namespace ld::test {

namespace {

StoreStatus writeFault(const QString& what) {
    return StoreStatus::failure(StoreError::WriteFailed, 5,
                                QStringLiteral("Injected failure writing \"%1\"").arg(what));
}

} // namespace

// The write count runs on, since failNthWrite() adds to it. Zero means no nth fault: writes_ is at
// least 1 whenever the two are compared.
void FakeRegistryStore::clearFaults() {
    failAllWrites_ = false;
    failCreate_ = false;
    failNames_.clear();
    failDeleteKeys_.clear();
    failNth_ = 0;
}

QStringList FakeRegistryStore::writtenNames() const {
    QStringList names;
    for (const Call& call : calls_) {
        if (call.op == QLatin1String("writeValue") && call.ok)
            names << call.name;
    }
    return names;
}

StoreStatus FakeRegistryStore::createKey(const QString& key, bool* created) {
    StoreStatus status;
    // Only a key that does not exist yet can fail here; creating an existing one still reaches the
    // store. On an injected failure *created is left as the caller set it.
    if (failCreate_ && !data_.keyExists(key))
        status = StoreStatus::failure(StoreError::CreateFailed, 5,
                                      QStringLiteral("Injected failure creating \"%1\"").arg(key));
    else
        status = data_.createKey(key, created);
    calls_.push_back({QStringLiteral("createKey"), key, QString(), QString(), status.ok()});
    return status;
}

StoreStatus FakeRegistryStore::writeValue(const QString& key, const QString& name,
                                          const QString& data) {
    // Counted before the test and whatever the outcome, so failed writes count too. After 3
    // writes, failNthWrite(2) sets failNth_ to 5, and the second write from then brings the count
    // to 5 and fails.
    ++writes_;
    StoreStatus status;
    if (failAllWrites_ || failNames_.count(name.toCaseFolded()) || writes_ == failNth_)
        status = writeFault(name);
    else
        status = data_.writeValue(key, name, data);
    calls_.push_back({QStringLiteral("writeValue"), key, name, data, status.ok()});
    return status;
}

// Obeys only the fault for all writes, and does not advance the count that failNthWrite() uses.
StoreStatus FakeRegistryStore::deleteValue(const QString& key, const QString& name) {
    StoreStatus status = failAllWrites_ ? writeFault(name) : data_.deleteValue(key, name);
    calls_.push_back({QStringLiteral("deleteValue"), key, name, QString(), status.ok()});
    return status;
}

StoreStatus FakeRegistryStore::deleteKey(const QString& key) {
    // The path is folded as in failDeleteOfKey(), so another spelling of the same key still
    // matches. The fault for all writes has no effect on key deletion.
    StoreStatus status = failDeleteKeys_.count(fold(key)) ? writeFault(key) : data_.deleteKey(key);
    calls_.push_back({QStringLiteral("deleteKey"), key, QString(), QString(), status.ok()});
    return status;
}

void FakeSettingsStore::put(const QString& appId, const QString& name, const QString& value) {
    values_[appId + QLatin1Char('/') + name] = value;
}

bool FakeSettingsStore::contains(const QString& appId, const QString& name) const {
    return values_.count(appId + QLatin1Char('/') + name) > 0;
}

void FakeSettingsStore::clearFaults() {
    failAll_ = false;
    failNth_.clear();
    failNames_.clear();
}

// Must be called exactly once per set or remove, because it advances the count. Several nth faults
// can wait together: from a count of 0, failNthWrite(1) and failNthWrite(3) fail the first and
// third writes. Names are compared case-sensitively here, unlike the registry double's.
bool FakeSettingsStore::shouldFail(const QString& name) {
    ++writes_;
    return failAll_ || failNth_.count(writes_) || failNames_.count(name);
}

// A missing entry gives a null string; contains() tells it from a stored empty one.
QString FakeSettingsStore::get(const QString& appId, const QString& name) const {
    const auto it = values_.find(appId + QLatin1Char('/') + name);
    return it == values_.end() ? QString() : it->second;
}

StoreStatus FakeSettingsStore::set(const QString& appId, const QString& name,
                                   const QString& value) {
    StoreStatus status = StoreStatus::success();
    if (shouldFail(name))
        status = writeFault(name);
    else
        put(appId, name, value);
    calls_.push_back({Call::Set, appId, name, value, status.ok()});
    return status;
}

StoreStatus FakeSettingsStore::remove(const QString& appId, const QString& name) {
    StoreStatus status = StoreStatus::success();
    // Removing a name that is not stored succeeds and is logged as such.
    if (shouldFail(name))
        status = writeFault(name);
    else
        values_.erase(appId + QLatin1Char('/') + name);
    calls_.push_back({Call::Remove, appId, name, QString(), status.ok()});
    return status;
}

} // namespace ld::test
