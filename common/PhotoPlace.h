#pragma once
// Fitting and placing a photo in a picture box: its upright size (the header's, swapped for an
// EXIF orientation that turns it a quarter) fitted into the box, or the box's own size when the
// header cannot be read; the place the window's rule gives a picture of that size; and the
// pixels the control has there, edges rounded as the control rounds them. A decode made ahead
// asks for those pixels and the later take asks for the same, so a photo decoded ahead is
// never decoded a second time.

#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace ld {

class MessageService;
class Twips;
struct SharedState;
namespace ui {
class Control;
}

// The box a photo is fitted into (twips), and where a picture of a given size goes.
struct PhotoBox {
    double width = 0;
    double height = 0;
    std::function<QPointF(double width, double height)> topLeft;
};

struct PhotoPlace {
    bool fitted = false; // the header was read and fitted; else the picture takes the box's size
    int fitWidth = 0;    // twips, when fitted
    int fitHeight = 0;
    QRectF twips;         // where the picture goes
    QSize pixels;         // the control's size there: what a decode asks for
    QStringList messages; // the size probe's message boxes, for a window that shows them
};

// The photo of the type state.FileTypeIndex fitted and placed in the box. While a batch runs
// (state.BatchRunning) no header is read: the picture takes the box's size.
PhotoPlace photoPlace(const SharedState& state, const QString& path, const PhotoBox& box,
                      const Twips& twips);

// A fitted size is kept in state.FitWidth and state.FitHeight; a size not read leaves them.
void keepFit(SharedState& state, const PhotoPlace& place);

// photoPlace for the photo a window shows now: the probe's message boxes shown in turn, and the
// fitted size kept.
PhotoPlace showPhotoPlace(SharedState& state, MessageService& messages, const QString& path,
                          const PhotoBox& box, const Twips& twips);

// The picture control moved to the place, at its size.
void moveToPlace(ui::Control& control, const PhotoPlace& place);

} // namespace ld
