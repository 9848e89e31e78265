// The thumbnail grid's design: the window and its control table, in twips. Later rows lie
// over earlier ones: the tick signs over the thumbnails, the stop button over the paging
// buttons, the message over the enlarged picture.
#include "viewers/FilmStrip.h"

namespace ld {

using ui::Kind;
using ui::spec;

namespace {

// The window's background. The name labels use it too, so their boxes blend into the window.
const QColor Window(224, 224, 224);
const QColor Grey(192, 192, 192);
const QColor DarkGrey(128, 128, 128);
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

// Columns are 1920 twips apart and rows 1680, in these arrays and the ones below. A change to the
// pitch has to be made in all five, or names and ticks drift away from their thumbnails.
constexpr std::array<double, 6> ThumbLeft = {360, 2280, 4200, 6120, 8040, 9960};
// Shared by ticks and names. A name 1815 wide from 120 has its middle at 1027.5, the same as a
// thumbnail 1335 wide from 360, so names sit centred under their pictures.
constexpr std::array<double, 6> SignLeft = {120, 2040, 3960, 5880, 7800, 9720};
constexpr std::array<double, 4> ThumbTop = {120, 1800, 3480, 5160};
constexpr std::array<double, 4> SignTop = {480, 2160, 3840, 5520};
constexpr std::array<double, 4> NameTop = {1200, 2880, 4560, 6240};

// The tick sign: a heavy cross, the shape the program's symbol font draws for it.
const QString TickSign = QString(QChar(0x2716));

// Slots run left to right, then down: slot 13 is column 1, row 2. The position arrays hold six
// columns and four rows, so a slot must lie in 0..23; row(24) would be 4, past their end.
std::size_t column(int slot) {
    return static_cast<std::size_t>(slot % filmstrip::Columns);
}
std::size_t row(int slot) {
    return static_cast<std::size_t>(slot / filmstrip::Columns);
}

// left and top count from the corner of the container, which is named by its control name.
ui::ControlSpec button(const char* name, const char* caption, double left, double top, double width,
                       double height, const char* container) {
    return spec(Kind::CommandButton, name)
        .caption(caption)
        .at(left, top, width, height)
        .in(container);
}

} // namespace

ui::FormSpec FilmStrip::design() {
    return ui::formSpec(FormName)
        .caption(QStringLiteral("Album Display"))
        .clientSize(11685, 8310)
        .back(Window)
        .fixedDialog();
}

// The order of the rows is the stacking order, so moving an entry can hide a control behind
// another. A frame is listed before the controls that name it as their container.
std::vector<ui::ControlSpec> FilmStrip::controlTable() {
    std::vector<ui::ControlSpec> t;
    for (int s = 0; s < Slots; ++s)
        t.push_back(spec(Kind::Image, "imgThumbNail", s)
                        .at(ThumbLeft[column(s)], ThumbTop[row(s)], 1335, 1095)
                        .stretch(true));
    for (int s = 0; s < Slots; ++s)
        t.push_back(spec(Kind::Label, "lblPhotoName", s)
                        .at(SignLeft[column(s)], NameTop[row(s)], 1815, 495)
                        .centred()
                        .wordWrap()
                        .back(Window)
                        .hidden());
    // The box lies 360 below the thumbnail's top and over its left edge. The background is
    // transparent so that the photo shows around the cross; clicks only switch its visibility.
    for (int s = 0; s < Slots; ++s)
        t.push_back(spec(Kind::Label, "lblCheck", s)
                        .caption(TickSign)
                        .at(SignLeft[column(s)], SignTop[row(s)], 255, 255)
                        .font(QStringLiteral("DejaVu Sans"), 12)
                        .bold()
                        .fore(Red)
                        .transparent()
                        .hidden());

    // Holds the selection and paging buttons, so hiding this one frame for the enlarged view takes
    // them all away together.
    t.push_back(spec(Kind::Frame, "fraButtons").at(480, 7080, 10800, 855).back(Grey).border(0));
    t.push_back(
        spec(Kind::Frame, "fraButtonLeft").at(120, 60, 2895, 735).back(DarkGrey).in("fraButtons"));
    t.push_back(button("cmdSelectPage", "Select Page", 120, 100, 1215, 255, "fraButtonLeft"));
    t.push_back(button("cmdClearPage", "Clear Page", 1560, 100, 1215, 255, "fraButtonLeft"));
    t.push_back(button("cmdSelectAll", "Select All", 120, 400, 1215, 255, "fraButtonLeft"));
    t.push_back(button("cmdClearAll", "Clear All", 1560, 400, 1215, 255, "fraButtonLeft"));
    t.push_back(spec(Kind::Frame, "fraButtonRight")
                    .at(7920, 60, 2895, 735)
                    .back(DarkGrey)
                    .in("fraButtons"));
    // Below the frame's 2-pixel edge, whose light line would hide the top of the white
    // letters at the small font of an 800-pixel screen; it ends where the buttons begin.
    t.push_back(spec(Kind::Label, "Label1")
                    .caption("Left Mouse - Select Individual Photo   Right Mouse - Select Group")
                    .at(240, 30, 2415, 370)
                    .font(QStringLiteral("Arial"), 6.75)
                    .fore(White)
                    .transparent()
                    .wordWrap()
                    .in("fraButtonRight"));
    // Disabled until a second right click completes a group. Applying the group or toggling a
    // single tick disables both buttons again.
    t.push_back(
        button("cmdSelectGroup", "Select Group", 120, 400, 1215, 255, "fraButtonRight").disabled());
    t.push_back(
        button("cmdClearGroup", "Clear Group", 1560, 400, 1215, 255, "fraButtonRight").disabled());
    // Previous, Return and Next stand 385 apart in the gap between the two side frames: 3280 to
    // 4615, 5000 to 5855 and 6240 to 7575.
    t.push_back(
        button("cmdPrevious", "Previous Page", 3280, 240, 1335, 375, "fraButtons").hidden());
    t.push_back(button("cmdExit", "Return", 5000, 240, 855, 375, "fraButtons").bold());
    t.push_back(button("cmdNext", "Next Page", 6240, 240, 1335, 375, "fraButtons").hidden());
    // Spans 3200 to 7655, wider than the three buttons above together, and from 480 covers their
    // lower part, as they reach down to 615.
    t.push_back(
        button("cmdStopNow", "STOP  LOADING  PICTURES  NOW", 3200, 480, 4455, 495, "fraButtons")
            .bold());
    // No size is given because the label sizes itself to its caption. It appears after the right
    // click that sets the start point and goes with the one that sets the end.
    t.push_back(spec(Kind::Label, "lblSelectEndMessage")
                    .caption("Use Right Mouse Button to Select End Point of Group")
                    .at(3510, 0)
                    .centred()
                    .autoSize()
                    .fore(Red)
                    .back(Grey)
                    .in("fraButtons")
                    .hidden());
    // Belongs to the window, not to fraButtons, and is centred across it: 4035 plus half of 3615
    // is 5842.5, half the client width of 11685.
    t.push_back(spec(Kind::CommandButton, "cmdContinue")
                    .caption("Continue Loading")
                    .at(4035, 6720, 3615, 255)
                    .bold()
                    .hidden());
    // This box is only a starting value: enlarge moves the image to the fitted place before it
    // loads the photo. Stretching makes the picture fill that place.
    t.push_back(spec(Kind::Image, "imgLarge").at(1920, 1200, 255, 4935).stretch(true).hidden());
    // Listed after imgLarge so that the message is not covered by it. enlarge shows it when the
    // file is empty or the picture fails to load.
    t.push_back(spec(Kind::Label, "lblInvalidPicture")
                    .caption("Photo Cannot Be Enlarged")
                    .at(3510, 240, 4650, 435)
                    .centred()
                    .autoSize()
                    .font(QStringLiteral("MS Sans Serif"), 18)
                    .bold()
                    .fore(Red)
                    .back(White)
                    .hidden());
    t.push_back(spec(Kind::ListBox, "List1").at(0, 0, 1215, 255).hidden());
    return t;
}

} // namespace ld
