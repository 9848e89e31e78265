// The drive lists of the start-up and album windows offer the home folder beside the root
// and the mounted volumes, and pick the entry that holds the folder shown.
#include "album_fixture.h"
#include "startup_fixture.h"

#include "platform/ui/DriveList.h"

#include <QDir>

namespace ld::test {
namespace {

QStringList entries(const ui::DriveList* drives) {
    QStringList shown;
    for (int i = 0; i < drives->listCount(); ++i)
        shown << drives->list(i);
    return shown;
}

using StartupDrives = StartupFixture;

TEST_F(StartupDrives, ListsTheRootAndTheHomeFolder) {
    const QString home = QDir::cleanPath(QDir::homePath());
    ASSERT_NE(home, "/");
    startIn(photos.path());
    StartupWindow& w = open();
    const QStringList shown = entries(w.Drives);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.mid(0, 2), QStringList({"/", home}));
    EXPECT_EQ(shown, ui::DriveList::volumes());
}

using AlbumDrives = AlbumFixture;

TEST_F(AlbumDrives, ListsTheSameEntriesAsTheStartupWindow) {
    AlbumWindow& w = open();
    const auto* drives = w.ctl<ui::DriveList>("Drives");
    ASSERT_NE(drives, nullptr);
    EXPECT_EQ(entries(drives), ui::DriveList::volumes());
    EXPECT_GE(drives->listCount(), 2) << "the root and the home folder";
}

} // namespace
} // namespace ld::test
