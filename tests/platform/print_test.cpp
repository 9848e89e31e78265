#include "tests/support/RecordingShell.h"
#include "tests/support/TempFolder.h"

#include "platform/print/PrinterService.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <gtest/gtest.h>

namespace ld {
namespace {

using test::TempFolder;

struct PlacementCase {
    const char* label;
    PrintSettings settings;
    QRectF expected; // inches, in the printable area's coordinates
};

class PrintPlacement : public ::testing::TestWithParam<PlacementCase> {};

// A 4 x 2 inch picture on an 8 x 10 inch printable area.
TEST_P(PrintPlacement, FitScaleCentreAndOffsets) {
    const QRectF printable(0, 0, 8, 10);
    const QRectF place = printPlacement(QSizeF(4, 2), printable, GetParam().settings);
    const QRectF& e = GetParam().expected;
    EXPECT_NEAR(place.x(), e.x(), 1e-9) << GetParam().label;
    EXPECT_NEAR(place.y(), e.y(), 1e-9) << GetParam().label;
    EXPECT_NEAR(place.width(), e.width(), 1e-9) << GetParam().label;
    EXPECT_NEAR(place.height(), e.height(), 1e-9) << GetParam().label;
}

PrintSettings settings(bool fit, bool centre, double scale, double left, double top,
                       PrintUnits units) {
    PrintSettings s;
    s.fit = fit;
    s.centre = centre;
    s.scalePercent = scale;
    s.left = left;
    s.top = top;
    s.units = units;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Print, PrintPlacement,
    ::testing::Values(
        PlacementCase{"fit and centre", settings(true, true, 50, 1, 1, PrintUnits::Inches),
                      QRectF(0, 3, 8, 4)},
        PlacementCase{"fit at offsets in inches",
                      settings(true, false, 50, 2, 1, PrintUnits::Inches), QRectF(2, 1, 6, 3)},
        PlacementCase{"scale and centre", settings(false, true, 50, 1, 1, PrintUnits::Inches),
                      QRectF(3, 4.5, 2, 1)},
        PlacementCase{"scale at offsets in centimetres",
                      settings(false, false, 100, 2.54, 5.08, PrintUnits::Centimetres),
                      QRectF(1, 2, 4, 2)},
        PlacementCase{"offsets larger than the page",
                      settings(true, false, 100, 20, 1, PrintUnits::Inches), QRectF(20, 1, 0, 0)}));

class PdfPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(folder_.filePath("out.pdf"));
    }
    TempFolder folder_;
    QPrinter printer_{QPrinter::HighResolution};
};

TEST_F(PdfPrinting, PrintsAPhotoAtFullResolution) {
    for (const char* name : {"photo.jpg", "photo.bmp", "photo.gif"}) {
        const QString photo = folder_.makePhoto(name, 640, 480, 3);
        const QByteArray hash = test::hashFile(photo);
        QFile::remove(folder_.filePath("out.pdf"));
        PrintSettings s;
        s.landscape = true;
        s.copies = 2;
        QtPrinterService service;
        const PrintResult result = service.printImageFile(photo, s, printer_);
        ASSERT_TRUE(result.ok) << qPrintable(result.text);
        QFile pdf(folder_.filePath("out.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF")) << name;
        EXPECT_GT(bytes.size(), 1000) << name;
        EXPECT_EQ(printer_.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(printer_.copyCount(), 2);
        EXPECT_EQ(test::hashFile(photo), hash) << "printing must not touch the photo";
    }
}

TEST_F(PdfPrinting, AnUnreadablePictureFailsWithAReasonAndPrintsNothing) {
    const QString broken = folder_.writeFile("broken.jpg", "not a picture");
    QtPrinterService service;
    const PrintResult result = service.printImageFile(broken, PrintSettings(), printer_);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.text.contains("broken.jpg"));
    EXPECT_FALSE(QFile::exists(folder_.filePath("out.pdf")));
    EXPECT_FALSE(
        service.printImageFile(folder_.filePath("gone.jpg"), PrintSettings(), printer_).ok);
}

TEST(PrinterPresence, FollowsTheSystemAndTheDouble) {
    QtPrinterService real;
    // Whatever the machine has, asking twice gives the same answer and does not fail.
    EXPECT_EQ(real.defaultPrinterPresent(), real.defaultPrinterPresent());
    test::FakePrinterService fake;
    EXPECT_TRUE(fake.defaultPrinterPresent());
    fake.setPresent(false);
    EXPECT_FALSE(fake.defaultPrinterPresent());
}

TEST(FakePrinter, RecordsJobsAndCanPrintForReal) {
    TempFolder folder;
    const QString photo = folder.makePhoto("a.jpg", 100, 80);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("out.pdf"));
    test::FakePrinterService fake;
    PrintSettings s;
    s.scalePercent = 75;
    EXPECT_TRUE(fake.printImageFile(photo, s, printer).ok);
    EXPECT_FALSE(QFile::exists(folder.filePath("out.pdf")));
    fake.setPrintForReal(true);
    EXPECT_TRUE(fake.printImageFile(photo, s, printer).ok);
    EXPECT_GT(QFileInfo(folder.filePath("out.pdf")).size(), 0);
    ASSERT_EQ(fake.jobs().size(), 2u);
    EXPECT_EQ(fake.jobs()[0].path, photo);
    EXPECT_EQ(fake.jobs()[0].settings.scalePercent, 75);
}

} // namespace
} // namespace ld
