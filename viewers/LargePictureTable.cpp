// The full-screen viewer's controls as designed, and the load's layout that places them from
// the screen's size.

#include "viewers/LargePicture.h"

#include "platform/ui/Controls.h"
#include "platform/ui/ScreenInfo.h"
#include "viewers/SlideShowLogic.h"

namespace ld {

using ui::Kind;
using ui::spec;

namespace {

const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString Arial = QStringLiteral("Arial");
const QColor LightGrey(224, 224, 224);
const QColor MidGrey(128, 128, 128);
const QColor Red(255, 0, 0);

// All sizes here are twips, 1440 to the inch, so 375 is 25 pixels on a screen of 96 dots per inch.
constexpr double BarButtonHeight = 375;
constexpr double RemoteButtonLeft = 120;
constexpr double RemoteButtonWidth = 615;
constexpr double RemoteButtonHeight = 375;

// A button of the bar: Arial 8.25-point bold, 375 high.
ui::ControlSpec barButton(const char* name, const char* caption, double left, double width) {
    // Left and top count from the corner of fraInformation, the frame that in() names. That is why
    // layOut moves the frame alone and leaves its buttons be.
    return spec(Kind::CommandButton, name)
        .caption(caption)
        .at(left, 0, width, BarButtonHeight)
        .font(Arial, 8.25)
        .bold()
        .in("fraInformation");
}

// A button of the remote: Arial 8.25-point, 615 wide.
ui::ControlSpec remoteButton(const char* name, const char* caption, double top,
                             double height = RemoteButtonHeight) {
    // RemoteButtonLeft centres the button in the 855-wide fraFlipSpeed: 120 + 615 + 120 = 855.
    // Changing the button's width or the frame's means changing the left as well.
    return spec(Kind::CommandButton, name)
        .caption(caption)
        .at(RemoteButtonLeft, top, RemoteButtonWidth, height)
        .font(Arial, 8.25)
        .in("fraFlipSpeed");
}

} // namespace

// The size of 9600 by 7200 holds only until layOut stretches the form over the whole screen.
ui::FormSpec LargePicture::design() {
    return ui::formSpec(FormName)
        .size(9600, 7200)
        .at(0, 0)
        .back(LightGrey)
        .border(ui::FormBorder::None)
        .noControlBox()
        .buttons(false, false)
        .notInTaskbar();
}

// A left of 0 on a top-level label is a placeholder that layOut replaces, while its top is the
// working one until stackTopLabels moves the hint or the estimate label. The widths of the labels
// and of fraInformation, and the height of fraFlipSpeed, are repeated as constants in
// SlideShowLogic.cpp for the centring, so both places must change together. Each frame stands
// before the controls that name it in in(). The last bar button ends at 7320 + 1455 = 8775, the
// bar's full width.
std::vector<ui::ControlSpec> LargePicture::controlTable() {
    return {
        spec(Kind::Image, "imgLarge").at(750, 250, 8100, 5700).stretch(true),
        spec(Kind::Label, "lblPhotoName")
            .at(0, viewer::NameTop, 1305, 240)
            .autoSize()
            .font(SansSerif, 9.75)
            .bold()
            .back(LightGrey),
        spec(Kind::Label, "lblMessage")
            .caption("Double Click To Return")
            .at(0, viewer::MessageTop, 2775, 255)
            .centred()
            .font(SansSerif, 9.75)
            .bold()
            .italic()
            .fore(Red)
            .transparent()
            .tip("Double Click:  PRESS LEFT MOUSE Button 2 Times in Quick Succession"),
        spec(Kind::Label, "lblEstSizeMessage")
            .caption("Size Information Estimated - Picture May Be Distorted")
            .at(0, viewer::EstimateTop, 3975, 255)
            .centred()
            .transparent()
            .hidden(),
        spec(Kind::Label, "lblInvalidPicture")
            .caption("Invalid Picture")
            .at(0, viewer::InvalidTop, 3135, 615)
            .centred()
            .font(SansSerif, 18)
            .bold()
            .fore(Red)
            .back(LightGrey)
            .hidden(),

        spec(Kind::Frame, "fraInformation").at(0, 0, 8775, 375).border(0).back(LightGrey).hidden(),
        barButton("cmdSlideShow", "Slide Show", 0, 1455),
        barButton("cmdPrevious", "Previous", 2280, 1095),
        spec(Kind::Label, "lblWhereAt")
            .at(4020, 120, 855, 240)
            .autoSize()
            .font(SansSerif, 9.75)
            .back(LightGrey)
            .in("fraInformation"),
        barButton("cmdNext", "Next", 5340, 1095),
        barButton("cmdReturn", "Return", 7320, 1455),

        spec(Kind::Frame, "fraFlipSpeed").at(120, 0, 855, 3255).border(0).back(MidGrey).hidden(),
        spec(Kind::Label, "lblSpeedHeading")
            .caption("DELAY")
            .at(0, 120, 855, 195)
            .centred()
            .font(Arial, 6)
            .back(MidGrey)
            .in("fraFlipSpeed"),
        spec(Kind::Label, "lblSpeed")
            .caption("2")
            .at(0, 360, 855, 240)
            .centred()
            .back(MidGrey)
            .in("fraFlipSpeed"),
        remoteButton("cmdFast", "Less", 600),
        remoteButton("cmdSlow", "More", 1080),
        remoteButton("cmdHideRemote", "Hide", 1740, 255),
        remoteButton("cmdPause", "Pause", 2280),
        remoteButton("cmdStop", "Stop", 2760),
    };
}

// Fills the screen with the form, then applies layoutFor. For a screen of 15360 by 11520 the
// picture goes to 750, 250 with a size of 13860 by 10020, and the bar's top to 250 + 10020 + 400 =
// 10670.
void LargePicture::layOut() {
    const ScreenInfo& screen = manager().screen();
    screenWidth_ = screen.widthTwips();
    screenHeight_ = screen.heightTwips();
    move(0, 0, screenWidth_, screenHeight_);

    const viewer::Layout l = viewer::layoutFor(screenWidth_, screenHeight_);
    imgLarge->move(l.picture.left, l.picture.top, l.picture.width, l.picture.height);
    // The two frames get a new left and top only and keep their designed size, which layoutFor
    // counts on when it centres them.
    fraFlipSpeed->move(l.remoteLeft, l.remoteTop);
    // The labels get only a new left, because their tops do not depend on the screen and come from
    // controlTable.
    lblMessage->setLeft(l.messageLeft);
    lblInvalidPicture->setLeft(l.invalidLeft);
    lblEstSizeMessage->setLeft(l.estimateLeft);
    fraInformation->move(l.barLeft, l.barTop);
    lblPhotoName->setLeft(l.nameLeft);
}

// The hint and the estimate label stand under the photo's name, one under the other: at the
// tops the design gives them (150 and 100) each would cover the name. A photo as tall as its
// box starts above their lower edge, so they are transparent: their empty edge does not cover
// the photo.
void LargePicture::stackTopLabels() {
    // Read from the label as it stands, so the name must be set before this runs. With the
    // designed top of 100 and height of 240 the stack starts at 340.
    double top = lblPhotoName->top() + lblPhotoName->height();
    // The order of this list is the order down the screen: with both showing, the hint goes to 340
    // and the estimate label to 340 + 255 = 595.
    for (ui::Label* label : {lblMessage, lblEstSizeMessage}) {
        // A hidden label takes no room and keeps its old top, so the estimate label moves up to
        // 340 when the hint is hidden. The stacking has to run again after either label is shown
        // or hidden.
        if (!label->visible())
            continue;
        label->setTop(top);
        top += label->height();
    }
}

} // namespace ld
