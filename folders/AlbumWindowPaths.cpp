/*
 * Splits the name box's path into parent and last folder name, judges whether a typed path may
 * become an album, and words the window's questions and refusals. lastSeparatorBeforeEnd finds the
 * cut and tailName takes the name behind it; the functions that read or recase the album name rest
 * on that one cut, so they agree on where the name starts. The only shared data are two constant
 * characters, so the functions depend on no order of calls. Callers show the returned messages
 * themselves.
 */
#include "folders/AlbumWindowPaths.h"

#include "common/TextHelpers.h"
#include "common/TypedName.h"
#include "platform/fs/Paths.h"

#include <QDir>

namespace ld::albums {

namespace {

const QChar Separator = QLatin1Char('/');
const QChar Quote = QLatin1Char('"');

// Covers NUL to 0x1f and DEL (0x7f). A QString can hold a NUL in its middle, so the loop runs over
// the full length instead of stopping at the first one.
bool holdsControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// Names for a message: each in quotes, at most twenty, then how many more.
QString nameList(const QStringList& names) {
    // With 23 names the text lists twenty and ends in " and 3 more"; with exactly twenty there is
    // no ending, and an empty list gives an empty text.
    constexpr qsizetype shown = 20;
    QStringList quoted;
    for (qsizetype i = 0; i < names.size() && i < shown; ++i)
        quoted << Quote + names.at(i) + Quote;
    QString text = quoted.join(QStringLiteral(", "));
    if (names.size() > shown)
        text += QStringLiteral(" and %1 more").arg(names.size() - shown);
    return text;
}

// The part after the separator at cut, without its own trailing "/".
QString tailName(const QString& text, qsizetype cut) {
    QString name = text.mid(cut + 1);
    // The cut is the last "/" before the final character, so the rest can hold a "/" only at its
    // very end. For "/photos//" the rest is just "/", found at 0, and the name becomes empty; 0
    // must therefore count as found.
    const qsizetype own = name.lastIndexOf(Separator);
    if (own >= 0)
        name.truncate(own);
    return name;
}

} // namespace

qsizetype lastSeparatorBeforeEnd(const QString& text) {
    // For the root "/" the start position below would be -1, which lastIndexOf takes as the last
    // character, so it would find the root's own "/". In "/photos/Trip/" (13 characters) the
    // search starts at 11, skips the closing "/" at 12 and returns 7.
    if (text.size() < 2)
        return -1;
    return text.lastIndexOf(Separator, text.size() - 2);
}

QString albumNameOf(const QString& text) {
    const qsizetype cut = lastSeparatorBeforeEnd(text);
    return cut < 0 ? QString() : tailName(text, cut);
}

QString withAutomaticCase(const QString& text, AutomaticCase rule) {
    const qsizetype cut = lastSeparatorBeforeEnd(text);
    if (cut < 0)
        return text;
    // The left part includes the "/" at the cut, and the right part keeps a trailing "/", so
    // joining them restores the path's form.
    return text.left(cut + 1) + applyAutomaticCase(text.mid(cut + 1), rule);
}

QString typedAlbumProblem(const QString& text) {
    // Only the last folder name is new: the folders above it are already there.
    const QString name = Paths::lastComponent(text);
    NameProblem problem = typedNameProblem(name);
    // The name check sees only the last folder name, so the whole text is searched as well: a
    // control character in a parent folder's name counts too. A problem already found in the name
    // keeps precedence.
    if (problem == NameProblem::None && holdsControlCharacter(text))
        problem = NameProblem::ControlChar;
    if (problem == NameProblem::None)
        return QString();
    // For a control character the whole text is quoted, as it may sit outside the last name.
    // Passing both values in one arg call keeps a "%2" keyed by the user from being taken for a
    // placeholder.
    return QStringLiteral("\"%1\" cannot be used as an album: %2. Please key another name.")
        .arg(problem == NameProblem::ControlChar ? text : name, typedNameReason(problem));
}

QString absoluteAlbumPath(const QString& text, const QString& currentFolder) {
    // With no current folder a relative text comes back unchanged, so the result is absolute only
    // if one of the two inputs is.
    if (text.startsWith(Separator) || currentFolder.isEmpty())
        return text;
    return Paths::join(currentFolder, text);
}

bool namesSourceFolder(const QString& text, const QString& sourceDirListPath) {
    // A comparison of text, case included, that does not resolve links or other spellings;
    // cmdDeleteAlbum_Click follows it with checkAlbumFolder. For "/photos/Trip/" the last "/" is
    // at 12, and the 12 characters before it are compared.
    const qsizetype last = text.lastIndexOf(Separator);
    return last >= 0 && text.left(last) == sourceDirListPath;
}

// The capitals serve the question only: "/photos/Trip/" is shown as "TRIP", while the removal uses
// the path as given.
QString deleteName(const QString& text) {
    const qsizetype cut = lastSeparatorBeforeEnd(text);
    return cut < 0 ? QString() : tailName(text, cut).toUpper();
}

QString sourceFolderRefusal(const QString& sourceDirListPath) {
    return QStringLiteral("You have requested to Delete the SOURCE FOLDER from the Main "
                          "Processing screen.  This is not Allowed.  Return to the Main "
                          "Processing screen and select a Source Folder other than ") +
           Quote + Paths::withoutTrailingSeparator(sourceDirListPath) + Quote +
           QStringLiteral("   -   then return to this screen to complete the delete.");
}

QString deleteQuestion(const QString& name, const QString& path) {
    return Quote + name + Quote + QStringLiteral("  [") + path + QStringLiteral("]  ") +
           QStringLiteral(" will be DELETED. ") +
           QStringLiteral("Are you sure you want to PERMANENTLY DELETE this Album???");
}

QString dataInAlbumQuestion(const QString& path) {
    return QStringLiteral("There is DATA in the ALBUM You Have Requested to DELETE ") +
           QLatin1Char(' ') + Quote + path + Quote + QStringLiteral(" ?????. ") +
           QStringLiteral("DO YOU STILL WANT TO DELETE??? ");
}

QString holdsSourceRefusal(const QString& path, const QString& sourceFolder) {
    return QStringLiteral("The album \"%1\" holds the source folder \"%2\" and cannot be deleted "
                          "from this screen. Nothing has been deleted.")
        .arg(path, Paths::withoutTrailingSeparator(sourceFolder));
}

QString throughLinkRefusal(const QString& path) {
    return QStringLiteral("The album \"%1\" is reached through a link and cannot be deleted from "
                          "this screen. Nothing has been deleted.")
        .arg(path);
}

QString notCreatedRefusal(const QString& path) {
    return QStringLiteral("The album folder \"%1\" does not exist, so it has not been assigned "
                          "to the album position.")
        .arg(path);
}

QString notAFolderRefusal(const QString& path) {
    return QStringLiteral("\"%1\" is a file, not a folder. \"Delete Album\" deletes album "
                          "folders only. Nothing has been deleted.")
        .arg(path);
}

// Says that nothing was deleted, so it fits only while no file has gone; removeAlbum turns to
// partlyDeletedMessage once the removed list has entries.
QString notRemovableRefusal(const QString& path, const QString& reason) {
    return QStringLiteral("The album \"%1\" cannot be deleted: %2. Nothing has been deleted.")
        .arg(path, reason);
}

QString partlyDeletedMessage(const QString& path, const QString& reason, const QStringList& removed,
                             const QStringList& remaining) {
    const QString deleted =
        QStringLiteral("Deleted (%1): %2.").arg(QString::number(removed.size()), nameList(removed));
    // This return also protects remaining.first() below, which needs a list that is not empty.
    if (remaining.isEmpty())
        return QStringLiteral("The album \"%1\" could not be deleted completely: its files are "
                              "gone, but the folder itself could not be removed (%2). %3")
            .arg(path, reason, deleted);
    return QStringLiteral("The album \"%1\" could not be deleted completely: \"%2\" could not be "
                          "removed (%3), and the deletion stopped there. %4 Still in the album "
                          "(%5): %6.")
        .arg(path, remaining.first(), reason, deleted, QString::number(remaining.size()),
             nameList(remaining));
}

} // namespace ld::albums
