// The photo editor's decisions as tables: which commands are offered, the zoom steps of a
// click, the fit of the picture area, the size caption and the colour formats.

#include "viewers/EditorLogic.h"

#include <gtest/gtest.h>

namespace ld::editor {
namespace {

using Enabled = std::array<bool, kCommandCount>;

// Enabled commands as a text of "1" and "0" in bar order: Return, Save, SaveAs, Undo, Print,
// FlipV, FlipH, Rotate, Zoom, Ellipse, Rect, RedEye, Crop, Color, Bright.
Enabled bits(const char* text) {
    Enabled out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = text[i] == '1';
    return out;
}

TEST(EditorLogic, EnabledCommands) {
    struct Case {
        EditorFacts facts;
        const char* expected;
    };
    const Case cases[] = {
        // As the window opens: Save, Undo, RedEye and Crop wait.
        {{true, false, Selection::None}, "101011111110011"},
        // A change offers Save and Undo together.
        {{true, true, Selection::None}, "111111111110011"},
        // A selection only started (or a click on the picture) offers neither Crop nor RedEye.
        {{true, false, Selection::Rectangle, false}, "101011111110011"},
        {{true, true, Selection::Ellipse, false}, "111111111110011"},
        // Once dragged, a rectangle offers Crop only; an ellipse Crop and RedEye.
        {{true, false, Selection::Rectangle, true}, "101011111110111"},
        {{true, true, Selection::Ellipse, true}, "111111111111111"},
        // A photo that could not be read: only Return, whatever else holds.
        {{false, false, Selection::None}, "100000000000000"},
        {{false, true, Selection::Ellipse, true}, "100000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(enabledCommands(c.facts), bits(c.expected));
    }
}

TEST(EditorLogic, RectAndEllipseShareOneToggle) {
    struct Case {
        Selection current, pressed, expected;
    };
    const Case cases[] = {
        {Selection::None, Selection::Rectangle, Selection::Rectangle},
        {Selection::None, Selection::Ellipse, Selection::Ellipse},
        {Selection::Rectangle, Selection::Rectangle, Selection::None},
        // Rect then Ellipse ends the rectangle and starts no ellipse.
        {Selection::Rectangle, Selection::Ellipse, Selection::None},
        {Selection::Ellipse, Selection::Rectangle, Selection::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toggledSelection(c.current, c.pressed), c.expected);
}

TEST(EditorLogic, ZoomClickSteps) {
    struct Case {
        bool zoomMode;
        double percent;
        int button, shift;
        ZoomAction action;
        double result;
    };
    const Case cases[] = {
        {true, 100, 1, 0, ZoomAction::ZoomTo, 120},
        {true, 100, 2, 0, ZoomAction::ZoomTo, 80},
        {true, 40, 2, 0, ZoomAction::ZoomTo, 20},
        {true, 20, 2, 0, ZoomAction::ZoomTo, 20}, // 0 is below 1
        {true, 21, 2, 0, ZoomAction::ZoomTo, 1},
        {true, 1, 2, 0, ZoomAction::ZoomTo, 20},
        {true, 980, 1, 0, ZoomAction::ZoomTo, 1000}, // no upper limit
        {true, 100, 1, 8, ZoomAction::EndZoomMode, 100},
        {true, 100, 2, 8, ZoomAction::EndZoomMode, 100},
        {true, 100, 1, 24, ZoomAction::ZoomTo, 120}, // Shift with Ctrl: a plain click
        {true, 100, 1, 9, ZoomAction::ZoomTo, 120},  // Shift and a button still held
        {true, 100, 4, 0, ZoomAction::Nothing, 0},
        {false, 100, 1, 0, ZoomAction::Nothing, 0},
        {false, 100, 1, 8, ZoomAction::Nothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << " button " << c.button << " shift "
                                        << c.shift << " mode " << c.zoomMode);
        const ZoomOutcome out = zoomClick(c.zoomMode, c.percent, c.button, c.shift);
        EXPECT_EQ(out.action, c.action);
        if (c.action == ZoomAction::ZoomTo) {
            EXPECT_DOUBLE_EQ(out.percent, c.result);
        }
    }
    // Right releases from 100: 80, 60, 40, 20, then 20 again.
    double percent = 100;
    std::vector<double> steps;
    for (int i = 0; i < 5; ++i) {
        percent = zoomClick(true, percent, 2, 0).percent;
        steps.push_back(percent);
    }
    EXPECT_EQ(steps, (std::vector<double>{80, 60, 40, 20, 20}));
}

TEST(EditorLogic, PictureAreaTakesThePicturesShapeCentred) {
    const QSizeF area(10335, 5775);
    const QSizeF window(11745, 8040);
    struct Case {
        int width, height;
        QRectF expected;
    };
    const Case cases[] = {
        // Landscape wider than the area: the height shrinks.
        {4000, 1000, QRectF(705, (8040 - 2583.75) / 2 + 400, 10335, 2583.75)},
        // Landscape narrower than the area: the width shrinks to height x width / height.
        {1600, 1200, QRectF(5872.5 - 3850, (8040 - 5775) / 2.0 + 400, 7700, 5775)},
        // Portrait: the width follows the height.
        {600, 800, QRectF(5872.5 - 2165.625, (8040 - 5775) / 2.0 + 400, 4331.25, 5775)},
        // Square.
        {500, 500, QRectF(5872.5 - 2887.5, (8040 - 5775) / 2.0 + 400, 5775, 5775)},
        // No picture: the area stays as it is, centred.
        {0, 0, QRectF(705, (8040 - 5775) / 2.0 + 400, 10335, 5775)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const QRectF got = fittedPictureArea(area, window, c.width, c.height);
        EXPECT_NEAR(got.left(), c.expected.left(), 1e-6);
        EXPECT_NEAR(got.top(), c.expected.top(), 1e-6);
        EXPECT_NEAR(got.width(), c.expected.width(), 1e-6);
        EXPECT_NEAR(got.height(), c.expected.height(), 1e-6);
    }
}

// Brightness and contrast at their start change no pixel: only a slider away from it is an
// edit.
TEST(EditorLogic, OnlySlidersAwayFromTheirStartChangeThePicture) {
    struct Case {
        int brightness;
        int contrast;
        bool changes;
    };
    for (const Case& c : {Case{50, 50, false}, Case{51, 50, true}, Case{50, 49, true},
                          Case{0, 100, true}, Case{80, 50, true}}) {
        EXPECT_EQ(adjustmentChanges(c.brightness, c.contrast), c.changes)
            << c.brightness << " " << c.contrast;
    }
    EXPECT_EQ(kAdjustmentStart, 50);
}

TEST(EditorLogic, SizeCaptionAndColourFormats) {
    EXPECT_EQ(sizeCaption(640, 480), " 640 x 480 Pixels");
    ASSERT_EQ(colorFormatNames().size(), 7);
    EXPECT_EQ(colorFormatIndex("True Color (24 bit)"), 0);
    EXPECT_EQ(colorFormatIndex("256 Grayscale"), 2);
    EXPECT_EQ(colorFormatIndex("Black & White"), 6);
    EXPECT_EQ(colorFormatIndex(kColorPrompt), -1);
    EXPECT_EQ(colorFormatIndex("Sepia"), -1);
}

} // namespace
} // namespace ld::editor
