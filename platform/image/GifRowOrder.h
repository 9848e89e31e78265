#pragma once
// The order in which a GIF file holds a frame's rows, for its reader and its writer.

namespace ld {

// `row(y)` for each row of a frame `height` rows high, in the order its file holds them (an
// interlaced frame's in four passes: every 8th row from 0, from 4, then every 4th from 2, every
// other from 1), until it answers false; false then.
template <typename Row> bool forEachStoredRow(int height, bool interlaced, Row row) {
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    const int passes = interlaced ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int step = interlaced ? kStep[pass] : 1;
        for (int y = interlaced ? kStart[pass] : 0; y < height; y += step) {
            if (!row(y))
                return false;
        }
    }
    return true;
}

} // namespace ld
