/*
 * Layers a writable key tree, saved as one JSON file, over a second tree of defaults that is
 * loaded once and not changed afterwards. Reads ask the user layer first and fall back to the
 * defaults. A change is made on a copy of the user layer, and save() writes that copy to disk
 * before it replaces the one in memory, so a failed write leaves readers with the stored state.
 * The constructor decides whether saving is possible: a file that could be neither read nor moved
 * aside blocks it for the life of the object.
 */
#include "platform/store/FileRegistryStore.h"

#include "platform/fs/SafeWrite.h"
#include "platform/store/ConfigFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>

namespace ld {

namespace {

enum class ReadOutcome { Missing, Read, Unreadable, Corrupt };

// An empty path counts as Missing, like an absent file. The layer changes only on Read, because
// fromJson() fills it after the whole document has passed.
ReadOutcome readLayer(const QString& file, MemoryRegistryStore& layer, QString& problem) {
    if (file.isEmpty() || !QFileInfo::exists(file))
        return ReadOutcome::Missing;
    QFile in(file);
    // A folder or other non-file at this path is Unreadable rather than Corrupt, so the
    // constructor does not try to move it aside.
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly)) {
        problem = in.errorString();
        return ReadOutcome::Unreadable;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        problem = error.errorString();
        return ReadOutcome::Corrupt;
    }
    if (!document.isObject() || !layer.fromJson(document.object(), &problem)) {
        // Valid JSON whose top level is, say, an array never reaches fromJson(), so no reason has
        // been set yet.
        if (problem.isEmpty())
            problem = QStringLiteral("not a registry file");
        return ReadOutcome::Corrupt;
    }
    return ReadOutcome::Read;
}

StoreStatus readOnly(const QString& what) {
    return StoreStatus::failure(
        StoreError::ReadOnly, 5,
        QStringLiteral("\"%1\" belongs to the installed defaults").arg(what));
}

} // namespace

QString FileRegistryStore::defaultUserFile() {
    return configFolder() + QStringLiteral("/registry.json");
}

QString FileRegistryStore::defaultDefaultsFile() {
    return defaultsFileFor(QCoreApplication::applicationDirPath());
}

QString FileRegistryStore::defaultsFileFor(const QString& executableFolder) {
    const QString beside = executableFolder + QStringLiteral("/registry-defaults.json");
    if (QFileInfo::exists(beside))
        return QDir::cleanPath(beside);
    // For the executable folder "/opt/app/bin", cleanPath() folds the ".." and gives
    // "/opt/app/share/lumodexel/registry-defaults.json". The path is returned whether or not the
    // file exists.
    return QDir::cleanPath(executableFolder +
                           QStringLiteral("/../share/lumodexel/registry-defaults.json"));
}

FileRegistryStore::FileRegistryStore(const QString& userFile, const QString& defaultsFile)
    : userFile_(userFile) {
    QString ignored;
    // A problem with the defaults is not reported; the store then runs on the user layer alone.
    if (readLayer(defaultsFile, defaults_, ignored) != ReadOutcome::Read)
        defaults_.clear();

    QString problem;
    switch (readLayer(userFile_, user_, problem)) {
    // A missing file is the normal first start: the layer is empty, there is no problem text, and
    // the first save creates the file.
    case ReadOutcome::Missing:
    case ReadOutcome::Read:
        break;
    case ReadOutcome::Unreadable:
        // The content may still be good, and a save would replace it with a nearly empty registry.
        writeBlocked_ = true;
        startProblem_ = QStringLiteral("The settings file \"%1\" could not be read (%2). It was "
                                       "left as it is, and changes will not be saved this time.")
                            .arg(userFile_, problem);
        break;
    case ReadOutcome::Corrupt:
        user_.clear();
        corruptKeptAs_ = keepCorruptFileAside(userFile_);
        if (corruptKeptAs_.isEmpty()) {
            writeBlocked_ = true;
            startProblem_ =
                QStringLiteral("The settings file \"%1\" is damaged (%2) and could not be moved "
                               "aside. It was left as it is, and changes will not be saved this "
                               "time.")
                    .arg(userFile_, problem);
        } else {
            // Writing stays allowed here, since the damaged file has left userFile_ and a save can
            // no longer overwrite it.
            startProblem_ = QStringLiteral("The settings file \"%1\" was damaged (%2). It was "
                                           "kept as \"%3\" and the program starts with its "
                                           "first-run settings.")
                                .arg(userFile_, problem, corruptKeptAs_);
        }
        break;
    }
}

StoreStatus FileRegistryStore::save(const MemoryRegistryStore& candidate) {
    if (writeBlocked_)
        return StoreStatus::failure(StoreError::WriteFailed, 5, startProblem_);
    const QFileInfo info(userFile_);
    if (!QDir().mkpath(info.absolutePath()))
        return StoreStatus::failure(
            StoreError::WriteFailed, 3,
            QStringLiteral("The folder \"%1\" cannot be made").arg(info.absolutePath()));
    const QByteArray bytes = QJsonDocument(candidate.toJson()).toJson(QJsonDocument::Indented);
    // The offset keeps file-system errors apart from the small codes above: error 13 is reported
    // as 1013.
    if (const FsResult written = saveWholeFile(userFile_, bytes); !written)
        return StoreStatus::failure(StoreError::WriteFailed, 1000 + int(written.error),
                                    written.text);
    // Must come after the write: until the file is complete, the memory has to keep matching the
    // old one.
    user_ = candidate;
    return StoreStatus::success();
}

bool FileRegistryStore::keyExists(const QString& key) const {
    return user_.keyExists(key) || defaults_.keyExists(key);
}

StoreStatus FileRegistryStore::createKey(const QString& key, bool* created) {
    // A key found only in the defaults counts as existing, so nothing is copied to the user layer
    // or written.
    if (keyExists(key)) {
        if (created)
            *created = false;
        return StoreStatus::success();
    }
    MemoryRegistryStore candidate = user_;
    if (StoreStatus made = candidate.createKey(key); !made)
        return made;
    // The code and text of the failed save are kept; only the kind of error becomes CreateFailed.
    if (StoreStatus saved = save(candidate); !saved)
        return StoreStatus::failure(StoreError::CreateFailed, saved.code, saved.text);
    if (created)
        *created = true;
    return StoreStatus::success();
}

StoreStatus FileRegistryStore::values(const QString& key, std::vector<RegValue>& out) const {
    out.clear();
    // Neither layer has the key here, so this call serves only to produce the usual NotFound
    // status.
    if (!keyExists(key))
        return user_.values(key, out);
    std::vector<RegValue> fallback;
    // The two statuses are ignored because one layer may lack the key, which just leaves its list
    // empty.
    user_.values(key, out);
    defaults_.values(key, fallback);
    for (const RegValue& v : fallback) {
        const bool shadowed = std::any_of(out.begin(), out.end(), [&](const RegValue& u) {
            return u.name.compare(v.name, Qt::CaseInsensitive) == 0;
        });
        // With Size=3 in the user file and size=1, Color=red in the defaults, the result is
        // Size=3, Color=red.
        if (!shadowed)
            out.push_back(v);
    }
    return StoreStatus::success();
}

StoreStatus FileRegistryStore::subKeys(const QString& key, QStringList& out) const {
    out.clear();
    if (!keyExists(key))
        return user_.subKeys(key, out);
    QStringList mine, theirs;
    user_.subKeys(key, mine);
    defaults_.subKeys(key, theirs);
    out = mine;
    for (const QString& name : theirs) {
        // A name in both layers appears once, in the user file's spelling.
        if (!out.contains(name, Qt::CaseInsensitive))
            out.append(name);
    }
    // Each layer's list came sorted, but appending the second to the first broke the order.
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return StoreStatus::success();
}

StoreStatus FileRegistryStore::readValue(const QString& key, const QString& name,
                                         RegValue& out) const {
    if (user_.readValue(key, name, out))
        return StoreStatus::success();
    if (defaults_.readValue(key, name, out))
        return StoreStatus::success();
    // Both reads failed. Asking again in a layer that has the key reports the value as missing,
    // not the key.
    return user_.keyExists(key) ? user_.readValue(key, name, out)
                                : defaults_.readValue(key, name, out);
}

StoreStatus FileRegistryStore::writeValue(const QString& key, const QString& name,
                                          const QString& data) {
    if (!keyExists(key))
        return user_.writeValue(key, name, data);
    MemoryRegistryStore candidate = user_;
    // The key may exist only in the defaults; it needs a user copy to hold the value that will
    // hide the default one.
    if (!candidate.keyExists(key))
        candidate.createKey(key);
    if (StoreStatus written = candidate.writeValue(key, name, data); !written)
        return written;
    return save(candidate);
}

StoreStatus FileRegistryStore::deleteValue(const QString& key, const QString& name) {
    RegValue found;
    // Only the user's value is removed. If the defaults hold one of the same name, it shows
    // through again afterwards.
    if (user_.readValue(key, name, found)) {
        MemoryRegistryStore candidate = user_;
        candidate.deleteValue(key, name);
        return save(candidate);
    }
    if (defaults_.readValue(key, name, found))
        return readOnly(name);
    // The value is in neither layer, so nothing is deleted; as in readValue(), the layer is chosen
    // for the fitting error.
    return user_.keyExists(key) ? user_.deleteValue(key, name) : defaults_.deleteValue(key, name);
}

StoreStatus FileRegistryStore::deleteKey(const QString& key) {
    if (!keyExists(key))
        return user_.deleteKey(key);
    QStringList children;
    // Uses the merged list, so a child found only in the defaults also prevents the deletion.
    subKeys(key, children);
    if (!children.isEmpty())
        return StoreStatus::failure(StoreError::HasSubKeys, 5,
                                    QStringLiteral("The key \"%1\" has sub-keys").arg(key));
    // Refused even when the user layer holds the key too, because it would still exist through the
    // defaults after the deletion.
    if (defaults_.keyExists(key))
        return readOnly(key);
    MemoryRegistryStore candidate = user_;
    candidate.deleteKey(key);
    return save(candidate);
}

} // namespace ld
