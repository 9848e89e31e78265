#pragma once
// frmLargePicture, the full-screen viewer and slide show: one photo of the main window's list
// as large as the screen allows, on a borderless window that fills the screen.
//  - Large-picture mode (SlideShowMode clear): the current photo, its name and the hint;
//    a double click closes it.
//  - Slide-show mode (SlideShowMode set by "Slide Show"): the show starts when the window
//    becomes active and steps through the main window's photo list (all photos, or the ticked
//    ones), moving the list's highlight and the new-name box with it. The remote changes the
//    delay, pauses (also the right button on the photo) and stops; moving over the photo
//    brings back a hidden remote.
// The show runs unattended: no message box ever stops it behind the full-screen window; a
// photo that cannot be read shows "Invalid Picture", one whose size cannot be read is
// stretched under the estimate label, and the show goes on. The next photo is decoded ahead,
// at the size it will be shown, while the current one is on screen.
//
// The main window's "Large Picture" shows it modally; make it afresh for each opening.

#include "platform/ui/Form.h"

#include <QString>
#include <memory>
#include <vector>

namespace ld {

struct Context;
struct PhotoPlace;
struct SharedState;
class DecodeAhead;

namespace ui {
class CommandButton;
class Frame;
class Image;
class Label;
} // namespace ui

class LargePicture : public ui::Form {
public:
    explicit LargePicture(Context& context);
    ~LargePicture() override;

    static inline const QString FormName = QStringLiteral("frmLargePicture");

    static ui::FormSpec design();
    static std::vector<ui::ControlSpec> controlTable();

    // Controls.
    ui::Image* imgLarge = nullptr;
    ui::Label* lblPhotoName = nullptr;
    ui::Label* lblMessage = nullptr;
    ui::Label* lblEstSizeMessage = nullptr;
    ui::Label* lblInvalidPicture = nullptr;
    ui::Frame* fraInformation = nullptr;
    ui::CommandButton* cmdSlideShow = nullptr;
    ui::CommandButton* cmdPrevious = nullptr;
    ui::Label* lblWhereAt = nullptr;
    ui::CommandButton* cmdNext = nullptr;
    ui::CommandButton* cmdReturn = nullptr;
    ui::Frame* fraFlipSpeed = nullptr;
    ui::Label* lblSpeedHeading = nullptr;
    ui::Label* lblSpeed = nullptr;
    ui::CommandButton* cmdFast = nullptr;
    ui::CommandButton* cmdSlow = nullptr;
    ui::CommandButton* cmdHideRemote = nullptr;
    ui::CommandButton* cmdPause = nullptr;
    ui::CommandButton* cmdStop = nullptr;

    // Window-level state, set by the load.
    bool ShowStopped = false;
    bool ShowPaused = false;
    double SlideDelay = 2; // seconds, a whole number, at least 1

    // The show's loop is running now.
    bool showLoopRunning() const { return loopRunning_; }

    // Handlers, one per event.
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Form_DblClick();
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void imgLarge_DblClick();
    void imgLarge_MouseDown(int button, int shift, double x, double y);
    void imgLarge_MouseMove(int button, int shift, double x, double y);
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdSlideShow_Click();
    void cmdPause_Click();
    void cmdFast_Click();
    void cmdSlow_Click();
    void cmdHideRemote_Click();
    void cmdStop_Click();
    void cmdReturn_Click();

protected:
    void onLoad() override { Form_Load(); }
    void onActivate() override { Form_Activate(); }
    void onUnload() override { Form_Unload(); }
    void onDblClick() override { Form_DblClick(); }
    void onMouseDown(int button, int shift, double x, double y) override {
        Form_MouseDown(button, shift, x, y);
    }
    void onMouseMove(int button, int shift, double x, double y) override {
        Form_MouseMove(button, shift, x, y);
    }

private:
    // The window sized to the screen and every control placed (LargePictureTable.cpp).
    void layOut();
    void stackTopLabels();
    // Clears the picture, fits the photo at CurrentPhotoPath into the box and loads it.
    void showPhoto();
    // Where the photo at `path` goes on the screen, and its decode size.
    PhotoPlace shownPlace(const QString& path) const;
    // Loads the picture at its place's size, taking it from the decode ahead when there.
    bool loadPhoto(const QString& path, const PhotoPlace& place);
    // Starts decoding the photo the show's next step will show.
    void decodeNextAhead();
    // One step forward or back, the main window's highlight and new-name box with it.
    void step(bool forwards);
    void showPosition();
    void runSlideShow();
    // Stop, "Stop Show" and the double click: the show ends and the window closes.
    void stopAndClose(bool abortWait);

    Context& context_;
    SharedState& state_;
    std::unique_ptr<DecodeAhead> ahead_;
    bool loopRunning_ = false;
    double screenWidth_ = 0;
    double screenHeight_ = 0;
};

} // namespace ld
