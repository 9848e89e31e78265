#pragma once
// The thumbnail grid's decisions that need no window: how many rows a folder takes, where the
// pages start and which paging buttons work, how right clicks pick a group, and which entries
// a range ticks. Entry numbers count the photos from 1, list indexes and slots from 0.

namespace ld::filmstrip {

constexpr int SlotCount = 24;
constexpr int Columns = 6;

// The rows the window shows for a photo count (heights and tops in twips, before the screen
// fit).
struct Rows {
    int pageSize = 6;         // slots per page: 6, 12, 18 or 24
    double windowHeight = 0;  // outer height of the window
    double buttonsTop = 0;    // top of the button frame
    bool pagingShown = false; // Previous Page and Next Page
    bool operator==(const Rows&) const = default;
};
Rows rowsFor(int photoTotal, bool singleLine);

// The height of the window while a photo is shown enlarged (twips, before the screen fit).
constexpr double EnlargedHeight = 8595;

// Pages advance by 6 on a single line, else by 24.
int pageStep(bool singleLine);

// Which paging buttons work once a page starting at `pageOffset` is shown.
struct Paging {
    bool nextEnabled = true;
    bool previousEnabled = false;
    bool operator==(const Paging&) const = default;
};
Paging pagingAt(int photoTotal, int pageOffset, bool singleLine);

// How many photos a page starting at `pageOffset` holds.
int photosOnPage(int photoTotal, int pageOffset, int pageSize);

// A group picked with the right mouse button. rangeStart 0: no start point yet; rangeEnd 0:
// nothing to apply.
struct GroupPick {
    int rangeStart = 0;
    int rangeEnd = 0;
    int anchor = 0;  // the entry the group runs from
    int lastEnd = 0; // the previous end point; 0 when none yet
    bool operator==(const GroupPick&) const = default;
};

// A right click on entry number p. The first one sets the start point (false: the window
// asks for the end point); each further one moves the end point (true: the group between
// rangeStart and rangeEnd is picked). An end point on the other side of the anchor from the
// previous one first makes the previous end point the anchor, so the group spans both:
// right clicks on 10, 15 and 5 pick 10..15 and then 5..15.
bool pickWithRightButton(GroupPick& pick, int p);

// Any other button drops the group.
void dropGroup(GroupPick& pick);

// List indexes, first to last; empty when last < first.
struct IndexRange {
    int first = 0;
    int last = -1;
    bool empty() const { return last < first; }
    bool contains(int index) const { return index >= first && index <= last; }
    bool operator==(const IndexRange&) const = default;
};

// The list indexes that entry numbers rangeStart..rangeEnd (either order) stand for, inside
// a list of listCount entries; empty when rangeEnd is 0.
IndexRange entriesOf(int rangeStart, int rangeEnd, int listCount);

// The slots of the page starting at pageOffset (pageSize slots) that show entries of
// `entries`.
IndexRange slotsOf(const IndexRange& entries, int pageOffset, int pageSize);

} // namespace ld::filmstrip
