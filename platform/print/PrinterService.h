#pragma once
// The default printer's presence and the printing of a picture file at full resolution.

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPrinter;

namespace ld {

enum class PrintUnits { Centimetres = 0, Inches = 1 };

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
    QString text; // why it failed
};

class PrinterService {
public:
    virtual ~PrinterService() = default;

    // A default printer is set up.
    virtual bool defaultPrinterPresent() const = 0;

    // Prints the picture file, decoded at full resolution, on printer with settings
    // (orientation and copies are set on the printer first).
    virtual PrintResult printImageFile(const QString& path, const PrintSettings& settings,
                                       QPrinter& printer) = 0;
};

// QPrinterInfo and QPainter.
class QtPrinterService : public PrinterService {
public:
    bool defaultPrinterPresent() const override;
    PrintResult printImageFile(const QString& path, const PrintSettings& settings,
                               QPrinter& printer) override;
};

// Where a picture of pictureInches (width, height in inches) lands in the printable area
// printable (in inches) under settings: fitted (into what the offsets leave) or scaled, then
// centred or put at the offsets. The result is in the same coordinates as printable.
QRectF printPlacement(const QSizeF& pictureInches, const QRectF& printable,
                      const PrintSettings& settings);

} // namespace ld
