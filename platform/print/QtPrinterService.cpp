/*
 * Prints a picture through Qt, with or without the system's print dialog. printImage prepares a
 * printer, lets the dialog and its PicturePrintTab update the settings, and passes both to
 * printImageOn; printImageFile decodes a file and joins the same path there. Placement is worked
 * out in inches by printPlacement, from the picture's resolution and the printable area, and
 * turned into printer dots just before drawing.
 */
#include "platform/print/PrinterService.h"

#include "platform/image/ImageCodecs.h"
#include "platform/print/PicturePrintTab.h"

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace ld {

namespace {

constexpr double defaultDpi = 96.0;

double toInches(double value, PrintUnits units) {
    return units == PrintUnits::Inches ? value : value / kCentimetresPerInch;
}

// Converts dots per metre to dots per inch: 11811 gives about 300. A picture that records no
// resolution has 0 here and takes the default, which also keeps the caller from dividing by zero.
double dpiOf(int dotsPerMeter) {
    const double dpi = dotsPerMeter * 0.0254;
    return dpi > 1.0 ? dpi : defaultDpi;
}

} // namespace

QRectF printPlacement(const QSizeF& pictureInches, const QRectF& printable,
                      const PrintSettings& settings) {
    // Centring overrides the offsets, so they take no room from the fit either.
    const double left = settings.centre ? 0.0 : toInches(settings.left, settings.units);
    const double top = settings.centre ? 0.0 : toInches(settings.top, settings.units);
    QSizeF size = pictureInches;
    if (settings.fit && pictureInches.width() > 0 && pictureInches.height() > 0) {
        // An offset beyond the area leaves no room; the clamp then gives a factor of 0 and an
        // empty rectangle instead of a negative size.
        const double room_w = std::max(0.0, printable.width() - left);
        const double room_h = std::max(0.0, printable.height() - top);
        // The smaller ratio makes both sides fit. A 4 by 3 inch picture on an 8 by 10 area gives
        // min(2, 3.33) = 2, so 8 by 6 inches, centred at (0, 2). Uncentred with a left offset of 1
        // it gives min(1.75, 3.33), so 7 by 5.25 at (1, 0).
        const double factor =
            std::min(room_w / pictureInches.width(), room_h / pictureInches.height());
        size = pictureInches * factor;
    } else if (!settings.fit) {
        // Reached only without fit. An empty picture with fit on takes neither branch and keeps
        // its size, which avoids a division by zero. The scaled size is not limited to the
        // printable area.
        size = pictureInches * (settings.scalePercent / 100.0);
    }
    if (settings.centre) {
        return QRectF(printable.center().x() - size.width() / 2,
                      printable.center().y() - size.height() / 2, size.width(), size.height());
    }
    return QRectF(printable.left() + left, printable.top() + top, size.width(), size.height());
}

bool QtPrinterService::defaultPrinterPresent() const {
    return !QPrinterInfo::defaultPrinterName().isEmpty();
}

PrintResult QtPrinterService::printImage(const QImage& picture, PrintSettings& settings,
                                         bool useDialog, const QString& jobName) {
    if (picture.isNull())
        return {false, QStringLiteral("There is no picture to print.")};
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName.isEmpty() ? QStringLiteral("Photo") : jobName);
    // With a PDF file set, no default printer is needed, so the check for one is skipped.
    if (!pdfOutput_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfOutput_);
    } else if (!defaultPrinterPresent()) {
        return {false, QStringLiteral("No default printer is set up.")};
    }
    if (useDialog) {
        // Set before the dialog is made so that it opens with these values.
        printer.setPageOrientation(settings.landscape ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
        printer.setCopyCount(std::max(1, settings.copies));
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        auto* picturePage = new PicturePrintTab(settings);
        dialog.setOptionTabs({picturePage});
        if (dialog.exec() != QDialog::Accepted)
            return {false, QString(), true};
        // Reached only after the dialog is accepted, so cancelling leaves settings untouched.
        // Orientation and copies are read back from the printer because printImageOn sets them
        // again from settings and would otherwise undo the user's choice.
        picturePage->applyTo(settings);
        settings.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        settings.copies = printer.copyCount();
        // The dialog chooses the system's default printer when one is set up; the PDF output
        // set in its place stays the printer.
        if (!pdfOutput_.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfOutput_);
        }
    }
    return printImageOn(picture, settings, printer);
}

PrintResult QtPrinterService::printImageOn(const QImage& picture, const PrintSettings& settings,
                                           QPrinter& printer) {
    if (picture.isNull())
        return {false, QStringLiteral("There is no picture to print.")};
    // Orientation must be set before painting begins, and before the printable area is read below,
    // since turning the page swaps its sides.
    printer.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(std::max(1, settings.copies));

    QPainter painter;
    if (!painter.begin(&printer))
        return {false, QStringLiteral("The printer could not be started")};

    // The painter's origin is the printable area's top-left corner.
    const QRectF printable(QPointF(0, 0), printer.pageLayout().paintRect(QPageLayout::Inch).size());
    // Each axis uses its own resolution, so pixels that are not square keep their shape: 3000 dots
    // at 300 per inch make 10 inches.
    const QSizeF inches(picture.width() / dpiOf(picture.dotsPerMeterX()),
                        picture.height() / dpiOf(picture.dotsPerMeterY()));
    const QRectF place = printPlacement(inches, printable, settings);
    // The painter works in device dots, so inches are multiplied by the printer's resolution: at
    // 1200, a rectangle 8 by 6 inches covers 9600 by 7200 dots.
    const double dpi = printer.resolution();
    const QRectF target(place.x() * dpi, place.y() * dpi, place.width() * dpi,
                        place.height() * dpi);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    // Ended explicitly so that a failure can be returned; the painter's destructor could not
    // report one.
    if (!painter.end())
        return {false, QStringLiteral("The page could not be printed")};
    return {true, QString()};
}

PrintResult QtPrinterService::printImageFile(const QString& path, const PrintSettings& settings,
                                             QPrinter& printer) {
    // Read without a request, so no box limits the size. A failed decode returns before the
    // printer is touched.
    const std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::read(path);
    if (!decoded)
        return {false, QStringLiteral("The picture \"%1\" could not be read.").arg(path)};
    return printImageOn(decoded->image, settings, printer);
}

} // namespace ld
