/*
 * Reads and changes one registry key through the registry store, answering reads from a cache of
 * its string values and sub-key names. Each store operation builds its path from the root and key
 * path, so the root has to be set before the key. setKey, Refresh and DeleteValue rebuild the
 * cache through getKeyInfo, while writes and Create leave it as it was. With AutoCreate on,
 * opening a key also creates it.
 */
#include "common/Registry.h"

#include "common/Context.h"
#include "platform/store/RegistryStore.h"
#include "platform/ui/MessageService.h"

namespace ld {

QString registryRootName(std::uint32_t root) {
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    case HKEY_CURRENT_CONFIG:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    default:
        return {};
    }
}

namespace {

// The system's "invalid handle" number, for a root that names no predefined key.
constexpr int kInvalidHandle = 6;

RegistryResult unableToOpenKey() {
    return {RegistryResult::UnableToOpenKey, QStringLiteral("GetKeyInfo"),
            QStringLiteral("Unable to open Key")};
}

} // namespace

CRegistry::CRegistry(Context& context) : context_(context) {}

QString CRegistry::fullPath() const {
    const QString rootText = registryRootName(root_);
    if (rootText.isEmpty())
        return {};
    return normalKeyPath(rootText + QLatin1Char('/') + keyPath_);
}

RegistryResult CRegistry::createEx(bool* created) {
    const QString path = fullPath();
    // Stays at this number when the root has no name, since the store is then not called at all.
    int code = kInvalidHandle;
    if (!path.isEmpty()) {
        const StoreStatus status = context_.services.registry->createKey(path, created);
        if (status.ok())
            return {};
        code = status.code;
    }
    return {RegistryResult::CreateFailed, QStringLiteral("CreateEx"),
            QStringLiteral("Unknown Error: ") + QString::number(code)};
}

bool CRegistry::openKey(RegistryResult& error) {
    error = {};
    // Gives false with no error set, so a write without a key path fails while lastError() still
    // reports success. The same holds for a missing key when AutoCreate is off.
    if (keyPath_.isEmpty() || root_ == 0)
        return false;
    if (autoCreate_) {
        error = createEx();
        return error.ok();
    }
    const QString path = fullPath();
    return !path.isEmpty() && context_.services.registry->keyExists(path);
}

RegistryResult CRegistry::getKeyInfo() {
    // A key that fails leaves nothing of an earlier key in the cache to be read by mistake.
    values_.clear();
    subKeys_.clear();
    subKeyCount_ = 0;

    RegistryStore& store = *context_.services.registry;
    const QString path = fullPath();
    if (path.isEmpty())
        return unableToOpenKey();
    // With AutoCreate on, merely reading a missing key therefore creates it.
    if (autoCreate_) {
        if (!createEx().ok())
            return unableToOpenKey();
    } else if (!store.keyExists(path)) {
        return unableToOpenKey();
    }

    std::vector<RegValue> stored;
    QStringList names;
    // Both lists are read before either is cached, so a failure in the second leaves the cache
    // empty rather than half filled.
    if (!store.values(path, stored).ok() || !store.subKeys(path, names).ok())
        return unableToOpenKey();
    // Only the string values up to the first value of another type are cached.
    for (const RegValue& value : stored) {
        if (value.type != RegValueType::String)
            break;
        values_.emplace_back(value.name, value.data);
    }
    subKeys_ = names;
    subKeyCount_ = static_cast<int>(subKeys_.size());
    return {};
}

QString CRegistry::writeName(int row) const {
    return GetName(row);
}

QString CRegistry::GetName(int iRequest) const {
    if (iRequest < 0 || iRequest >= ValueCount())
        return {};
    return values_[static_cast<std::size_t>(iRequest)].first;
}

QString CRegistry::GetSubKey(int iIndex) const {
    // Both limits are needed: setSubKeyCount can raise the count beyond the list, or lower it to
    // hide names at the end.
    if (iIndex < 0 || iIndex >= subKeyCount_ || iIndex >= subKeys_.size())
        return {};
    return subKeys_[iIndex];
}

QString CRegistry::GetValue(int vRequest) {
    // The row equal to the count passes here and reads as empty below. With three values, rows 0
    // to 2 give data, row 3 gives an empty text silently, and row 4 shows the message.
    if (vRequest < 0 || vRequest > ValueCount()) {
        context_.services.messages->ok(QStringLiteral("Subscript out of range"),
                                       QStringLiteral("GetValue"));
        return {};
    }
    if (vRequest == ValueCount())
        return {};
    return values_[static_cast<std::size_t>(vRequest)].second;
}

QString CRegistry::GetValue(const QString& vRequest) const {
    const QString wanted = vRequest.toUpper();
    // Searches only the cache, so a value just written with SetValue is not seen until the next
    // rebuild.
    for (const auto& [name, data] : values_) {
        if (name.toUpper() == wanted)
            return data;
    }
    return {};
}

bool CRegistry::writeValue(const QString& name, const QString& value) {
    lastError_ = {};
    RegistryResult error;
    if (!openKey(error)) {
        lastError_ = error;
        return false;
    }
    // A refused write is reported by the message box and the return value; lastError() is not set
    // for it.
    if (!context_.services.registry->writeValue(fullPath(), name, value).ok()) {
        context_.services.messages->ok(QStringLiteral("Darn!!  Couldn't write new value."));
        return false;
    }
    return true;
}

bool CRegistry::SetValue(const QString& sKeyName, const QString& sValue) {
    return writeValue(sKeyName, sValue);
}

bool CRegistry::SetValue(int sKeyName, const QString& sValue) {
    return writeValue(writeName(sKeyName), sValue);
}

bool CRegistry::DeleteValue(const QString& sValue) {
    lastError_ = {};
    RegistryResult error;
    if (!openKey(error)) {
        lastError_ = error;
        return false;
    }
    const bool deleted = context_.services.registry->deleteValue(fullPath(), sValue).ok();
    // Rebuilt even when the deletion failed, so the cache matches the store either way. Row
    // numbers taken before the call may now name other values.
    const RegistryResult rebuilt = getKeyInfo();
    if (!rebuilt.ok())
        lastError_ = rebuilt;
    return deleted && rebuilt.ok();
}

bool CRegistry::deleteKeyTree(const QString& path) {
    RegistryStore& store = *context_.services.registry;
    if (!store.keyExists(path))
        return false;
    // A key is deleted only once it has no sub-keys. Each round removes the first child with its
    // whole tree and then lists the children again, so the loop ends with an empty list or at the
    // first failure. Keys deleted before a failure stay deleted.
    for (;;) {
        QStringList children;
        if (!store.subKeys(path, children).ok())
            return false;
        if (children.isEmpty())
            return store.deleteKey(path).ok();
        if (!deleteKeyTree(path + QLatin1Char('/') + children.first()))
            return false;
    }
}

void CRegistry::DeleteKey(const QString& KeyName) {
    const QString base = fullPath();
    // An empty sub-key name would name the current key itself.
    if (base.isEmpty() || keyPath_.isEmpty() || normalKeyPath(KeyName).isEmpty())
        return;
    deleteKeyTree(normalKeyPath(base + QLatin1Char('/') + KeyName));
}

bool CRegistry::Create(const QString& KeyName) {
    // The instance moves down with each call: at "A", Create("B") makes the key path "A\B", and
    // passing "A\B" next leaves it there. The path stays changed even if the creation fails.
    if (KeyName != keyPath_)
        keyPath_ = keyPath_ + QLatin1Char('\\') + KeyName;
    lastError_ = createEx();
    return lastError_.ok();
}

bool CRegistry::Create(const QString& KeyName, const QString& sKeyName, const QString& sValue) {
    if (!Create(KeyName))
        return false;
    // A value that could not be written still gives true, because the result tells only whether
    // the key was created.
    if (!SetValue(sKeyName, sValue))
        context_.services.messages->ok(QStringLiteral("Could not set value"));
    return true;
}

bool CRegistry::Create(const QString& KeyName, int sKeyName, const QString& sValue) {
    if (!Create(KeyName))
        return false;
    if (!SetValue(sKeyName, sValue))
        context_.services.messages->ok(QStringLiteral("Could not set value"));
    return true;
}

RegistryResult CRegistry::Refresh() {
    return getKeyInfo();
}

RegistryResult CRegistry::setValueCount(int) {
    return {RegistryResult::LetNotAvailable, QStringLiteral("CRegistry.Let ValueCount"),
            QStringLiteral("The Let Property is not available")};
}

RegistryResult CRegistry::setKey(const QString& vData) {
    // Kept even when the rebuild below fails, so later writes still go to this path.
    keyPath_ = vData;
    return getKeyInfo();
}

void CRegistry::setRoot(std::uint32_t vData) {
    root_ = vData;
    RegistryResult ignored;
    // The result is dropped, as the call matters only for creating the key under AutoCreate. The
    // cache is not rebuilt here: values read under the former root remain until setKey or Refresh.
    openKey(ignored);
}

} // namespace ld
