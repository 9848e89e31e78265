#pragma once
// What the full-screen viewer and its slide show decide without a window: where the controls
// go on a screen of a given size, where a photo goes, the delay the remote sets, where a
// pointer move hides the remote, and which photo the main window carries on from after a show.
// The step itself is display::slideStep (common/DisplayLogic.h), shared with the main
// window's Next and Prev. All sizes are twips.

#include "common/DisplayLogic.h"

namespace ld::viewer {

struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The places the load gives the controls on a screen of `width` x `height`.
struct Layout {
    Box picture;           // imgLarge's first placement: the whole box, its top at 250
    double remoteLeft = 0; // fraFlipSpeed, beside the picture's middle
    double remoteTop = 0;
    double barLeft = 0; // fraInformation, centred, 850 above the bottom
    double barTop = 0;
    double messageLeft = 0;  // lblMessage, centred at top 150
    double invalidLeft = 0;  // lblInvalidPicture, centred at top 4450
    double estimateLeft = 0; // lblEstSizeMessage, centred at top 100
    double nameLeft = 0;     // lblPhotoName at top 100, centred at its design width
};
Layout layoutFor(double screenWidth, double screenHeight);

inline constexpr double MessageTop = 150;
inline constexpr double InvalidTop = 4450;
inline constexpr double EstimateTop = 100;
inline constexpr double NameTop = 100;

// The box every photo is fitted into: the screen less 1500 each way.
Box photoBox(double screenWidth, double screenHeight);
// A picture of `width` x `height`, centred across the screen and 200 above its middle.
Box placePhoto(double screenWidth, double screenHeight, double width, double height);

// "Less" and "More": whole seconds, never below 1, no upper limit.
double lessDelay(double delay);
double moreDelay(double delay);

// A pointer move over the window's background at `y` (from the top) hides the remote when it
// lies in the bottom 750 of the window.
bool hidesRemote(double y, double windowHeight);

// After a show the main window carries on from the photo the show ended on: over ticked
// photos only, the ticked entry at `selectedPosition` among them; over all photos, the first
// ticked entry at or after `currentIndex`, wrapping to the top once, and then its Next step
// (from one before it) shows it. With no ticked entry the search ends after one pass and
// nothing moves.
struct CarryOn {
    int currentListIndex = 0; // the main window's work pointer
    int currentIndex = -1;    // the show's position, one before the photo when Next is to run
    bool found = false;       // a ticked entry was found
    bool runNext = false;     // the main window's Next is to step onto it (all photos)
};
CarryOn carryOnAfterShow(const display::Ticked& ticked, int count, bool selectedOnly,
                         int currentIndex, int selectedPosition, int currentListIndex);

} // namespace ld::viewer
