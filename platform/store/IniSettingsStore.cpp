/*
 * Keeps one QSettings object on an INI file and turns its status after each save into a result for
 * the caller. The constructor tests the file first, moves a damaged one aside, and blocks writing
 * when that fails or the file cannot be read. Reads come from the live object, while set() and
 * remove() share apply(), which saves at once and takes the change back if the save fails.
 */
#include "platform/store/IniSettingsStore.h"

#include "platform/store/ConfigFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace ld {

namespace {

// QSettings takes the part before the slash as the group: "viewer" and "zoom" give "viewer/zoom",
// stored as zoom under [viewer].
QString keyOf(const QString& appId, const QString& name) {
    return appId + QLatin1Char('/') + name;
}

QString statusText(QSettings::Status status) {
    switch (status) {
    case QSettings::NoError:
        return QString();
    case QSettings::AccessError:
        return QStringLiteral("the file cannot be read or written");
    case QSettings::FormatError:
        return QStringLiteral("the file is damaged");
    }
    return QString();
}

} // namespace

QString IniSettingsStore::defaultFile() {
    return configFolder() + QStringLiteral("/settings.ini");
}

IniSettingsStore::IniSettingsStore(const QString& file) : file_(file) {
    QDir().mkpath(QFileInfo(file_).absolutePath());
    const QFileInfo info(file_);
    // The trial open detects a file without read permission before QSettings touches it; the
    // temporary QFile closes again at once.
    if (info.exists() && (!info.isFile() || !QFile(file_).open(QIODevice::ReadOnly))) {
        writeBlocked_ = true;
        startProblem_ = QStringLiteral("The settings file \"%1\" could not be read. It was left "
                                       "as it is, and changes will not be saved this time.")
                            .arg(file_);
    }
    settings_ = std::make_unique<QSettings>(file_, QSettings::IniFormat);
    if (!writeBlocked_ && settings_->status() == QSettings::FormatError) {
        // The object must go before the rename, so that the one opened below does not share the
        // damaged file's state.
        settings_.reset();
        corruptKeptAs_ = keepCorruptFileAside(file_);
        if (corruptKeptAs_.isEmpty()) {
            writeBlocked_ = true;
            startProblem_ = QStringLiteral("The settings file \"%1\" is damaged and could not be "
                                           "moved aside. It was left as it is, and changes will "
                                           "not be saved this time.")
                                .arg(file_);
        } else {
            startProblem_ = QStringLiteral("The settings file \"%1\" was damaged. It was kept as "
                                           "\"%2\" and the program starts with its first-run "
                                           "settings.")
                                .arg(file_, corruptKeptAs_);
        }
        // Also reached when the move failed, so get() has an object to read from in either case;
        // writeBlocked_ then stops the changes.
        settings_ = std::make_unique<QSettings>(file_, QSettings::IniFormat);
    }
}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::get(const QString& appId, const QString& name) const {
    const QVariant value = settings_->value(keyOf(appId, name));
    // QSettings splits an unquoted INI value at its commas, so a hand-written a,b arrives as two
    // strings and is joined to "a,b" again.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

StoreStatus IniSettingsStore::apply(const QString& key, const QVariant* value) {
    if (writeBlocked_)
        return StoreStatus::failure(StoreError::WriteFailed, int(QSettings::AccessError),
                                    startProblem_);
    if (stale_) {
        // The old object must be gone first: objects on one file share its unsaved changes.
        settings_.reset();
        settings_ = std::make_unique<QSettings>(file_, QSettings::IniFormat);
        stale_ = false;
    }
    // Tells an absent key from one stored with an empty value, so that undoing a failed change
    // does not leave a new empty entry behind.
    const bool had = settings_->contains(key);
    const QVariant old = settings_->value(key);
    if (value)
        settings_->setValue(key, *value);
    else
        settings_->remove(key);
    // Without this the change would only be queued, and the status would say nothing yet about
    // whether it reached the disk.
    settings_->sync();
    const QSettings::Status status = settings_->status();
    if (status == QSettings::NoError)
        return StoreStatus::success();

    // Put the unsaved change back, so what get() gives is what is stored. QSettings keeps its
    // first error for good, so the next write starts from a fresh object.
    if (had)
        settings_->setValue(key, old);
    else
        settings_->remove(key);
    stale_ = true;
    return StoreStatus::failure(StoreError::WriteFailed, int(status),
                                QStringLiteral("The settings file \"%1\" could not be saved: %2")
                                    .arg(file_, statusText(status)));
}

StoreStatus IniSettingsStore::set(const QString& appId, const QString& name, const QString& value) {
    const QVariant text(value);
    return apply(keyOf(appId, name), &text);
}

StoreStatus IniSettingsStore::remove(const QString& appId, const QString& name) {
    return apply(keyOf(appId, name), nullptr);
}

} // namespace ld
