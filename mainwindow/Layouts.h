#pragma once
// The control tables of the main window's two layouts. Positions and sizes are the designed
// twips; the load moves the few controls it places itself.

#include "platform/ui/ControlSpec.h"

#include <QImage>

#include <vector>

namespace ld::mainwindow {

// The image control of the newer layout, made by the table's ImageBox row.
using ImageBoxMaker = ui::Maker;

ui::FormSpec revisedForm();
std::vector<ui::ControlSpec> revisedControls(const ImageBoxMaker& makeImageBox);

ui::FormSpec originalForm();
std::vector<ui::ControlSpec> originalControls();

// The user manual's picture (the album picture is common/DrawnPictures.h).
QImage manualPicture();

// Colours the two tables share.
inline const QColor LightGrey(192, 192, 192);
inline const QColor CommandBarGrey(128, 128, 128);
inline const QColor LightYellow(255, 255, 192);
inline const QColor Red(255, 0, 0);
inline const QColor Blue(0, 0, 255);

} // namespace ld::mainwindow
