// The album window's plain work on name-box texts: the album name, the automatic case on the
// last folder name, typed names that cannot be albums, and the texts of its messages.
#include "folders/AlbumWindowPaths.h"

#include <gtest/gtest.h>

namespace ld::test {
namespace {

// The separator is the last "/" that is not the final character, and the name is what follows it,
// without a "/" at the end. In "/photos/Trip/" the final "/" is at 12, the search finds the one at
// 7, and the name is characters 8 to 11. "Trip/" has only its final "/", so it gives -1 and no
// name.
TEST(AlbumPaths, TheAlbumNameIsTheLastFolderName) {
    struct Case {
        const char* text;
        // Position counted from 0, or -1 when there is no such separator.
        qsizetype separator;
        const char* name;
    };
    const Case cases[] = {
        {"/photos/Trip/", 7, "Trip"},
        {"/photos/Trip", 7, "Trip"},
        {"/Trip/", 0, "Trip"},
        {"/photos//", 7, ""},
        {"/", -1, ""},
        {"Trip/", -1, ""},
        {"", -1, ""},
        {"sub/new/", 3, "new"},
        {"/a b/c, d = #1/", 4, "c, d = #1"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(albums::lastSeparatorBeforeEnd(text), c.separator) << c.text;
        EXPECT_EQ(albums::albumNameOf(text), QString::fromUtf8(c.name)) << c.text;
    }
}

// Only the part after the last separator changes, and a "/" at the end stays. With both options
// on, all capitals wins. A text without a separator, such as "summer trip", comes back unchanged.
TEST(AlbumPaths, TheAutomaticCaseChangesTheLastFolderNameOnly) {
    struct Case {
        const char* text;
        // The two options stand in the order in which the call below passes them.
        bool allUpper;
        bool firstCaps;
        const char* expected;
    };
    const Case cases[] = {
        {"/photos/summer trip", false, true, "/photos/Summer Trip"},
        {"/photos/summer trip", true, false, "/photos/SUMMER TRIP"},
        {"/photos/summer trip", true, true, "/photos/SUMMER TRIP"},
        {"/photos/summer trip", false, false, "/photos/summer trip"},
        {"/photos/summer trip/", false, true, "/photos/Summer Trip/"},
        {"/my photos/x", true, false, "/my photos/X"},
        {"summer trip", true, false, "summer trip"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(albums::withAutomaticCase(QString::fromUtf8(c.text), {c.allUpper, c.firstCaps}),
                  QString::fromUtf8(c.expected))
            << c.text;
}

TEST(AlbumPaths, NamesThatCannotBeAlbumsAreRefused) {
    // A control character is refused in any folder of the path, as "/pho\ntos/new/" shows, while a
    // leading full stop matters in the last name only. The text with the zero character is given
    // its length, 12, because it would otherwise end at that character.
    const QString refused[] = {
        QStringLiteral("/photos/../"),
        QStringLiteral("/photos/./"),
        QStringLiteral("/"),
        QStringLiteral("/photos/a\tb/"),
        QStringLiteral("/pho\ntos/new/"),
        QString::fromUtf8("/photos/a\0b/", 12),
        QStringLiteral("/photos/a\x7f/"),
        QStringLiteral("/photos/.hidden/"),
        QStringLiteral("/photos/..x/"),
        QStringLiteral(".new"),
    };
    for (const QString& text : refused)
        EXPECT_FALSE(albums::typedAlbumProblem(text).isEmpty()) << text.toStdString();

    // Characters that a shell treats as wildcards are accepted in a name, and so is a hidden
    // folder further up the path.
    const QString accepted[] = {
        QStringLiteral("/photos/Trip/"),        QStringLiteral("/photos/a*b?[c]/"),
        QStringLiteral("/home/me/.photos/x/"),  QStringLiteral("relative/new/"),
        QString::fromUtf8("/photos/Été 2006/"),
    };
    for (const QString& text : accepted)
        EXPECT_TRUE(albums::typedAlbumProblem(text).isEmpty()) << text.toStdString();
}

// An absolute text ignores the current folder. When the current folder is "/", no second "/" is
// put in: "new/" becomes "/new/" and not "//new/".
TEST(AlbumPaths, RelativeNamesAreTakenInTheCurrentFolder) {
    EXPECT_EQ(albums::absoluteAlbumPath("sub/new/", "/photos"), QStringLiteral("/photos/sub/new/"));
    EXPECT_EQ(albums::absoluteAlbumPath("/abs/new/", "/photos"), QStringLiteral("/abs/new/"));
    EXPECT_EQ(albums::absoluteAlbumPath("new/", "/"), QStringLiteral("/new/"));
}

// "/photos/src/" is cut at its last "/" and then equals the source path, which has none at its
// end. The comparison respects case, and a text without a separator never matches.
TEST(AlbumPaths, TheSourceGuardComparesTheTextBeforeItsLastSeparator) {
    EXPECT_TRUE(albums::namesSourceFolder("/photos/src/", "/photos/src"));
    EXPECT_FALSE(albums::namesSourceFolder("/photos/SRC/", "/photos/src"));
    EXPECT_FALSE(albums::namesSourceFolder("/photos/", "/photos/src"));
    EXPECT_FALSE(albums::namesSourceFolder("nothing", "/photos/src"));
}

// The texts are compared character by character, including the double blanks and the blank that
// ends the second question, so a change in wording has to be made here too.
TEST(AlbumPaths, MessagesReadAsTheUserSeesThem) {
    EXPECT_EQ(albums::deleteName("/photos/Summer Trip/"), QStringLiteral("SUMMER TRIP"));
    EXPECT_EQ(albums::deleteQuestion("TRIP", "/p/Trip/"),
              QStringLiteral("\"TRIP\"  [/p/Trip/]   will be DELETED. Are you sure you want to "
                             "PERMANENTLY DELETE this Album???"));
    EXPECT_EQ(albums::dataInAlbumQuestion("/p/Trip/"),
              QStringLiteral("There is DATA in the ALBUM You Have Requested to DELETE  "
                             "\"/p/Trip/\" ?????. DO YOU STILL WANT TO DELETE??? "));
    EXPECT_EQ(albums::sourceFolderRefusal("/p/src"),
              QStringLiteral("You have requested to Delete the SOURCE FOLDER from the Main "
                             "Processing screen.  This is not Allowed.  Return to the Main "
                             "Processing screen and select a Source Folder other than "
                             "\"/p/src\"   -   then return to this screen to complete the "
                             "delete."));
}

} // namespace
} // namespace ld::test
