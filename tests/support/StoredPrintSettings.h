#pragma once
// The print settings a test stores in the shared state before it prints, written in one call
// with designated fields (those left out are the first run's: 0 and off).

#include "common/SharedState.h"

namespace ld::test {

struct StoredPrint {
    double left = 0.0;
    double top = 0.0;
    double scale = 0.0;
    bool centre = false;
    bool fit = false;
    bool landscape = false;
    bool metric = false;
};

inline void storePrintSettings(SharedState& s, const StoredPrint& p) {
    s.PrintLeftSetting = p.left;
    s.PrintTopSetting = p.top;
    s.PrintScaleSetting = p.scale;
    s.PrintCentreSetting = p.centre;
    s.PrintFitSetting = p.fit;
    s.PrintLandscapeSetting = p.landscape;
    s.PrintMetricSetting = p.metric;
}

} // namespace ld::test
