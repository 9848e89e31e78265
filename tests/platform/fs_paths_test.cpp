/*
 * Pins down the text rules for paths: what counts as the root, how a path splits into parent
 * folder and last component, how separators are added or dropped, and which typed names may become
 * a file name. Rows of two tables reach their test bodies through GetParam, while root spellings
 * and joining bring their data inline. No test creates a file or shares state, so they can run in
 * any order.
 */
#include "platform/fs/Paths.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

// Rows are filled by position and five of the fields are strings, so two swapped columns would
// still compile.
struct PathCase {
    const char* path;
    bool root;
    const char* parent;
    const char* last;
    const char* withSep;
    const char* withoutSep;
};

class PathsTable : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathsTable, ComponentsAndSeparators) {
    const PathCase& c = GetParam();
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(Paths::isRoot(path), c.root) << c.path;
    // The parent keeps its trailing separator and the root is its own parent, so a loop that
    // climbs upwards has to stop at isRoot.
    EXPECT_EQ(Paths::parentFolder(path), QString::fromUtf8(c.parent)) << c.path;
    EXPECT_EQ(Paths::lastComponent(path), QString::fromUtf8(c.last)) << c.path;
    // A separator is added only where none is: "//" stays as it is, and an empty path stays empty
    // instead of turning into the root.
    EXPECT_EQ(Paths::withTrailingSeparator(path), QString::fromUtf8(c.withSep)) << c.path;
    // A run of separators is dropped whole, except that the root keeps one.
    EXPECT_EQ(Paths::withoutTrailingSeparator(path), QString::fromUtf8(c.withoutSep)) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathsTable,
    ::testing::Values(PathCase{"/", true, "/", "", "/", "/"},
                      PathCase{"//", true, "/", "", "//", "/"},
                      PathCase{"/photos", false, "/", "photos", "/photos/", "/photos"},
                      PathCase{"/photos/", false, "/", "photos", "/photos/", "/photos"},
                      PathCase{"/a/b/c.jpg", false, "/a/b/", "c.jpg", "/a/b/c.jpg/", "/a/b/c.jpg"},
                      PathCase{"/a/b/Summer Trip//", false, "/a/b/", "Summer Trip",
                               "/a/b/Summer Trip//", "/a/b/Summer Trip"},
                      PathCase{"/a/[x]*?.jpg", false, "/a/", "[x]*?.jpg", "/a/[x]*?.jpg/",
                               "/a/[x]*?.jpg"},
                      PathCase{"name.jpg", false, "", "name.jpg", "name.jpg/", "name.jpg"},
                      PathCase{"", false, "", "", "", ""}));

TEST(Paths, TheRootIsAnAbsolutePathOfEmptyOrDotComponents) {
    // The text alone decides: "/.." is not the root here although the system resolves it to "/",
    // and "/.a" is a hidden name, not a dot component.
    const std::vector<std::pair<QString, bool>> cases = {
        {"/", true},      {"//", true},   {"/.", true},   {"/./", true},
        {"/././/", true}, {"/..", false}, {"/.a", false}, {"/a/.", false},
        {"./", false},    {".", false},   {"/a", false},  {"/./a/", false},
    };
    for (const auto& [path, root] : cases)
        EXPECT_EQ(Paths::isRoot(path), root) << path.toStdString();
}

TEST(Paths, JoinPutsOneSeparator) {
    EXPECT_EQ(Paths::join("/a", "b.jpg"), "/a/b.jpg");
    EXPECT_EQ(Paths::join("/a/", "b.jpg"), "/a/b.jpg");
    EXPECT_EQ(Paths::join("/", "b.jpg"), "/b.jpg");
    EXPECT_EQ(Paths::join("/a/", "/b.jpg"), "/a/b.jpg");
    // An empty folder gives a relative name; a separator here would point into the root.
    EXPECT_EQ(Paths::join("", "b.jpg"), "b.jpg");
    EXPECT_EQ(Paths::separator(), "/");
}

struct NameCase {
    // A QString, unlike a C string, can carry the embedded null character that one row needs.
    QString name;
    bool plain;
};

class TypedNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TypedNames, OnlyPlainFileNamesPass) {
    EXPECT_EQ(Paths::isPlainFileName(GetParam().name), GetParam().plain)
        << qPrintable(GetParam().name);
}

// Wildcards, backslashes and outer spaces are ordinary characters in a name. Refused are the empty
// name, the two dot entries, the separator and control characters, including 0x7f and 0x85.
INSTANTIATE_TEST_SUITE_P(
    Paths, TypedNames,
    ::testing::Values(NameCase{"Beach", true}, NameCase{" leading and trailing ", true},
                      NameCase{"a*b?[c]", true}, NameCase{"Été à Noël", true},
                      NameCase{"back\\slash", true}, NameCase{".hidden", true},
                      NameCase{"...", true}, NameCase{"", false}, NameCase{".", false},
                      NameCase{"..", false}, NameCase{"a/b", false}, NameCase{"/", false},
                      NameCase{QString("a") + QChar(0) + "b", false}, NameCase{"tab\there", false},
                      NameCase{"line\nbreak", false}, NameCase{QString("del") + QChar(0x7f), false},
                      NameCase{QString("c1") + QChar(0x85), false}));

} // namespace
} // namespace ld
