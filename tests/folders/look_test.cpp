// The start-up and album windows as a user sees them: disabled captions greyed, the lists in
// their own colours, no control drawn over another's edge.
#include "album_fixture.h"
#include "startup_fixture.h"

#include "tests/support/FormChecks.h"

#include <QAbstractScrollArea>

namespace ld::test {
namespace {

// The colour of a list's empty area, below its entries.
QColor emptyListColour(const ui::Control* list) {
    auto* area = qobject_cast<QAbstractScrollArea*>(list->widget());
    EXPECT_NE(area, nullptr);
    if (!area)
        return QColor();
    const QImage shown = area->viewport()->grab().toImage();
    const int h = shown.height();
    return plainColour(shown, QRect(0, h - 8, shown.width(), 6));
}

using StartupLook = StartupFixture;

TEST_F(StartupLook, PngLooksDisabledAndEveryCaptionGreysWhenDisabled) {
    startIn(photos.path());
    StartupWindow& w = open();
    ASSERT_FALSE(w.optFileType[3]->enabled());
    QWidget* png = w.optFileType[3]->widget();
    QWidget* jpg = w.optFileType[0]->widget();
    EXPECT_NE(png->palette().color(QPalette::Disabled, QPalette::WindowText),
              jpg->palette().color(QPalette::Active, QPalette::WindowText));
    // Whatever colour a caption has, the red message and the blue name included.
    EXPECT_EQ(ungreyedCaptions(w).join(", ").toStdString(), "");
}

TEST_F(StartupLook, FolderListIsLightGrey) {
    startIn(photos.path());
    StartupWindow& w = open();
    EXPECT_EQ(emptyListColour(w.Folders), QColor(224, 224, 224));
    EXPECT_EQ(emptyListColour(w.Files), QColor(255, 224, 192));
}

TEST_F(StartupLook, LayoutChoiceLeavesTheButtonsBoxEdgeWhole) {
    startIn(photos.path());
    StartupWindow& w = open();
    const QImage shown = w.widget()->grab().toImage();
    const QRect box = w.control("picButtons")->widget()->geometry();
    ASSERT_TRUE(w.optRevised->widget()->geometry().intersects(box)) << "the two meet";
    EXPECT_TRUE(
        plainColour(shown, QRect(box.left() + 2, box.bottom(), box.width() - 4, 1)).isValid())
        << "the bottom edge has one colour from end to end";
}

using AlbumLook = AlbumFixture;

TEST_F(AlbumLook, ContentListIsLightOrange) {
    AlbumWindow& w = open();
    w.cmdShowHideContent->click();
    ASSERT_TRUE(w.fraFileList->visible());
    EXPECT_EQ(emptyListColour(w.control("Files")), QColor(255, 224, 192));
}

} // namespace
} // namespace ld::test
