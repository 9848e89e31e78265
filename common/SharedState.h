#pragma once
// The program-wide variables every window works on. Windows never pass values to each
// other: they read and write these, and reach the main window through MainForm, its face.
// Every value starts at zero/false/empty; start values are set by the program's start
// (folders/ProgramStart.h) and by the windows that own them.

#include <QString>
#include <array>

namespace ld {

class MainWindowFace;

struct SharedState {
    // Main window and run-wide values
    MainWindowFace* MainForm = nullptr;
    bool MainFormLoaded = false;
    bool LoadingMainForm = false;
    QString MainWindowChoice; // "1" older layout, "2" newer, "3" test layout (not available)
    bool UseImageBox = false;
    int MainFormWidth = 0; // twips
    int MainFormHeight = 0;
    int SavedMousePointer = 0;
    bool PrinterPresent = false;
    QString AppId;
    int StoreResult = 0;

    // Source folder and picture type
    QString SourceFolder; // ends in a separator
    QString SourceFolderName;
    QString SourceParentPath;
    QString SourceDirListPath; // as the folder list gives it: no trailing separator but at a root
    bool SourceIsDriveRoot = false;
    int FileTypeIndex = 0; // 0 JPG, 1 BMP, 2 GIF, 3 PNG
    QString FileTypeExt;   // "jpg", "bmp", "gif" or "png"
    QString DefaultFolder;
    QString DefaultFolderMessage;
    bool FolderUsed = false;

    // Photo list, current photo and renaming
    int CurrentListIndex = 0;
    bool MovingBackwards = false;
    QString CurrentPhotoName;
    QString CurrentFileName;
    QString CurrentPhotoPath;
    QString RenameSourcePath;
    QString TargetPhotoPath;
    int WorkListIndex = 0;
    bool NameAccepted = false;
    bool DuplicateRefused = false;
    int DuplicateCount = 0;
    int MetricsSelectedCount = 0;
    int SelectedCount = 0;
    bool PhotoListChanged = false;

    // Naming options and automatic numbering (live states)
    bool AddSpaceAfterPrefix = false;
    bool AppendToExistingOn = false;
    bool AutoAssignOn = false;
    bool KeepOriginalOn = false;
    bool UseCommonTextOn = false;
    bool BypassPrefix = false;
    bool SingleLineFilmStrip = false;
    bool ToolTipsOn = false;
    int SequenceStart = 0;
    QString SequenceFormat;
    int SequenceNext = 0;
    bool AutoAssignRunning = false;

    // Option digits as loaded (digit 2 is AutoScreenFit, below)
    int OptExpressPrint = 0;
    int OptKeepOriginal = 0;
    int OptShowDate = 0;
    int OptShowDateTime = 0;
    int OptAutoAssign = 0;
    int OptSetToolTips = 0;
    int OptThumbNailMode = 0;
    int OptCaps1 = 0;
    int OptCapsA = 0;
    int OptAppendToExisting = 0;
    int OptShowNewName = 0;
    int OptUseCommonText = 0;
    int OptSpace = 0;
    int OptAlwaysSaveNames = 0;

    // Album slots
    std::array<QString, 6> AlbumFolders; // each ends in a separator; empty = free slot
    std::array<QString, 6> AlbumNames;
    int SelectedAlbum = 0;  // -1 = the source folder
    int PreselectedAlbum = 0;
    int LastAlbumClicked = 0; // slot + 1, 0 = none
    bool AlbumsAssigned = false;

    // Picture area, thumbnail box and fitted size (twips)
    int DisplayBoxWidth = 0;
    int DisplayBoxHeight = 0;
    int DisplayBoxLeft = 0;
    int DisplayBoxTop = 0;
    int DisplayBoxCentreX = 0;
    int ThumbMaxWidth = 0;
    int ThumbMaxHeight = 0;
    int FitWidth = 0;
    int FitHeight = 0;

    // Viewer, slide show and other windows
    bool ViewSelectedOnly = false;
    int PhotoCount = 0;
    int CurrentIndex = 0;
    int SelectedPosition = 0;
    bool SlideShowMode = false;
    bool SlideShowRunning = false;
    bool SkipNewNameGotFocus = false;
    bool FilmStripOpen = false;
    bool SelectPhotosMode = false;
    bool AbortWait = false;
    QString BrowserURL;

    // Print settings (offsets in centimetres all the time)
    double PrintScaleSetting = 0.0;
    double PrintLeftSetting = 0.0;
    double PrintTopSetting = 0.0;
    bool PrintCentreSetting = false;
    bool PrintFitSetting = false;
    bool PrintLandscapeSetting = false;
    bool PrintMetricSetting = false;

    // Screen fit
    int AutoScreenFit = 0;
    int ReferenceScreenWidth = 0;
    double ScreenFactor = 0.0;

    // New-feature notices
    int NoticeScreen = 0;
    std::array<int, 6> NoticeDoNotShow{};
    std::array<bool, 6> NoticeShown{};
    QString NoticeText;

    // EXIF reader results read by other windows
    QString CapturedDateText;
    QString CapturedDateTimeText;

    // Guard flags
    bool SuppressEvents = false;
    bool TextBusy = false;
    bool ListClickGuard = false;
    bool BatchRunning = false;
};

} // namespace ld
