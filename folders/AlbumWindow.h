#pragma once
// frmSelectAlbum, the album window: the user manages the six album slots here. He browses
// drives and folders, keys the name of a new album folder and creates it, assigns the folder
// of the folder list (or the one just created) to the highlighted slot, frees one slot or all
// of them, deletes an album folder with the plain files in it, and looks through a folder's
// contents with a preview.
//
// The main window's "ASSIGN" shows it modally; it is loaded afresh at every showing and closes
// only through "Return". It hands its results back through the album slots of the shared
// state and by writing the main window's album captions; the main window's activation does
// the rest when it closes.
//
// Deleting never touches the source folder, a folder that holds it or a folder reached through
// a link, and deletes nothing unless the whole folder can go (FileSystem's guarded removal).

#include "platform/ui/Form.h"

#include <QString>
#include <array>

namespace ld {

struct Context;

namespace ui {
class CheckBox;
class CommandButton;
class DriveList;
class FileList;
class FolderList;
class Frame;
class Image;
class Label;
class Line;
class Shape;
class TextBox;
} // namespace ui

class AlbumWindow : public ui::Form {
public:
    explicit AlbumWindow(Context& context);
    ~AlbumWindow() override;

    static inline const QString FormName = QStringLiteral("frmSelectAlbum");

    static ui::FormSpec design();
    static std::vector<ui::ControlSpec> controlTable();

    // Controls.
    ui::Label* Label2 = nullptr;
    ui::DriveList* Drives = nullptr;
    ui::Label* Label3 = nullptr;
    ui::FolderList* Folders = nullptr;
    ui::Label* Label5 = nullptr;
    ui::CommandButton* cmdUseAlbum = nullptr;
    ui::CommandButton* cmdCreateAlbum = nullptr;
    ui::CommandButton* cmdCreateUseAlbum = nullptr;
    ui::Label* lblDestinationAlbums = nullptr;
    std::array<ui::Shape*, 6> shpBox{};
    std::array<ui::Image*, 6> imgAlbum{};
    std::array<ui::Label*, 6> lblAlbumName{};
    ui::Label* lblAlbumNameSelected = nullptr;
    ui::TextBox* txtAlbumName = nullptr;
    ui::CheckBox* chkIgnoreCaseChange = nullptr;
    ui::CommandButton* cmdClear = nullptr;
    ui::CommandButton* cmdDeleteAlbum = nullptr;
    ui::CommandButton* cmdShowHideContent = nullptr;
    ui::CommandButton* cmdRemoveAssignment = nullptr;
    ui::CommandButton* cmdRemoveAll = nullptr;
    ui::Image* imgThumbNail = nullptr;
    ui::CommandButton* cmdExit = nullptr;
    ui::Frame* fraFileList = nullptr;
    ui::Image* imgFolder = nullptr;
    ui::Label* lblFolderHeading = nullptr;
    ui::Label* lblFolderSelected = nullptr;
    ui::FileList* Files = nullptr;
    std::array<ui::Label*, 8> lblSteps{};
    ui::Line* lnStep6A = nullptr;
    ui::Line* lnStep6B = nullptr;

    // Handlers, one per control event.
    void Folders_Change();
    void Drives_Change();
    void imgAlbum_Click(int index);
    void lblAlbumName_Click(int index);
    void txtAlbumName_KeyPress(int& keyAscii);
    void txtAlbumName_Change();
    void cmdClear_Click();
    void cmdCreateAlbum_Click();
    void cmdCreateUseAlbum_Click();
    void cmdUseAlbum_Click();
    void cmdRemoveAssignment_Click();
    void cmdRemoveAll_Click();
    void cmdShowHideContent_Click();
    void Files_Click();
    void cmdDeleteAlbum_Click();
    void cmdExit_Click();
    void chkIgnoreCaseChange_Click();

    // "SaveState" records the 18 control states and disables or hides them; "RestoreState"
    // puts them back. Any other text does nothing.
    void SaveRestoreAlbumControls(const QString& mode);

    // Window-level state, as the commands leave it.
    QString lastResetText() const { return LastResetText; }
    bool newAlbumPending() const { return NewAlbumPending; }

protected:
    void onLoad() override;
    void onActivate() override;
    // No close box: the window closes only through "Return".
    void onCloseBox() override {}

private:
    void bindControls();
    void wireEvents();
    void showAlbumPictures();
    // The name box gets the folder list's path with a trailing "/"; own = the change is the
    // window's own, not typing.
    void resetNameBox(bool own);
    void focusNameBox();
    void setMainCaption(int slot, const QString& caption);
    bool someSlotAssigned() const;
    void refreshFolderLists();
    void showHint(int index, bool shown);
    void showStep6(bool shown);
    // The steps of "Delete Album" once the user has said Yes.
    bool removeAlbum(const QString& path);
    void freeDeletedSlot(const QString& path);

    Context& context_;
    bool quiet_ = false; // the lists are being set by code that handles the change itself

    QString LastResetText;
    bool NewAlbumPending = false;
    bool IgnoreTextChange = false;
    bool CreateAndUseRunning = false;
    bool FolderChangedWhileShown = false;
    std::array<bool, 18> SavedControlStates{};
};

} // namespace ld
