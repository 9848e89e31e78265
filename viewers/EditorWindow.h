#pragma once
// frmManipulate, the photo editor: the main window's current photo (state.CurrentPhotoPath) in
// the image control, with a command bar of fifteen picture buttons: a quarter turn, flips,
// rectangle and ellipse selections with crop and red-eye reduction, seven colour formats,
// brightness and contrast with a live preview, zoom by clicks, one level of undo from the
// file, Save, Save As into the source folder, and Print with the stored print settings.
// Three bars take the command bar's place while one step runs (colour, brightness and
// contrast, new name).
//
// It never damages a photo: every write goes through a temporary file that replaces the photo
// only when complete and keeps its owner, group, mode, access list and desktop attributes,
// keeps a JPEG's camera data, and a failure says why and changes nothing; a new file takes
// the photo's own permission bits; a photo that could not be read cannot be written over; a
// photo or folder nobody may write, or a photo with other names on the disk, is not written;
// one that another program changed, removed or put a link in place of since the editor read
// it is written only when the user says so, and never through a link it did not read
// through. A click on the picture selects nothing. The photo is read once per opening.
//
// The main window's "Manipulate" shows it modally; make it afresh for each opening. It hands
// back only through files and the shared state (CurrentPhotoPath, CurrentPhotoName,
// CurrentFileName, PhotoListChanged after a save under a new name; the print settings).

#include "platform/fs/FileSystem.h"
#include "platform/image/ImagePicture.h"
#include "platform/ui/Form.h"
#include "viewers/EditorLogic.h"

#include <QString>
#include <array>

namespace ld {

struct Context;
class ImageBox;

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
class PictureBox;
class Slider;
class TextBox;
} // namespace ui

class EditorWindow : public ui::Form {
public:
    explicit EditorWindow(Context& context);
    ~EditorWindow() override;

    static inline const QString FormName = QStringLiteral("frmManipulate");
    static inline const QString CaptionPrefix = QStringLiteral("Photo Manipulation for: ");
    static inline const QString InvalidPicture = QStringLiteral(
        "Invalid Picture File - Return To Main Processing Screen and Select a Valid Photo");
    static inline const QString AlteredQuestion = QStringLiteral(
        "Photo has been altered. If you save the changes, they cannot be restored. Are you sure "
        "you want to PERMANENTLY CHANGE this photo???");
    static inline const QString ReadOnlyMessage = QStringLiteral(
        "Cannot SAVE PHOTO as requested. Probably because the destination is a device that "
        "cannot be written to, such as a CD or DVD Drive. ");
    static inline const QString PathCharactersRemoved = QStringLiteral(
        "Inappropriate characters were removed from name entered. Forward Slashes, Back Slashes "
        "and Periods are not allowed in the Photo Name.");
    static inline const QString SaveQuestion =
        QStringLiteral("Do you want to SAVE changes before returning to Main Processing?");
    static inline const QString SaveQuestionTitle = QStringLiteral("Changes Made but Not Saved");
    // The question before a save under a name that is taken.
    static QString replaceQuestion(const QString& name);
    // Why a save failed; the photo on the disk is as it was.
    static QString saveFailedMessage(const QString& path, const QString& reason);
    // Why a typed name was refused.
    static QString refusedNameMessage(const QString& name, const QString& reason);
    // The folder the photo is saved into has gone.
    static QString folderGoneMessage(const QString& folder);
    // Something that is not a photo file (a folder, say) holds the name saved under.
    static QString notAPhotoMessage(const QString& path, bool folder);
    // The photo has other names on the disk; a new file would split them.
    static QString hardLinksMessage(const QString& path, qint64 links);
    // Another program changed or removed the photo after the editor read it (Yes/No, No).
    static QString photoChangedQuestion(const QString& path);
    static QString photoGoneQuestion(const QString& path);
    // Another program put a link in the photo's place (Yes/No, No); Yes replaces the link.
    static QString photoNowALinkQuestion(const QString& path, const QString& target);
    // Undo could not read the photo again: it is gone, or no longer a photo.
    static QString undoFailedMessage(const QString& path, bool gone);
    // The photo was saved, but without some of what it carried: each of `leftOut` a sentence.
    static QString savedWithoutMessage(const QString& path, const QStringList& leftOut);
    // The question before writing over path, which another program changed since the editor
    // looked (now: what is there now): for the photo it read, the three questions above
    // (asLink: the write would replace a link now under the name); for another name, the
    // question before replacing a photo when something is there now, else none (empty).
    static QString changedOnDiskQuestion(const QString& path, bool photoRead, const FileStamp& now,
                                         bool asLink);
    // The photo was saved, but the system could not say it is on the disk: `reason` says why.
    static QString notSurelyOnDiskMessage(const QString& path, const QString& reason);

    static ui::FormSpec design();
    static std::vector<ui::ControlSpec> controlTable();

    // Controls.
    ui::PictureBox* picCommandBar = nullptr;
    std::array<ui::CommandButton*, editor::kCommandCount> commandButtons{};
    ui::CommandButton* cmdReturn = nullptr;
    ui::CommandButton* cmdSave = nullptr;
    ui::CommandButton* cmdSaveAs = nullptr;
    ui::CommandButton* cmdUndo = nullptr;
    ui::CommandButton* cmdPrint = nullptr;
    ui::CommandButton* cmdZoom = nullptr;
    ui::CommandButton* cmdEllipse = nullptr;
    ui::CommandButton* cmdRect = nullptr;
    ui::CommandButton* cmdRedEye = nullptr;
    ui::CommandButton* cmdCrop = nullptr;
    ui::Frame* fraColor = nullptr;
    ui::Label* lblColorChange = nullptr;
    ui::ComboBox* cboConvert = nullptr;
    ui::CommandButton* cmdSkipColorChange = nullptr;
    ui::Frame* fraBright = nullptr;
    ui::Label* lblBright = nullptr;
    ui::Slider* sliderBright = nullptr;
    ui::CommandButton* cmdOK = nullptr;
    ui::CommandButton* cmdIgnore = nullptr;
    ui::Slider* sliderContrast = nullptr;
    ui::Label* lblContrast = nullptr;
    ui::Frame* fraSaveAs = nullptr;
    ui::Label* lblNewName = nullptr;
    ui::CheckBox* chkIgnoreCaseChange = nullptr;
    ui::TextBox* txtNewName = nullptr;
    ui::CommandButton* cmdAccept = nullptr;
    ui::CommandButton* cmdSkipRename = nullptr;
    ui::Label* lblEnter = nullptr;
    ImageBox* imageBox = nullptr; // the control named "ImageBox"
    ui::Label* lblSize = nullptr;
    ui::PictureBox* picMagnifyingGlass = nullptr;

    // State of the window, as the load leaves it.
    bool Altered = false;
    bool ZoomMode = false;
    bool PictureLoadFailed = false;
    bool FormReady = false;
    double ZoomPercent = 0.0;
    double HeightPerWidth = 0.0;
    editor::Selection selection() const { return selection_; }
    bool SelectionActive() const { return selection_ != editor::Selection::None; }
    // Changes not yet saved: Save and Undo are offered, and closing asks.
    bool unsaved() const { return unsaved_; }

    // Handlers, one per event.
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void CancelSelection();
    void cmdReturn_Click();
    void cmdSave_Click();
    void cmdSaveAs_Click();
    void cmdUndo_Click();
    void cmdPrint_Click();
    void cmdFlipV_Click();
    void cmdFlipH_Click();
    void cmdRotate_Click();
    void cmdZoom_Click();
    void cmdEllipse_Click();
    void cmdRect_Click();
    void cmdRedEye_Click();
    void cmdCrop_Click();
    void cmdColor_Click();
    void cmdBright_Click();
    void cboConvert_Click();
    void cmdSkipColorChange_Click();
    void sliderBright_Click();
    void sliderContrast_Click();
    void cmdOK_Click();
    void cmdIgnore_Click();
    void txtNewName_KeyPress(int& keyAscii);
    void txtNewName_Change();
    void chkIgnoreCaseChange_Click();
    void cmdAccept_Click();
    void cmdSkipRename_Click();
    void ImageBox_MouseUp(int button, int shift, double x, double y);
    void ImageBox_SelectionChange();

protected:
    void onLoad() override { Form_Load(); }
    void onActivate() override { Form_Activate(); }
    void onResize() override { Form_Resize(); }
    void onCloseBox() override { cmdReturn_Click(); }

private:
    void findControls();
    void wireEvents();
    void ActivationSteps();
    void FitPictureArea();
    void applyEnabling();
    void setUnsaved(bool on);
    void changed(bool altered);
    void showBar(ui::Control* bar);
    void showCommandBar();
    void setZoomPointer(bool on);
    void endZoomMode();
    void selectionButton(editor::Selection pressed);
    void previewAdjustment();
    void applyCaseRules();
    void selectNewName();
    void closeWindow();
    // Writes the edited picture to path. Refused, with a message that says why: a folder
    // that has gone; a folder or other non-file under the name; a photo or folder that
    // cannot be written (the read-only message; a photo or folder without any write
    // permission counts, whoever runs the program); a photo with other names on the disk.
    // Asks first when the photo read was changed, removed or replaced by a link by another
    // program since, and again when that happens (or a file comes under a new name) while the
    // picture is encoded and written. A link is written through only when the photo was read
    // through it; any other link is itself replaced. A failed write says why. True when written;
    // the file written is then the photo as read.
    bool writePhoto(const QString& path);
    bool refuseNonFile(const QString& path, const FileStamp& stamp);
    void rememberPhoto(const QString& path, const FileStamp& stamp);
    void clearNewName();

    Context& context_;
    editor::Selection selection_ = editor::Selection::None;
    bool unsaved_ = false;
    bool photoRead_ = false;           // the activation steps read the photo once per opening
    ImagePicture::Part workingCopy_{}; // the part on show when the brightness bar opened
    QString readPath_;                 // the photo as the editor last read or wrote it
    FileStamp readStamp_;
};

} // namespace ld
