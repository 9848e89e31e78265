/*
 * Answers the editor's questions from plain values: what may be pressed, what a zoom click means,
 * where the picture area lies and how sizes and colour formats are named. The functions keep no
 * editor state, so the caller holds the zoom mode, the selection and the facts and passes them in.
 * The command table and the format names are fixed data whose order carries meaning.
 */
#include "viewers/EditorLogic.h"

#include <cmath>

namespace ld::editor {

const std::array<CommandButtonDesign, kCommandCount> kCommandButtons = {{
    {Command::Return, "cmdReturn", "Return", 50},
    {Command::Save, "cmdSave", "Save", 826},
    {Command::SaveAs, "cmdSaveAs", "SaveAs", 1602},
    {Command::Undo, "cmdUndo", "Undo", 2378},
    {Command::Print, "cmdPrint", "Print", 3154},
    {Command::FlipV, "cmdFlipV", "Flip V", 3930},
    {Command::FlipH, "cmdFlipH", "Flip H", 4706},
    {Command::Rotate, "cmdRotate", "Rotate", 5482},
    {Command::Zoom, "cmdZoom", "Zoom", 6258},
    {Command::Ellipse, "cmdEllipse", "Ellipse", 7034},
    {Command::Rect, "cmdRect", "Rect", 7810},
    {Command::RedEye, "cmdRedEye", "RedEye", 8586},
    {Command::Crop, "cmdCrop", "Crop", 9362},
    {Command::Color, "cmdColor", "Color", 10138},
    {Command::Bright, "cmdBright", "Bright", 10920},
}};

std::array<bool, kCommandCount> enabledCommands(const EditorFacts& facts) {
    std::array<bool, kCommandCount> on{};
    on.fill(facts.pictureLoaded);
    // The enumerator's value is the index, so Command must run without gaps from 0 to
    // kCommandCount - 1.
    const auto set = [&on](Command c, bool value) { on[static_cast<std::size_t>(c)] = value; };
    set(Command::Return, true);
    if (!facts.pictureLoaded)
        return on;
    set(Command::Save, facts.unsaved);
    set(Command::Undo, facts.unsaved);
    set(Command::Crop, facts.selection != Selection::None && facts.selectionMade);
    set(Command::RedEye, facts.selection == Selection::Ellipse && facts.selectionMade);
    return on;
}

Selection toggledSelection(Selection current, Selection pressed) {
    return current != Selection::None ? Selection::None : pressed;
}

ZoomOutcome zoomClick(bool zoomMode, double zoomPercent, int button, int shift) {
    constexpr int kShiftAlone = 8;
    constexpr double kStep = 20.0;
    if (!zoomMode)
        return {};
    // Only the exact code 8 counts: Shift with Ctrl (8 + 16 = 24) goes on to the zoom steps.
    if (shift == kShiftAlone)
        return {ZoomAction::EndZoomMode, zoomPercent};
    switch (button) {
    case 1:
        return {ZoomAction::ZoomTo, zoomPercent + kStep};
    case 2: {
        // From 100 this gives 80; from 20 it gives 0, which is below 1 and becomes 20, so the
        // percentage stays positive.
        const double out = zoomPercent - kStep;
        return {ZoomAction::ZoomTo, out < 1.0 ? kStep : out};
    }
    default:
        return {};
    }
}

QRectF fittedPictureArea(QSizeF area, QSizeF window, int pictureWidth, int pictureHeight) {
    // A 6000 x 4000 area with a 640 x 480 picture: the width is cut to round(4000 * 1.3333) = 5333
    // and the height becomes 5333 * 0.75 = 3999.75. An area already narrow enough, such as 4000 x
    // 4000, keeps its width and gets a height of 3000. Without a picture size nothing is divided,
    // the shape stays and only the centring applies.
    if (pictureWidth > 0 && pictureHeight > 0) {
        const double heightPerWidth = double(pictureHeight) / pictureWidth;
        const double widthPerHeight = double(pictureWidth) / pictureHeight;
        if (pictureWidth > pictureHeight) {
            const double target = std::round(area.height() * widthPerHeight);
            if (area.width() > target)
                area.setWidth(target);
            area.setHeight(area.width() * heightPerWidth);
        } else {
            const double target = std::round(area.width() * heightPerWidth);
            if (area.height() > target)
                area.setHeight(target);
            area.setWidth(area.height() * widthPerHeight);
        }
    }
    const double left = window.width() / 2 - area.width() / 2;
    const double top = (window.height() - area.height()) / 2 + 400;
    return QRectF(left, top, area.width(), area.height());
}

bool adjustmentChanges(int brightness, int contrast) {
    return brightness != kAdjustmentStart || contrast != kAdjustmentStart;
}

QString sizeCaption(int width, int height) {
    return QStringLiteral(" %1 x %2 Pixels").arg(width).arg(height);
}

const QStringList& colorFormatNames() {
    static const QStringList names = {
        QStringLiteral("True Color (24 bit)"), QStringLiteral("256 Colors"),
        QStringLiteral("256 Grayscale"),       QStringLiteral("16 Colors"),
        QStringLiteral("16 Grayscale"),        QStringLiteral("Monochrome"),
        QStringLiteral("Black & White"),
    };
    return names;
}

int colorFormatIndex(const QString& text) {
    // The comparison is exact, case included; the prompt kColorPrompt gives -1.
    return int(colorFormatNames().indexOf(text));
}

} // namespace ld::editor
