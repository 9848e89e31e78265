#include "mainwindow/RenameLogic.h"

#include "common/SharedState.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace ld {

bool prefixAttached(const QString& prefix, bool useCommonText, bool bypassPrefix) {
    return !prefix.isEmpty() && useCommonText && !bypassPrefix;
}

QString joinNewBaseName(const QString& typed, const QString& prefix, bool attachPrefix,
                        bool addSpace) {
    if (!attachPrefix)
        return typed;
    return prefix + (addSpace ? QStringLiteral(" ") : QString()) + typed;
}

bool albumChosen(const SharedState& state) {
    const int slot = state.SelectedAlbum;
    return slot >= 0 && slot < static_cast<int>(state.AlbumFolders.size()) &&
           !state.AlbumFolders[static_cast<size_t>(slot)].isEmpty();
}

QString destinationFolder(const SharedState& state) {
    // A chosen slot without a folder would give a path relative to the process's current
    // folder: the photo stays in the source folder instead.
    if (albumChosen(state))
        return state.AlbumFolders[static_cast<size_t>(state.SelectedAlbum)];
    return state.SourceFolder;
}

QString renameTargetPath(const QString& folder, const QString& baseName, const QString& extension) {
    return Paths::withTrailingSeparator(folder) + baseName + QLatin1Char('.') + extension;
}

bool inFolder(const QString& path, const QString& folder) {
    return QDir::cleanPath(Paths::parentFolder(path)) == QDir::cleanPath(folder);
}

bool photoIsReadOnly(const FileSystem& fs, const QString& path) {
    return !fs.isWritable(path) || !fs.isWritable(Paths::parentFolder(path));
}

bool isSamePhotoPath(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString folderA = QDir::cleanPath(Paths::parentFolder(a));
    const QString folderB = QDir::cleanPath(Paths::parentFolder(b));
    return folderA == folderB &&
           Paths::lastComponent(a).compare(Paths::lastComponent(b), Qt::CaseInsensitive) == 0;
}

OwnName ownNameOf(const QString& target, const QString& source) {
    if (!isSamePhotoPath(target, source))
        return OwnName::No;
    const QString to = Paths::lastComponent(target);
    const QString from = Paths::lastComponent(source);
    // Names equal without regard to case have their last dot at the same place.
    const qsizetype dot = from.lastIndexOf(QLatin1Char('.'));
    return QStringView(to).left(dot) == QStringView(from).left(dot) ? OwnName::Same
                                                                    : OwnName::OtherCase;
}

bool renamedToOtherCase(const FileSystem& fs, const QString& source, const QString& target) {
    QStringList names;
    if (!fs.listNames(Paths::parentFolder(source), names).ok())
        return false;
    return names.contains(Paths::lastComponent(target)) &&
           !names.contains(Paths::lastComponent(source));
}

bool isSameFolder(const QString& a, const QString& b) {
    if (a.compare(b, Qt::CaseInsensitive) != 0)
        return false;
    if (a == b)
        return true;
    struct stat first;
    struct stat second;
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString refusedNameMessage(const QString& kind, const QString& name, NameProblem problem) {
    if (problem == NameProblem::None)
        return QString();
    return QStringLiteral("The %1 \"%2\" cannot be used: %3. The photo keeps its name; please "
                          "type another %1.")
        .arg(kind, name, typedNameReason(problem));
}

QString similarNamesPattern(const QString& baseName, const QString& extension) {
    QString escaped;
    escaped.reserve(baseName.size() + 8);
    for (const QChar c : baseName) {
        if (c == u'*' || c == u'?' || c == u'[')
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else if (c == u';')
            escaped += QLatin1Char('?');
        else
            escaped += c;
    }
    return escaped + QStringLiteral("*.") + extension;
}

RenameAction planRename(const RenameFacts& f) {
    // Its own name, in any case, stays in its own folder, which sourceReadOnly speaks for. Any
    // other name in an album that takes no file is refused before a taken name is looked at:
    // no other name would do there either.
    const bool albumRefuses = f.albumChosen && f.albumReadOnly;
    if (f.autoAssign) {
        if (f.samePath)
            return RenameAction::Accept;
        // Its own number in other letter case: taken by the photo itself when it may leave
        // its name; a copy cannot take the name its original holds.
        if (f.caseOnly)
            return f.sourceReadOnly || f.keepOriginal ? RenameAction::Skip : RenameAction::Move;
        if (albumRefuses)
            return RenameAction::AlbumReadOnly;
        if (f.targetTaken)
            return RenameAction::Skip;
        return f.sourceReadOnly || f.keepOriginal ? RenameAction::Copy : RenameAction::Move;
    }
    if (f.samePath)
        return f.sourceReadOnly ? RenameAction::ReadOnlyRefused : RenameAction::Accept;
    if (f.caseOnly) {
        if (f.sourceReadOnly)
            return RenameAction::ReadOnlyRefused;
        if (f.keepOriginal)
            return f.batchRunning ? RenameAction::CountDuplicate : RenameAction::Clash;
        return RenameAction::Move;
    }
    if (albumRefuses)
        return RenameAction::AlbumReadOnly;
    if (f.targetTaken)
        return f.batchRunning ? RenameAction::CountDuplicate : RenameAction::Clash;
    if (f.sourceReadOnly)
        return f.albumChosen ? RenameAction::Copy : RenameAction::ReadOnlyRefused;
    return f.keepOriginal ? RenameAction::Copy : RenameAction::Move;
}

} // namespace ld
