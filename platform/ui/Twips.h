#pragma once
// Twips (1/1440 inch) to pixels and back. Every position and size of a window is held in
// twips; the screen's logical DPI gives the pixels. Edges are rounded, not widths, so two
// controls that touch in twips also touch on the screen.

#include <QRect>

namespace ld {

class Twips {
public:
    explicit Twips(double dpiX = 96.0, double dpiY = 96.0);

    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }
    double perPixelX() const { return 1440.0 / dpiX_; } // 15 at 96 DPI, 12 at 120 DPI
    double perPixelY() const { return 1440.0 / dpiY_; }

    int xToPixels(double twips) const;
    int yToPixels(double twips) const;
    double xFromPixels(double pixels) const { return pixels * perPixelX(); }
    double yFromPixels(double pixels) const { return pixels * perPixelY(); }

    // The pixel rectangle of a twips rectangle: each edge rounded on its own.
    QRect rectToPixels(double left, double top, double width, double height) const;

    // Round half away from zero, as the platform did.
    static int round(double value);

private:
    double dpiX_;
    double dpiY_;
};

} // namespace ld
