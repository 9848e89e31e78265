#pragma once
// frmSelectFolder, the start-up window: the program's entry. The user picks a drive, a
// folder and the picture type, sees a thumbnail of the file selected in the file list,
// chooses the main window's layout and the automatic screen fit on the first visit, and can
// save the folder as the default start folder. "Use Folder" binds the main window (first
// visit: made through Context::makeMainWindow), hands it the folder's photos and closes this
// window; "Exit" saves every setting and ends the program.
//
// The window fills the program's source-folder listing (Context::listing), which the main
// window and the viewers keep using after it has closed, and is the listing's folder view: a
// window that makes or removes a folder has `Folders` read again through the listing.

#include "platform/ui/Form.h"

#include <QStringList>
#include <array>

namespace ld {

struct Context;
class ImageBox;

namespace ui {
class CheckBox;
class CommandButton;
class DriveList;
class FolderList;
class Image;
class Label;
class ListBox;
class OptionButton;
class PictureBox;
} // namespace ui

class StartupWindow : public ui::Form {
public:
    explicit StartupWindow(Context& context);
    ~StartupWindow() override;

    static inline const QString FormName = QStringLiteral("frmSelectFolder");

    // The design of the window, for the table and for tests.
    static ui::FormSpec design();
    static std::vector<ui::ControlSpec> controlTable();

    // Controls.
    ui::Label* Label1 = nullptr;
    ui::PictureBox* picType = nullptr;
    std::array<ui::OptionButton*, 4> optFileType{};
    ui::Label* Label2 = nullptr;
    ui::DriveList* Drives = nullptr;
    ui::Label* Label5 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::FolderList* Folders = nullptr;
    ui::CommandButton* cmdSetDefault = nullptr;
    ui::Label* lblDefaultFolderMessage = nullptr;
    ui::Label* Label4 = nullptr;
    ui::PictureBox* picButtons = nullptr;
    ui::CommandButton* cmdUseFolder = nullptr;
    ui::CommandButton* cmdExit = nullptr;
    ui::Image* imgFolder = nullptr;
    ui::Label* lblFolderHeading = nullptr;
    ui::ListBox* Files = nullptr;
    ImageBox* imgThumbNail = nullptr;
    ui::OptionButton* optOriginal = nullptr;
    ui::OptionButton* optRevised = nullptr;
    ui::CheckBox* chkAutoFit = nullptr;
    ui::OptionButton* optTest = nullptr;
    ui::Label* lblFolderSelected = nullptr;
    ui::CheckBox* chkSetToolTips = nullptr;
    ui::Label* Label6 = nullptr;
    ui::Label* Label7 = nullptr;
    std::array<ui::Label*, 5> lblSteps{};

    // Handlers, one per control event.
    void Drives_Change();
    void Folders_Change();
    void Files_Click();
    void optFileType_Click(int index);
    void optOriginal_Click();
    void optRevised_Click();
    void optTest_Click();
    void chkAutoFit_Click();
    void chkSetToolTips_Click();
    void imgThumbNail_DblClick();
    void cmdSetDefault_Click();
    void cmdUseFolder_Click();
    void cmdExit_Click();

    // Sizes and loads the thumbnail of the entry selected in `Files`.
    void PreviewSelectedFile();

protected:
    void onLoad() override;
    void onActivate() override;
    // The window has no close box: it closes only through its two buttons.
    void onCloseBox() override {}

private:
    void bindControls();
    void wireEvents();
    void fillFiles();
    void showFolderCaptions(const QString& path);
    // A folder path without a separator is refused with a message; otherwise its captions and
    // the preview of the highlighted file.
    void showChosenFolder(const QString& path);
    void layoutChoice(const QString& choice);
    bool moveListsTo(const QString& folder);
    bool bindMainWindow();
    // The listed files the photo list takes, in listing order.
    QStringList photoFileNames() const;

    Context& context_;
    bool quiet_ = false; // the lists are being set by code that handles the change itself
};

} // namespace ld
