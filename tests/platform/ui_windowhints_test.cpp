// The hints that tell an X11 window manager which title-bar buttons a window has.
#include "platform/ui/ControlSpec.h"
#include "platform/ui/WindowHints.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace ld {
namespace {

// The Motif hint bits as window managers read them.
constexpr std::uint32_t Functions = 1, Decorations = 2;
// Each bit is a separate power of two, so a window's set is built with |.
constexpr std::uint32_t FnAll = 1, FnResize = 2, FnMove = 4, FnMinimise = 8, FnMaximise = 16,
                        FnClose = 32;
// The same button has a different bit here than among the functions: minimise is 8 there and 32
// here, maximise 16 and 64. The two sets must not be mixed.
constexpr std::uint32_t DecAll = 1, DecBorder = 2, DecResizeHandles = 4, DecTitle = 8, DecMenu = 16,
                        DecMinimise = 32, DecMaximise = 64;

// One title bar with the exact bits expected for it. toolbarUnderOpenbox is the answer for Openbox
// alone; under another window manager the toolbar type is never expected.
struct HintCase {
    const char* window;
    // Filled by position in the cases below: close box, minimise box, maximise box, resizable.
    // Changing the order of TitleBar's fields would change what the cases mean and still compile.
    ui::TitleBar bar;
    std::uint32_t functions;
    std::uint32_t decorations;
    bool toolbarUnderOpenbox;
};

class X11Hints : public ::testing::TestWithParam<HintCase> {};

TEST_P(X11Hints, NameTheButtonsTheWindowHasAndNoOthers) {
    const HintCase c = GetParam();
    // The function and decoration bits must be the same under both kinds of window manager; only
    // the toolbar type may differ.
    for (const bool openbox : {false, true}) {
        SCOPED_TRACE(openbox ? "under Openbox" : "under another window manager");
        const ui::X11WindowHints h = ui::x11WindowHints(c.bar, openbox);
        // The flags say which of the two fields a window manager is to heed, so both must be
        // present even where few bits are set.
        EXPECT_EQ(h.flags, Functions | Decorations);
        // With the "all" bit set the others would name what is taken away instead.
        EXPECT_FALSE(h.functions & FnAll);
        EXPECT_FALSE(h.decorations & DecAll);
        EXPECT_EQ(h.functions, c.functions);
        EXPECT_EQ(h.decorations, c.decorations);
        // Only another window type takes Openbox's minimise and maximise buttons away, and
        // only where the window has neither.
        EXPECT_EQ(h.toolbarType, openbox && c.toolbarUnderOpenbox);
    }
}

// Move, border and title are in every case. The close box adds FnClose and DecMenu, a resizable
// window adds FnResize and DecResizeHandles, and each further button adds one bit to both sets.
// FixedWithMinimiseBox thus has functions 4 + 32 + 8 = 44 and decorations 2 + 8 + 16 + 32 = 58.
INSTANTIATE_TEST_SUITE_P(
    Windows, X11Hints,
    ::testing::Values(
        // The start-up, album and numbering windows, the notices and the about box.
        HintCase{"FixedWithoutControlBox",
                 {false, false, false, false},
                 FnMove,
                 DecBorder | DecTitle,
                 true},
        // Both main windows: a minimise box, no maximise box.
        HintCase{"FixedWithMinimiseBox",
                 {true, true, false, false},
                 FnMove | FnClose | FnMinimise,
                 DecBorder | DecTitle | DecMenu | DecMinimise,
                 false},
        // The web-page window: a close box only.
        HintCase{"FixedWithCloseBoxOnly",
                 {true, false, false, false},
                 FnMove | FnClose,
                 DecBorder | DecTitle | DecMenu,
                 true},
        HintCase{"SizableWithEveryButton",
                 {true, true, true, true},
                 FnMove | FnResize | FnClose | FnMinimise | FnMaximise,
                 DecBorder | DecTitle | DecResizeHandles | DecMenu | DecMinimise | DecMaximise,
                 false},
        HintCase{"SizableWithMaximiseOnly",
                 {true, false, true, true},
                 FnMove | FnResize | FnClose | FnMaximise,
                 DecBorder | DecTitle | DecResizeHandles | DecMenu | DecMaximise,
                 false},
        HintCase{"SizableWithoutControlBox",
                 {false, false, false, true},
                 FnMove | FnResize,
                 DecBorder | DecTitle | DecResizeHandles,
                 true}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.window); });

// A form's design and the title bar that must follow from it. The name becomes part of the test's
// name, so it has to be unique and free of spaces.
struct DesignCase {
    const char* name;
    ui::FormSpec spec;
    ui::TitleBar bar;
};

class TitleBarOfDesign : public ::testing::TestWithParam<DesignCase> {};

// A design may ask for minimise and maximise buttons and still get none: without a control box the
// request has no effect.
TEST_P(TitleBarOfDesign, MinimiseAndMaximiseComeWithTheControlBoxOnly) {
    const DesignCase c = GetParam();
    // Compared field by field, so that a failure names the part of the title bar that is wrong.
    const ui::TitleBar bar = ui::titleBarOf(c.spec);
    EXPECT_EQ(bar.closeBox, c.bar.closeBox);
    EXPECT_EQ(bar.minimiseBox, c.bar.minimiseBox);
    EXPECT_EQ(bar.maximiseBox, c.bar.maximiseBox);
    EXPECT_EQ(bar.resizable, c.bar.resizable);
}

// The border decides `resizable` and the control box decides the buttons, independently of each
// other. NoControlBoxKeepsNoButtons asks for both buttons and gets none, yet stays resizable;
// FixedToolWindow keeps the default buttons but cannot be resized. The arguments of buttons() are
// minimise, then maximise.
INSTANTIATE_TEST_SUITE_P(
    Designs, TitleBarOfDesign,
    ::testing::Values(
        DesignCase{"Default", ui::formSpec(QStringLiteral("a")), {true, true, true, true}},
        DesignCase{"FixedDialog",
                   ui::formSpec(QStringLiteral("a")).fixedDialog(),
                   {false, false, false, false}},
        DesignCase{"FixedSingleMinimiseOnly",
                   ui::formSpec(QStringLiteral("a"))
                       .border(ui::FormBorder::FixedSingle)
                       .buttons(true, false),
                   {true, true, false, false}},
        DesignCase{"NoControlBoxKeepsNoButtons",
                   ui::formSpec(QStringLiteral("a")).noControlBox().buttons(true, true),
                   {false, false, false, true}},
        DesignCase{"SizableToolWindow",
                   ui::formSpec(QStringLiteral("a"))
                       .border(ui::FormBorder::SizableToolWindow)
                       .buttons(false, false),
                   {true, false, false, true}},
        DesignCase{"FixedToolWindow",
                   ui::formSpec(QStringLiteral("a")).border(ui::FormBorder::FixedToolWindow),
                   {true, true, true, false}}),
    [](const ::testing::TestParamInfo<DesignCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace ld
