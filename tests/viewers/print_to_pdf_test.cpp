// Print through the system's print service, as a user's machine prints, from each window that
// prints: Xpress Print with the offsets 1 and 2 inches puts the picture whole on one page,
// fitted into the room they leave, and the stored offsets stay in centimetres.

#include "editor_fixture.h"

#include "platform/print/PrinterService.h"
#include "tests/support/CupsPrinter.h"
#include "tests/support/PdfPages.h"
#include "tests/support/StoredPrintSettings.h"

#include <QFile>

namespace ld::test {
namespace {

enum class Printing { MainWindow, Editor };

struct PdfCase {
    const char* label;
    Printing from;
    QSize printed; // the picture on the page, in the photo's pixels
};

void PrintTo(const PdfCase& c, std::ostream* os) {
    *os << c.label;
}

class PrintToPdf : public EditorFixture, public ::testing::WithParamInterface<PdfCase> {};

TEST_P(PrintToPdf, XpressPrintPutsThePictureWholeAtItsOffsetsOnOnePage) {
    const PdfCase& c = GetParam();
    LD_NEED_CUPS_PRINTER();
    CupsPdfPrinter& cups = CupsPdfPrinter::instance();
    QtPrinterService service;
    context.services.printer = &service;
    ASSERT_TRUE(service.defaultPrinterPresent());
    const QString title = CupsPdfPrinter::uniqueTitle();
    const QString name = title + QStringLiteral(".jpg");
    folder.makeFolder(QStringLiteral("src"));
    ASSERT_TRUE(darkPicture(1200, 900).save(src(name), "JPEG", 90));
    MainWindow& w = open(Newer, {name});
    SharedState& s = context.state;
    s.PrinterPresent = true;
    storePrintSettings(s, {.left = 2.54, .top = 5.08, .scale = 50, .fit = true});
    w.chkExpressPrint->setValue(1);

    QStringList asked;
    switch (c.from) {
    case Printing::MainWindow:
        w.cmdPrint->click();
        break;
    case Printing::Editor:
        // The picture as edited, turned a quarter; the photo on the disk untouched.
        edit([&](EditorWindow& e) {
            e.commandButtons[size_t(editor::Command::Rotate)]->click();
            e.cmdPrint->click();
            messages.answerNo(EditorWindow::SaveQuestion);
            e.cmdReturn->click();
        });
        asked = {EditorWindow::SaveQuestion};
        break;
    }
    EXPECT_EQ(messages.texts(), asked);
    expectChanges({});
    EXPECT_NEAR(s.PrintLeftSetting, 2.54, 1e-9);
    EXPECT_NEAR(s.PrintTopSetting, 5.08, 1e-9);

    const QString pdf = cups.waitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF in " << qPrintable(cups.outputFolder());
    expectOnePageFittedAtOffsets(pdf, c.printed, 72, 144); // 1 and 2 inches
    QFile::remove(pdf);
}

INSTANTIATE_TEST_SUITE_P(
    BothWindows, PrintToPdf,
    ::testing::Values(PdfCase{"main window", Printing::MainWindow, QSize(1200, 900)},
                      PdfCase{"editor, turned a quarter", Printing::Editor, QSize(900, 1200)}));

} // namespace
} // namespace ld::test
