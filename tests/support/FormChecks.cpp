/*
 * Inspects a form's controls through their widgets, scans the pixels of pictures, and installs
 * handlers for control bindings that fail. The two control checks return names instead of
 * asserting, so a test can compare the list with what it expects. The binding handler belongs to
 * ui::Form as a whole: guardBindings installs one that fails the running test, and a
 * RecordedBindingFailures object replaces it while it lives.
 */
#include "FormChecks.h"

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace ld::test {

namespace {

// A control as the window's table names it: "cmdX", or "optY(2)" in a control array.
QString nameOf(const ui::Control& c) {
    return c.index() < 0 ? c.name() : QStringLiteral("%1(%2)").arg(c.name()).arg(c.index());
}

} // namespace

QStringList cutControls(const ui::Form& form) {
    // Edges are rounded to whole pixels: allow a pixel's worth of twips.
    constexpr double Slack = 15;
    QStringList cut;
    for (const ui::Control* c : form.controls()) {
        // Visible is the design value, so a control hidden later by code is still checked.
        if (!c->design().Visible || !c->widget() || c->container())
            continue;
        // With a scaleWidth of 6000, a right edge at 6015 still passes and one at 6016 is cut.
        if (c->left() + c->width() > form.scaleWidth() + Slack ||
            c->top() + c->height() > form.scaleHeight() + Slack)
            cut << nameOf(*c);
    }
    return cut;
}

QStringList ungreyedCaptions(const ui::Form& form) {
    QStringList same;
    for (const ui::Control* c : form.controls()) {
        const QWidget* w = c->widget();
        if (!w)
            continue;
        const QPalette& p = w->palette();
        // The role is asked of each widget because a button and a label draw their text with
        // different palette roles.
        const QPalette::ColorRole caption = w->foregroundRole();
        if (p.color(QPalette::Disabled, caption) == p.color(QPalette::Active, caption))
            same << nameOf(*c);
    }
    return same;
}

QColor plainColour(const QImage& image, const QRect& area) {
    // Clipping keeps every pixel() call inside the picture; an area wholly outside gives an
    // invalid colour.
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return QColor();
    const QRgb first = image.pixel(inside.topLeft());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) != first)
                return QColor();
    return QColor(first);
}

int darkestGrey(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    // An area outside the picture leaves this start value, so it reads as white.
    int darkest = 255;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

void guardBindings() {
    ui::Form::setBindingFailureHandler([](const QString& form, const QString& control) {
        ADD_FAILURE() << form.toStdString() << " binds " << control.toStdString()
                      << ", which its control table does not hold";
    });
}

RecordedBindingFailures::RecordedBindingFailures() {
    ui::Form::setBindingFailureHandler([this](const QString& form, const QString& control) {
        failures_ << form + QStringLiteral(": ") + control;
    });
}

RecordedBindingFailures::~RecordedBindingFailures() {
    // The recording handler holds this object's address, so it must be replaced before failures_
    // is destroyed.
    guardBindings();
}

} // namespace ld::test
