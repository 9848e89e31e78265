// The image control's picture: loading at the control's size, AutoScale, clearing, the
// in-memory copy, flips and quarter turns, zoom, print units, and drawing and the mouse.

#include "image_fixtures.h"

#include "platform/image/ImageCanvas.h"
#include "platform/image/ImagePicture.h"
#include "platform/image/PictureBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ld;
using namespace ld::imagetest;

namespace {

// The picture of a control of a given pixel size.
class SizedPicture : public ImagePicture {
public:
    explicit SizedPicture(QSize size) : size_(size) {}
    // Only stores the size and tells nobody. ZoomAndAutoZoom reads the zoom straight after it, so
    // the picture has to ask pixelSize() afresh and not keep an earlier answer.
    void resize(QSize size) { size_ = size; }
    int viewChanges = 0;

protected:
    // Stands in for the window: the picture learns the size to fit from here, so most tests need
    // no widget.
    QSize pixelSize() const override { return size_; }
    void viewChanged() override { ++viewChanges; }

private:
    QSize size_;
};

class ImagePictureTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    // Writes a gradient of the given size and returns its path. The check is EXPECT because ASSERT
    // returns without a value and cannot be used in a function that returns one; a failed write
    // marks the test as failed, but the path is still returned.
    QString photo(const QString& name, QSize size) {
        const QString file = path(name);
        EXPECT_TRUE(writePicture(file, gradient(size.width(), size.height())));
        return file;
    }
    // googletest builds a new fixture for each test, so every test has its own folder, which is
    // removed with its files when the fixture goes.
    QTemporaryDir folder;
};

TEST_F(ImagePictureTest, AutoScaleOnLoadDecodesEachTypeAtTheControlSize) {
    for (const char* name : {"big.jpg", "big.bmp", "big.gif"}) {
        SCOPED_TRACE(name);
        const QString file = photo(name, {1200, 900});
        // Loading must only read: the hash is compared again after the load and the scaling.
        const QByteArray hashBefore = fileHash(file);
        SizedPicture picture(QSize(400, 400));
        picture.setAutoScale(true);
        ASSERT_TRUE(picture.LoadFromFile(file));
        // The longer side decides: 1200 / 400 = 3, so 900 becomes 300 and the proportions stay.
        // The held picture has that size too, which shows that the full-size pixels are not kept.
        EXPECT_EQ(picture.ImageWidth(), 400);
        EXPECT_EQ(picture.ImageHeight(), 300);
        EXPECT_EQ(picture.heldPicture().size(), QSize(400, 300));
        EXPECT_EQ(picture.sourcePath(), file);
        // The main window's sequence: LoadFromFile, then AutoScale finds nothing to do.
        picture.AutoScale();
        EXPECT_EQ(QSize(picture.ImageWidth(), picture.ImageHeight()), QSize(400, 300));
        EXPECT_EQ(fileHash(file), hashBefore);
    }
}

TEST_F(ImagePictureTest, AutoScaleNeverEnlarges) {
    const QString file = photo("small.jpg", {120, 80});
    // Both sides already fit, 120 in 400 and 80 in 300, so neither the load nor the later call may
    // stretch the picture.
    SizedPicture picture(QSize(400, 300));
    picture.setAutoScale(true);
    ASSERT_TRUE(picture.LoadFromFile(file));
    picture.AutoScale();
    EXPECT_EQ(QSize(picture.ImageWidth(), picture.ImageHeight()), QSize(120, 80));
    EXPECT_EQ(picture.heldPicture().size(), QSize(120, 80));
}

TEST_F(ImagePictureTest, LoadsAtFullSizeWithoutAutoScale) {
    const QString file = photo("big.jpg", {1200, 900});
    SizedPicture picture(QSize(400, 300));
    ASSERT_TRUE(picture.LoadFromFile(file));
    EXPECT_EQ(QSize(picture.ImageWidth(), picture.ImageHeight()), QSize(1200, 900));
    EXPECT_EQ(picture.heldPicture().size(), QSize(1200, 900));
}

// AutoScale on a picture held at full size shrinks what is shown; what is saved keeps every
// pixel (the editor scales before it prints, and may save afterwards).
TEST_F(ImagePictureTest, AutoScaleAfterAFullLoadNeverCutsDownTheSavedPhoto) {
    const QString file = photo("big.jpg", {1200, 900});
    SizedPicture picture(QSize(600, 600));
    ASSERT_TRUE(picture.LoadFromFile(file));
    // The flip is an edit that the file does not contain yet, so the save further down has a
    // change to write as well as a size to keep.
    ASSERT_TRUE(picture.Flip(0));
    picture.AutoScale();
    // What is shown shrinks by 2, to 600 x 450, while the file written over the original must
    // still measure 1200 x 900.
    EXPECT_EQ(QSize(picture.ImageWidth(), picture.ImageHeight()), QSize(600, 450));
    ASSERT_TRUE(picture.SaveToFile(file));
    EXPECT_EQ(ImageCodecs::readSize(file), QSize(1200, 900));
}

// A picture decoded at the control's size is saved from its file's full resolution.
TEST_F(ImagePictureTest, PictureDecodedSmallIsSavedAtFullSize) {
    const QString file = photo("big.jpg", {1200, 900});
    SizedPicture picture(QSize(300, 300));
    picture.setAutoScale(true);
    ASSERT_TRUE(picture.LoadFromFile(file));
    // The held picture is a quarter of the file's size each way (1200 / 4, 900 / 4). Saving these
    // pixels would lose detail for good, so the save has to use the full-resolution picture.
    ASSERT_EQ(picture.heldPicture().size(), QSize(300, 225));
    EXPECT_EQ(picture.fullResolutionPicture().size(), QSize(1200, 900));
    ASSERT_TRUE(picture.SaveToFile(path("copy.bmp")));
    EXPECT_EQ(ImageCodecs::readSize(path("copy.bmp")), QSize(1200, 900));
}

TEST_F(ImagePictureTest, ClearEmptiesTheControl) {
    const QString file = photo("a.jpg", {64, 48});
    SizedPicture picture(QSize(100, 100));
    ASSERT_TRUE(picture.LoadFromFile(file));
    picture.Clear();
    EXPECT_TRUE(picture.isEmpty());
    EXPECT_EQ(picture.ImageWidth(), 0);
    EXPECT_EQ(picture.ImageHeight(), 0);
    EXPECT_TRUE(picture.sourcePath().isEmpty());
    // With nothing held, saving reports failure and must not leave an empty file behind, which the
    // last check confirms.
    EXPECT_FALSE(picture.SaveToFile(path("empty.jpg")));
    EXPECT_TRUE(picture.WriteBinary().isEmpty());
    EXPECT_FALSE(QFile::exists(path("empty.jpg")));
}

TEST_F(ImagePictureTest, FileThatDoesNotLoadLeavesTheControlEmpty) {
    const QString good = photo("good.jpg", {64, 48});
    const QByteArray whole = fileBytes(good);
    // Half of a valid JPEG still has a proper beginning, so it is the decoding that has to fail
    // and not just the recognition of the type.
    ASSERT_TRUE(writeBytes(path("cut.jpg"), whole.left(whole.size() / 2)));
    ASSERT_TRUE(writeBytes(path("empty.jpg"), QByteArray()));
    for (const QString& bad : {path("cut.jpg"), path("empty.jpg"), path("missing.jpg"),
                               fixturePath("truncated_scan_256.jpg")}) {
        SCOPED_TRACE(bad.toStdString());
        const QByteArray hashBefore = fileHash(bad);
        SizedPicture picture(QSize(100, 100));
        // A good picture is loaded first, so the emptiness checked below comes from the failed
        // load and not from a control that never held anything.
        ASSERT_TRUE(picture.LoadFromFile(good));
        EXPECT_FALSE(picture.LoadFromFile(bad));
        EXPECT_TRUE(picture.isEmpty());
        EXPECT_EQ(picture.ImageWidth(), 0);
        EXPECT_TRUE(picture.sourcePath().isEmpty());
        EXPECT_EQ(fileHash(bad), hashBefore);
    }
}

TEST_F(ImagePictureTest, BinaryCopyRoundTrip) {
    const QString file = photo("a.jpg", {160, 120});
    SizedPicture picture(QSize(100, 100));
    ASSERT_TRUE(picture.LoadFromFile(file));
    const QImage before = picture.heldPicture();
    // The copy is a JPEG in memory, hence lossy: the comparison further down allows a mean channel
    // difference below 2 where equality would fail.
    const QByteArray copy = picture.WriteBinary(ImagePicture::kBinaryJpeg);
    ASSERT_EQ(PictureBytes::formatOfData(copy), PictureFormat::Jpeg);
    EXPECT_TRUE(picture.WriteBinary(1).isEmpty());

    // The turn makes the held picture 120 x 160, so finding 160 x 120 afterwards proves that
    // ReadBinary replaced it. The source path survives, as the picture still belongs to its file.
    ASSERT_TRUE(picture.Rotate(90));
    ASSERT_TRUE(picture.ReadBinary(ImagePicture::kBinaryJpeg, copy));
    EXPECT_EQ(picture.heldPicture().size(), QSize(160, 120));
    EXPECT_LT(averageChannelDifference(picture.heldPicture(), before), 2.0);
    EXPECT_EQ(picture.sourcePath(), file);

    // A copy that does not decode leaves the picture as it was.
    const QImage held = picture.heldPicture();
    // Three ways to fail: a copy cut short, bytes that are no picture, and a format number other
    // than the JPEG one. Unlike a failed LoadFromFile, none of them empties the control.
    EXPECT_FALSE(picture.ReadBinary(ImagePicture::kBinaryJpeg, copy.left(copy.size() / 2)));
    EXPECT_FALSE(picture.ReadBinary(ImagePicture::kBinaryJpeg, QByteArray("junk")));
    EXPECT_FALSE(picture.ReadBinary(1, copy));
    EXPECT_EQ(picture.heldPicture(), held);
}

// 3 x 2 picture, each pixel its own colour: A B C on top, D E F below.
QImage lettered() {
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),
                            qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)};
    // i % 3 is the column and i / 3 the row: i = 4, the letter E, goes to (1, 1). The function
    // letters() uses the same numbering to turn colours back into letters.
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    return image;
}

// The picture's pixels as letters, row by row ("ABC/DEF").
QString letters(const QImage& image) {
    // Pixels are matched by exact colour, and one that matches none of the six reads as '?'. The
    // picture under test must therefore come from a lossless file, which is why the letters are
    // written as a BMP.
    const QImage source = lettered();
    QString text;
    for (int y = 0; y < image.height(); ++y) {
        if (y > 0)
            text += '/';
        for (int x = 0; x < image.width(); ++x) {
            QChar letter = '?';
            for (int i = 0; i < 6; ++i) {
                if (source.pixel(i % 3, i / 3) == image.pixel(x, y))
                    letter = QChar('A' + i);
            }
            text += letter;
        }
    }
    return text;
}

TEST_F(ImagePictureTest, FlipAndQuarterTurns) {
    ASSERT_TRUE(writePicture(path("letters.bmp"), lettered()));
    struct Case {
        const char* operation;
        std::function<bool(ImagePicture&)> apply;
        bool done;
        const char* result;
    };
    // Positive angles turn counter-clockwise: after 90 degrees the right-hand column, C over F, is
    // the top row. Angles count modulo 360, so -90 equals 270 and 450 equals 90. A whole turn
    // succeeds without changing anything, while 45 degrees and the unknown flip 2 are refused and
    // leave the picture alone.
    const Case cases[] = {
        {"Flip(0)", [](ImagePicture& p) { return p.Flip(0); }, true, "CBA/FED"},
        {"Flip(1)", [](ImagePicture& p) { return p.Flip(1); }, true, "DEF/ABC"},
        {"Flip(2)", [](ImagePicture& p) { return p.Flip(2); }, false, "ABC/DEF"},
        {"Rotate(90)", [](ImagePicture& p) { return p.Rotate(90.0); }, true, "CF/BE/AD"},
        {"Rotate(180)", [](ImagePicture& p) { return p.Rotate(180.0); }, true, "FED/CBA"},
        {"Rotate(270)", [](ImagePicture& p) { return p.Rotate(270.0); }, true, "DA/EB/FC"},
        {"Rotate(-90)", [](ImagePicture& p) { return p.Rotate(-90.0); }, true, "DA/EB/FC"},
        {"Rotate(450)", [](ImagePicture& p) { return p.Rotate(450.0); }, true, "CF/BE/AD"},
        {"Rotate(360)", [](ImagePicture& p) { return p.Rotate(360.0); }, true, "ABC/DEF"},
        {"Rotate(45)", [](ImagePicture& p) { return p.Rotate(45.0); }, false, "ABC/DEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        SizedPicture picture(QSize(10, 10));
        ASSERT_TRUE(picture.LoadFromFile(path("letters.bmp")));
        EXPECT_EQ(c.apply(picture), c.done);
        EXPECT_EQ(letters(picture.heldPicture()), QString::fromLatin1(c.result));
        // The reported size must follow the turn: after 90 degrees the 3 x 2 picture is 2 x 3.
        EXPECT_EQ(picture.ImageWidth(), picture.heldPicture().width());
        EXPECT_EQ(picture.ImageHeight(), picture.heldPicture().height());
    }
    SizedPicture empty(QSize(10, 10));
    EXPECT_FALSE(empty.Flip(0));
    EXPECT_FALSE(empty.Rotate(90.0));
}

TEST_F(ImagePictureTest, SaveKeepsTheExifBlockAfterAnEdit) {
    const QString file = path("camera.jpg");
    ASSERT_TRUE(QFile::copy(fixturePath("apple_iphone4s_MM_gps.jpg"), file));
    const QByteArray exif = PictureBytes::jpegExifSegment(fileBytes(file));
    ASSERT_FALSE(exif.isEmpty());

    SizedPicture picture(QSize(100, 100));
    ASSERT_TRUE(picture.LoadFromFile(file));
    ASSERT_TRUE(picture.Rotate(90.0));
    ASSERT_TRUE(picture.SaveToFile(path("new name.jpg")));
    // The picture also goes through the in-memory JPEG before the second save, so the EXIF block
    // has to outlast both the edit and the round trip.
    ASSERT_TRUE(picture.ReadBinary(ImagePicture::kBinaryJpeg, picture.WriteBinary()));
    ASSERT_TRUE(picture.SaveToFile(file));
    // Loaded upright (102 x 205), turned, and written as shown with Orientation 1.
    for (const QString& saved : {path("new name.jpg"), file}) {
        SCOPED_TRACE(saved.toStdString());
        const QByteArray bytes = fileBytes(saved);
        // Right after the SOI and the photo's JFIF segment (18 bytes).
        EXPECT_EQ(bytes.mid(2, 4), QByteArray("\xFF\xE0\x00\x10", 4));
        EXPECT_EQ(bytes.mid(2 + 18, exif.size()),
                  PictureBytes::exifSegmentWithOrientation(exif, 1));
        // The turn swaps the upright 102 x 205. Orientation has to become 1 because the pixels are
        // already turned; the old value would make a viewer turn them once more.
        EXPECT_EQ(ImageCodecs::readSize(saved), QSize(205, 102));
    }

    // A JPEG made from a picture without an EXIF block has none.
    ASSERT_TRUE(writePicture(path("plain.bmp"), gradient(40, 30)));
    // The same object held the camera photo a moment ago, so this also shows that loading another
    // file drops the earlier EXIF block.
    ASSERT_TRUE(picture.LoadFromFile(path("plain.bmp")));
    ASSERT_TRUE(picture.SaveToFile(path("plain.jpg")));
    EXPECT_TRUE(PictureBytes::jpegExifSegment(fileBytes(path("plain.jpg"))).isEmpty());
}

TEST_F(ImagePictureTest, ZoomAndAutoZoom) {
    const QString file = photo("a.bmp", {800, 400});
    SizedPicture picture(QSize(200, 200));
    ASSERT_TRUE(picture.LoadFromFile(file));
    EXPECT_DOUBLE_EQ(picture.Zoom(), 100.0);
    picture.setZoom(120.0);
    EXPECT_DOUBLE_EQ(picture.Zoom(), 120.0);

    // AutoZoom shows the whole picture and reports the percentage it is shown at.
    picture.setAutoZoom(true);
    // The tighter side decides: 200 / 800 is 25 per cent and 200 / 400 is 50, so the whole picture
    // fits at 25.
    EXPECT_DOUBLE_EQ(picture.Zoom(), 25.0);
    picture.setZoom(300.0); // ignored while AutoZoom is on
    EXPECT_DOUBLE_EQ(picture.Zoom(), 25.0);
    // 1000 / 800 would be 125 per cent; AutoZoom stops at 100 and does not enlarge.
    picture.resize(QSize(1000, 1000)); // a picture that fits is shown at 100 per cent
    EXPECT_DOUBLE_EQ(picture.Zoom(), 100.0);

    picture.setAutoZoom(false);
    // The zoom set before AutoZoom comes back: neither the 300 that was ignored nor the computed
    // percentages replaced it.
    EXPECT_DOUBLE_EQ(picture.Zoom(), 120.0);
    picture.setZoom(0.0); // not a size
    EXPECT_DOUBLE_EQ(picture.Zoom(), 120.0);
}

TEST(ImagePicturePrint, OffsetsFollowTheUnits) {
    SizedPicture picture(QSize(10, 10));
    EXPECT_EQ(picture.PrintUnits(), ImagePicture::kUnitsCentimetres);
    // Changing the units converts the stored offsets, so the place on the paper stays the same:
    // 2.54 cm is 1 inch and 5.08 cm is 2.
    picture.setPrintLeft(2.54);
    picture.setPrintTop(5.08);
    picture.setPrintUnits(ImagePicture::kUnitsInches);
    EXPECT_NEAR(picture.PrintLeft(), 1.0, 1e-12);
    EXPECT_NEAR(picture.PrintTop(), 2.0, 1e-12);
    picture.setPrintUnits(ImagePicture::kUnitsInches); // no change, no conversion
    EXPECT_NEAR(picture.PrintLeft(), 1.0, 1e-12);
    // An unknown unit is ignored as a whole: the unit stays inches, and the way back to
    // centimetres still gives the first numbers.
    picture.setPrintUnits(7); // not a unit
    EXPECT_EQ(picture.PrintUnits(), ImagePicture::kUnitsInches);
    picture.setPrintUnits(ImagePicture::kUnitsCentimetres);
    EXPECT_NEAR(picture.PrintLeft(), 2.54, 1e-12);
    EXPECT_NEAR(picture.PrintTop(), 5.08, 1e-12);
}

// The canvas draws the picture at the control's top-left over the background colour.
TEST_F(ImagePictureTest, CanvasDrawsThePictureAtTheTopLeft) {
    ASSERT_TRUE(writePicture(path("letters.bmp"), lettered()));
    // The size is given twice, here and to the canvas, because this picture knows nothing of the
    // widget; the two have to agree. The canvas works on a reference, so the picture is declared
    // first and outlives it.
    SizedPicture picture(QSize(6, 5));
    ImageCanvas canvas(picture, nullptr);
    canvas.resize(6, 5);
    picture.setBGColor(QColor(10, 20, 30));
    ASSERT_TRUE(picture.LoadFromFile(path("letters.bmp")));
    const QImage shown = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(6, 5));
    // The four points surround the picture's edge: (0, 0) and (2, 1) are its first and last
    // pixels, (3, 0) is the first column to its right and (0, 2) the first row below.
    EXPECT_EQ(shown.pixel(0, 0), lettered().pixel(0, 0));
    EXPECT_EQ(shown.pixel(2, 1), lettered().pixel(2, 1));
    EXPECT_EQ(shown.pixel(3, 0), qRgb(10, 20, 30));
    EXPECT_EQ(shown.pixel(0, 2), qRgb(10, 20, 30));
}

TEST(ImageCanvas, MouseCodes) {
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons held;
        int buttonCode, shiftCode;
    };
    // Buttons are 1 for left, 2 for right, 4 for middle and 0 for others. The shift code adds 8
    // for Shift, 16 for Control and 32 for Alt to the codes of the buttons still held: Alt with
    // the right button held is 32 + 2 = 34, and left and middle held give 1 + 4 = 5.
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, Qt::NoButton, 1, 0},
        {Qt::RightButton, Qt::ShiftModifier, Qt::NoButton, 2, 8},
        {Qt::MiddleButton, Qt::ControlModifier | Qt::ShiftModifier, Qt::NoButton, 4, 24},
        {Qt::LeftButton, Qt::AltModifier, Qt::RightButton, 1, 34},
        {Qt::BackButton, Qt::NoModifier, Qt::LeftButton | Qt::MiddleButton, 0, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageCanvas::buttonCode(c.button), c.buttonCode);
        EXPECT_EQ(ImageCanvas::shiftCode(c.modifiers, c.held), c.shiftCode);
    }
}

TEST(ImageCanvas, ReportsMouseUp) {
    SizedPicture picture(QSize(50, 50));
    ImageCanvas canvas(picture, nullptr);
    canvas.resize(50, 50);
    std::vector<std::array<int, 4>> ups;
    // The callback writes into ups by reference, so the list has to exist as long as events can
    // arrive.
    canvas.onMouseUp = [&](int button, int shift, int x, int y) {
        ups.push_back({button, shift, x, y});
    };

    sendMouse(&canvas, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton,
              Qt::ShiftModifier, QPoint(7, 9));
    ASSERT_EQ(ups.size(), 1u);
    // Button 2 is the right one released. The first 9 is Shift, 8, plus the left button still
    // held, 1; the last two numbers are the position (7, 9).
    EXPECT_EQ(ups[0], (std::array<int, 4>{2, 9, 7, 9}));
}

} // namespace
