#pragma once
// The default printer's presence and the printing of a picture: one held in memory (the
// edited one, at full resolution) or a picture file, with the image control's print settings,
// through the system's print dialog when asked and straight to the default printer otherwise.

#include <QRectF>
#include <QSizeF>
#include <QString>

class QImage;
class QPrinter;

namespace ld {

enum class PrintUnits { Centimetres = 0, Inches = 1 };

inline constexpr double kCentimetresPerInch = 2.54;

// The image control's print properties.
struct PrintSettings {
    bool landscape = false;
    double left = 0.0; // offset of the picture from the printable area's left edge, in units
    double top = 0.0;  // from its top edge
    PrintUnits units = PrintUnits::Centimetres;
    int copies = 1;
    double scalePercent = 100.0; // of the picture's own size (its resolution, 96 dpi if none)
    bool fit = true;             // fit into the printable area, keeping proportions; no scale
    bool centre = true;          // centre in the printable area; no offsets
};

struct PrintResult {
    bool ok = false;
    QString text;           // why it failed
    bool cancelled = false; // the user cancelled the print dialog: nothing printed, no message
};

class PrinterService {
public:
    virtual ~PrinterService() = default;

    // A default printer is set up.
    virtual bool defaultPrinterPresent() const = 0;

    // Prints `picture` as it is (its own pixels, not a copy scaled down) with `settings`, as a
    // job titled `jobName` (the photo's file name). With `useDialog` the system's print dialog
    // comes first, set to the settings' orientation and copies, with a tab of the picture's
    // offsets and their units, scale, fit and centre; afterwards `settings` holds what the user
    // chose there, and a cancelled dialog prints nothing and changes nothing. Without it the
    // picture goes straight to the default printer.
    virtual PrintResult printImage(const QImage& picture, PrintSettings& settings, bool useDialog,
                                   const QString& jobName = QString()) = 0;

    // Prints `picture` on `printer` (a PDF printer in tests); orientation and copies are set
    // on the printer first.
    virtual PrintResult printImageOn(const QImage& picture, const PrintSettings& settings,
                                     QPrinter& printer) = 0;

    // Prints the picture file, decoded upright at full resolution, on printer with settings.
    virtual PrintResult printImageFile(const QString& path, const PrintSettings& settings,
                                       QPrinter& printer) = 0;
};

// QPrinterInfo, QPrintDialog and QPainter.
class QtPrinterService : public PrinterService {
public:
    // Tests: the printers this service sets up write this PDF file instead of printing.
    void setPdfOutput(const QString& path) { pdfOutput_ = path; }

    bool defaultPrinterPresent() const override;
    PrintResult printImage(const QImage& picture, PrintSettings& settings, bool useDialog,
                           const QString& jobName = QString()) override;
    PrintResult printImageOn(const QImage& picture, const PrintSettings& settings,
                             QPrinter& printer) override;
    PrintResult printImageFile(const QString& path, const PrintSettings& settings,
                               QPrinter& printer) override;

private:
    QString pdfOutput_;
};

// Where a picture of pictureInches (width, height in inches) lands in the printable area
// printable (in inches) under settings: fitted (into what the offsets leave) or scaled, then
// centred or put at the offsets. The result is in the same coordinates as printable.
QRectF printPlacement(const QSizeF& pictureInches, const QRectF& printable,
                      const PrintSettings& settings);

} // namespace ld
