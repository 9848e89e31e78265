#pragma once
// The print dialog's own tab: where the picture goes on the page (offsets and their units),
// its size (scale or fit to the page) and whether it is centred.

#include "platform/print/PrinterService.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace ld {

class PicturePrintTab : public QWidget {
    Q_OBJECT

public:
    explicit PicturePrintTab(const PrintSettings& settings, QWidget* parent = nullptr);

    // What the tab holds into settings (offsets, units, scale, fit, centre). A value the user
    // did not change comes back exactly as it was given, not rounded to the digits shown.
    void applyTo(PrintSettings& settings) const;

    QDoubleSpinBox* left() const { return left_; }
    QDoubleSpinBox* top() const { return top_; }
    QComboBox* units() const { return units_; }
    QDoubleSpinBox* scale() const { return scale_; }
    QCheckBox* fit() const { return fit_; }
    QCheckBox* centre() const { return centre_; }

private:
    void unitsChosen(int index);
    void enableByChoices();
    void showOffsets();

    PrintSettings held_;
    QDoubleSpinBox* left_ = nullptr;
    QDoubleSpinBox* top_ = nullptr;
    QComboBox* units_ = nullptr;
    QDoubleSpinBox* scale_ = nullptr;
    QCheckBox* fit_ = nullptr;
    QCheckBox* centre_ = nullptr;
};

} // namespace ld
