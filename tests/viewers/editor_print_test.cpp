// The photo editor's Print: the stored settings go into the print job, through the print
// dialog unless express printing is ticked, and come back with the offsets in centimetres
// (print_to_pdf_test prints an edited photo through the system's print service).

#include "editor_fixture.h"

#include "common/PrintCommand.h"
#include "platform/print/PrinterService.h"
#include "tests/support/StoredPrintSettings.h"

namespace ld::test {
namespace {

class EditorPrintTest : public EditorFixture {};

TEST_F(EditorPrintTest, WithoutAPrinterNothingIsPrinted) {
    openOnPhotos();
    context.state.PrinterPresent = false;
    messages.expectOk(QString::fromLatin1(kNoPrinterText));
    edit([](EditorWindow& e) { e.cmdPrint->click(); });
    EXPECT_TRUE(doubles.printer.jobs().empty());
}

// Both prints are given the centimetre values while the control works in centimetres, and
// each read-back turns the inch values back into centimetres.
TEST_F(EditorPrintTest, TwoPrintsInInchUnitsUseTheSameOffsets) {
    openOnPhotos();
    SharedState& s = context.state;
    storePrintSettings(s, {.left = 2.54, .top = 5.08, .scale = 80, .landscape = true});
    edit([](EditorWindow& e) {
        e.cmdRect->click();
        e.cmdPrint->click();
        EXPECT_FALSE(e.SelectionActive());
        e.cmdPrint->click();
    });
    const auto& jobs = doubles.printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    for (const FakePrinterService::Job& job : jobs) {
        EXPECT_EQ(job.settings.units, PrintUnits::Inches);
        EXPECT_NEAR(job.settings.left, 1.0, 1e-9);
        EXPECT_NEAR(job.settings.top, 2.0, 1e-9);
        EXPECT_DOUBLE_EQ(job.settings.scalePercent, 80);
        EXPECT_TRUE(job.settings.landscape);
        EXPECT_FALSE(job.settings.fit);
        EXPECT_TRUE(job.useDialog);
        EXPECT_EQ(job.pictureSize, QSize(400, 300)); // the whole picture, full size
    }
    EXPECT_NEAR(s.PrintLeftSetting, 2.54, 1e-9);
    EXPECT_NEAR(s.PrintTopSetting, 5.08, 1e-9);
    EXPECT_FALSE(s.PrintMetricSetting);
    EXPECT_TRUE(s.PrintLandscapeSetting);
}

// The job is named after the photo's file, the new one after a Save As.
TEST_F(EditorPrintTest, ThePrintIsNamedAfterThePhotosFile) {
    openOnPhotos();
    edit([](EditorWindow& e) {
        e.cmdPrint->click();
        e.cmdSaveAs->click();
        e.txtNewName->setText("copy");
        e.cmdAccept->click();
        e.cmdPrint->click();
    });
    const auto& jobs = doubles.printer.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].jobName, "a.jpg");
    EXPECT_EQ(jobs[1].jobName, "copy.jpg");
    expectChanges({"added src/copy.jpg"});
}

TEST_F(EditorPrintTest, ExpressPrintSkipsTheDialogAndAFailureSaysWhy) {
    openOnPhotos();
    context.state.PrintMetricSetting = true;
    context.state.PrintCentreSetting = true;
    window->chkExpressPrint->setValue(1);
    doubles.printer.setResult({false, QStringLiteral("The printer is out of paper.")});
    messages.expectOk(printFailedText("The printer is out of paper."));
    edit([](EditorWindow& e) { e.cmdPrint->click(); });
    ASSERT_EQ(doubles.printer.jobs().size(), 1u);
    EXPECT_FALSE(doubles.printer.jobs()[0].useDialog);
    EXPECT_EQ(doubles.printer.jobs()[0].settings.units, PrintUnits::Centimetres);
    EXPECT_TRUE(context.state.PrintMetricSetting);
    EXPECT_TRUE(context.state.PrintCentreSetting);
}

} // namespace
} // namespace ld::test
