#pragma once
// The screen the program runs on: its size in pixels and twips and its logical DPI. Tests can
// override it (the offscreen platform reports 800 x 800 pixels at 96 DPI).

#include "platform/ui/Twips.h"

#include <optional>

namespace ld {

class ScreenInfo {
public:
    ScreenInfo() = default;
    virtual ~ScreenInfo() = default;

    int widthPixels() const;
    int heightPixels() const;
    double dpiX() const;
    double dpiY() const;
    double twipsPerPixelX() const { return twips().perPixelX(); }
    double twipsPerPixelY() const { return twips().perPixelY(); }
    double widthTwips() const { return widthPixels() * twipsPerPixelX(); }
    double heightTwips() const { return heightPixels() * twipsPerPixelY(); }
    Twips twips() const { return Twips(dpiX(), dpiY()); }

    // A fixed screen for tests; clearOverride() goes back to the primary screen.
    void setOverride(int widthPixels, int heightPixels, double dpiX = 96.0, double dpiY = 96.0);
    void clearOverride();

private:
    struct Fixed {
        int width;
        int height;
        double dpiX;
        double dpiY;
    };
    std::optional<Fixed> override_;
};

} // namespace ld
