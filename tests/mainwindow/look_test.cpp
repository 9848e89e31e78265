// The main window after "Clear List" as a user sees it: the commands it disables look
// disabled, and every unticked photo shows a clearly drawn tick box on the yellow list.
#include "listcmds_fixture.h"

#include "tests/support/FormChecks.h"

#include <QListWidget>
#include <QTest>

namespace ld::test {
namespace {

class MainLook : public ListCommandsFixture, public ::testing::WithParamInterface<QString> {};

TEST_P(MainLook, AfterClearListDisabledCommandsAreGreyedAndTickBoxesShow) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(GetParam());
    QTest::mouseClick(w.cmdClear->widget(), Qt::LeftButton);
    ASSERT_EQ(ticked(), QStringList());

    int disabled = 0;
    for (const ui::Control* c : w.controls())
        disabled += c->widget() && !c->widget()->isEnabled() ? 1 : 0;
    EXPECT_GE(disabled, 5) << "the refresh disabled the commands that need a ticked photo";
    EXPECT_EQ(ungreyedCaptions(w).join(", ").toStdString(), "");

    QListWidget* list = w.List1->listWidget();
    const QImage shown = list->viewport()->grab().toImage();
    const int background = qGray(list->palette().color(QPalette::Base).rgb());
    for (int row = 0; row < list->count(); ++row) {
        // The tick box lies left of the name.
        QRect entry = list->visualItemRect(list->item(row));
        entry.setWidth(18);
        EXPECT_LE(darkestGrey(shown, entry), background - 120) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, MainLook, ::testing::Values(Newer, Older),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param == Newer ? std::string("Newer")
                                                        : std::string("Older");
                         });

} // namespace
} // namespace ld::test
