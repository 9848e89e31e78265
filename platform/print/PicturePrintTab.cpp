/*
 * Lets the user edit a picture's offsets, units, scale, fit and centring, and hands the choices
 * back through applyTo. held_ is the authority: the widgets show rounded copies of it, and their
 * signals write the user's edits into it. Changing the units converts held_ and then refreshes the
 * offset boxes with their signals blocked, so that rounding does not flow back.
 */
#include "platform/print/PicturePrintTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace ld {
namespace {

// Kept in centimetres; with inches chosen, showOffsets divides it by 2.54, giving about 39.37.
constexpr double kLargestOffsetCm = 100.0;

// The range and suffix are not set here because they depend on the units; showOffsets must run
// before the box is used.
QDoubleSpinBox* offsetBox(const char* name) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setDecimals(2);
    box->setSingleStep(0.1);
    return box;
}

} // namespace

PicturePrintTab::PicturePrintTab(const PrintSettings& settings, QWidget* parent)
    : QWidget(parent), held_(settings) {
    setObjectName(QStringLiteral("picturePrintTab"));
    // The print dialog uses the window title as the tab's label.
    setWindowTitle(QStringLiteral("Picture"));

    centre_ = new QCheckBox(QStringLiteral("&Centre on page"));
    centre_->setObjectName(QStringLiteral("centre"));
    centre_->setChecked(settings.centre);
    left_ = offsetBox("left");
    top_ = offsetBox("top");
    units_ = new QComboBox;
    units_->setObjectName(QStringLiteral("units"));
    units_->addItems({QStringLiteral("Centimetres"), QStringLiteral("Inches")});
    units_->setCurrentIndex(settings.units == PrintUnits::Inches ? 1 : 0);
    // Needs both offset boxes to exist. It reads held_, which the initialiser list has already
    // filled.
    showOffsets();

    auto* position = new QGroupBox(QStringLiteral("Position on the page"));
    auto* positionForm = new QFormLayout(position);
    positionForm->addRow(centre_);
    positionForm->addRow(QStringLiteral("&Left offset:"), left_);
    positionForm->addRow(QStringLiteral("&Top offset:"), top_);
    positionForm->addRow(QStringLiteral("&Units:"), units_);
    auto* note = new QLabel(QStringLiteral("From the top-left corner of the printable area."));
    positionForm->addRow(note);

    fit_ = new QCheckBox(QStringLiteral("&Fit to page"));
    fit_->setObjectName(QStringLiteral("fit"));
    fit_->setChecked(settings.fit);
    scale_ = new QDoubleSpinBox;
    scale_->setObjectName(QStringLiteral("scale"));
    scale_->setDecimals(1);
    // The range must be set before the value: a spin box starts with a maximum of 99.99 and would
    // cut 100 down to it.
    scale_->setRange(1.0, 1000.0);
    scale_->setSuffix(QStringLiteral(" %"));
    scale_->setValue(settings.scalePercent);

    auto* size = new QGroupBox(QStringLiteral("Size"));
    auto* sizeForm = new QFormLayout(size);
    sizeForm->addRow(fit_);
    sizeForm->addRow(QStringLiteral("&Scale:"), scale_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(position);
    layout->addWidget(size);
    layout->addStretch();

    // Only what the user changes replaces the exact value given.
    connect(left_, &QDoubleSpinBox::valueChanged, this, [this](double v) { held_.left = v; });
    connect(top_, &QDoubleSpinBox::valueChanged, this, [this](double v) { held_.top = v; });
    connect(scale_, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { held_.scalePercent = v; });
    connect(units_, &QComboBox::currentIndexChanged, this, &PicturePrintTab::unitsChosen);
    connect(fit_, &QCheckBox::toggled, this, [this](bool on) {
        held_.fit = on;
        enableByChoices();
    });
    connect(centre_, &QCheckBox::toggled, this, [this](bool on) {
        held_.centre = on;
        enableByChoices();
    });
    // The boxes were checked before their signals were connected, so the starting enabled state
    // has to be set by hand, once scale_ exists.
    enableByChoices();
}

// Orientation and copies are left alone; the caller takes those from the printer.
void PicturePrintTab::applyTo(PrintSettings& settings) const {
    settings.left = held_.left;
    settings.top = held_.top;
    settings.units = held_.units;
    settings.scalePercent = held_.scalePercent;
    settings.fit = held_.fit;
    settings.centre = held_.centre;
}

void PicturePrintTab::unitsChosen(int index) {
    const PrintUnits units = index == 1 ? PrintUnits::Inches : PrintUnits::Centimetres;
    // Without this return, choosing the units already held would convert the offsets a second
    // time.
    if (units == held_.units)
        return;
    // The picture keeps its place: the offsets are given in the new units.
    const double factor =
        units == PrintUnits::Inches ? 1.0 / kCentimetresPerInch : kCentimetresPerInch;
    // The conversion starts from the held values, not the displayed ones: 5.08 cm becomes 2
    // inches. held_.units must be updated before showOffsets, which picks the range and suffix
    // from it.
    held_.left *= factor;
    held_.top *= factor;
    held_.units = units;
    showOffsets();
}

void PicturePrintTab::showOffsets() {
    const bool inches = held_.units == PrintUnits::Inches;
    const double largest = inches ? kLargestOffsetCm / kCentimetresPerInch : kLargestOffsetCm;
    for (auto [box, value] : {std::pair{left_, held_.left}, std::pair{top_, held_.top}}) {
        // Without the blocker setRange and setValue would emit valueChanged and put the rounded
        // number in held_. An offset of 1 cm shows as 0.39 in, and going back to centimetres would
        // then give 0.9906. The range comes before the value because setValue clamps to it.
        const QSignalBlocker quiet(box);
        box->setRange(0.0, largest);
        box->setSuffix(inches ? QStringLiteral(" in") : QStringLiteral(" cm"));
        box->setValue(value);
    }
}

void PicturePrintTab::enableByChoices() {
    // Disabling a box does not clear it: its value stays in held_, is still returned by applyTo,
    // and is there again when the choice is undone.
    left_->setEnabled(!held_.centre);
    top_->setEnabled(!held_.centre);
    scale_->setEnabled(!held_.fit);
}

} // namespace ld
