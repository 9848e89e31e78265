/*
 * Drives the photo editor: it opens the photo, turns button clicks into edits of the image control
 * and keeps the buttons in step with the result. Form_Load resets the state and has
 * ActivationSteps read the photo, which later activations do not repeat. An edit that succeeds
 * reports to changed(), which marks the photo unsaved and lets applyEnabling work out afresh which
 * commands are offered. Brightness and contrast are previewed from a working copy and reach the
 * picture itself on OK. Undo reads the file again and clears the marks.
 */
#include "viewers/EditorWindow.h"

#include "common/Context.h"
#include "common/NewFeatureNotice.h"
#include "common/ScreenFit.h"
#include "common/ToolTips.h"
#include "platform/fs/FileSystem.h"
#include "platform/image/ImageOps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MessageService.h"
#include "viewers/EditorPictures.h"

#include <QWidget>

namespace ld {

using editor::Command;
using editor::Selection;

namespace {

// Serves both as the screen number kept in the shared state and as the index into NoticeDoNotShow.
constexpr int NoticeScreen = 4;
constexpr int PicturePixels = 28;
// The zoom button's caption doubles as its state: cmdZoom_Click compares it with this text. The
// button's first caption comes from kCommandButtons, so it must be the same word there, or the
// first press would not enter zoom mode.
const QString ZoomCaption = QStringLiteral("Zoom");
const QString NormalCaption = QStringLiteral("Normal");

} // namespace

// The order matters: the controls must exist before findControls can bind the pointers, and
// wireEvents and the picture calls go through those pointers.
EditorWindow::EditorWindow(Context& context)
    : Form(*context.services.forms, design()), context_(context) {
    buildControls(controlTable());
    findControls();
    wireEvents();
    for (const editor::CommandButtonDesign& b : editor::kCommandButtons) {
        commandButtons[static_cast<std::size_t>(b.command)]->setPicture(
            editor::commandPicture(b.command, PicturePixels));
    }
    picMagnifyingGlass->setPicture(editor::magnifyingGlassPicture().toImage());
    setCancelButton(cmdReturn);
}

EditorWindow::~EditorWindow() = default;

// The names must match those in controlTable exactly, as the text is the sole link between a
// pointer and its control.
void EditorWindow::findControls() {
    bind(picCommandBar, "picCommandBar");
    // Each button is stored at the numeric value of its command, whatever its place in the table.
    // applyEnabling and wireEvents rely on that index.
    for (const editor::CommandButtonDesign& b : editor::kCommandButtons) {
        bind(commandButtons[static_cast<std::size_t>(b.command)], QString::fromLatin1(b.name));
    }
    // The named members point to the same buttons as the array, so this must follow the loop that
    // fills it.
    const auto button = [this](Command c) { return commandButtons[static_cast<std::size_t>(c)]; };
    cmdReturn = button(Command::Return);
    cmdSave = button(Command::Save);
    cmdSaveAs = button(Command::SaveAs);
    cmdUndo = button(Command::Undo);
    cmdPrint = button(Command::Print);
    cmdZoom = button(Command::Zoom);
    cmdEllipse = button(Command::Ellipse);
    cmdRect = button(Command::Rect);
    cmdRedEye = button(Command::RedEye);
    cmdCrop = button(Command::Crop);
    bind(fraColor, "fraColor");
    bind(lblColorChange, "lblColorChange");
    bind(cboConvert, "cboConvert");
    bind(cmdSkipColorChange, "cmdSkipColorChange");
    bind(fraBright, "fraBright");
    bind(lblBright, "lblBright");
    bind(sliderBright, "sliderBright");
    bind(cmdOK, "cmdOK");
    bind(cmdIgnore, "cmdIgnore");
    bind(sliderContrast, "sliderContrast");
    bind(lblContrast, "lblContrast");
    bind(fraSaveAs, "fraSaveAs");
    bind(lblNewName, "lblNewName");
    bind(chkIgnoreCaseChange, "chkIgnoreCaseChange");
    bind(txtNewName, "txtNewName");
    bind(cmdAccept, "cmdAccept");
    bind(cmdSkipRename, "cmdSkipRename");
    bind(lblEnter, "lblEnter");
    bind(imageBox, "ImageBox");
    bind(lblSize, "lblSize");
    bind(picMagnifyingGlass, "picMagnifyingGlass");
}

void EditorWindow::wireEvents() {
    // The handlers must stand in the order of the Command values, because entry i is attached to
    // commandButtons[i]. With too few entries the array would be filled up with null member
    // pointers, which the click would then call.
    const std::array<void (EditorWindow::*)(), editor::kCommandCount> clicks = {
        &EditorWindow::cmdReturn_Click, &EditorWindow::cmdSave_Click,
        &EditorWindow::cmdSaveAs_Click, &EditorWindow::cmdUndo_Click,
        &EditorWindow::cmdPrint_Click,  &EditorWindow::cmdFlipV_Click,
        &EditorWindow::cmdFlipH_Click,  &EditorWindow::cmdRotate_Click,
        &EditorWindow::cmdZoom_Click,   &EditorWindow::cmdEllipse_Click,
        &EditorWindow::cmdRect_Click,   &EditorWindow::cmdRedEye_Click,
        &EditorWindow::cmdCrop_Click,   &EditorWindow::cmdColor_Click,
        &EditorWindow::cmdBright_Click,
    };
    // The member pointer is copied into each lambda, since the array is gone when this method
    // returns.
    for (std::size_t i = 0; i < clicks.size(); ++i)
        commandButtons[i]->Click = [this, click = clicks[i]] { (this->*click)(); };
    cboConvert->Click = [this] { cboConvert_Click(); };
    cmdSkipColorChange->Click = [this] { cmdSkipColorChange_Click(); };
    sliderBright->Click = [this] { sliderBright_Click(); };
    sliderContrast->Click = [this] { sliderContrast_Click(); };
    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdIgnore->Click = [this] { cmdIgnore_Click(); };
    // The key is passed by reference, so the handler can change what was typed.
    txtNewName->KeyPress = [this](int& key) { txtNewName_KeyPress(key); };
    txtNewName->Change = [this] { txtNewName_Change(); };
    chkIgnoreCaseChange->Click = [this] { chkIgnoreCaseChange_Click(); };
    cmdAccept->Click = [this] { cmdAccept_Click(); };
    cmdSkipRename->Click = [this] { cmdSkipRename_Click(); };
    imageBox->MouseUp = [this](int button, int shift, double x, double y) {
        ImageBox_MouseUp(button, shift, x, y);
    };
    imageBox->SelectionChange = [this] { ImageBox_SelectionChange(); };
}

// ---- Load, activation, fit ----

void EditorWindow::Form_Load() {
    SharedState& s = context_.state;
    // Keeps Form_Resize from fitting the picture area while the window is being sized and no photo
    // has been read.
    FormReady = false;
    const double factor = fitWindowToScreen(s, *this, FitFrame::Kept);
    centreOnScreen(*this, 250);
    setCaption(CaptionPrefix + s.CurrentPhotoName);
    // The bars take the fitted window's width but keep their height, which ScaleFormControls deals
    // with below.
    for (ui::Frame* bar : {fraColor, fraBright, fraSaveAs})
        bar->move(0, 0, scaleWidth(), bar->height());
    Altered = false;
    ZoomMode = false;
    PictureLoadFailed = false;
    selection_ = Selection::None;
    unsaved_ = false;
    photoRead_ = false;
    workingCopy_ = ImagePicture::Part();
    // Forgets any earlier photo, so that after a failed read no path or stamp is left from before.
    rememberPhoto(QString(), FileStamp());
    // Must come before ActivationSteps, which loads the photo through the image control.
    imageBox->setFileSystem(context_.services.files);
    for (const QString& name : editor::colorFormatNames())
        cboConvert->addItem(name);
    cboConvert->setText(editor::kColorPrompt);
    // Reads the photo now rather than at the first activation, because the fitting and enabling
    // below need its size and whether the load failed.
    ActivationSteps();
    FormReady = true;
    ScaleFormControls(*this, factor);
    // Called directly because resizes before FormReady were ignored. It follows the scaling, since
    // the fit starts from the image control's current size.
    FitPictureArea();
    applyEnabling();
    // Reported last, when the window is laid out and its buttons already reflect the failure.
    if (PictureLoadFailed)
        context_.services.messages->ok(InvalidPicture);
}

void EditorWindow::Form_Activate() {
    ActivationSteps();
}

// The photo is read once per opening: a return from the notice, a message or the print
// dialog must not read it again over the user's edits.
void EditorWindow::ActivationSteps() {
    SharedState& s = context_.state;
    s.NoticeScreen = NoticeScreen;
    // Zero means the user has not turned this notice off.
    if (s.NoticeDoNotShow[NoticeScreen] == 0)
        ShowNewFeatureNotice(context_, NoticeScreen);
    SetToolTips(context_, s.ToolTipsOn, QStringLiteral("Manipulate"), *this);
    if (photoRead_)
        return;
    // Set before the load, so a photo that fails to load is not tried again at the next
    // activation.
    photoRead_ = true;
    // Stamped before the read: a change while it is read shows at the save.
    const FileStamp stamp = context_.services.files->fileStamp(s.CurrentPhotoPath);
    // On failure readPath_ stays empty and the size label blank; Form_Load shows the message.
    if (!imageBox->LoadFromFile(s.CurrentPhotoPath)) {
        PictureLoadFailed = true;
        return;
    }
    rememberPhoto(s.CurrentPhotoPath, stamp);
    const int width = imageBox->ImageWidth();
    const int height = imageBox->ImageHeight();
    lblSize->setCaption(editor::sizeCaption(width, height));
    ZoomPercent = imageBox->Zoom();
    // The cast comes before the division to avoid integer division: a photo 4000 wide and 3000
    // high gives 0.75, not 0.
    HeightPerWidth = double(height) / width;
}

void EditorWindow::Form_Resize() {
    if (FormReady)
        FitPictureArea();
}

void EditorWindow::FitPictureArea() {
    // After a failed load the picture size is passed as 0 by 0, so the image control is not asked
    // for the size of a picture it does not have.
    const QRectF area = editor::fittedPictureArea(QSizeF(imageBox->width(), imageBox->height()),
                                                  QSizeF(scaleWidth(), scaleHeight()),
                                                  PictureLoadFailed ? 0 : imageBox->ImageWidth(),
                                                  PictureLoadFailed ? 0 : imageBox->ImageHeight());
    imageBox->move(area.left(), area.top(), area.width(), area.height());
    // The shown percentage follows the area while the whole picture is shown.
    if (imageBox->AutoZoom())
        ZoomPercent = imageBox->Zoom();
}

// ---- Command state ----

void EditorWindow::applyEnabling() {
    // The four values are positional: photo loaded, unsaved edits, chosen selection tool, and
    // whether a shape has been dragged. The answer is indexed by command, like commandButtons.
    const std::array<bool, editor::kCommandCount> on = editor::enabledCommands(
        {!PictureLoadFailed, unsaved_, selection_, imageBox->hasSelection()});
    for (std::size_t i = 0; i < on.size(); ++i)
        commandButtons[i]->setEnabled(on[i]);
}

// Goes through applyEnabling so that the buttons cannot lag behind the flag. Code that sets
// unsaved_ directly, as Form_Load does, has to call applyEnabling itself.
void EditorWindow::setUnsaved(bool on) {
    unsaved_ = on;
    applyEnabling();
}

// A change of the picture: Save and Undo offered; `altered` for the changes that ask before
// they are saved.
void EditorWindow::changed(bool altered) {
    // Altered is raised here but not lowered: a flip after a crop passes false and the earlier
    // true stands. Form_Load and a successful Undo reset it.
    if (altered)
        Altered = true;
    setUnsaved(true);
}

// Drops both the shape in the image control and the chosen tool, then updates the buttons that
// depend on them.
void EditorWindow::CancelSelection() {
    imageBox->CancelSelection();
    selection_ = Selection::None;
    applyEnabling();
}

void EditorWindow::showBar(ui::Control* bar) {
    picCommandBar->setVisible(false);
    bar->setVisible(true);
}

// Hides all three bars, so callers need not know which one was open.
void EditorWindow::showCommandBar() {
    for (ui::Frame* bar : {fraColor, fraBright, fraSaveAs})
        bar->setVisible(false);
    picCommandBar->setVisible(true);
}

// ---- Picture commands ----

void EditorWindow::cmdReturn_Click() {
    CancelSelection();
    closeWindow();
}

void EditorWindow::cmdFlipV_Click() {
    CancelSelection();
    // A flip that fails leaves the unsaved mark as it was. False is passed, so this edit does not
    // by itself set Altered.
    if (imageBox->Flip(1))
        changed(false);
}

void EditorWindow::cmdFlipH_Click() {
    CancelSelection();
    if (imageBox->Flip(0))
        changed(false);
}

void EditorWindow::cmdRotate_Click() {
    CancelSelection();
    if (imageBox->Rotate(90.0))
        changed(false);
}

// Without a dragged selection (Crop is then not offered) nothing is cut.
void EditorWindow::cmdCrop_Click() {
    // The cut needs the selection, so it comes before CancelSelection, and its result is kept for
    // the check afterwards.
    const bool cut = imageBox->CropToSelection();
    CancelSelection();
    if (cut)
        changed(true);
}

void EditorWindow::cmdRedEye_Click() {
    // As with the crop, the selection is used first and dropped after.
    imageBox->setUseSelection(true);
    const bool reduced = imageBox->ReduceRedEye();
    CancelSelection();
    if (reduced)
        changed(true);
}

void EditorWindow::cmdColor_Click() {
    CancelSelection();
    showBar(fraColor);
}

void EditorWindow::cmdBright_Click() {
    CancelSelection();
    showBar(fraBright);
    // The working copy is the picture itself, as it is shown: no copy through JPEG.
    workingCopy_ = imageBox->shownPart();
}

void EditorWindow::cmdSaveAs_Click() {
    showBar(fraSaveAs);
    txtNewName->setFocus();
}

// ---- Selections ----

void EditorWindow::cmdEllipse_Click() {
    selectionButton(Selection::Ellipse);
}

void EditorWindow::cmdRect_Click() {
    selectionButton(Selection::Rectangle);
}

void EditorWindow::selectionButton(Selection pressed) {
    // Zoom mode ends; the zoom button keeps its caption, so its next press ends it again.
    ZoomMode = false;
    setZoomPointer(false);
    // Calls the image control directly, because this class's CancelSelection would also reset
    // selection_, and toggledSelection below needs the old value.
    imageBox->CancelSelection();
    if (pressed == Selection::Ellipse)
        imageBox->setBGColor(backColor());
    selection_ = editor::toggledSelection(selection_, pressed);
    // If the toggle gives None, neither branch runs and no selection tool is started.
    if (selection_ == Selection::Rectangle)
        imageBox->MouseSelectRectangle();
    else if (selection_ == Selection::Ellipse)
        imageBox->MouseSelectEllipse();
    applyEnabling();
}

// Crop and RedEye are offered once a selection has been dragged, and no longer once it is
// dropped (a click on the picture drops it).
void EditorWindow::ImageBox_SelectionChange() {
    applyEnabling();
}

// ---- Zoom ----

void EditorWindow::setZoomPointer(bool on) {
    // Hand is the mark that the branch below tests for. The cursor is set after it, so the
    // magnifying glass is what the user sees.
    if (on) {
        setMousePointer(ui::Pointer::Hand);
        widget()->setCursor(editor::magnifyingGlassPointer());
    } else if (mousePointer() == ui::Pointer::Hand) {
        // Reached only while the pointer is Hand, so an hourglass set by other work is left alone.
        setMousePointer(ui::Pointer::Default);
    }
}

// Callers turn automatic zoom back on first, so the percentage read here is that of the whole
// picture.
void EditorWindow::endZoomMode() {
    ZoomMode = false;
    cmdZoom->setCaption(ZoomCaption);
    ZoomPercent = imageBox->Zoom();
    setZoomPointer(false);
}

void EditorWindow::cmdZoom_Click() {
    // The caption decides, not ZoomMode. A selection button clears ZoomMode but leaves the caption
    // at Normal, so the next press comes to the else branch and shows the whole picture again.
    if (cmdZoom->caption() == ZoomCaption) {
        ZoomMode = true;
        cmdZoom->setCaption(NormalCaption);
        setZoomPointer(true);
    } else {
        imageBox->setZoom(100.0);
        imageBox->setAutoZoom(true);
        endZoomMode();
    }
    CancelSelection();
}

void EditorWindow::ImageBox_MouseUp(int button, int shift, double, double) {
    const editor::ZoomOutcome outcome = editor::zoomClick(ZoomMode, ZoomPercent, button, shift);
    switch (outcome.action) {
    case editor::ZoomAction::Nothing:
        break;
    case editor::ZoomAction::EndZoomMode:
        imageBox->setAutoZoom(true);
        endZoomMode();
        break;
    case editor::ZoomAction::ZoomTo:
        // With automatic zoom off, FitPictureArea no longer overwrites ZoomPercent, so the chosen
        // percentage survives a resize.
        imageBox->setAutoZoom(false);
        ZoomPercent = outcome.percent;
        imageBox->setZoom(ZoomPercent);
        break;
    }
}

// ---- Colour format ----

void EditorWindow::cboConvert_Click() {
    // The format is looked up by its text, so the names added in Form_Load must be ones
    // colorFormatIndex knows. A negative index leaves the colour format alone.
    const int format = editor::colorFormatIndex(cboConvert->text());
    if (format >= 0)
        imageBox->setColorFormat(format);
    showCommandBar();
    changed(true);
}

void EditorWindow::cmdSkipColorChange_Click() {
    showCommandBar();
}

// ---- Brightness and contrast ----

void EditorWindow::previewAdjustment() {
    setMousePointer(ui::Pointer::Hourglass);
    // Each preview starts from the untouched working copy, so slider moves do not add up: going to
    // 60 and then 70 shows the effect of 70 alone.
    ImagePicture::Part preview = workingCopy_;
    // Brightness first, then contrast, the same order as in cmdOK_Click.
    preview.image = ImageOps::contrast(ImageOps::brightness(preview.image, sliderBright->value()),
                                       sliderContrast->value());
    imageBox->ShowPreview(std::move(preview));
    // The pointer is put back only if it is still the hourglass set above.
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(context_.state.SavedMousePointer);
}

void EditorWindow::sliderBright_Click() {
    previewAdjustment();
}

void EditorWindow::sliderContrast_Click() {
    previewAdjustment();
}

// The sliders go to the whole picture once; the previews never touched it. Sliders at their
// start change nothing, so nothing is left to save.
void EditorWindow::cmdOK_Click() {
    if (!editor::adjustmentChanges(sliderBright->value(), sliderContrast->value())) {
        cmdIgnore_Click();
        return;
    }
    fraBright->setVisible(false);
    changed(true);
    setMousePointer(ui::Pointer::Hourglass);
    // The preview must end first, so that the adjustments below work on the picture and not on top
    // of a preview.
    imageBox->EndPreview();
    imageBox->Brightness(sliderBright->value(), true, true, true);
    imageBox->Contrast(sliderContrast->value(), true, true, true);
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(context_.state.SavedMousePointer);
    // The copy was needed just for previews; an empty part lets its image go.
    workingCopy_ = ImagePicture::Part();
    showCommandBar();
}

// Also the way out for OK with unmoved sliders. It does not call changed(), so marks left by
// earlier edits stay as they are.
void EditorWindow::cmdIgnore_Click() {
    fraBright->setVisible(false);
    imageBox->EndPreview();
    workingCopy_ = ImagePicture::Part();
    showCommandBar();
}

// ---- Undo ----

void EditorWindow::cmdUndo_Click() {
    const QString& path = context_.state.CurrentPhotoPath;
    // Taken before the file is read, as in ActivationSteps, so a change made during the read still
    // shows up later.
    const FileStamp stamp = context_.services.files->fileStamp(path);
    // The picture on show stays, to be saved if the user wishes.
    if (!imageBox->RevertToFile(path)) {
        context_.services.messages->ok(undoFailedMessage(path, !stamp.exists));
        return;
    }
    // From here on the file as just read is the one a later save compares with.
    rememberPhoto(path, stamp);
    // The same return to the whole picture as the zoom button's Normal; endZoomMode follows so
    // that it reads the new percentage.
    imageBox->setZoom(100.0);
    imageBox->setAutoZoom(true);
    cboConvert->setText(editor::kColorPrompt);
    endZoomMode();
    CancelSelection();
    // Back to the start, so the next brightness step does not begin with values meant for the
    // discarded edits.
    sliderBright->setValue(editor::kAdjustmentStart);
    sliderContrast->setValue(editor::kAdjustmentStart);
    Altered = false;
    // Disables Save and Undo again, since the picture now matches the file.
    setUnsaved(false);
}

} // namespace ld
