#pragma once
// The photo editor's decisions that need no window: which commands are offered, the zoom
// steps of a click, the fit of the picture area, the size caption and the colour formats.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>

namespace ld::editor {

// The fifteen picture buttons of the command bar, left to right.
enum class Command {
    Return,
    Save,
    SaveAs,
    Undo,
    Print,
    FlipV,
    FlipH,
    Rotate,
    Zoom,
    Ellipse,
    Rect,
    RedEye,
    Crop,
    Color,
    Bright,
};
constexpr int kCommandCount = 15;

struct CommandButtonDesign {
    Command command;
    const char* name;
    const char* caption;
    double left; // twips
};
extern const std::array<CommandButtonDesign, kCommandCount> kCommandButtons;

enum class Selection { None, Rectangle, Ellipse };

// What the offered commands follow.
struct EditorFacts {
    bool pictureLoaded = true; // the photo was read when the window opened
    bool unsaved = false;      // changes not yet saved (the editor's record: Save's state)
    Selection selection = Selection::None; // Rect or Ellipse started a selection
    bool selectionMade = false;            // and a selection was dragged on the picture
};

// Enabled state of each command, by Command. Return is always offered. A photo that could
// not be read offers nothing else, so nothing can be written over it. Save and Undo go with
// unsaved changes; Crop with a selection dragged on the picture, RedEye with an elliptical
// one (a selection only started, or a click, offers neither).
std::array<bool, kCommandCount> enabledCommands(const EditorFacts& facts);

// Rect or Ellipse pressed: a second press of either ends the selection; otherwise the
// pressed one starts.
Selection toggledSelection(Selection current, Selection pressed);

// A mouse release over the picture in zoom mode (the image control's codes: button 1 left,
// 2 right, 4 middle; shift 8 Shift, 16 Ctrl, 32 Alt plus held buttons).
enum class ZoomAction { Nothing, EndZoomMode, ZoomTo };
struct ZoomOutcome {
    ZoomAction action = ZoomAction::Nothing;
    double percent = 0.0; // for ZoomTo
};
// Shift alone ends zoom mode; otherwise left steps in by 20, right out by 20 (a result below
// 1 becomes 20); other buttons do nothing. There is no upper limit.
ZoomOutcome zoomClick(bool zoomMode, double zoomPercent, int button, int shift);

// The picture area fitted to the picture's proportions (twips): one side shrinks to the
// picture's shape, never past its size; centred across `window`, its centre 400 twips below
// the middle of the window's height.
QRectF fittedPictureArea(QSizeF area, QSizeF window, int pictureWidth, int pictureHeight);

// Where the brightness and contrast sliders start: at it neither changes the picture.
constexpr int kAdjustmentStart = 50;
// Whether OK on the brightness bar with these slider values changes the picture.
bool adjustmentChanges(int brightness, int contrast);

// " 640 x 480 Pixels".
QString sizeCaption(int width, int height);

// The colour formats of the combo box, in the image control's ColorFormat order.
const QStringList& colorFormatNames();
inline const QString kColorPrompt = QStringLiteral("Select new color format...");
// The format a combo text names, or -1 when it names none.
int colorFormatIndex(const QString& text);

} // namespace ld::editor
