/*
 * Checks where a picture lands on the page, first as plain arithmetic and then by printing PDFs
 * into a temporary folder and reading them back. The PDF tests look at two things: the embedded
 * image shows whether pixels were lost, and the dark area of the rendered page shows where the
 * picture came out. Dialog tests must queue their user actions before the printing call, because
 * that call blocks until the dialog closes. The settings object is both input and output there:
 * accepted choices come back in it. The last test swaps the real service for a recording double
 * and checks what the image control hands over.
 */
#include "tests/support/PdfPages.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/TempFolder.h"

#include "platform/image/ImagePicture.h"
#include "platform/print/PicturePrintTab.h"
#include "platform/print/PrinterService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace ld {
namespace {

using test::darkArea;
using test::PdfImage;
using test::pdfImages;
using test::renderedPage;
using test::TempFolder;

struct PlacementCase {
    // Added to the failure messages, since the parameterised cases share one test body.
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

// Sets the six values that placement depends on; landscape and copies keep their defaults. Cases
// pass a scale even with fit on, and offsets even with centre on, to show that these are then
// ignored.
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

// Fit and centre: the factor is the smaller of 8/4 and 10/2, so 4 x 2 becomes 8 x 4 and y is (10 -
// 4) / 2 = 3. Fit at offsets 2 and 1 leaves 6 x 9 inches, the factor is 1.5 and the size 6 x 3.
// Scaled to 50 per cent the picture is 2 x 1, centred at (8 - 2) / 2 = 3 and (10 - 1) / 2 = 4.5.
// Offsets of 2.54 and 5.08 cm are 1 and 2 inches. A left offset of 20 leaves no width, so the size
// falls to zero rather than negative, while the position stays.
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
    // Sends the printer's output to a file, so the tests need no real printer. Tests that give the
    // service its own PDF output leave this printer unused.
    void SetUp() override {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(folder_.filePath("out.pdf"));
    }
    // Declared before the printer, so it is destroyed after it and the folder outlives the printer
    // writing into it.
    TempFolder folder_;
    QPrinter printer_{QPrinter::HighResolution};
};

TEST_F(PdfPrinting, PrintsAPhotoAtFullResolution) {
    for (const char* name : {"photo.jpg", "photo.bmp", "photo.gif"}) {
        const QString photo = folder_.makePhoto(name, 640, 480, 3);
        const QByteArray hash = test::hashFile(photo);
        // The three formats share one output name; without the removal, a PDF left by the previous
        // round could satisfy the checks below.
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
        // Orientation and copies are read back from the caller's printer, which shows that the
        // service applied the settings to that object and not to a copy.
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
    // A failed decode must not leave an empty or partial document behind, so the absent file
    // matters as much as the result.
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
    // By default the double reports success without touching the printer. The call after
    // setPrintForReal writes the file, and both calls are recorded, hence two jobs.
    EXPECT_FALSE(QFile::exists(folder.filePath("out.pdf")));
    fake.setPrintForReal(true);
    EXPECT_TRUE(fake.printImageFile(photo, s, printer).ok);
    EXPECT_GT(QFileInfo(folder.filePath("out.pdf")).size(), 0);
    ASSERT_EQ(fake.jobs().size(), 2u);
    EXPECT_EQ(fake.jobs()[0].path, photo);
    EXPECT_EQ(fake.jobs()[0].settings.scalePercent, 75);
}

// A dark photo of 600 x 450 pixels at 300 dots per inch: 2 x 1.5 inches at 100 per cent.
QImage darkPhoto() {
    QImage photo = test::darkPicture(600, 450);
    // QImage keeps its resolution in dots per metre: 300 / 0.0254 is about 11811. The printed size
    // in inches is derived from this, so the expected positions and sizes below depend on it.
    photo.setDotsPerMeterX(11811);
    photo.setDotsPerMeterY(11811);
    return photo;
}

// A picture held in memory goes onto the page whole, at its own resolution, where the offsets
// put it: 2.54 cm and 5.08 cm from the printable area's corner, at 50 per cent.
TEST_F(PdfPrinting, PrintsAPictureHeldInMemoryAtFullResolutionAtItsOffsets) {
    // Page size and margins are fixed here because the expected position is computed from the 10
    // mm margin.
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    PrintSettings s;
    s.fit = false;
    s.centre = false;
    s.scalePercent = 50;
    // The units are left at their default, centimetres, so this is 1 inch and the top offset 2
    // inches.
    s.left = 2.54;
    s.top = 5.08;
    QtPrinterService service;
    const PrintResult result = service.printImageOn(darkPhoto(), s, printer_);
    ASSERT_TRUE(result.ok) << qPrintable(result.text);

    const std::vector<PdfImage> images = pdfImages(folder_.filePath("out.pdf"));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].page, 1);
    // All 600 x 450 pixels arrive, so the picture was shrunk by placement and not by resampling.
    // At 50 per cent the 2 inch width becomes 1 inch, and 600 pixels over 1 inch give 600 per
    // inch.
    EXPECT_EQ(images[0].width, 600);
    EXPECT_EQ(images[0].height, 450);
    EXPECT_NEAR(images[0].xPpi, 600, 1) << "1 x 0.75 inches on the page";
    EXPECT_NEAR(images[0].yPpi, 600, 1);

    // 10 mm margin plus 1 and 2 inches, in points; 72 x 54 points large.
    const double margin = 10 / 25.4 * 72;
    const QRect area = darkArea(renderedPage(folder_.filePath("out.pdf"), folder_.path()));
    // The margin is about 28.35 points, so the dark area is expected near 100.35 from the left and
    // 172.35 from the top. The tolerance of 2 absorbs rounding to whole pixels.
    EXPECT_NEAR(area.left(), margin + 72, 2);
    EXPECT_NEAR(area.top(), margin + 144, 2);
    EXPECT_NEAR(area.width(), 72, 2);
    EXPECT_NEAR(area.height(), 54, 2);
}

// Straight to the printer, no dialog: here the service's PDF output stands in for the printer.
TEST_F(PdfPrinting, PrintsWithoutTheDialogStraightAway) {
    QtPrinterService service;
    const QString pdf = folder_.filePath("straight.pdf");
    service.setPdfOutput(pdf);
    PrintSettings s; // fit and centre
    s.landscape = true;
    const PrintResult result = service.printImage(darkPhoto(), s, false);
    ASSERT_TRUE(result.ok) << qPrintable(result.text);
    const std::vector<PdfImage> images = pdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 600);
    EXPECT_EQ(images[0].height, 450);
    const QImage page = renderedPage(pdf, folder_.path());
    EXPECT_GT(page.width(), page.height()) << "landscape";
    const QRect area = darkArea(page);
    EXPECT_NEAR(area.center().x(), page.width() / 2.0, 3) << "centred";
    EXPECT_NEAR(area.center().y(), page.height() / 2.0, 3);

    // An empty picture is refused even though the same settings have just printed.
    EXPECT_FALSE(service.printImage(QImage(), s, false).ok);
}

// Runs `user` on the print dialog and its picture tab once the dialog is up.
void inPrintDialog(std::function<void(QPrintDialog&, PicturePrintTab&)> user) {
    // The zero timer fires only once an event loop runs, which is the dialog's own loop inside the
    // blocking print call. The callback is captured by value because this function has returned by
    // then.
    QTimer::singleShot(0, [user] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        auto* tab = dialog ? dialog->findChild<PicturePrintTab*>() : nullptr;
        if (!tab) {
            ADD_FAILURE() << "no print dialog with the picture tab";
            // Closes whatever other dialog is up; otherwise its loop would keep running and the
            // test would hang instead of failing.
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            return;
        }
        // The callback has to accept or reject the dialog itself, or the print call does not
        // return.
        user(*dialog, *tab);
    });
}

// With the dialog: cancelled, nothing is printed, nothing the user changed counts and no
// message is due.
TEST_F(PdfPrinting, ACancelledDialogPrintsNothing) {
    QtPrinterService service;
    const QString pdf = folder_.filePath("dialog.pdf");
    service.setPdfOutput(pdf);
    bool shown = false;
    inPrintDialog([&shown](QPrintDialog& dialog, PicturePrintTab& tab) {
        // Proves that the callback ran, since the remaining checks would say little about
        // cancelling if no dialog had appeared.
        shown = true;
        // Index 1 is inches and index 0 centimetres. Both this and the fit box differ from the
        // defaults, so a leak into the caller's settings would show below.
        tab.units()->setCurrentIndex(1);
        tab.fit()->setChecked(false);
        dialog.reject();
    });
    PrintSettings s;
    const PrintResult result = service.printImage(darkPhoto(), s, true);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.text.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(s.units, PrintUnits::Centimetres);
    EXPECT_TRUE(s.fit);
}

// The dialog's own tab shows the picture's settings and gives back what the user chose there:
// centre and fit off, units switched to centimetres (the offsets keep their place), a new top
// offset and scale. A value the user left alone comes back exactly, not as shown.
TEST_F(PdfPrinting, TheDialogsPictureTabGivesBackWhatTheUserChose) {
    QtPrinterService service;
    const QString pdf = folder_.filePath("tab.pdf");
    service.setPdfOutput(pdf);
    PrintSettings s;
    s.units = PrintUnits::Inches;
    // A third has no exact two-decimal form, so it tells the stored value apart from the 0.33 on
    // display.
    s.left = 1.0 / 3.0;
    s.top = 1;
    s.scalePercent = 50;
    inPrintDialog([](QPrintDialog& dialog, PicturePrintTab& tab) {
        EXPECT_EQ(tab.windowTitle(), QStringLiteral("Picture"));
        EXPECT_EQ(tab.units()->currentText(), QStringLiteral("Inches"));
        EXPECT_NEAR(tab.left()->value(), 0.33, 1e-9);
        EXPECT_FALSE(tab.left()->isEnabled()) << "centred: no offsets";
        EXPECT_FALSE(tab.scale()->isEnabled()) << "fitted: no scale";
        tab.centre()->setChecked(false);
        tab.fit()->setChecked(false);
        EXPECT_TRUE(tab.left()->isEnabled());
        EXPECT_TRUE(tab.scale()->isEnabled());
        tab.units()->setCurrentIndex(0);
        // The conversion starts from the exact value: 1/3 x 2.54 is 0.8467, shown as 0.85.
        // Starting from the displayed 0.33 would give 0.838, shown as 0.84.
        EXPECT_NEAR(tab.left()->value(), 0.85, 1e-9);
        EXPECT_NEAR(tab.top()->value(), 2.54, 1e-9);
        tab.top()->setValue(5.08);
        tab.scale()->setValue(50 * 0.75);
        dialog.accept();
    });
    const PrintResult result = service.printImage(darkPhoto(), s, true);
    ASSERT_TRUE(result.ok) << qPrintable(result.text);
    EXPECT_EQ(s.units, PrintUnits::Centimetres);
    // The left offset was converted but not edited, so it returns as 0.84666... and not as the
    // 0.85 the box showed.
    EXPECT_DOUBLE_EQ(s.left, 1.0 / 3.0 * 2.54);
    EXPECT_DOUBLE_EQ(s.top, 5.08);
    EXPECT_DOUBLE_EQ(s.scalePercent, 37.5);
    EXPECT_FALSE(s.fit);
    EXPECT_FALSE(s.centre);

    // The page shows it: 1.5 x 1.125 inches (600 x 450 at 300 dpi, 37.5 per cent) 2 inches
    // below the printable area's top edge.
    QPrinter probe(QPrinter::HighResolution);
    // An untouched PDF printer supplies the default printable area, in points, as the origin for
    // the offsets. This relies on the service printing with the same default page and margins.
    probe.setOutputFormat(QPrinter::PdfFormat);
    const QRect paint = probe.pageLayout().paintRectPoints();
    const QRect area = darkArea(renderedPage(pdf, folder_.path()));
    EXPECT_NEAR(area.left(), paint.left() + 72.0 / 3.0, 2);
    EXPECT_NEAR(area.top(), paint.top() + 144, 2);
    // At 37.5 per cent, 2 x 1.5 inches become 0.75 x 0.5625 inches, which is 54 x 40.5 points.
    EXPECT_NEAR(area.width(), 54, 2);
    EXPECT_NEAR(area.height(), 40.5, 2);
}

// The image control prints its picture at full resolution, read again from the file when it
// was decoded smaller to be shown, with its print properties, and keeps what the printing
// left in them.
TEST(ImageControlPrinting, PrintsTheFullPictureWithItsPrintProperties) {
    TempFolder folder;
    const QString photo = folder.makePhoto("a.jpg", 1200, 900);
    // Pretends the control is 120 x 90 pixels on screen. With automatic scaling the 1200 x 900
    // photo is then held at a tenth of its size, the same 4:3 shape.
    struct SmallPicture : ImagePicture {
        QSize pixelSize() const override { return QSize(120, 90); }
    } picture;
    picture.setAutoScale(true);
    ASSERT_TRUE(picture.LoadFromFile(photo));
    ASSERT_EQ(picture.heldPicture().size(), QSize(120, 90));
    // Without a service, printing reports failure through its result, so a control can be used
    // before one is set.
    EXPECT_FALSE(picture.PrintImage().ok) << "no printer service";

    test::FakePrinterService printer;
    picture.setPrinterService(&printer);
    picture.setPrintUnits(ImagePicture::kUnitsInches);
    picture.setPrintLeft(1.5);
    picture.setPrintScale(75);
    picture.setPrintOrientation(ImagePicture::kLandscape);
    picture.setPrintFit(false);
    picture.setUsePrintDialog(true);
    EXPECT_TRUE(picture.PrintImage().ok);
    ASSERT_EQ(printer.jobs().size(), 1u);
    const test::FakePrinterService::Job& job = printer.jobs()[0];
    // The held copy is 120 x 90, so this size can only come from reading the file again.
    EXPECT_EQ(job.pictureSize, QSize(1200, 900));
    EXPECT_TRUE(job.useDialog);
    EXPECT_TRUE(job.settings.landscape);
    EXPECT_EQ(job.settings.units, PrintUnits::Inches);
    EXPECT_DOUBLE_EQ(job.settings.left, 1.5);
    EXPECT_DOUBLE_EQ(job.settings.scalePercent, 75);
    EXPECT_FALSE(job.settings.fit);
    // The settings are written back into the properties after printing. The double changes
    // nothing, so the values must survive the round trip, unit included.
    EXPECT_EQ(picture.PrintUnits(), ImagePicture::kUnitsInches);
    EXPECT_DOUBLE_EQ(picture.PrintLeft(), 1.5);
}

} // namespace
} // namespace ld
