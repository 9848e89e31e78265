// The EXIF lines and the capture date of the photo shown: the hidden list gets one line per
// tag with the tag number as its item data, and lblDateTime shows the date, the date and time,
// or nothing, as "Display Date" and "Date && Time" ask.

#include "display_fixture.h"

#include <QFile>

namespace ld::test {
namespace {

class ExifShownTest : public DisplayFixture {
protected:
    // A camera photo with a capture date of 2024:05:06 07:08:09, and one without EXIF data.
    void makeFolder() {
        QFile data(QStringLiteral(LD_TEST_DATA_DIR "/exif/gen/gen_exif_II_gps.jpg"));
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        folder.writeFile("src/camera.jpg", data.readAll());
        makePhotos({"plain.jpg"});
    }
    void setDateBoxes(MainWindow& w, int date, int dateTime) {
        context.state.SuppressEvents = true;
        w.chkShowDate->setValue(date);
        w.chkShowDateTime->setValue(dateTime);
        context.state.SuppressEvents = false;
    }
};

const QString Date = QStringLiteral("Captured On:   MAY  06, 2024");
const QString DateTime = QStringLiteral("Captured On:   05/06/2024  @  07:08 a.m.");

TEST_F(ExifShownTest, CaptureDateAsTheOptionsAsk) {
    struct Case {
        int date;
        int dateTime;
        QString caption;
    };
    const std::vector<Case> cases = {
        {0, 0, ""},
        {1, 0, Date},
        {0, 1, DateTime},
        {1, 1, Date},
    };
    makeFolder();
    MainWindow& w = open(Newer, {"camera.jpg", "plain.jpg"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        setDateBoxes(w, c.date, c.dateTime);
        context.state.CurrentListIndex = 0;
        w.RefreshMainDisplay();
        EXPECT_EQ(context.state.CapturedDateText, Date);
        EXPECT_EQ(context.state.CapturedDateTimeText, DateTime);
        EXPECT_EQ(w.lblDateTime->caption(), c.caption);
        EXPECT_TRUE(w.lblDateTime->visible());
    }
    // The next photo has no date: the caption is emptied, whatever the boxes say.
    setDateBoxes(w, 1, 0);
    w.cmdNext->click();
    EXPECT_EQ(context.state.CurrentPhotoName, "plain");
    EXPECT_EQ(w.lblDateTime->caption(), "");
    EXPECT_EQ(context.state.CapturedDateText, "");
    EXPECT_EQ(w.lstExif->listCount(), 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ExifShownTest, HiddenListHoldsOneLinePerTag) {
    makeFolder();
    MainWindow& w = open(Older, {"camera.jpg", "plain.jpg"});
    ASSERT_GT(w.lstExif->listCount(), 5);
    bool dateLine = false;
    for (int i = 0; i < w.lstExif->listCount(); ++i) {
        if (w.lstExif->itemData(i) == 0x9003) {
            dateLine = true;
            EXPECT_EQ(w.lstExif->list(i),
                      "Date and time original image was generated = 2024:05:06 07:08:09");
        }
    }
    EXPECT_TRUE(dateLine);
    EXPECT_FALSE(w.lstExif->visible());
}

// While "Auto Assign Names" shows its panel the date label stays hidden.
TEST_F(ExifShownTest, DateHiddenBehindTheNumberingPanel) {
    makeFolder();
    MainWindow& w = open(Newer, {"camera.jpg", "plain.jpg"});
    w.fraAutoAssign->setVisible(true);
    w.cmdNext->click();
    EXPECT_FALSE(w.lblDateTime->visible());
    w.fraAutoAssign->setVisible(false);
    w.cmdNext->click();
    EXPECT_TRUE(w.lblDateTime->visible());
}

} // namespace
} // namespace ld::test
