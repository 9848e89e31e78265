// The EXIF reader as any window calls it, here with no main window at all (as the
// camera-settings window may): the lines go into the window's own list box, the slots to the
// window's labels, and the capture date to the caller only when the photo has one.
#include "common/ExifWindowAdapter.h"

#include "platform/ui/Controls.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <map>

namespace ld::test {
namespace {

using ui::Kind;
using ui::spec;

class ExifAdapter : public ContextFixture {
protected:
    ExifAdapter() : form(forms, ui::formSpec(QStringLiteral("frmEXIF"))) {
        form.buildControls({spec(Kind::ListBox, "lstEXIF")});
        list = form.ctl<ui::ListBox>(QStringLiteral("lstEXIF"));
        QFile data(QStringLiteral(LD_TEST_DATA_DIR "/exif/gen/gen_exif_II_gps.jpg"));
        EXPECT_TRUE(data.open(QIODevice::ReadOnly));
        camera = folder.writeFile("camera.jpg", data.readAll());
        plain = folder.makePhoto("plain.jpg");
        before = folder.hashes();
    }
    ~ExifAdapter() override { EXPECT_TRUE(treeChanges(before, folder.hashes()).isEmpty()); }

    bool read(const QString& path) {
        return ReadExif(
            context, path, *list, [this](int slot, const QString& text) { slotTexts[slot] = text; },
            [this] { ++datesRead; });
    }

    TempFolder folder;
    TreeHashes before;
    QString camera;
    QString plain;
    ui::Form form;
    ui::ListBox* list = nullptr;
    std::map<int, QString> slotTexts;
    int datesRead = 0;
};

TEST_F(ExifAdapter, ListsTheTagsFillsTheSlotsAndHandsOverTheDate) {
    ASSERT_EQ(context.state.MainForm, nullptr);
    list->addItem("left over");
    EXPECT_TRUE(read(camera));
    ASSERT_GT(list->listCount(), 5);
    EXPECT_NE(list->list(0), "left over");
    bool dateLine = false;
    for (int i = 0; i < list->listCount(); ++i)
        dateLine = dateLine || list->itemData(i) == 0x9003;
    EXPECT_TRUE(dateLine);
    EXPECT_FALSE(slotTexts.empty());
    EXPECT_EQ(datesRead, 1);
    EXPECT_EQ(context.state.CapturedDateText, "Captured On:   MAY  06, 2024");
    EXPECT_EQ(messages.count(), 0);
}

// A photo without EXIF empties the list and hands over no date; a bulk run skips the reading
// and touches nothing.
TEST_F(ExifAdapter, NoDateNoCallAndABulkRunSkipsTheReading) {
    EXPECT_TRUE(read(camera));
    const int lines = list->listCount();

    context.state.BatchRunning = true;
    EXPECT_FALSE(read(plain));
    context.state.BatchRunning = false;
    EXPECT_EQ(list->listCount(), lines);
    EXPECT_EQ(datesRead, 1);
    EXPECT_EQ(context.state.CapturedDateText, "Captured On:   MAY  06, 2024");

    EXPECT_FALSE(read(plain));
    EXPECT_EQ(list->listCount(), 0);
    EXPECT_EQ(datesRead, 1);
    EXPECT_EQ(context.state.CapturedDateText, "");
}

} // namespace
} // namespace ld::test
