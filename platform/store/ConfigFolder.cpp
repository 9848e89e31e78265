/*
 * Builds the per-user folder path and moves a damaged file to a numbered name beside it.
 */
#include "platform/store/ConfigFolder.h"

#include "platform/fs/NoReplace.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>

namespace ld {

QString configFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/LumoDexel");
}

QString keepCorruptFileAside(const QString& file) {
    for (int n = 1; n < 10000; ++n) {
        const QString aside = file + QStringLiteral(".corrupt-") + QString::number(n);
        const int e = renameNoReplace(QFile::encodeName(file), QFile::encodeName(aside));
        if (e == 0)
            return aside;
        // Only a taken name is worth another number; another error would just repeat, so the
        // search ends.
        if (e != EEXIST)
            return QString();
    }
    return QString();
}

} // namespace ld
