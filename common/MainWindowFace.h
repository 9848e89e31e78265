#pragma once
// The main window as the other windows see it: its photo list and the ticks, the photo
// highlighted in it, the option boxes they read, the captions they write, what "Use Folder"
// hands over, and its place on the screen. That is all they may use of it. The main window
// (mainwindow/) is the one implementation; the others reach it through SharedState::MainForm
// and never see its controls, so folders/ and viewers/ include nothing of mainwindow/ (the
// layering check says so).

#include "common/TextHelpers.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

namespace ld {

// The main window's option check boxes, in the order of the option digits (digit 2, the
// automatic screen fit, is the start-up window's).
enum class OptionBox {
    ExpressPrint,
    KeepOriginal,
    ShowDate,
    ShowDateTime,
    AutoAssign,
    SetToolTips,
    ThumbNailMode,
    Caps1,
    CapsA,
    AppendToExisting,
    ShowNewName,
    UseCommonText,
    Space,
    AlwaysSaveNames,
};

// What the start-up window's "Use Folder" hands the main window.
struct UsedFolder {
    QStringList photoFileNames; // the folder's photos of the chosen type, in listing order
    bool jpeg = false;          // the chosen type is JPEG
    QString folderName;         // the source folder's own name; "" at a drive root
    bool toolTipsOn = false;    // the start-up window's "Turn Useful Tips On"
};

class MainWindowFace {
public:
    virtual ~MainWindowFace() = default;

    // The newer layout ("2"); else the older ("1").
    virtual bool isRevised() const = 0;

    // ---- The photo list (List1): one entry per photo of the source folder, with its tick.
    virtual int photoCount() const = 0;
    // The entry as listed: the photo's base name ("" outside the list).
    virtual QString photoName(int index) const = 0;
    // The photo's real file name, and the source folder followed by it ("" outside the list).
    virtual QString photoFileName(int index) const = 0;
    virtual QString photoPath(int index) const = 0;
    virtual bool photoTicked(int index) const = 0;
    // These two change the list as code does: the list's Click follows when the highlight moves
    // (the main window's handler, which puts the highlight back while SuppressEvents is set).
    virtual void setPhotoTicked(int index, bool ticked) = 0;
    virtual void highlightPhoto(int index) = 0;
    // The highlighted entry as listed ("" when none is).
    virtual QString highlightedPhotoName() const = 0;
    // Writes the new-name box (txtNewName).
    virtual void proposeNewName(const QString& name) = 0;

    // ---- The options other windows read and the settings save stores.
    // 1 when the box is ticked, else 0.
    virtual int optionBox(OptionBox box) const = 0;
    // The common prefix box (txtCommon).
    virtual QString commonPrefix() const = 0;
    // "Always Save" or "Save on Exit" is ticked: Exit keeps the album folders.
    virtual bool saveAlbumsOnExit() const = 0;
    // The automatic case the names typed anywhere follow.
    AutomaticCase automaticCase() const {
        return {optionBox(OptionBox::CapsA) == 1, optionBox(OptionBox::Caps1) == 1};
    }

    // ---- Captions other windows write.
    // The album bar's name of a slot 0..5 (lblAlbumName).
    virtual void showAlbumName(int slot, const QString& caption) = 0;
    // The album bar's tips of a slot 0..5 name its folder.
    virtual void showAlbumFolder(int slot, const QString& folder) = 0;
    // The folder caption (lblFolder) for the source folder called folderName ("" at a root).
    virtual void showSourceFolder(const QString& folderName) = 0;
    // The numbering caption (lblStartAt) from SequenceStart in SequenceFormat.
    virtual void showNumberingStart() = 0;

    // ---- "Use Folder": loads the window (which shows itself) if it is not loaded, fills the
    // photo list with every photo ticked and shows its count captions, offers the Information
    // command and the date boxes for JPEG only, shows the folder caption and takes the tips
    // choice. The shared state (SourceFolder and the rest) is set before.
    virtual void useFolder(const UsedFolder& folder) = 0;

    // ---- Its place on the screen (the outer frame, in twips), which the about box and the
    // camera-settings window follow.
    virtual QRectF place() const = 0;
};

// Makes the main window in a layout ("1" older, "2" newer) and gives its face; the maker's
// owner keeps the window.
using MainWindowMaker = std::function<MainWindowFace*(const QString& layout)>;

} // namespace ld
