#pragma once
// The main window: one class, two layouts. "2" is the newer layout (frmMainRevised), "1" the
// older (frmMainOriginal); the layout is fixed when the window is made. Both build the same
// control names from their own control table (LayoutRevised.cpp, LayoutOriginal.cpp); a few
// controls exist in one layout only and are null in the other:
//   newer only: cmdGetRes, fraViewButtons, lblOptionsMessage, pbAssignAlbums, imageDocy
//   older only: List2, lblCompleted, fraMessage, lblMessage[0..1], fraAssignAlbum
// imgMain is the image control (imgMainBox) in the newer layout and a stretched plain picture
// (imgMainPicture) in the older; imgMain points at whichever exists, and the small helpers
// below act on it without asking which.
//
// The other windows reach the main window only through its face (common/MainWindowFace.h,
// through state.MainForm), whose bodies are in Face.cpp. The controls and handlers, named after
// control and event, stay public for the main window's own feature files and its tests. Each
// feature area keeps its handler bodies in its own file (sections below); a helper that needs
// a private member adds it in its own area's section.
//
// Photo list entries show the base name and keep the file's real name (IMG_1.JPG is listed
// as IMG_1 and found again as IMG_1.JPG): fill List1 through addPhoto(), read a path back
// through photoFileName() / photoPath().

#include "common/MainWindowFace.h"
#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <memory>

namespace ld {

struct Context;
struct FsResult;
struct PhotoBox;
struct SharedState;
class ImageBox;

namespace ui {
class CheckBox;
class CommandButton;
class Control;
class FileList;
class Frame;
class Image;
class Label;
class Line;
class ListBox;
class OptionButton;
class PictureBox;
class ProgressBar;
class Run;
class Shape;
class TextBox;
} // namespace ui

class MainWindow : public ui::Form, public MainWindowFace {
public:
    // layout: "1" older, "2" newer (anything else builds the newer layout).
    MainWindow(Context& context, const QString& layout);
    ~MainWindow() override;

    bool isRevised() const override { return revised_; }
    Context& context() const { return context_; }

    // ---------------------------------------------------------------------------------------
    // The face other windows use (Face.cpp; photoFileName and photoPath below)
    int photoCount() const override;
    QString photoName(int index) const override;
    bool photoTicked(int index) const override;
    void setPhotoTicked(int index, bool ticked) override;
    void highlightPhoto(int index) override;
    QString highlightedPhotoName() const override;
    void proposeNewName(const QString& name) override;
    int optionBox(OptionBox box) const override;
    QString commonPrefix() const override;
    bool saveAlbumsOnExit() const override;
    void showAlbumName(int slot, const QString& caption) override;
    void showAlbumFolder(int slot, const QString& folder) override;
    void showSourceFolder(const QString& folderName) override;
    void showNumberingStart() override;
    void useFolder(const UsedFolder& folder) override;
    QRectF place() const override;

    // ---------------------------------------------------------------------------------------
    // Controls (both layouts unless noted). Set by the constructor, never null unless noted.

    // Options frame and the option check boxes, in the order of the option digits
    ui::Frame* fraOptions = nullptr;
    ui::Label* lblOptionsMessage = nullptr; // newer only
    ui::CheckBox* chkExpressPrint = nullptr;
    ui::CheckBox* chkKeepOriginal = nullptr;
    ui::CheckBox* chkShowDate = nullptr;
    ui::CheckBox* chkShowDateTime = nullptr;
    ui::CheckBox* chkAutoAssign = nullptr;
    ui::CheckBox* chkSetToolTips = nullptr;
    ui::CheckBox* chkThumbNailMode = nullptr;
    ui::CheckBox* chkCaps1 = nullptr;
    ui::CheckBox* chkCapsA = nullptr;
    ui::CheckBox* chkAppendToExisting = nullptr;
    ui::CheckBox* chkShowNewName = nullptr;
    ui::CheckBox* chkUseCommonText = nullptr;
    ui::CheckBox* chkSpace = nullptr;
    ui::CheckBox* chkAlwaysSaveNames = nullptr;
    ui::CheckBox* chkSaveNames = nullptr;
    ui::TextBox* txtCommon = nullptr;
    ui::Label* lblCommon = nullptr;
    ui::Line* Line1 = nullptr;

    // Album area
    ui::PictureBox* pbAssignAlbums = nullptr; // newer only
    ui::Frame* fraAssignAlbum = nullptr;      // older only
    ui::CommandButton* cmdAssignAlbums = nullptr;
    ui::CommandButton* cmdClearDestination = nullptr;
    std::array<ui::Shape*, 6> shpBox{};
    std::array<ui::Image*, 6> imgAlbum{};
    std::array<ui::Label*, 6> lblAlbumName{};

    // Photo list, completed list and view commands
    ui::ListBox* List1 = nullptr;
    ui::ListBox* List2 = nullptr;           // older only
    ui::Label* lblCompleted = nullptr;      // older only
    ui::Frame* fraMessage = nullptr;        // older only
    std::array<ui::Label*, 2> lblMessage{}; // older only
    ui::Label* lblWIP = nullptr;
    std::array<ui::Label*, 2> lblSteps{};
    ui::Label* lblFolder = nullptr;
    ui::Label* lblDestination = nullptr;
    ui::Frame* fraViewButtons = nullptr; // newer only
    ui::CommandButton* cmdSlideShow = nullptr;
    ui::OptionButton* optViewAll = nullptr;
    ui::OptionButton* optViewSelected = nullptr;
    ui::CommandButton* cmdFilmStrip = nullptr;
    ui::CommandButton* cmdSelectPhotos = nullptr;
    ui::CommandButton* cmdLargePicture = nullptr;
    ui::CommandButton* cmdPrint = nullptr;

    // Picture area
    ui::Control* imgMain = nullptr;      // whichever of the two below exists
    ImageBox* imgMainBox = nullptr;      // newer only
    ui::Image* imgMainPicture = nullptr; // older only
    ui::Frame* fraNoImage = nullptr;
    ui::Label* lblNoImage = nullptr;
    ui::Label* lblInvalidPicture = nullptr;
    ui::Label* lblDateTime = nullptr;
    ui::Label* lblEstSizeMessage = nullptr;
    ui::Label* lblProgress = nullptr;
    ui::ProgressBar* pbProgress = nullptr;
    ui::Frame* fraDupes = nullptr;
    ui::Label* lblDupes = nullptr;
    ui::FileList* FileDupes = nullptr;
    ui::ListBox* lstExif = nullptr;

    // Naming row and automatic numbering panel
    ui::TextBox* txtNewName = nullptr;
    ui::CommandButton* cmdPrevious = nullptr;
    ui::CommandButton* cmdNext = nullptr;
    ui::Label* lblEnterMessage = nullptr;
    ui::Label* lblWhereAt = nullptr;
    ui::Label* lblPRFX = nullptr;
    ui::Label* lblCopy = nullptr;
    ui::Label* lblPrefixOnMessage = nullptr;
    ui::CommandButton* cmdBypassPrefix = nullptr;
    ui::Label* lblMetrics = nullptr;
    ui::Frame* fraAutoAssign = nullptr;
    ui::Label* lblStartAt = nullptr;
    ui::CommandButton* cmdStart = nullptr;
    ui::CommandButton* cmdAutoOptions = nullptr;
    ui::Label* lblAAmetrics = nullptr;

    // Command bar
    ui::PictureBox* pbBottomCommand = nullptr;
    ui::CommandButton* cmdDelete = nullptr;
    ui::CommandButton* cmdMoveSelected = nullptr;
    ui::CommandButton* cmdSelectAll = nullptr;
    ui::CommandButton* cmdClear = nullptr;
    ui::CommandButton* cmdRenameFolder = nullptr;
    ui::CommandButton* cmdRefreshList = nullptr;
    ui::CommandButton* cmdEXIF = nullptr;
    ui::CommandButton* cmdManipulatePhoto = nullptr;
    ui::CommandButton* cmdSelectFolder = nullptr;
    ui::CommandButton* cmdUserManual = nullptr;
    ui::PictureBox* picUserManual = nullptr;
    ui::Image* imageDocy = nullptr; // newer only
    ui::CommandButton* cmdAbout = nullptr;
    ui::CommandButton* cmdExit = nullptr;
    ui::CommandButton* cmdGetRes = nullptr; // newer only

    // ---------------------------------------------------------------------------------------
    // Form-level state (set by the load)
    bool ReturningFromChild = false;
    int HighlightedAlbumSlot = -1;

    // ---------------------------------------------------------------------------------------
    // Photo list entries and their real file names (MainWindow.cpp)

    // Adds an entry that shows the base name of fileName (the part before its last ".") and
    // keeps fileName itself. Returns the new entry's index.
    int addPhoto(const QString& fileName);
    // The real file name of entry i ("" outside the list).
    QString photoFileName(int index) const override;
    // SourceFolder followed by the real file name of entry i ("" outside the list).
    QString photoPath(int index) const override;
    // Index of the entry whose real file name is fileName (exactly), or -1.
    int findPhoto(const QString& fileName) const;

    // The picture, whichever control shows it (MainWindow.cpp)
    bool loadMainPicture(const QString& path);
    void clearMainPicture();

    // ---------------------------------------------------------------------------------------
    // Loading, size, closing (MainWindow.cpp)
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void cmdExit_Click();

    // Options pull-down panel, newer layout (OptionsPanel.cpp)
    void openOptionsPanel();
    void closeOptionsPanel();
    bool optionsPanelOpen() const;

    // Activation (Activation.cpp)
    void Form_Activate();

    // Display refresh (Refresh.cpp)
    void RefreshMainDisplay();

    // Stepping, list click and view options (Stepping.cpp)
    void UpdateNextPrevious();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void List1_Click();
    void optViewAll_Click();
    void optViewSelected_Click();

    // Renaming the current photo (Rename.cpp)
    void RenameCurrentPhoto();

    // Name entry (NameEntry.cpp)
    void FocusNewNameBox();
    void txtNewName_KeyPress(int& keyAscii);
    void txtNewName_GotFocus();
    void txtCommon_KeyPress(int& keyAscii);
    void cmdBypassPrefix_Click();

    // Photo list commands and the completed list (ListCommands.cpp)
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdRefreshList_Click();
    void cmdSelectAll_Click();
    void cmdClearDestination_Click();
    void List2_Click();
    void fraMessage_DblClick();
    void lblMessage_DblClick(int index);

    // Option check boxes (Options.cpp)
    void chkExpressPrint_Click();
    void chkKeepOriginal_Click();
    void chkShowDate_Click();
    void chkShowDateTime_Click();
    void chkAutoAssign_Click();
    void chkSetToolTips_Click();
    void chkThumbNailMode_Click();
    void chkCaps1_Click();
    void chkCapsA_Click();
    void chkAppendToExisting_Click();
    void chkShowNewName_Click();
    void chkUseCommonText_Click();
    void chkSpace_Click();
    void chkAlwaysSaveNames_Click();
    void chkSaveNames_Click();

    // Bulk move or copy (BulkMove.cpp)
    void cmdMoveSelected_Click();

    // Automatic numbering run (Numbering.cpp)
    void cmdStart_Click();
    void fraAutoAssign_DblClick();
    void lblStartAt_DblClick();
    void lblAAmetrics_DblClick();

    // Album bar (Albums.cpp)
    void imgAlbum_Click(int index);
    void lblAlbumName_Click(int index);
    void cmdAssignAlbums_Click();

    // The full-screen viewer and the slide show (ViewerCommands.cpp)
    void cmdLargePicture_Click();
    void imgMain_DblClick();
    void cmdSlideShow_Click();

    // Opening other windows (OpenWindows.cpp); Select Source, ReName Source and the user
    // manual (SourceCommands.cpp)
    void cmdSelectFolder_Click();
    void cmdRenameFolder_Click();
    void cmdManipulatePhoto_Click();
    void cmdEXIF_Click();
    void cmdAbout_Click();
    void cmdAutoOptions_Click();
    void cmdUserManual_Click();
    void picUserManual_Click();
    void cmdGetRes_Click();

    // Printing (Printing.cpp)
    void cmdPrint_Click();

    // Thumbnail grid (GridCommands.cpp)
    void cmdFilmStrip_Click();
    void cmdSelectPhotos_Click();
    // PreselectedAlbum: the first album slot highlighted on this window, else -1.
    void preselectHighlightedAlbum();

protected:
    void onLoad() override;
    void onActivate() override;
    void onResize() override;
    void onCloseBox() override;
    void onMouseMove(int button, int shift, double x, double y) override;

private:
    // The face's helpers (Face.cpp).
    ui::CheckBox* optionCheckBox(OptionBox box) const;
    void fillPhotoList(const QStringList& fileNames);
    void offerPictureType(bool jpeg);

    void findControls();
    void wireEvents();
    void wireOptionsPanel();
    void applyOptionDigits();
    void showDesignPictures();

    Context& context_;
    SharedState& state_;
    bool revised_;
    bool resizing_ = false;

    // ---- Later areas add their private members below, one section each.

    // ---- Renaming (Rename.cpp)
    // Refuses a typed name, prefix or joined name that cannot name a file; false when refused.
    bool checkTypedNames(const QString& typed, const QString& prefix, const QString& baseName);
    // The name is taken: similar names of the destination, the message, the typed name kept.
    void showSimilarNames(const QString& baseName);
    // The target appeared between the test and the file operation.
    void nameTakenMeanwhile(const QString& baseName);
    // A file operation failed: says why; in a numbering run the photo keeps its entry.
    void reportRenameFailure(const QString& text);
    void keepInPhotoListAfterRun();

    // ---- Display refresh and stepping (Refresh.cpp, Stepping.cpp)
    enum class NoPhoto { EmptyList, NoneTicked, SlidePositionMissing };
    // The refresh's steps; gives the error number of a failure that ends it, else 0.
    int refreshSteps();
    // The window's state when no photo is shown.
    void showNoPhoto(NoPhoto why);
    // Clears, fits, centres and loads the picture of the current photo. Gives the error number
    // of a photo file whose length cannot be read, else 0 (a photo that does not load shows
    // "Invalid Picture File").
    int showCurrentPicture(bool slideShowStep);
    // CurrentPhotoName, CurrentFileName and CurrentPhotoPath from the highlighted entry.
    void takeCurrentPhoto();
    // The current photo's EXIF lines into lstExif, its capture date into lblDateTime
    // (ShownExif.cpp).
    void readShownExif();
    // CLEAR, the first two steps' hints (tips on), Start, No Prefix and Select All.
    void enableListCommands();
    // Whether the source-folder listing is known to hold a file.
    bool sourceListingHasFiles() const;
    bool someAlbumHighlighted() const;
    // Next and Prev: the slide-show step and the common tail.
    void slideShowStep(bool forwards);
    void steppingTail();
    // Starts decoding the photo that Next would show after the current one (newer layout).
    void prefetchNextPhoto();
    // The picture area a photo is fitted and placed in.
    PhotoBox mainPhotoBox() const;
    std::shared_ptr<class DecodeAhead> decodeAhead_;

    // ---- Bulk move or copy and the numbering run (BulkMove.cpp, Numbering.cpp)
    // A run is under way: neither run starts a second time meanwhile.
    bool runUnderWay_ = false;
    // One turn of "Move Selected" for each ticked entry.
    void walkTickedPhotos(ui::Run& run);
    // The numbering run's turns. `numbered` gets the entries that were given their number, in
    // list order; gives the entry the run stopped at, or -1 when every ticked entry had its
    // turn.
    int numberTickedPhotos(ui::Run& run, std::vector<int>& numbered);
    // Takes the numbered entries off the photo list.
    void removeNumberedEntries(const std::vector<int>& numbered);

    // A failure that would repeat for every photo left (BatchRun.cpp). During a run, one that
    // nothing but the photo itself causes gives false; any other (no space left, the
    // destination or, for a move, the source folder gone or not writable) keeps `message` in
    // runStopMessage_ for the run, which stops and shows it with the count of the photos left.
    bool stopRunFor(const FsResult& failure, const QString& message, bool moved);
    QString runStopMessage_;
    // The ticked entries from `entry` to the end: the photos a stopped run did not process.
    int tickedFrom(int entry) const;
};

// The maker the context carries (Context::makeMainWindow): each call makes the main window in
// the layout asked for and keeps it in `home`, in place of the one it held. The composition
// root (and a test that stands in for it) owns `home`.
MainWindowMaker mainWindowMaker(Context& context, std::unique_ptr<MainWindow>& home);

} // namespace ld
