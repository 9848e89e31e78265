#pragma once
// What the display refresh and the stepping commands decide without a window: the count
// caption, the search for the next ticked photo from the work pointer, the slide-show step and
// the name the name box proposes. The window code applies the results to its controls; the
// main window and the full-screen viewer both step this way.

#include <QString>
#include <functional>

namespace ld {
struct SharedState;
}

namespace ld::display {

// Whether entry i of the photo list is ticked.
using Ticked = std::function<bool(int index)>;

// The count caption (lblMetrics) for `selected` ticked entries of `count`.
QString metricsCaption(int selected, int count);

// The search for the photo to show, from the work pointer. Forwards, the first pass runs from
// the pointer to the last entry and the second from the top; backwards, the first pass runs
// from the pointer up to entry 0 and the second from the last entry up. A pointer past the
// last entry makes the forward first pass visit nothing.
struct TickSearch {
    int found = -1;       // the entry to show, -1 when no entry is ticked
    int pass = 0;         // the pass that found it (1 or 2), 0 when none did
    int pointerAfter = 0; // the work pointer where the first pass left it
};
TickSearch searchTicked(const Ticked& ticked, int count, int pointer, bool backwards);

// One step of the slide show from the photo on show, state.CurrentIndex, over
// state.PhotoCount entries. Over all photos the position moves by one with wrap-around. Over
// ticked photos only (state.ViewSelectedOnly) it moves on until it stands on a ticked entry,
// counting state.SelectedPosition among the ticked ones (wrapping resets it to -1 forwards
// and to state.SelectedCount backwards); it gives up after one round without a ticked entry.
struct SlideStep {
    int index = -1;            // CurrentIndex after the step
    int selectedPosition = -1; // SelectedPosition after the step
    bool found = true;         // false: no ticked entry in a whole round
};
SlideStep slideStep(const SharedState& state, const Ticked& ticked, bool forwards);

// The name the name box proposes for the photo on show (state.CurrentPhotoName), with a space
// after it when "Append New Name to Existing" and "Add Space After Prefix" are both on.
QString proposedName(const SharedState& state);

// The position caption (lblWhereAt): "3 of 12".
QString whereAtCaption(int position, int count);
// The same for the photo on show: among the ticked photos or among all, by the view option.
QString whereAtCaption(const SharedState& s);

} // namespace ld::display
