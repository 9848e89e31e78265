// The image control as a control of a window: made from its table row, sized in twips, put
// back to its design at each load, and raising its own mouse events.

#include "image_fixtures.h"

#include "platform/image/ImageCanvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/ScreenInfo.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace ld;
using namespace ld::imagetest;

namespace {

class PictureWindow : public ui::Form {
public:
    PictureWindow(FormManager& manager, const ImageBoxDesign& design)
        : ui::Form(manager, ui::formSpec("frmPicture").size(9000, 7000)) {
        buildControls({ui::spec(ui::Kind::ImageBox, "imgMain")
                           .at(600, 300, 6000, 4500)
                           .back(224, 224, 224)
                           .maker(ImageBox::maker(design))});
        imgMain = ctl<ImageBox>("imgMain");
    }
    ImageBox* imgMain = nullptr;
};

class ImageBoxTest : public ::testing::Test {
protected:
    ImageBoxTest() { screen.setOverride(800, 800); }
    QString photo(const QString& name, QSize size) {
        const QString file = folder.filePath(name);
        EXPECT_TRUE(writePicture(file, gradient(size.width(), size.height())));
        return file;
    }
    QTemporaryDir folder;
    ScreenInfo screen;
    FormManager manager{screen};
};

TEST_F(ImageBoxTest, TableRowMakesAnImageControlSizedInTwips) {
    PictureWindow window(manager, {});
    ASSERT_NE(window.imgMain, nullptr);
    window.load();
    EXPECT_EQ(window.imgMain->kind(), ui::Kind::ImageBox);
    EXPECT_EQ(window.imgMain->typeName(), "ImageBox");
    EXPECT_EQ(window.imgMain->widget()->size(), QSize(400, 300)); // 15 twips a pixel
    EXPECT_EQ(window.imgMain->BGColor(), QColor(224, 224, 224));
}

// The newer main window's picture steps: size the control to the fitted size, load, scale,
// then size it again from the picture and centre it.
TEST_F(ImageBoxTest, MainWindowSequenceShrinksLargePicturesAndKeepsSmallOnes) {
    PictureWindow window(manager, {.autoScale = true});
    window.load();
    ImageBox& box = *window.imgMain;
    struct Case {
        QSize picture;
        QSize shown;
    };
    const Case cases[] = {
        {{1600, 1200}, {400, 300}}, {{900, 1200}, {225, 300}}, {{200, 120}, {200, 120}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.width());
        const QString file = photo("p.jpg", c.picture);
        const QByteArray hashBefore = fileHash(file);
        box.Clear();
        box.setWidth(6000);
        box.setHeight(4500);
        ASSERT_TRUE(box.LoadFromFile(file));
        box.AutoScale();
        EXPECT_EQ(QSize(box.ImageWidth(), box.ImageHeight()), c.shown);
        EXPECT_EQ(box.heldPicture().size(), c.shown); // decoded at that size
        box.setWidth(box.ImageWidth() * 15.0);
        box.setHeight(box.ImageHeight() * 15.0);
        EXPECT_EQ(box.widget()->size(), c.shown);
        EXPECT_EQ(fileHash(file), hashBefore);
    }
}

TEST_F(ImageBoxTest, EveryLoadStartsFromTheDesign) {
    PictureWindow window(manager, {.autoZoom = true});
    window.load();
    ImageBox& box = *window.imgMain;
    ASSERT_TRUE(box.LoadFromFile(photo("p.bmp", {80, 60})));
    box.setAutoZoom(false);
    box.setZoom(140.0);
    box.setPrintUnits(ImagePicture::kUnitsInches);
    box.setPrintLeft(3.0);
    box.setBGColor(Qt::black);

    window.unload();
    window.load();
    EXPECT_TRUE(box.isEmpty());
    EXPECT_TRUE(box.AutoZoom());
    EXPECT_FALSE(box.autoScale());
    EXPECT_EQ(box.PrintUnits(), ImagePicture::kUnitsCentimetres);
    EXPECT_DOUBLE_EQ(box.PrintLeft(), 0.0);
    EXPECT_EQ(box.BGColor(), QColor(224, 224, 224));
    box.setAutoZoom(false);
    EXPECT_DOUBLE_EQ(box.Zoom(), 100.0);
}

// One channel, the control base's: a window wires Click, DblClick and MouseUp as for any
// control, each raised once per gesture, MouseUp in the image control's own codes.
TEST_F(ImageBoxTest, RaisesItsMouseEventsThroughTheControlsOwnChannel) {
    PictureWindow window(manager, {});
    window.load();
    ImageBox& box = *window.imgMain;
    std::vector<std::array<double, 4>> ups;
    int clicks = 0;
    int doubleClicks = 0;
    box.MouseUp = [&](int button, int shift, double x, double y) {
        ups.push_back({double(button), double(shift), x, y});
    };
    box.Click = [&] { ++clicks; };
    box.DblClick = [&] { ++doubleClicks; };
    QWidget* w = box.widget();

    sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier,
              QPoint(10, 20));
    sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier,
              QPoint(10, 20));
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], (std::array<double, 4>{1, 8, 10, 20}));
    EXPECT_EQ(clicks, 1);

    // Right button released with Ctrl while the left is still held: 2, 16 + 1.
    sendMouse(w, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, Qt::ControlModifier,
              QPoint(3, 4));
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[1], (std::array<double, 4>{2, 17, 3, 4}));
    EXPECT_EQ(clicks, 1) << "only the left button clicks";

    // A double click: press, release, double click, release gives one Click and one DblClick.
    ups.clear();
    clicks = 0;
    sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
              QPoint(5, 5));
    sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
              QPoint(5, 5));
    sendMouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
              QPoint(5, 5));
    sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
              QPoint(5, 5));
    sendMouse(w, QEvent::MouseButtonDblClick, Qt::RightButton, Qt::RightButton, Qt::NoModifier,
              QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1) << "the left button only";
    EXPECT_EQ(ups.size(), 2u) << "one MouseUp per release, never a second one in other codes";
}

} // namespace
