/*
 * Gives each test a fresh screen, form manager and program state, and the means to see which
 * events a form or control raised. UiTest resets the shared Program state before and after a test,
 * and ProbeForm builds its controls from the table it is given. Its event overrides count first
 * and then run the optional action, so a test can act from inside a load or activation.
 */
#pragma once
// Shared pieces of the forms-and-controls tests: a form manager on a fixed 800 x 800 screen
// at 96 DPI, and a form that counts its own events.

#include "platform/Program.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScreenInfo.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace ld::test {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        screen.setOverride(800, 800, 96, 96);
        Program::reset();
        Program::setEndAction([this] { ++endActions; });
    }
    ~UiTest() override {
        Program::reset();
        // The action holds a pointer to this fixture, so it must not outlive it.
        Program::setEndAction(nullptr);
    }

    // Declared before forms, which is built from it.
    ScreenInfo screen;
    FormManager forms{screen};
    int endActions = 0;
};

class ProbeForm : public ui::Form {
public:
    ProbeForm(FormManager& m, const std::vector<ui::ControlSpec>& table,
              const QString& name = QStringLiteral("frmProbe"))
        : Form(m, ui::formSpec(name).caption("Probe").size(6000, 4500)) {
        buildControls(table);
    }

    int loads = 0;
    int activates = 0;
    int unloads = 0;
    int resizes = 0;
    int closeBoxes = 0;
    int formMoves = 0;
    int formClicks = 0;
    bool refuseClose = false;
    std::function<void()> loadAction;
    std::function<void()> activateAction;

protected:
    void onLoad() override {
        ++loads;
        if (loadAction)
            loadAction();
    }
    void onActivate() override {
        ++activates;
        if (activateAction)
            activateAction();
    }
    void onResize() override { ++resizes; }
    void onUnload() override { ++unloads; }
    void onCloseBox() override {
        ++closeBoxes;
        if (!refuseClose)
            unload();
    }
    void onMouseMove(int, int, double, double) override { ++formMoves; }
    void onClick() override { ++formClicks; }
};

// Counts calls of an event handler.
struct Counter {
    int n = 0;
    // The function holds this counter's address, so it must not be called once the counter is
    // gone.
    std::function<void()> fn() {
        return [this] { ++n; };
    }
};

} // namespace ld::test
