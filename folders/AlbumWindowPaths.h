#pragma once
// The album window's work on the text of its name box, which holds a folder path ending in
// "/" ("/photos/Summer Trip/"). Plain functions, so tests call them without a window.

#include "common/TextHelpers.h"

#include <QString>
#include <QStringList>

namespace ld::albums {

// Index of the last "/" before the text's last character, or -1 when there is none (the root
// "/", a bare name).
qsizetype lastSeparatorBeforeEnd(const QString& text);

// The album name of a name-box text: the part after that "/", cut before its own "/"
// ("/photos/Trip/" and "/photos/Trip" give "Trip"; "/photos//" gives ""). "" when there is no
// "/" before the last character.
QString albumNameOf(const QString& text);

// The automatic case, on the last folder name only. The path before the last folder name stays
// as typed; a text without a "/" before its last character is returned unchanged.
QString withAutomaticCase(const QString& text, AutomaticCase rule);

// Why a typed album path cannot name a new album folder, as a message for the user; "" when
// it can. Refused: a path holding a NUL or control character, and a last folder name that the
// typed-name check refuses (empty, "." or "..", or starting with ".").
QString typedAlbumProblem(const QString& text);

// An absolute folder path for a name-box text: a relative text is taken in currentFolder.
// The trailing "/" is kept.
QString absoluteAlbumPath(const QString& text, const QString& currentFolder);

// "Delete Album"'s first guard: the text before the text's last "/" equals the source folder
// list path exactly ("/photos/Trip/" against "/photos/Trip").
bool namesSourceFolder(const QString& text, const QString& sourceDirListPath);

// The NAME of the delete question: the text after the last "/" before the last character, cut
// before its own "/", in capitals.
QString deleteName(const QString& text);

// Messages of the album window.
QString sourceFolderRefusal(const QString& sourceDirListPath);
QString deleteQuestion(const QString& name, const QString& path);
QString dataInAlbumQuestion(const QString& path);
QString holdsSourceRefusal(const QString& path, const QString& sourceFolder);
QString throughLinkRefusal(const QString& path);
QString notCreatedRefusal(const QString& path);
QString notAFolderRefusal(const QString& path);
QString notRemovableRefusal(const QString& path, const QString& reason);
// A deletion that stopped half-way: why, the files deleted and the files still there (the
// first of them the one that could not go; none when only the folder itself stayed).
QString partlyDeletedMessage(const QString& path, const QString& reason, const QStringList& removed,
                             const QStringList& remaining);

inline const QString Available = QStringLiteral("Available");
inline const QString CreateFailed = QStringLiteral(
    "Cannot create album. Probably because there is an album with that name already being used.");
inline const QString AlreadyExists = QStringLiteral("File Directory already exists");
inline const QString NotAccepted =
    QStringLiteral("You requested a new album but did not accept it.");
inline const QString InvalidFolderName = QStringLiteral("Invalid Folder Name: ");
inline const QString NoFolderAtRoot = QStringLiteral("No Fiolder Identified.  At ROOT of DRIVE");
inline const QString RootCaption = QStringLiteral("\" No Folder, At Root of Drive \"");
inline const QString AlbumDeleted = QStringLiteral("     ALBUM DELETED     ");
inline const QString DeleteDifficulty = QStringLiteral(
    "Having difficulty deleting the album and its contents.  It may be caused by the presence "
    "of a HIDDEN SYSTEM file that cannot be deleted by this routine. If thats the case, you "
    "need to delete the folder from WINDOWS, and not from this application.     OR     If there "
    "are albums contained within the album you are trying to delete, then first delete these "
    "albums and work your way up.");

} // namespace ld::albums
