// Print from the main window: the stored settings into the image control and back, the older
// layout's message, no printer, a failed or cancelled print (tests/viewers/print_to_pdf_test
// prints through the system's print service).

#include "display_fixture.h"

#include "common/PrintCommand.h"
#include "platform/print/PrinterService.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "tests/support/StoredPrintSettings.h"

#include <functional>

namespace ld::test {
namespace {

// What a print handed the printer.
struct Job {
    PrintUnits units;
    double left;
    double top;
    bool landscape;
};

struct ReadBackCase {
    const char* label;
    bool metric;                                // PrintMetricSetting
    bool controlLandscape;                      // the control's orientation before the prints
    std::function<void(PrintSettings&)> dialog; // what the user changes; none: Xpress Print
    Job first;
    Job second;
    double leftAfter; // stored, centimetres
    double topAfter;
    bool metricAfter;
    bool landscapeAfter;
    double scaleAfter = 50; // with fit on and centre off; other scales come with the opposite
};

// The print dialog as the user leaves it after switching to centimetres and typing 3 and 4.
void typedInCentimetres(PrintSettings& s) {
    s.units = PrintUnits::Centimetres;
    s.left = 3;
    s.top = 4;
}

// Landscape, 80 per cent, centred.
void choseLandscape(PrintSettings& s) {
    s.landscape = true;
    s.scalePercent = 80;
    s.fit = false;
    s.centre = true;
}

constexpr PrintUnits Cm = PrintUnits::Centimetres;
constexpr PrintUnits In = PrintUnits::Inches;

class PrintReadBack : public DisplayFixture, public ::testing::WithParamInterface<ReadBackCase> {};

// Two prints in one run, from 2.54 and 5.08 cm stored: what each print puts into the control
// and what is stored after them.
TEST_P(PrintReadBack, TwoPrintsInOneRun) {
    const ReadBackCase& c = GetParam();
    makePhotos({QStringLiteral("a.jpg")});
    MainWindow& w = open(Newer, {QStringLiteral("a.jpg")});
    SharedState& s = context.state;
    s.PrinterPresent = true;
    storePrintSettings(s,
                       {.left = 2.54, .top = 5.08, .scale = 50, .fit = true, .metric = c.metric});
    if (c.controlLandscape)
        w.imgMainBox->setPrintOrientation(ImagePicture::kLandscape);
    w.chkExpressPrint->setValue(c.dialog ? 0 : 1);
    doubles.printer.setDialogChoice(c.dialog);

    w.cmdPrint->click();
    w.cmdPrint->click();

    const auto& jobs = doubles.printer.jobs();
    ASSERT_EQ(jobs.size(), 2u) << c.label;
    for (std::size_t i = 0; i < 2; ++i) {
        const Job& want = i == 0 ? c.first : c.second;
        const PrintSettings& got = jobs[i].settings;
        EXPECT_EQ(got.units, want.units) << c.label << ", print " << i + 1;
        EXPECT_NEAR(got.left, want.left, 1e-9) << c.label << ", print " << i + 1;
        EXPECT_NEAR(got.top, want.top, 1e-9) << c.label << ", print " << i + 1;
        EXPECT_EQ(got.landscape, want.landscape) << c.label << ", print " << i + 1;
        EXPECT_EQ(jobs[i].useDialog, bool(c.dialog)) << c.label;
        EXPECT_EQ(jobs[i].jobName, QStringLiteral("a.jpg"));
        EXPECT_EQ(jobs[i].pictureSize, QSize(64, 48)) << "the whole picture";
    }
    EXPECT_DOUBLE_EQ(jobs[0].settings.scalePercent, 50);
    EXPECT_TRUE(jobs[0].settings.fit);
    EXPECT_FALSE(jobs[0].settings.centre);
    EXPECT_NEAR(s.PrintLeftSetting, c.leftAfter, 1e-9) << c.label;
    EXPECT_NEAR(s.PrintTopSetting, c.topAfter, 1e-9) << c.label;
    EXPECT_EQ(s.PrintMetricSetting, c.metricAfter) << c.label;
    EXPECT_EQ(s.PrintLandscapeSetting, c.landscapeAfter) << c.label;
    EXPECT_DOUBLE_EQ(s.PrintScaleSetting, c.scaleAfter) << c.label;
    EXPECT_EQ(s.PrintFitSetting, c.scaleAfter == 50) << c.label;
    EXPECT_EQ(s.PrintCentreSetting, c.scaleAfter != 50) << c.label;
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(w.txtNewName->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Print, PrintReadBack,
    ::testing::Values(
        // Put in centimetres, switched to inches: 1 and 2 inches each time, 2.54 and 5.08 kept.
        ReadBackCase{"inches, Xpress Print",
                     false,
                     false,
                     nullptr,
                     {In, 1, 2, false},
                     {In, 1, 2, false},
                     2.54,
                     5.08,
                     false,
                     false},
        ReadBackCase{"centimetres, Xpress Print",
                     true,
                     false,
                     nullptr,
                     {Cm, 2.54, 5.08, false},
                     {Cm, 2.54, 5.08, false},
                     2.54,
                     5.08,
                     true,
                     false},
        // Read back as centimetres; the stored choice of inches stays, so the next print
        // switches the control (left in centimetres by the dialog) to inches again.
        ReadBackCase{"dialog switched to centimetres",
                     false,
                     false,
                     typedInCentimetres,
                     {In, 1, 2, false},
                     {In, 3 / 2.54, 4 / 2.54, false},
                     3,
                     4,
                     false,
                     false},
        // Portrait is never written: the control prints in the orientation it has.
        ReadBackCase{"landscape kept by the control",
                     true,
                     true,
                     nullptr,
                     {Cm, 2.54, 5.08, true},
                     {Cm, 2.54, 5.08, true},
                     2.54,
                     5.08,
                     true,
                     true},
        ReadBackCase{"landscape chosen in the dialog",
                     true,
                     false,
                     choseLandscape,
                     {Cm, 2.54, 5.08, false},
                     {Cm, 2.54, 5.08, true},
                     2.54,
                     5.08,
                     true,
                     true,
                     80}));

class PrintCommand : public DisplayFixture {
protected:
    // The stored settings of a first run, with offsets that no print has touched.
    void storeSettings() {
        SharedState& s = context.state;
        s.PrintLeftSetting = 1.0 / 3.0;
        s.PrintTopSetting = 2.0;
        s.PrintScaleSetting = 50;
        s.PrintCentreSetting = true;
        s.PrintFitSetting = true;
        stored = s;
    }
    void expectSettingsUntouched() {
        const SharedState& s = context.state;
        EXPECT_EQ(s.PrintLeftSetting, stored.PrintLeftSetting);
        EXPECT_EQ(s.PrintTopSetting, stored.PrintTopSetting);
        EXPECT_EQ(s.PrintScaleSetting, stored.PrintScaleSetting);
        EXPECT_EQ(s.PrintLandscapeSetting, stored.PrintLandscapeSetting);
        EXPECT_EQ(s.PrintCentreSetting, stored.PrintCentreSetting);
        EXPECT_EQ(s.PrintFitSetting, stored.PrintFitSetting);
        EXPECT_EQ(s.PrintMetricSetting, stored.PrintMetricSetting);
        EXPECT_TRUE(doubles.printer.jobs().empty());
    }
    SharedState stored;
};

TEST_F(PrintCommand, TheOlderLayoutOnlySaysPrintingIsNotAvailableHere) {
    makePhotos({QStringLiteral("a.jpg")});
    MainWindow& w = open(Older, {QStringLiteral("a.jpg")});
    EXPECT_FALSE(w.cmdPrint->visible());
    storeSettings();
    for (const bool present : {true, false}) {
        context.state.PrinterPresent = present;
        w.cmdAbout->setFocus();
        messages.expectOk(QStringLiteral("Print Function under development and not available "
                                         "from \"Main Processing\" Screen at this time."));
        w.cmdPrint->click();
        EXPECT_TRUE(w.txtNewName->hasFocus());
    }
    expectSettingsUntouched();
    // Unticking "Auto Assign Names" enables Print, which stays hidden.
    w.chkAutoAssign->setValue(1);
    w.chkAutoAssign->setValue(0);
    EXPECT_TRUE(w.cmdPrint->enabled());
    EXPECT_FALSE(w.cmdPrint->visible());
}

TEST_F(PrintCommand, WithoutAPrinterSaysSoAndChangesNothing) {
    makePhotos({QStringLiteral("a.jpg")});
    MainWindow& w = open(Newer, {QStringLiteral("a.jpg")});
    storeSettings();
    context.state.PrinterPresent = false;
    w.cmdAbout->setFocus();
    messages.expectOk(QString::fromLatin1(kNoPrinterText));
    w.cmdPrint->click();
    expectSettingsUntouched();
    EXPECT_TRUE(w.cmdAbout->hasFocus()) << "the focus stays where it was";
}

TEST_F(PrintCommand, AFailedPrintSaysWhyAndACancelledDialogSaysNothing) {
    makePhotos({QStringLiteral("a.jpg")});
    MainWindow& w = open(Newer, {QStringLiteral("a.jpg")});
    context.state.PrinterPresent = true;
    doubles.printer.setResult({false, QStringLiteral("the printer is out of paper")});
    messages.expectOk(
        QStringLiteral("The photo could not be printed: the printer is out of paper"));
    w.cmdPrint->click();
    doubles.printer.setResult({false, QString(), true});
    w.cmdPrint->click();
    EXPECT_EQ(doubles.printer.jobs().size(), 2u);
}

} // namespace
} // namespace ld::test
