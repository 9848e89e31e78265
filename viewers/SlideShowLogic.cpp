/*
 * Computes positions, delays and the photo to resume from using only the arguments passed in; no
 * state is kept, so calls need no order. layoutFor builds on photoBox and hangs the bar and the
 * remote on the resulting picture, so a change to the margin moves all three, while the labels
 * depend on the screen's width alone. carryOnAfterShow changes nothing itself: its answer comes
 * back in a CarryOn for the caller to apply.
 */
#include "viewers/SlideShowLogic.h"

#include <algorithm>
#include <limits>

namespace ld::viewer {

namespace {
// The design sizes the load places by.
constexpr double BoxMargin = 1500;
constexpr double RemoteHeight = 3255;
constexpr double RemoteLeft = 120;
constexpr double BarWidth = 8775;
constexpr double BarGap = 400;
constexpr double MessageWidth = 2775;
constexpr double InvalidWidth = 3135;
constexpr double EstimateWidth = 3975;
constexpr double NameDesignWidth = 1305;
constexpr double RemoteHideBand = 750;
} // namespace

Box photoBox(double screenWidth, double screenHeight) {
    return {0, 0, screenWidth - BoxMargin, screenHeight - BoxMargin};
}

Box placePhoto(double screenWidth, double screenHeight, double width, double height) {
    return {(screenWidth - width) / 2, (screenHeight - height) / 2 - 200, width, height};
}

Layout layoutFor(double screenWidth, double screenHeight) {
    Layout l;
    const Box box = photoBox(screenWidth, screenHeight);
    l.picture = {(screenWidth - box.width) / 2, (screenHeight - box.height) / 2 - 500, box.width,
                 box.height};
    l.remoteLeft = RemoteLeft;
    // Centres the remote on half the height of the picture's lower edge: with that edge at 10270
    // the top is 5135 - 1627.5 = 3507.5.
    l.remoteTop = (l.picture.top + l.picture.height) / 2 - RemoteHeight / 2;
    l.barLeft = (screenWidth - BarWidth) / 2;
    l.barTop = l.picture.top + l.picture.height + BarGap;
    l.messageLeft = (screenWidth - MessageWidth) / 2;
    l.invalidLeft = (screenWidth - InvalidWidth) / 2;
    l.estimateLeft = (screenWidth - EstimateWidth) / 2;
    l.nameLeft = (screenWidth - NameDesignWidth) / 2;
    return l;
}

double lessDelay(double delay) {
    return delay > 1 ? delay - 1 : delay;
}

double moreDelay(double delay) {
    // Stops at the largest int, so the delay still fits one.
    return delay < std::numeric_limits<int>::max() ? delay + 1 : delay;
}

bool hidesRemote(double y, double windowHeight) {
    return y >= windowHeight - RemoteHideBand;
}

CarryOn carryOnAfterShow(const display::Ticked& ticked, int count, bool selectedOnly,
                         int currentIndex, int selectedPosition, int currentListIndex) {
    CarryOn c;
    c.currentListIndex = currentListIndex;
    c.currentIndex = currentIndex;
    if (selectedOnly) {
        int position = -1;
        for (int i = 0; i < count; ++i) {
            // The position counts ticked entries only: with 1, 3 and 4 ticked, a selectedPosition
            // of 1 finds entry 3.
            if (ticked(i) && ++position == selectedPosition) {
                c.currentListIndex = i;
                c.found = true;
                break;
            }
        }
        return c;
    }
    // A currentIndex of -1 starts at 0. With a count of 0 the loop never runs, so the remainder
    // never divides by zero.
    const int start = std::clamp(currentIndex, 0, std::max(count - 1, 0));
    for (int step = 0; step < count; ++step) {
        const int i = (start + step) % count;
        if (ticked(i)) {
            c.currentListIndex = i;
            // One before the photo, as Next steps forward first; for entry 0 this is -1. With five
            // entries, a start of 4 and only entry 1 ticked, the search visits 4, 0, 1 and leaves
            // 0 here.
            c.currentIndex = i - 1;
            c.found = true;
            c.runNext = true;
            break;
        }
    }
    return c;
}

} // namespace ld::viewer
