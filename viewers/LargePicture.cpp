#include "viewers/LargePicture.h"

#include "common/Context.h"
#include "common/MainWindowFace.h"
#include "common/PhotoPlace.h"
#include "common/ToolTips.h"
#include "platform/fs/FileSystem.h"
#include "platform/image/DecodeAhead.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventBridge.h"
#include "platform/ui/Runs.h"
#include "platform/ui/ScreenInfo.h"
#include "viewers/SlideShowLogic.h"

#include <QWidget>

namespace ld {

namespace {

const QString PauseCaption = QStringLiteral("Pause");
const QString GoCaption = QStringLiteral("GO");
const QString ReturnCaption = QStringLiteral("Return");
const QString StopShowCaption = QStringLiteral("Stop Show");

// How the viewer reads a photo: stretched over the box it is shown in, as ui::Image does.
ImageCodecs::ReadRequest shownAt(QSize pixels) {
    ImageCodecs::ReadRequest request;
    request.box = pixels;
    request.stretch = true;
    request.png = true;
    return request;
}

} // namespace

LargePicture::LargePicture(Context& context)
    : Form(*context.services.forms, design()), context_(context), state_(context.state),
      ahead_(std::make_unique<DecodeAhead>()) {
    buildControls(controlTable());
    bind(imgLarge, "imgLarge");
    bind(lblPhotoName, "lblPhotoName");
    bind(lblMessage, "lblMessage");
    bind(lblEstSizeMessage, "lblEstSizeMessage");
    bind(lblInvalidPicture, "lblInvalidPicture");
    bind(fraInformation, "fraInformation");
    bind(cmdSlideShow, "cmdSlideShow");
    bind(cmdPrevious, "cmdPrevious");
    bind(lblWhereAt, "lblWhereAt");
    bind(cmdNext, "cmdNext");
    bind(cmdReturn, "cmdReturn");
    bind(fraFlipSpeed, "fraFlipSpeed");
    bind(lblSpeedHeading, "lblSpeedHeading");
    bind(lblSpeed, "lblSpeed");
    bind(cmdFast, "cmdFast");
    bind(cmdSlow, "cmdSlow");
    bind(cmdHideRemote, "cmdHideRemote");
    bind(cmdPause, "cmdPause");
    bind(cmdStop, "cmdStop");

    imgLarge->DblClick = [this] { imgLarge_DblClick(); };
    imgLarge->MouseDown = [this](int b, int s, double x, double y) {
        imgLarge_MouseDown(b, s, x, y);
    };
    imgLarge->MouseMove = [this](int b, int s, double x, double y) {
        imgLarge_MouseMove(b, s, x, y);
    };
    cmdNext->Click = [this] { cmdNext_Click(); };
    cmdPrevious->Click = [this] { cmdPrevious_Click(); };
    cmdSlideShow->Click = [this] { cmdSlideShow_Click(); };
    cmdPause->Click = [this] { cmdPause_Click(); };
    cmdFast->Click = [this] { cmdFast_Click(); };
    cmdSlow->Click = [this] { cmdSlow_Click(); };
    cmdHideRemote->Click = [this] { cmdHideRemote_Click(); };
    cmdStop->Click = [this] { cmdStop_Click(); };
    cmdReturn->Click = [this] { cmdReturn_Click(); };
}

LargePicture::~LargePicture() = default;

void LargePicture::Form_Load() {
    SharedState& s = state_;
    ShowStopped = false;
    ShowPaused = false;
    SlideDelay = 2;
    lblSpeed->setCaption(QStringLiteral("2"));

    const bool canStep = s.ViewSelectedOnly ? s.SelectedCount > 1 : s.PhotoCount >= 2;
    cmdNext->setEnabled(canStep);
    cmdPrevious->setEnabled(canStep);
    cmdSlideShow->setEnabled(true);

    layOut();
    lblMessage->setVisible(!s.SlideShowMode);
    fraInformation->setVisible(s.SlideShowMode);

    lblPhotoName->setCaption(s.CurrentPhotoName);
    showPhoto();
    showPosition();
    if (s.SlideShowMode)
        decodeNextAhead();
}

void LargePicture::Form_Activate() {
    SetToolTips(context_, state_.ToolTipsOn, QStringLiteral("SlideShow"), *this);
    cmdSlideShow->setEnabled(true);
    if (state_.SlideShowRunning)
        runSlideShow();
}

// However the window closes (its buttons, the program's end, a test that unloads it), a show
// still running stops at its next pass.
void LargePicture::Form_Unload() {
    ShowStopped = true;
    if (loopRunning_)
        state_.AbortWait = true;
    ahead_->cancelAll();
}

void LargePicture::Form_DblClick() {
    stopAndClose(state_.SlideShowRunning);
}

void LargePicture::imgLarge_DblClick() {
    stopAndClose(state_.SlideShowRunning);
}

void LargePicture::Form_MouseDown(int button, int, double, double) {
    if (button == ui::Button::Right)
        cmdPause_Click();
}

void LargePicture::imgLarge_MouseDown(int button, int, double, double) {
    if (button == ui::Button::Right)
        cmdPause_Click();
}

void LargePicture::Form_MouseMove(int, int, double, double y) {
    if (viewer::hidesRemote(y, scaleHeight()))
        fraFlipSpeed->setVisible(false);
}

void LargePicture::imgLarge_MouseMove(int, int, double, double) {
    if (state_.SlideShowRunning)
        fraFlipSpeed->setVisible(true);
}

void LargePicture::cmdNext_Click() {
    step(true);
}

void LargePicture::cmdPrevious_Click() {
    step(false);
}

void LargePicture::cmdSlideShow_Click() {
    runSlideShow();
}

void LargePicture::cmdPause_Click() {
    const bool pausing = cmdPause->caption() == PauseCaption;
    cmdPause->setCaption(pausing ? GoCaption : PauseCaption);
    ShowPaused = pausing;
    cmdNext->setVisible(pausing);
    cmdPrevious->setVisible(pausing);
    cmdReturn->setVisible(pausing);
}

void LargePicture::cmdFast_Click() {
    SlideDelay = viewer::lessDelay(SlideDelay);
    lblSpeed->setCaption(QString::number(SlideDelay, 'f', 0));
}

void LargePicture::cmdSlow_Click() {
    SlideDelay = viewer::moreDelay(SlideDelay);
    lblSpeed->setCaption(QString::number(SlideDelay, 'f', 0));
}

void LargePicture::cmdHideRemote_Click() {
    fraFlipSpeed->setVisible(false);
}

void LargePicture::cmdStop_Click() {
    stopAndClose(true);
}

void LargePicture::cmdReturn_Click() {
    if (cmdReturn->caption() == StopShowCaption)
        stopAndClose(true);
    else
        unload();
}

void LargePicture::stopAndClose(bool abortWait) {
    ShowStopped = true;
    if (abortWait)
        state_.AbortWait = true;
    unload();
}

void LargePicture::showPhoto() {
    SharedState& s = state_;
    const QString path = s.CurrentPhotoPath;
    imgLarge->clear();

    // No message box here: the probe's own messages would stop an unattended show behind the
    // full-screen window. The estimate label says the size was not read.
    const PhotoPlace place = shownPlace(path);
    keepFit(s, place);
    lblEstSizeMessage->setVisible(!place.fitted);
    stackTopLabels();
    moveToPlace(*imgLarge, place);

    // An empty or missing file is not loaded; either way it shows "Invalid Picture".
    const bool loaded = context_.services.files->fileSize(path) >= 1 && loadPhoto(path, place);
    lblInvalidPicture->setVisible(!loaded);
}

// The box every photo is fitted into, and the photo centred across the screen.
PhotoPlace LargePicture::shownPlace(const QString& path) const {
    const viewer::Box box = viewer::photoBox(screenWidth_, screenHeight_);
    const PhotoBox photoBox{box.width, box.height, [this](double width, double height) {
                                const viewer::Box at =
                                    viewer::placePhoto(screenWidth_, screenHeight_, width, height);
                                return QPointF(at.left, at.top);
                            }};
    return photoPlace(state_, path, photoBox, manager().screen().twips());
}

bool LargePicture::loadPhoto(const QString& path, const PhotoPlace& place) {
    const ImageCodecs::ReadRequest request = shownAt(place.pixels);
    std::optional<ImageCodecs::Decoded> ready =
        ahead_->take(path, request, DecodeAhead::Wait::ForRunningDecode);
    if (!ready)
        return imgLarge->loadPicture(path);
    imgLarge->setPicture(ready->image);
    return true;
}

// While this photo is on screen, the one the show steps to next is decoded at the size it
// will be shown. A file changed meanwhile is decoded again when it is taken.
void LargePicture::decodeNextAhead() {
    const SharedState& s = state_;
    const MainWindowFace* main = s.MainForm;
    if (!main)
        return;
    const int count = main->photoCount();
    const display::SlideStep next = display::slideStep(
        s, [main](int i) { return main->photoTicked(i); }, true);
    if (!next.found || next.index < 0 || next.index >= count) {
        ahead_->cancelAll();
        return;
    }
    const QString path = main->photoPath(next.index);
    ahead_->retain({ahead_->request(path, shownAt(shownPlace(path).pixels))});
}

void LargePicture::step(bool forwards) {
    SharedState& s = state_;
    MainWindowFace* main = s.MainForm;
    if (!main)
        return;
    const auto quiet = ui::GuardFlag::setThenClear(s.SuppressEvents);
    setMousePointer(ui::Pointer::Hourglass);
    const display::SlideStep next = display::slideStep(
        s, [main](int i) { return main->photoTicked(i); }, forwards);
    // Over ticked photos with none ticked the search has ended after one round: the photo
    // on screen stays.
    if (next.found && next.index >= 0 && next.index < main->photoCount()) {
        s.CurrentIndex = next.index;
        if (s.ViewSelectedOnly)
            s.SelectedPosition = next.selectedPosition;
        main->highlightPhoto(s.CurrentIndex);

        s.CurrentPhotoName = main->highlightedPhotoName();
        s.CurrentFileName = main->photoFileName(s.CurrentIndex);
        s.CurrentPhotoPath = main->photoPath(s.CurrentIndex);
        lblPhotoName->setCaption(s.CurrentPhotoName);
        showPhoto();

        main->proposeNewName(display::proposedName(s));
        showPosition();
        if (forwards)
            decodeNextAhead();
    }
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void LargePicture::showPosition() {
    lblWhereAt->setCaption(display::whereAtCaption(state_));
}

// The show runs inside the handler that started it and takes the user's events during every
// wait. Stop, "Stop Show", the double click and the window's closing set ShowStopped, which
// ends the wait and the loop at once; SlideShowRunning is clear however the loop ends.
void LargePicture::runSlideShow() {
    if (loopRunning_)
        return;
    SharedState& s = state_;
    ShowStopped = false;
    s.AbortWait = false;
    ui::Run run(*context_.services.clock, loopRunning_);
    run.setThenClear(s.SlideShowRunning);
    run.stopWhen(ShowStopped);

    cmdReturn->setCaption(StopShowCaption);
    for (ui::CommandButton* b : {cmdReturn, cmdNext, cmdPrevious, cmdSlideShow})
        b->setVisible(false);
    fraFlipSpeed->setVisible(true);

    while (!run.stopped()) {
        if (!ShowPaused)
            step(true);
        if (!run.wait(SlideDelay) || !run.pumpNow())
            break;
    }
}

} // namespace ld
