/*
 * Turns photo counts, page offsets and entry numbers into the grid's layout, paging and ranges,
 * keeping no state but the GroupPick the caller passes in. A group runs from pickWithRightButton,
 * which sets its ends, through entriesOf, which makes list indexes, to slotsOf, which cuts them to
 * one page. Entry numbers lose their 1 in entriesOf, so slotsOf must be given its result, not raw
 * entry numbers.
 */
#include "viewers/FilmStripLogic.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ld::filmstrip {

namespace {

// Window heights and button-frame tops for one to four rows.
constexpr std::array<Rows, 4> ByRows = {{
    {6, 3600, 2000, false},
    {12, 5250, 3680, false},
    {18, 6900, 5360, false},
    {24, 8595, 7040, false},
}};

} // namespace

Rows rowsFor(int photoTotal, bool singleLine) {
    if (singleLine) {
        Rows rows = ByRows[0];
        rows.pagingShown = photoTotal > Columns;
        return rows;
    }
    // Rounds up to whole rows: 13 photos give 18 / 6 = 3. The clamp keeps one row for an empty
    // folder and four for 25 or more.
    const int needed = std::clamp((photoTotal + Columns - 1) / Columns, 1, 4);
    Rows rows = ByRows[static_cast<std::size_t>(needed - 1)];
    rows.pagingShown = photoTotal > SlotCount;
    return rows;
}

int pageStep(bool singleLine) {
    return singleLine ? Columns : SlotCount;
}

Paging pagingAt(int photoTotal, int pageOffset, bool singleLine) {
    const int step = pageStep(singleLine);
    return Paging{photoTotal - pageOffset > step, pageOffset > step - 1};
}

int photosOnPage(int photoTotal, int pageOffset, int pageSize) {
    return std::clamp(photoTotal - pageOffset, 0, pageSize);
}

bool pickWithRightButton(GroupPick& pick, int p) {
    if (pick.rangeStart == 0) {
        pick.lastEnd = 0;
        pick.rangeEnd = 0;
        pick.rangeStart = pick.anchor = p;
        return false;
    }
    pick.rangeEnd = p;
    const int low = std::min(pick.lastEnd, p);
    const int high = std::max(pick.lastEnd, p);
    // After clicks on 10 and 15, a click on 5 finds anchor 10 strictly between 5 and 15, so 15
    // becomes the anchor.
    if (pick.lastEnd != 0 && pick.anchor > low && pick.anchor < high)
        pick.anchor = pick.lastEnd;
    pick.lastEnd = p;
    pick.rangeStart = pick.anchor;
    if (pick.rangeEnd < pick.rangeStart) {
        std::swap(pick.rangeStart, pick.rangeEnd);
        pick.anchor = pick.rangeEnd;
    }
    return true;
}

void dropGroup(GroupPick& pick) {
    // The anchor and lastEnd may stay: the next pick sees rangeStart 0 and resets both.
    pick.rangeStart = 0;
    pick.rangeEnd = 0;
}

IndexRange entriesOf(int rangeStart, int rangeEnd, int listCount) {
    if (rangeEnd == 0)
        return {};
    const int first = std::max(std::min(rangeStart, rangeEnd), 1) - 1;
    // With an empty list last is -1, so the loop over the range does nothing.
    const int last = std::min(std::max(rangeStart, rangeEnd), listCount) - 1;
    return IndexRange{first, last};
}

IndexRange slotsOf(const IndexRange& entries, int pageOffset, int pageSize) {
    if (entries.empty())
        return {};
    const int first = std::max(entries.first, pageOffset) - pageOffset;
    // Entries wholly off the page come out empty: 0..5 with offset 24 gives 0..-19.
    const int last = std::min(entries.last, pageOffset + pageSize - 1) - pageOffset;
    return IndexRange{first, last};
}

} // namespace ld::filmstrip
