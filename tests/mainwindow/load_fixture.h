#pragma once
// The test context with a main window loaded the way the start-up window's "Use Folder" loads
// it (picture-area size and widget chosen first).

#include "mainwindow/MainWindow.h"
#include "platform/ui/Controls.h"
#include "tests/support/ContextFixture.h"

#include <memory>

namespace ld::test {

inline const QString Newer = QStringLiteral("2");
inline const QString Older = QStringLiteral("1");

class MainWindowFixture : public ContextFixture {
protected:
    MainWindowFixture() { freshState(); }

    // The state as the start-up window leaves it on a first run.
    void freshState() {
        SharedState& s = context.state;
        s = SharedState();
        s.AppId = QStringLiteral("LD");
        s.ScreenFactor = 1.0;
        s.ReferenceScreenWidth = 800;
        s.ToolTipsOn = true;
        s.NoticeDoNotShow[2] = 1; // tests that want the notice clear it
    }
    ~MainWindowFixture() override { window.reset(); }

    // What "Use Folder" does before it loads the main window.
    void bindLayout(const QString& layout) {
        SharedState& s = context.state;
        s.MainWindowChoice = layout;
        const bool newer = layout != Older;
        s.DisplayBoxWidth = newer ? 6000 : 4000;
        s.DisplayBoxHeight = newer ? 4500 : 3000;
        s.UseImageBox = newer;
        window = std::make_unique<MainWindow>(context, layout);
        s.MainForm = window.get();
    }

    // Binds and loads; the activation posted by the showing has not run yet.
    MainWindow& load(const QString& layout) {
        bindLayout(layout);
        window->load();
        return *window;
    }

    // Binds, loads and lets the first activation run.
    MainWindow& loadAndActivate(const QString& layout) {
        load(layout);
        forms.settle();
        return *window;
    }

    std::unique_ptr<MainWindow> window;
};

// The caption or text a control shows as designed, whatever its kind ("" when it has none).
inline QString captionOf(const ui::Control* c) {
    if (auto* x = dynamic_cast<const ui::Label*>(c))
        return x->caption();
    if (auto* x = dynamic_cast<const ui::CommandButton*>(c))
        return x->caption();
    if (auto* x = dynamic_cast<const ui::CheckBox*>(c))
        return x->caption();
    if (auto* x = dynamic_cast<const ui::OptionButton*>(c))
        return x->caption();
    if (auto* x = dynamic_cast<const ui::Frame*>(c))
        return x->caption();
    if (auto* x = dynamic_cast<const ui::TextBox*>(c))
        return x->text();
    return QString();
}

} // namespace ld::test
