// The image control's view: a selection dragged over a reduced picture lands on the picture's
// own pixels, a zoom keeps the point clicked under the pointer and draws the enlarged picture
// through the painter, and a preview is drawn in the picture's place without touching it.

#include "image_fixtures.h"

#include "platform/image/ImageCanvas.h"
#include "platform/image/ImagePicture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ld;
using namespace ld::imagetest;

namespace {

class CanvasPicture : public ImagePicture {
public:
    explicit CanvasPicture(QSize size) : canvas(*this, nullptr) { canvas.resize(size); }
    QImage shown() { return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    ImageCanvas canvas;

protected:
    QSize pixelSize() const override { return canvas.size(); }
};

class ImageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = folder.filePath("photo.bmp");
        ASSERT_TRUE(writePicture(file, gradient(400, 300)));
    }
    void drag(CanvasPicture& p, QPoint from, QPoint to) {
        sendMouse(&p.canvas, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier, from);
        sendMouse(&p.canvas, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, to);
        sendMouse(&p.canvas, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier, to);
    }
    QTemporaryDir folder;
    QString file;
};

TEST_F(ImageViewTest, ASelectionOverAReducedPictureIsInThePicturesPixels) {
    CanvasPicture p(QSize(100, 75));
    p.setAutoZoom(true);
    ASSERT_TRUE(p.LoadFromFile(file));
    drag(p, QPoint(10, 10), QPoint(30, 30)); // no selection asked for: nothing
    EXPECT_TRUE(p.selection().isEmpty());
    p.MouseSelectEllipse();
    drag(p, QPoint(50, 40), QPoint(10, 10));
    EXPECT_EQ(p.selection(), QRect(40, 40, 160, 120));
    EXPECT_EQ(p.selectionShape(), ImagePicture::Shape::Ellipse);
    // Outside the ellipse the crop takes the background colour.
    p.setBGColor(QColor(1, 2, 3));
    ASSERT_TRUE(p.CropToSelection());
    EXPECT_EQ(p.heldPicture().size(), QSize(160, 120));
    EXPECT_EQ(p.heldPicture().pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(p.heldPicture().pixel(80, 60), gradient(400, 300).pixel(120, 100));
    EXPECT_EQ(p.selectionShape(), ImagePicture::Shape::None);
}

TEST_F(ImageViewTest, ZoomKeepsTheClickedPointAndDrawsThroughThePainter) {
    CanvasPicture p(QSize(200, 150));
    p.setAutoZoom(true);
    ASSERT_TRUE(p.LoadFromFile(file));
    ASSERT_DOUBLE_EQ(p.Zoom(), 50.0);
    // A release at (150, 100) is the picture's point (300, 200).
    sendMouse(&p.canvas, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
              QPoint(150, 100));
    p.setAutoZoom(false);
    p.setZoom(400.0);
    const QImage shown = p.shown();
    const QRgb expected = gradient(400, 300).pixel(300, 200);
    EXPECT_NEAR(qRed(shown.pixel(150, 100)), qRed(expected), 2);
    EXPECT_NEAR(qGreen(shown.pixel(150, 100)), qGreen(expected), 2);
    // Four pixels of the control per pixel of the picture: neighbours one picture pixel apart.
    EXPECT_NEAR(qRed(shown.pixel(154, 100)) - qRed(shown.pixel(150, 100)), 255.0 / 399, 2);
    EXPECT_EQ(p.heldPicture().size(), QSize(400, 300));
}

TEST_F(ImageViewTest, APreviewIsDrawnInThePicturesPlaceUntilItEnds) {
    CanvasPicture p(QSize(200, 150));
    p.setAutoZoom(true);
    ASSERT_TRUE(p.LoadFromFile(file));
    const QImage held = p.heldPicture();
    ImagePicture::Part part = p.shownPart();
    EXPECT_EQ(part.image.size(), QSize(200, 150)); // the shown size, not the picture's
    EXPECT_EQ(part.source, QRectF(0, 0, 400, 300));
    part.image.fill(qRgb(9, 9, 9));
    p.ShowPreview(part);
    EXPECT_EQ(p.shown().pixel(100, 75), qRgb(9, 9, 9));
    EXPECT_EQ(p.heldPicture(), held);
    p.EndPreview();
    EXPECT_NE(p.shown().pixel(100, 75), qRgb(9, 9, 9));
}

} // namespace
