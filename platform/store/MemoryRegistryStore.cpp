/*
 * Holds a tree of keys as a flat map from the case-folded path to a record with the displayed path
 * and the values, and converts it to and from JSON. Lookups normalise and fold the given path
 * first, so the kind of slash and the letter case do not matter; value names are compared without
 * case too. The tree exists only in the paths: createKey() adds each missing ancestor and
 * deleteKey() refuses a key with children, so a stored key has its parents stored as well.
 */
#include "platform/store/MemoryRegistryStore.h"

#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>

namespace ld {

// Backslashes become slashes, and leading, trailing and doubled ones vanish: "\Software\\App/"
// gives "Software/App". A text of nothing but separators gives an empty path.
QString normalKeyPath(const QString& key) {
    QString path = key;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

namespace {

StoreStatus missingKey(const QString& key) {
    return StoreStatus::failure(StoreError::NotFound, 2,
                                QStringLiteral("The key \"%1\" does not exist").arg(key));
}

// Expects a normalised path: "A/B/C" gives "A/B", and a top-level "A" gives an empty text, for
// which find() returns null.
QString parentOf(const QString& normalPath) {
    const qsizetype slash = normalPath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : normalPath.left(slash);
}

// The iterator points into the caller's vector and is no longer valid once an element is added or
// erased.
auto findValue(std::vector<RegValue>& values, const QString& name) {
    return std::find_if(values.begin(), values.end(), [&](const RegValue& v) {
        return v.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QString MemoryRegistryStore::fold(const QString& normalPath) {
    return normalPath.toCaseFolded();
}

const MemoryRegistryStore::Key* MemoryRegistryStore::find(const QString& key) const {
    const auto it = keys_.find(fold(normalKeyPath(key)));
    return it == keys_.end() ? nullptr : &it->second;
}

MemoryRegistryStore::Key* MemoryRegistryStore::find(const QString& key) {
    const auto it = keys_.find(fold(normalKeyPath(key)));
    return it == keys_.end() ? nullptr : &it->second;
}

bool MemoryRegistryStore::keyExists(const QString& key) const {
    return !normalKeyPath(key).isEmpty() && find(key) != nullptr;
}

StoreStatus MemoryRegistryStore::createKey(const QString& key, bool* created) {
    const QString path = normalKeyPath(key);
    if (path.isEmpty())
        return StoreStatus::failure(StoreError::CreateFailed, 87,
                                    QStringLiteral("An empty key path cannot be created"));
    // Has to be taken before the loop, which creates the key itself as its last step.
    const bool existed = find(path) != nullptr;
    QString prefix;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        prefix = prefix.isEmpty() ? part : prefix + QLatin1Char('/') + part;
        const QString folded = fold(prefix);
        if (keys_.find(folded) == keys_.end()) {
            // Keep the case of the parts that already exist.
            const Key* parent = find(parentOf(prefix));
            // With "Software" stored, creating "SOFTWARE/Acme/Tool" adds "Software/Acme" and then
            // "Software/Acme/Tool": each new part builds on its parent's stored spelling.
            const QString shown = parent ? parent->path + QLatin1Char('/') + part : prefix;
            keys_.emplace(folded, Key{shown, {}});
        }
    }
    if (created)
        *created = !existed;
    return StoreStatus::success();
}

StoreStatus MemoryRegistryStore::values(const QString& key, std::vector<RegValue>& out) const {
    out.clear();
    const Key* k = find(key);
    if (!k)
        return missingKey(key);
    out = k->values;
    return StoreStatus::success();
}

StoreStatus MemoryRegistryStore::subKeys(const QString& key, QStringList& out) const {
    out.clear();
    const Key* k = find(key);
    if (!k)
        return missingKey(key);
    // The closing slash keeps a mere name prefix out: "app/" matches "app/view" but not
    // "application".
    const QString prefix = fold(normalKeyPath(key)) + QLatin1Char('/');
    for (const auto& [folded, child] : keys_) {
        // A further slash after the prefix marks a deeper level, so for "a" the key "a/b" is
        // listed and "a/b/c" is not.
        if (folded.startsWith(prefix) && folded.indexOf(QLatin1Char('/'), prefix.size()) < 0)
            out.append(child.path.mid(child.path.lastIndexOf(QLatin1Char('/')) + 1));
    }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return StoreStatus::success();
}

StoreStatus MemoryRegistryStore::readValue(const QString& key, const QString& name,
                                           RegValue& out) const {
    const Key* k = find(key);
    if (!k)
        return missingKey(key);
    for (const RegValue& v : k->values) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            out = v;
            return StoreStatus::success();
        }
    }
    return StoreStatus::failure(StoreError::NotFound, 2,
                                QStringLiteral("The value \"%1\" does not exist").arg(name));
}

StoreStatus MemoryRegistryStore::writeValue(const QString& key, const QString& name,
                                            const QString& data) {
    // The type is fixed as String, so writing text over a Number value changes its type, and
    // toJson() then stores it as a JSON string.
    return writeTypedValue(key, RegValue{name, data, RegValueType::String});
}

StoreStatus MemoryRegistryStore::writeTypedValue(const QString& key, const RegValue& value) {
    Key* k = find(key);
    if (!k)
        return missingKey(key);
    const auto it = findValue(k->values, value.name);
    if (it == k->values.end()) {
        k->values.push_back(value);
    } else {
        // The name is left alone, so a value keeps the spelling of its first write.
        it->data = value.data;
        it->type = value.type;
    }
    return StoreStatus::success();
}

StoreStatus MemoryRegistryStore::deleteValue(const QString& key, const QString& name) {
    Key* k = find(key);
    if (!k)
        return missingKey(key);
    const auto it = findValue(k->values, name);
    if (it == k->values.end())
        return StoreStatus::failure(StoreError::NotFound, 2,
                                    QStringLiteral("The value \"%1\" does not exist").arg(name));
    k->values.erase(it);
    return StoreStatus::success();
}

StoreStatus MemoryRegistryStore::deleteKey(const QString& key) {
    const Key* k = find(key);
    if (!k)
        return missingKey(key);
    // Removing a key with children would leave them in the map without a parent, and createKey()
    // relies on finding parents for the spelling.
    QStringList children;
    subKeys(key, children);
    if (!children.isEmpty())
        return StoreStatus::failure(StoreError::HasSubKeys, 5,
                                    QStringLiteral("The key \"%1\" has sub-keys").arg(key));
    keys_.erase(fold(normalKeyPath(key)));
    return StoreStatus::success();
}

QJsonObject MemoryRegistryStore::toJson() const {
    QJsonObject keys;
    for (const auto& [folded, key] : keys_) {
        QJsonArray values;
        for (const RegValue& v : key.values) {
            QJsonValue data = v.data;
            // Numbers are held as text in memory and turned back into JSON numbers here; text that
            // is not a number would become 0.
            if (v.type == RegValueType::Number)
                data = v.data.toDouble();
            values.append(QJsonArray{v.name, data});
        }
        // Uses the displayed path, not the folded one, so the letter case survives saving and
        // loading.
        keys.insert(key.path, values);
    }
    return QJsonObject{{QStringLiteral("format"), 1}, {QStringLiteral("keys"), keys}};
}

// All or nothing: entries go into a separate store that replaces the current keys only at the end,
// so a refusal leaves this object as it was. The problem text may be null.
bool MemoryRegistryStore::fromJson(const QJsonObject& json, QString* problem) {
    auto refuse = [&](const QString& why) {
        if (problem)
            *problem = why;
        return false;
    };
    const QJsonValue keysValue = json.value(QStringLiteral("keys"));
    if (!keysValue.isObject())
        return refuse(QStringLiteral("no \"keys\" object"));
    MemoryRegistryStore loaded;
    const QJsonObject keys = keysValue.toObject();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (normalKeyPath(it.key()).isEmpty())
            return refuse(QStringLiteral("an empty key path"));
        if (!it.value().isArray())
            return refuse(QStringLiteral("the key \"%1\" holds no list of values").arg(it.key()));
        // Ancestors that the file does not list are created too. Paths that differ only in case or
        // slashes fall together into one key, where a later value of the same name wins. The
        // result needs no check, as the empty path was refused above.
        loaded.createKey(it.key());
        for (const QJsonValue& item : it.value().toArray()) {
            const QJsonArray pair = item.toArray();
            if (!item.isArray() || pair.size() != 2 || !pair.at(0).isString())
                return refuse(QStringLiteral("a malformed value in \"%1\"").arg(it.key()));
            const QJsonValue data = pair.at(1);
            RegValue value{pair.at(0).toString(), QString(), RegValueType::String};
            if (data.isString()) {
                value.data = data.toString();
            } else if (data.isDouble()) {
                value.type = RegValueType::Number;
                // Fifteen significant digits give 0.1 back as "0.1" and 5 as "5"; a number with
                // more digits is rounded.
                value.data = QString::number(data.toDouble(), 'g', 15);
            } else {
                // True, false, null, lists and objects end here, and a single one makes the whole
                // load fail.
                return refuse(QStringLiteral("a malformed value in \"%1\"").arg(it.key()));
            }
            loaded.writeTypedValue(it.key(), value);
        }
    }
    keys_ = std::move(loaded.keys_);
    return true;
}

} // namespace ld
