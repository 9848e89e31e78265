// The thumbnail grid's decisions without a window: rows and heights by photo count, paging,
// right-button group picking and ranges that stay inside the list.

#include "viewers/FilmStripLogic.h"

#include <gtest/gtest.h>
#include <vector>

namespace ld::filmstrip {
namespace {

// A page grows by rows of six slots up to 24: 7 photos need 12 slots, 13 need 18 and 19 need 24.
// Paging comes in only when photos are left over, at 25 in the full grid and already at 7 in a
// single line. An empty folder gets the same window as six photos.
TEST(FilmStripRows, ByPhotoCountAndSingleLine) {
    struct Case {
        int total;
        bool singleLine;
        Rows rows;
    };
    const Case cases[] = {
        {0, false, {6, 3600, 2000, false}},   {6, false, {6, 3600, 2000, false}},
        {7, false, {12, 5250, 3680, false}},  {12, false, {12, 5250, 3680, false}},
        {13, false, {18, 6900, 5360, false}}, {18, false, {18, 6900, 5360, false}},
        {19, false, {24, 8595, 7040, false}}, {20, false, {24, 8595, 7040, false}},
        {21, false, {24, 8595, 7040, false}}, {22, false, {24, 8595, 7040, false}},
        {23, false, {24, 8595, 7040, false}}, {24, false, {24, 8595, 7040, false}},
        {25, false, {24, 8595, 7040, true}},  {300, false, {24, 8595, 7040, true}},
        {6, true, {6, 3600, 2000, false}},    {7, true, {6, 3600, 2000, true}},
        {0, true, {6, 3600, 2000, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsFor(c.total, c.singleLine), c.rows) << c.total << " single " << c.singleLine;
}

TEST(FilmStripPaging, PagesOf24Or6) {
    struct Case {
        int total;
        int offset;
        bool singleLine;
        Paging paging;
        int onPage;
    };
    // Next is on while photos remain after this page, Previous once the offset has left 0. With 49
    // photos at offset 24 the page ends at 48, so one photo remains and both are on; with 48 only
    // Previous is.
    const Case cases[] = {
        {30, 0, false, {true, false}, 24}, {30, 24, false, {false, true}, 6},
        {25, 24, false, {false, true}, 1}, {48, 24, false, {false, true}, 24},
        {49, 24, false, {true, true}, 24}, {7, 0, true, {true, false}, 6},
        {7, 6, true, {false, true}, 1},    {13, 6, true, {true, true}, 6},
        {0, 0, false, {false, false}, 0},
    };
    for (const Case& c : cases) {
        const int pageSize = c.singleLine ? 6 : 24;
        EXPECT_EQ(pagingAt(c.total, c.offset, c.singleLine), c.paging)
            << c.total << " at " << c.offset;
        EXPECT_EQ(photosOnPage(c.total, c.offset, pageSize), c.onPage)
            << c.total << " at " << c.offset;
    }
    EXPECT_EQ(pageStep(true), 6);
    EXPECT_EQ(pageStep(false), 24);
}

// Right clicks on entries, and the group (start..end) after each: {0, 0} while only the start
// point is set.
TEST(FilmStripGroup, RightClicksPickBetweenTheAnchorAndTheNewestEnd) {
    struct Case {
        std::vector<int> clicks;
        std::vector<std::pair<int, int>> groups;
    };
    // A click on the same side of the anchor as the last end replaces that end: 10, 15, 12 gives
    // 10..12 and 30, 25, 27 gives 27..30. A click past the anchor keeps the far end instead: 10,
    // 15, 5 gives 5..15, and a further 20 gives 5..20.
    const Case cases[] = {
        {{10, 15, 5}, {{0, 0}, {10, 15}, {5, 15}}},
        {{10, 15, 12}, {{0, 0}, {10, 15}, {10, 12}}},
        {{10, 5}, {{0, 0}, {5, 10}}},
        {{10, 15, 20}, {{0, 0}, {10, 15}, {10, 20}}},
        {{10, 15, 5, 20}, {{0, 0}, {10, 15}, {5, 15}, {5, 20}}},
        {{10, 10}, {{0, 0}, {10, 10}}},
        {{30, 25, 27}, {{0, 0}, {25, 30}, {27, 30}}},
    };
    for (const Case& c : cases) {
        // The pick carries its state from click to click, so each case needs a new one.
        GroupPick pick;
        for (std::size_t i = 0; i < c.clicks.size(); ++i) {
            const bool picked = pickWithRightButton(pick, c.clicks[i]);
            const auto [start, end] = c.groups[i];
            // Entries count from 1, so an end of 0 can stand for "no group yet".
            EXPECT_EQ(picked, end != 0) << "click " << i;
            if (picked) {
                EXPECT_EQ(pick.rangeStart, start) << "click " << i << " of case " << c.clicks[0];
                EXPECT_EQ(pick.rangeEnd, end) << "click " << i << " of case " << c.clicks[0];
            } else {
                EXPECT_EQ(pick.rangeStart, c.clicks[i]);
                EXPECT_EQ(pick.rangeEnd, 0);
            }
        }
    }
    GroupPick pick;
    pickWithRightButton(pick, 10);
    pickWithRightButton(pick, 15);
    dropGroup(pick);
    EXPECT_EQ(pick.rangeStart, 0);
    EXPECT_EQ(pick.rangeEnd, 0);
    EXPECT_FALSE(pickWithRightButton(pick, 3)) << "a new start point after the drop";
}

TEST(FilmStripRange, StaysInsideTheListAndOnThePage) {
    struct Case {
        int start;
        int end;
        int listCount;
        IndexRange entries;
    };
    // Entries from 1 become list indexes from 0, in either order of the ends and cut at the list:
    // 25..30 in a list of 28 gives 24..27. A start past the list gives first 39 and last 29, which
    // counts as empty.
    const Case cases[] = {
        {5, 15, 100, {4, 14}},  {15, 5, 100, {4, 14}}, {25, 30, 28, {24, 27}},
        {25, 30, 30, {24, 29}}, {1, 0, 30, {0, -1}},   {0, 0, 30, {0, -1}},
        {40, 50, 30, {39, 29}}, {0, 5, 30, {0, 4}},    {1, 30, 0, {0, -1}},
    };
    for (const Case& c : cases) {
        const IndexRange got = entriesOf(c.start, c.end, c.listCount);
        EXPECT_EQ(got.empty(), c.entries.empty()) << c.start << ".." << c.end;
        // Empty ranges may hold different numbers, so only their emptiness is compared.
        if (!c.entries.empty())
            EXPECT_EQ(got, c.entries) << c.start << ".." << c.end;
    }

    struct OnPage {
        IndexRange entries;
        int offset;
        int pageSize;
        IndexRange onPage;
    };
    // The page offset is taken off and the rest cut to the page: 4..14 at offset 6 is -2..8, which
    // leaves slots 0..5.
    const OnPage pages[] = {
        {{4, 14}, 0, 24, {4, 14}}, {{4, 14}, 6, 6, {0, 5}},   {{29, 39}, 24, 24, {5, 15}},
        {{0, 5}, 24, 24, {0, -1}}, {{0, -1}, 0, 24, {0, -1}},
    };
    for (const OnPage& p : pages) {
        const IndexRange got = slotsOf(p.entries, p.offset, p.pageSize);
        EXPECT_EQ(got.empty(), p.onPage.empty()) << p.entries.first << " at " << p.offset;
        if (!p.onPage.empty())
            EXPECT_EQ(got, p.onPage) << p.entries.first << " at " << p.offset;
    }
}

} // namespace
} // namespace ld::filmstrip
