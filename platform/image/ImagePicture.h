#pragma once
// The picture of the image control and everything done to it, apart from the window that
// shows it (ImageBox is the control, ImageCanvas draws it). Member names are those the windows
// use. Sizes are in pixels.
//
// Showing a photo fast: a control that only shows photos turns setAutoScale(true) on, so that
// LoadFromFile decodes a picture larger than the control straight at the fitted size; the
// AutoScale() method then has nothing left to do. On a picture loaded at full size AutoScale()
// shrinks the shown size (ImageWidth/ImageHeight) only: the full picture stays for saving,
// printing and editing, so that printing from the editor never cuts a photo down.

#include "platform/image/GifAnimation.h"
#include "platform/image/GifEdits.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/JpegTransform.h"
#include "platform/image/Metadata.h"
#include "platform/image/PictureBytes.h"
#include "platform/image/PictureGeometry.h"
#include "platform/print/PrinterService.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace ld {

class FileSystem;

class ImagePicture {
public:
    // Format of WriteBinary/ReadBinary.
    static constexpr int kBinaryJpeg = 2;
    // PrintUnits and PrintOrientation values.
    static constexpr int kUnitsCentimetres = 0;
    static constexpr int kUnitsInches = 1;
    static constexpr int kPortrait = 0;
    static constexpr int kLandscape = 1;

    ImagePicture() = default;
    virtual ~ImagePicture();
    ImagePicture(const ImagePicture&) = delete;
    ImagePicture& operator=(const ImagePicture&) = delete;

    // Loading, saving, clearing
    bool LoadFromFile(const QString& path); // false leaves the control empty
    // Reads the picture again from `path` (one level of undo); false leaves it as it was.
    bool RevertToFile(const QString& path);
    // Takes the picture of `path` as ImageCodecs::read decoded it (on another thread, say),
    // as if LoadFromFile had read it.
    void LoadDecoded(const QString& path, ImageCodecs::Decoded decoded);
    // The program's one way to write a picture to a file. By extension: jpg/jpeg, bmp, gif;
    // the picture at the resolution it was loaded or edited at, upright, the whole picture
    // whatever is selected. Written whole or not at all: on failure the file is as it was and
    // the result says why. A JPEG from a JPEG carries its camera data (Metadata.h): all of it
    // when the file was loaded while keepMetadata() was on, else its EXIF block.
    // A JPEG from a JPEG: when the only edits since the file was read (or last saved) are
    // flips and quarter turns, and its blocks allow it, the file's own DCT blocks are moved
    // (JpegTransform; kept files only), nothing re-encoded; else it is encoded at the quality
    // of the JPEG read, as a grey JPEG when that was grey and the picture still is.
    // changeCheck goes to the whole-file write: its last look at the file before replacing it.
    FsResult SaveToFile(const QString& path, const ChangeCheck& changeCheck = {});
    // What the last successful SaveToFile could not carry into the file true to the picture
    // written, and so left out: one sentence each, for the user. Empty: all of it was kept.
    const QStringList& savedWithout() const { return savedWithout_; }
    // Keep the camera data of the JPEGs loaded from files, and the files' bytes for a lossless
    // save, and every frame of a GIF, edited and saved with the first (the editor's control).
    void setKeepMetadata(bool on) { keepMetadata_ = on; }
    bool keepMetadata() const { return keepMetadata_; }
    // Files are written through this service (none: straight to the disk).
    void setFileSystem(FileSystem* files) { files_ = files; }
    QByteArray WriteBinary(int format = kBinaryJpeg) const;
    bool ReadBinary(int format, const QByteArray& bytes); // false leaves the picture as it was
    void Clear();
    bool isEmpty() const { return picture_.isNull(); }

    // Scaling and zoom
    void setAutoScale(bool on) { autoScaleOnLoad_ = on; }
    bool autoScale() const { return autoScaleOnLoad_; }
    void AutoScale();
    int ImageWidth() const { return shownSize_.width(); }
    int ImageHeight() const { return shownSize_.height(); }
    double Zoom() const;          // while AutoZoom is on: the percentage the picture is shown at
    void setZoom(double percent); // ignored while AutoZoom is on
    bool AutoZoom() const { return autoZoom_; }
    void setAutoZoom(bool on);
    QColor BGColor() const { return background_; }
    void setBGColor(const QColor& colour);

    // Editing
    bool Flip(int direction);    // 0 mirrors left and right, 1 top and bottom
    bool Rotate(double degrees); // counter-clockwise; multiples of 90 only
    bool Brightness(int value, bool red, bool green, bool blue); // 0..100, 50: no change
    bool Contrast(int value, bool red, bool green, bool blue);
    int ColorFormat() const { return colorFormat_; }
    void setColorFormat(int format); // 0..6 (ImageOps::ColorFormat); others are ignored
    // Selections: after MouseSelectRectangle or MouseSelectEllipse a drag with the left
    // button draws the selection (again and again, each replacing the last) until
    // CancelSelection. A selection is made only by a drag of at least kMinSelection pixels
    // each way, both of the picture and on the screen: a click, or a drag shorter than that,
    // drops what was selected and selects nothing. Crop and red-eye reduction work on a made
    // selection only and give false without one, so a crop never leaves a picture smaller
    // than kMinSelection either way. Each time a selection is made or dropped, by the mouse
    // or by code, selectionChanged() runs.
    static constexpr int kMinSelection = 4;
    enum class Shape { None, Rectangle, Ellipse };
    void MouseSelectRectangle();
    void MouseSelectEllipse();
    Shape selectionShape() const { return selectionShape_; }
    QRect selection() const { return selection_; } // in the picture's pixels; may be empty
    bool hasSelection() const;                     // a made selection (not one still being dragged)
    bool UseSelection() const { return useSelection_; }
    void setUseSelection(bool on) { useSelection_ = on; }
    void CancelSelection();
    // Cuts the picture to the selection's bounds; outside an ellipse the background colour.
    bool CropToSelection();
    // Red eyes inside the selection (UseSelection on).
    bool ReduceRedEye();

    // A live preview of an adjustment: shownPart() is the part of the picture on show, at
    // the size it is drawn (never above its own); ShowPreview draws an adjusted copy of it in
    // its place until EndPreview. The picture itself is not touched.
    struct Part {
        QImage image;
        QRectF source; // in the picture's pixels
    };
    Part shownPart() const;
    void ShowPreview(Part part);
    void EndPreview();
    bool previewShown() const { return !preview_.image.isNull(); }

    // Printing; the offsets are in the units PrintUnits names.
    double PrintLeft() const { return printLeft_; }
    void setPrintLeft(double offset) { printLeft_ = offset; }
    double PrintTop() const { return printTop_; }
    void setPrintTop(double offset) { printTop_ = offset; }
    double PrintScale() const { return printScale_; }
    void setPrintScale(double percent) { printScale_ = percent; }
    int PrintOrientation() const { return printOrientation_; }
    void setPrintOrientation(int orientation) { printOrientation_ = orientation; }
    int PrintUnits() const { return printUnits_; }
    void setPrintUnits(int units); // converts the offsets held
    bool PrintCentre() const { return printCentre_; }
    void setPrintCentre(bool on) { printCentre_ = on; }
    bool PrintFit() const { return printFit_; }
    void setPrintFit(bool on) { printFit_ = on; }
    bool UsePrintDialog() const { return usePrintDialog_; }
    void setUsePrintDialog(bool on) { usePrintDialog_ = on; }
    // The printer service PrintImage uses (the window sets it; none: PrintImage fails).
    void setPrinterService(PrinterService* printer) { printer_ = printer; }
    // Prints the picture at full resolution with the print properties, through the print
    // dialog when UsePrintDialog is on; afterwards the properties hold what was chosen there.
    PrintResult PrintImage();
    PrintSettings printSettings() const;
    void setPrintSettings(const PrintSettings& settings);

    // The pixels held, the file they came from, and the picture at the resolution it was
    // loaded or edited at (read again from the file when it was decoded smaller).
    const QImage& heldPicture() const { return picture_; }
    QString sourcePath() const { return sourcePath_; }
    QImage fullResolutionPicture() const;

    // Draws the picture over the background at the shown size and zoom: from the control's
    // top-left while AutoZoom is on, else around the point last clicked. An enlarged picture
    // is drawn through the painter's scale, never as an enlarged copy.
    void paint(QPainter& painter, QSize area) const;

    // The mouse over the control (pixels): drags draw a selection while one is asked for; a
    // release is where the next zoom keeps its point.
    void mousePressed(QPoint at, Qt::MouseButton button);
    void mouseMoved(QPoint at, Qt::MouseButtons held);
    void mouseReleased(QPoint at, Qt::MouseButton button);
    bool selecting() const { return selectionShape_ != Shape::None; }

protected:
    // Empty, with every setting back to its start value (a newly made control).
    void restoreDefaults();
    // The control's current size in pixels.
    virtual QSize pixelSize() const = 0;
    // The picture or the way it is shown changed.
    virtual void viewChanged() {}
    // A selection was made or dropped.
    virtual void selectionChanged() {}

private:
    bool loadFile(const QString& path, bool clearOnFailure);
    FsResult bytesToSave(const QString& path, QByteArray& bytes, QStringList& leftOut) const;
    void takePicture(QImage picture);
    // Any edit but a crop, flip or quarter turn (the colours, a picture put in its place): the
    // picture no longer is the file's blocks moved, nor only cut from them.
    void pictureEdited(QImage picture);
    void pictureTurned(QImage picture, JpegTransform::Op op);
    // `picture` is the picture on show cut to `bounds`.
    void pictureCropped(QImage picture, const QRect& bounds);
    double shownScale(QSize area) const;
    double drawnScale(QSize area) const; // widget pixels per picture pixel
    QRectF visibleSource(QSize area) const;
    QPointF toPicture(QPoint at) const;
    void endDrag(QPoint at);
    void keepOriginInside();
    void invalidateView();

    QImage picture_;
    QSize shownSize_;
    QString sourcePath_;
    PictureFormat sourceFormat_ = PictureFormat::Unknown;
    // The camera data a JPEG saved from it carries: all of it for kept files, else the EXIF
    // block.
    PhotoMetadata sourceMetadata_;
    bool decodedSmaller_ = false; // picture_ is the file decoded below its own size
    bool keepMetadata_ = false;
    // The JPEG as read or last saved (kept files only), what its headers say, the Orientation
    // its decoding applied, and what was done to it since: crops, flips and turns, which the
    // pictures stored after its own follow, and colour edits.
    QByteArray sourceJpeg_;
    JpegHeader sourceHeader_;
    int sourceOrientation_ = 1;
    PictureGeometry geometrySinceRead_;
    bool recolouredSinceRead_ = false;
    FileSystem* files_ = nullptr;
    QStringList savedWithout_;

    Shape selectionShape_ = Shape::None;
    QRect selection_;
    QPointF dragStart_;  // in the picture's pixels
    QPoint dragStartAt_; // in the control's pixels
    bool dragging_ = false;
    Part preview_;
    QPointF origin_;        // the picture's point at the control's top-left while zoomed
    QPointF anchorWidget_;  // where the last release was, in the control
    QPointF anchorPicture_; // and the picture's point there
    bool anchored_ = false;

    bool autoScaleOnLoad_ = false;
    bool autoZoom_ = false;
    double zoom_ = 100.0;
    QColor background_ = Qt::white;
    int colorFormat_ = 0;
    bool useSelection_ = false;

    double printLeft_ = 0.0;
    double printTop_ = 0.0;
    double printScale_ = 100.0;
    int printOrientation_ = kPortrait;
    int printUnits_ = kUnitsCentimetres;
    bool printCentre_ = false;
    bool printFit_ = false;
    bool usePrintDialog_ = false;
    int printCopies_ = 1;
    PrinterService* printer_ = nullptr;

    mutable QPixmap view_; // the part on show, reduced to its drawn size
    mutable QRectF viewSource_;

    // A GIF read while keepMetadata() is on: every frame as the file holds it (the first,
    // drawn, is picture_), each edit made to all of them, and all of them written by SaveToFile
    // to a GIF. When they could not be kept, why: no GIF is then written from it, since it
    // would lose them.
    std::optional<GifAnimation> animation_;
    QString animationProblem_;
    void keepAnimation(const QByteArray& gif);
    // The picture edited by `pixels`, or, for a kept animation, its frames by `frames` and
    // the picture their first as drawn.
    QImage editedFrames(const PictureEdit& pixels, const FramesEdit& frames);
    // A colour edit: the colour tables of a kept animation through it.
    QImage recolouredFrames(const PictureEdit& colours);
    QImage croppedFrames(const QRect& bounds, bool ellipse);
    // The picture encoded for `path` by its extension, every frame of a kept animation, and
    // what its edits had to leave out.
    FsResult encodedPicture(const QString& path, QByteArray& bytes, QStringList& leftOut) const;
};

} // namespace ld
