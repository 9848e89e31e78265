/*
 * Works out captions, search hits and slide-show steps from plain numbers, a tick test and the
 * shared state, and hands them back as values. Nothing here writes to SharedState, so a slideStep
 * call starts from the same photo again unless CurrentIndex and SelectedPosition are updated in
 * between. The two searches ask the Ticked callback about one entry at a time and keep no copy of
 * the list.
 */
#include "common/DisplayLogic.h"

#include "common/SharedState.h"

#include <algorithm>

namespace ld::display {

QString metricsCaption(int selected, int count) {
    // Equality comes first because a full selection would also pass the test for more than zero: 5
    // of 5 reads "All  5", 2 of 5 reads "2  Of  5".
    if (count == selected) {
        if (selected == 1)
            return QStringLiteral("The Available Picture Has Been Selected");
        return QStringLiteral("All  ") + QString::number(count) +
               QStringLiteral("  Pictures Have Been Selected");
    }
    if (selected > 0)
        return QString::number(selected) + QStringLiteral("  Of  ") + QString::number(count) +
               QStringLiteral("  Picture(s) Selected");
    return QString::number(count) + QStringLiteral("  Picture(s) Available,  None Selected");
}

TickSearch searchTicked(const Ticked& ticked, int count, int pointer, bool backwards) {
    TickSearch result;
    result.pointerAfter = pointer;
    if (!backwards) {
        // A negative pointer starts at entry 0. With 5 entries, pointer 3 and only entry 1 ticked,
        // this pass visits 3 and 4 and leaves pointerAfter at 4.
        for (int i = std::max(pointer, 0); i < count; ++i) {
            result.pointerAfter = i;
            if (ticked(i)) {
                result.found = i;
                result.pass = 1;
                return result;
            }
        }
        // Leaves pointerAfter alone. In the example above it finds entry 1 with pass 2, and
        // pointerAfter stays 4.
        for (int i = 0; i < count; ++i) {
            if (ticked(i)) {
                result.found = i;
                result.pass = 2;
                return result;
            }
        }
        return result;
    }
    // A pointer past the end (the list shrank under it) starts at the last entry.
    for (int i = std::min(pointer, count - 1); i >= 0; --i) {
        result.pointerAfter = i;
        if (ticked(i)) {
            result.found = i;
            result.pass = 1;
            return result;
        }
    }
    // The mirror case: pointer 1 with only entry 3 ticked leaves pointerAfter at 0, then finds 3
    // here.
    for (int i = count - 1; i >= 0; --i) {
        if (ticked(i)) {
            result.found = i;
            result.pass = 2;
            return result;
        }
    }
    return result;
}

SlideStep slideStep(const SharedState& state, const Ticked& ticked, bool forwards) {
    const int photoCount = state.PhotoCount;
    const int selectedPosition = state.SelectedPosition;
    const int selectedCount = state.SelectedCount;
    SlideStep step;
    int index = state.CurrentIndex;
    // Moves index by one and returns true only when it wrapped, which is the cue to restart the
    // count among the ticked photos.
    auto advance = [&] {
        if (forwards) {
            ++index;
            if (index > photoCount - 1) {
                index = 0;
                return true;
            }
        } else {
            --index;
            if (index < 0) {
                index = photoCount - 1;
                return true;
            }
        }
        return false;
    };
    if (!state.ViewSelectedOnly) {
        advance();
        step.index = index;
        step.selectedPosition = selectedPosition;
        return step;
    }
    int position = selectedPosition;
    // One round plus the step off the start entry: a list without ticks ends here.
    for (int tries = 0; tries <= std::max(photoCount, 0); ++tries) {
        // The reset lies one outside the range, so the later +1 or -1 lands on an end. With 3
        // ticked, wrapping forwards gives -1 and then 0, backwards 3 and then 2.
        if (advance())
            position = forwards ? -1 : selectedCount;
        if (index >= 0 && index < photoCount && ticked(index)) {
            step.index = index;
            step.selectedPosition = forwards ? position + 1 : position - 1;
            return step;
        }
    }
    // The extra try leaves index one step on: 3 photos from index 1 visit 2, 0, 1, 2. Only found
    // tells this from a hit.
    step.index = index;
    step.selectedPosition = position;
    step.found = false;
    return step;
}

QString proposedName(const SharedState& state) {
    QString proposal = state.CurrentPhotoName;
    if (state.AppendToExistingOn && state.AddSpaceAfterPrefix)
        proposal += QLatin1Char(' ');
    return proposal;
}

QString whereAtCaption(int position, int count) {
    return QString::number(position) + QStringLiteral(" of ") + QString::number(count);
}

QString whereAtCaption(const SharedState& s) {
    // Both positions count from 0 and are shown from 1.
    return s.ViewSelectedOnly ? whereAtCaption(s.SelectedPosition + 1, s.SelectedCount)
                              : whereAtCaption(s.CurrentIndex + 1, s.PhotoCount);
}

} // namespace ld::display
