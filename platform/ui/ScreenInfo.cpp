/*
 * Answers size and DPI questions from a fixed override if one is set, otherwise from the primary
 * screen, asked afresh at each call. Without a screen the answers are 800 x 600 at 96 DPI.
 */
#include "platform/ui/ScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace ld {

namespace {
// The cast gives null when there is no application or one without a GUI, so Qt is not asked for a
// screen then.
QScreen* primary() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}
} // namespace

int ScreenInfo::widthPixels() const {
    if (override_)
        return override_->width;
    QScreen* s = primary();
    return s ? s->geometry().width() : 800;
}

int ScreenInfo::heightPixels() const {
    if (override_)
        return override_->height;
    QScreen* s = primary();
    return s ? s->geometry().height() : 600;
}

double ScreenInfo::dpiX() const {
    if (override_)
        return override_->dpiX;
    QScreen* s = primary();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double ScreenInfo::dpiY() const {
    if (override_)
        return override_->dpiY;
    QScreen* s = primary();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

// Replaces all four values together; a second call discards the first.
void ScreenInfo::setOverride(int widthPixels, int heightPixels, double dpiX, double dpiY) {
    override_ = Fixed{widthPixels, heightPixels, dpiX, dpiY};
}

void ScreenInfo::clearOverride() {
    override_.reset();
}

} // namespace ld
