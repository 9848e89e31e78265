// The user manual says what the main window does where users have been misled: which folder a
// name clash lists, what a kept copy does with a photo's own number in other letter case, and
// what a write-protected photo or folder does to a rename.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace ld::test {
namespace {

// The text of the chapter whose heading begins with heading, its lines joined by blanks.
QString chapter(const QString& heading) {
    QFile file(QStringLiteral(LD_TEST_DATA_DIR "/../../docs/manual/manual.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## ") + heading);
    if (start < 0)
        return QString();
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    return text.mid(start, end < 0 ? -1 : end - start).simplified();
}

TEST(ManualText, TheMainWindowsRulesAreTheOnesThatRun) {
    struct Case {
        const char* heading;
        const char* says;
        bool present;
    };
    const Case cases[] = {
        {"4. Naming photos", "lists the photos of the source folder", false},
        {"4. Naming photos",
         "If the folder the photo goes to (the album's folder when an album is chosen, otherwise "
         "the photo's own folder) already holds a file of that name",
         true},
        {"4. Naming photos",
         "The program lists what that folder holds under names that begin like "
         "yours",
         true},
        {"4. Naming photos",
         "An album folder nobody may write to takes no photo: nothing is moved or copied there",
         true},
        {"4. Naming photos", "even when Lumo Dexel runs with administrator rights", true},
        {"7. Numbering photos automatically",
         "With \"Keep a Copy of Original Photo\" ticked that cannot be", true},
        {"7. Numbering photos automatically",
         "the copy becomes `SET 002.jpg` and `set 001.jpg` stays as it was", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const QString text = chapter(QString::fromUtf8(c.heading));
        ASSERT_FALSE(text.isEmpty()) << c.heading;
        EXPECT_EQ(text.contains(QString::fromUtf8(c.says)), c.present);
    }
}

} // namespace
} // namespace ld::test
