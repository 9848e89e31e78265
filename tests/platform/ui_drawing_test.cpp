// What controls draw: frame and command-button captions, check boxes and option buttons,
// picture-box edges.
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QLabel>

namespace ld::test {
namespace {

using ui::Kind;
using ui::spec;

// Dark pixels (text, not the greys of bevels and borders) in a part of an image.
int inkIn(const QImage& img, const QRect& area) {
    int n = 0;
    // Clipping to the image lets callers pass an area that runs past its sides. With no overlap
    // the rectangle is empty, the loops do not run and the count is 0.
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y).lightness() < 90)
                ++n;
    return n;
}

// Columns and rows that hold ink, as [first, last] ranges (rows: one range per text line).
std::pair<int, int> inkColumns(const QImage& img, const QRect& area) {
    // The pair stays {-1, -1} when no column holds ink, so a caller that measures centring has to
    // test for that first. Blank columns between letters do not split the range: ink in columns 5
    // to 9 and 14 to 20 gives {5, 20}.
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        if (inkIn(img, QRect(x, area.top(), 1, area.height())) > 0) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

// Scans the area a pixel row at a time and opens a new band where ink follows a blank row. Ink on
// rows 4, 5, 6 and 9 gives {4, 6} and {9, 9}; both ends are inclusive and count from the top of
// the image, not of the area.
std::vector<std::pair<int, int>> inkRowBands(const QImage& img, const QRect& area) {
    std::vector<std::pair<int, int>> bands;
    bool in = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool ink = inkIn(img, QRect(area.left(), y, area.width(), 1)) > 0;
        if (ink && !in)
            bands.push_back({y, y});
        // Ink on this row means a band is open, either pushed just above or on an earlier row, so
        // back() has an element to extend.
        if (ink)
            bands.back().second = y;
        in = ink;
    }
    return bands;
}

// Pairs a border style with whether the caption shows; the caption text is the same in both cases,
// so the border alone decides.
struct FrameCase {
    int border;
    bool captionDrawn;
};

class FrameCaption : public UiTest, public ::testing::WithParamInterface<FrameCase> {};

// Separates what code reads from what is painted: caption() has to return the text under both
// border styles, while the pixels depend on the style.
TEST_P(FrameCaption, DrawnOnlyWithABorder) {
    const FrameCase fc = GetParam();
    ProbeForm f(forms, {spec(Kind::Frame, "fraOptions")
                            .caption("Select Options")
                            .at(120, 120, 3000, 1500)
                            .border(fc.border)});
    f.showModeless();
    auto* frame = f.ctl<ui::Frame>("fraOptions");
    EXPECT_EQ(frame->caption(), "Select Options") << "code still reads the caption";
    EXPECT_EQ(frame->borderStyle(), fc.border);
    const QImage img = frame->widget()->grab().toImage();
    const QFontMetrics fm(frame->widget()->font());
    // The caption is looked for in the top strip, one line of the frame's own font high, so dark
    // pixels lower down cannot pass for it.
    const QRect captionBand(0, 0, img.width(), fm.height());
    EXPECT_EQ(inkIn(img, captionBand) > 0, fc.captionDrawn);
    if (!fc.captionDrawn) {
        // Without a border the frame has to be one flat colour. The centre pixel is the reference,
        // and ASSERT ends the test at the first pixel that differs instead of reporting thousands.
        const QColor back = img.pixelColor(img.width() / 2, img.height() / 2);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ASSERT_EQ(img.pixelColor(x, y), back) << "nothing drawn at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Borders, FrameCaption,
                         ::testing::Values(FrameCase{1, true}, FrameCase{0, false}));

TEST_F(UiTest, FrameCaptionFollowsABorderStyleChange) {
    ProbeForm f(forms, {spec(Kind::Frame, "fraOptions")
                            .caption("Select Options")
                            .at(120, 120, 3000, 1500)
                            .border(0)});
    f.showModeless();
    auto* frame = f.ctl<ui::Frame>("fraOptions");
    // Measured once and reused for each grab below, which holds because the test changes neither
    // the frame's size nor its font.
    const QRect band(0, 0, frame->widget()->width(),
                     QFontMetrics(frame->widget()->font()).height());
    EXPECT_EQ(inkIn(frame->widget()->grab().toImage(), band), 0);
    frame->setBorderStyle(1);
    EXPECT_GT(inkIn(frame->widget()->grab().toImage(), band), 0);
    // The caption is replaced while the border is off: the new text has to be stored and readable,
    // yet setting it must not bring the drawing back.
    frame->setBorderStyle(0);
    frame->setCaption("Other");
    EXPECT_EQ(frame->caption(), "Other");
    EXPECT_EQ(inkIn(frame->widget()->grab().toImage(), band), 0);
}

// The expected lines are what shownLines() returns, that is after wrapping and with the access-key
// marks resolved, while caption() keeps the raw text.
struct ButtonCase {
    const char* caption;
    double width; // twips
    QStringList lines;
};

class ButtonCaption : public UiTest, public ::testing::WithParamInterface<ButtonCase> {};

// Positions and sizes are in twips, 15 to a pixel here, so a width of 875 is about 58 pixels and
// 1800 is 120.
TEST_P(ButtonCaption, WrapsAtBlanksWhenWiderThanTheButton) {
    const ButtonCase bc = GetParam();
    ProbeForm f(
        forms,
        {spec(Kind::CommandButton, "cmdSource").caption(bc.caption).at(120, 120, bc.width, 375)});
    f.showModeless();
    auto* button = f.ctl<ui::CommandButton>("cmdSource");
    EXPECT_EQ(button->caption(), bc.caption);
    EXPECT_EQ(button->shownLines(), bc.lines);
}

// The two "Use  Folder" cases fix what happens to a run of blanks: both are kept when the caption
// fits on one line, and both vanish when the line breaks there. "Go To Thumbnails" shows that
// words are gathered on a line while they fit, not put one to a line.
INSTANTIATE_TEST_SUITE_P(Captions, ButtonCaption,
                         ::testing::Values(ButtonCase{"Select Source", 875, {"Select", "Source"}},
                                           ButtonCase{"Select Source", 1800, {"Select Source"}},
                                           ButtonCase{"Use  Folder", 1800, {"Use  Folder"}},
                                           ButtonCase{"Use  Folder", 600, {"Use", "Folder"}},
                                           ButtonCase{
                                               "Go To Thumbnails", 1000, {"Go To", "Thumbnails"}},
                                           ButtonCase{"Save && Exit", 1800, {"Save & Exit"}},
                                           ButtonCase{"&Open", 1200, {"Open"}}));

// Giving the room as text instead of pixels ties the width to the font's real metrics: "Thum"
// means a line exactly as wide as those four letters.
struct LongWordCase {
    const char* caption;
    const char* room; // the line is as wide as this text
};

class ButtonLongWord : public UiTest, public ::testing::WithParamInterface<LongWordCase> {};

// Each line as long as fits: the next line's first character would not fit on it.
TEST_P(ButtonLongWord, BreaksBetweenCharactersWhenWiderThanTheLine) {
    const LongWordCase lc = GetParam();
    // wrapLines gets the same metrics the test measures with, so both sides agree on each width
    // and no form or button is needed.
    const QFontMetrics fm(QFont(QStringLiteral("Liberation Sans"), 9));
    const int width = fm.horizontalAdvance(QString::fromLatin1(lc.room));
    const QStringList lines = ui::CommandButton::wrapLines(lc.caption, fm, width);
    // Every case is a word wider than its room, so a single line would mean no break was made and
    // the loop below would prove little.
    ASSERT_GT(lines.size(), 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        ASSERT_FALSE(lines[i].isEmpty());
        // A lone character may be wider than the line, since a line has to take at least one for
        // the wrapping to advance.
        EXPECT_TRUE(lines[i].size() == 1 || fm.horizontalAdvance(lines[i]) <= width);
        // Checks that lines are filled greedily. For "Thumbnails" in the room of "Thum", the first
        // line takes "Thum", which fits exactly, because adding the "b" would exceed the width.
        if (i + 1 < lines.size())
            EXPECT_GT(fm.horizontalAdvance(lines[i] + lines[i + 1].front()), width);
    }
    // Unlike a break at a blank, a break inside a word drops nothing and adds no hyphen, so
    // joining the lines gives the caption back.
    EXPECT_EQ(lines.join(QString()), QString::fromLatin1(lc.caption)) << "no character lost";
}

INSTANTIATE_TEST_SUITE_P(Words, ButtonLongWord,
                         ::testing::Values(LongWordCase{"Thumbnails", "Thum"},
                                           LongWordCase{"CLEAR", "C"},
                                           LongWordCase{"Information", "Info"}));

// At 255 by 2175 twips the button is 17 pixels wide and 145 high, so the word has to break after
// each letter.
TEST_F(UiTest, ATallNarrowButtonStacksTheLettersOfItsCaption) {
    ProbeForm f(forms, {spec(Kind::CommandButton, "cmdClearDestination")
                            .caption("CLEAR")
                            .at(2790, 840, 255, 2175)});
    f.showModeless();
    auto* button = f.ctl<ui::CommandButton>("cmdClearDestination");
    EXPECT_EQ(button->shownLines(), QStringList({"C", "L", "E", "A", "R"}));
    const QImage img = button->widget()->grab().toImage();
    // Letters are the bands of ink; a faint row inside a letter (the middle of an "R") does
    // not part it.
    std::vector<std::pair<int, int>> bands;
    // The 3-pixel margin keeps the button's own border out of the count. Bands are joined when at
    // most one blank row parts them: {10, 13} and {15, 18} differ by 2 and become {10, 18}, while
    // a next band starting at 16 would count as a new letter.
    for (const auto& band : inkRowBands(img, img.rect().adjusted(3, 3, -3, -3))) {
        if (!bands.empty() && band.first - bands.back().second <= 2)
            bands.back().second = band.second;
        else
            bands.push_back(band);
    }
    ASSERT_EQ(bands.size(), 5u) << "five lines of one letter each";
    // Rows count from 0, so the first inked row equals the number of blank rows above it. In an
    // image 145 rows high, ink from 30 to 114 leaves 30 above and 145 - 1 - 114 = 30 below.
    const int above = bands.front().first;
    const int below = img.height() - 1 - bands.back().second;
    EXPECT_LE(std::abs(above - below), 3) << "the stack is centred from top to bottom";
}

// The index counts in the shown text, after marks are removed and doubled ampersands reduced, not
// in the caption.
struct AccessKeyCase {
    const char* caption;
    const char* shown;
    int key; // index of the underlined character in `shown`, -1 for none
};

// Plain TestWithParam without the form fixture, as the functions under test work on strings alone.
class AccessKeys : public ::testing::TestWithParam<AccessKeyCase> {};

// In "Save && E&xit" the pair becomes one "&" at index 5 and the single one disappears, which
// leaves "Save & Exit" with the "x" at index 8.
TEST_P(AccessKeys, SingleAmpersandMarksTheNextCharacterDoubledIsOne) {
    const AccessKeyCase c = GetParam();
    const ui::AccessKeyText shown = ui::accessKeyText(QString::fromUtf8(c.caption));
    EXPECT_EQ(shown.text, QString::fromUtf8(c.shown));
    EXPECT_EQ(shown.key, c.key);
    // Marked again for drawing, it reads the same as the caption it came from.
    EXPECT_EQ(ui::accessKeyText(ui::mnemonicText(shown)).text, shown.text);
    // Text and key both have to survive the round trip. "&&&&" shows "&&" without a key; handed
    // back without doubling its ampersands, that would read as a single "&".
    EXPECT_EQ(ui::accessKeyText(ui::mnemonicText(shown)).key, shown.key);
}

// Edge cases of the reading from left to right: in "&&&x" the first two make a literal "&" and the
// third marks the "x"; in "&a&b" the first mark gives the key and the second is just dropped; a
// final "&" has nothing to mark and stays visible.
INSTANTIATE_TEST_SUITE_P(Captions, AccessKeys,
                         ::testing::Values(AccessKeyCase{"&System Info...", "System Info...", 0},
                                           AccessKeyCase{"&Address: ", "Address: ", 0},
                                           AccessKeyCase{"Save && E&xit", "Save & Exit", 8},
                                           AccessKeyCase{"OK && Return", "OK & Return", -1},
                                           AccessKeyCase{"&&&&", "&&", -1},
                                           AccessKeyCase{"&&&x", "&x", 1},
                                           AccessKeyCase{"&a&b", "ab", 0},
                                           AccessKeyCase{"Tips&", "Tips&", -1},
                                           AccessKeyCase{"", "", -1}));

TEST_F(UiTest, ButtonAccessKeyIsUnderlinedAndClicksWhileEnabled) {
    ProbeForm f(forms,
                {spec(Kind::CommandButton, "cmdOpen").caption("&Open").at(120, 120, 1200, 375)});
    f.showModeless();
    // Qt matches a window's shortcuts while that window is active, so without this the Alt+O below
    // might not reach the button.
    QApplication::setActiveWindow(f.widget());
    auto* button = f.ctl<ui::CommandButton>("cmdOpen");
    // The cast is unchecked: it relies on the command button's widget being a QAbstractButton,
    // whose shortcut and down state are read here.
    auto* qt = static_cast<QAbstractButton*>(button->widget());
    EXPECT_EQ(qt->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
    EXPECT_EQ(button->shownLines(), QStringList({"Open"}));
    // The same caption without its mark is drawn the same but for the underline.
    const QImage marked = button->widget()->grab().toImage();
    button->setCaption("Open");
    const QImage plain = button->widget()->grab().toImage();
    // Both images show the same four letters, so the extra dark pixels of the marked one are the
    // underline.
    EXPECT_GT(inkIn(marked, marked.rect()), inkIn(plain, plain.rect()));
    // The mark has to be back before the key is sent, since the plain caption leaves the button
    // without a shortcut.
    button->setCaption("&Open");

    Counter clicks;
    button->Click = clicks.fn();
    QTest::keyClick(f.widget(), Qt::Key_O, Qt::AltModifier);
    // A shortcut makes Qt animate the click: the button goes down at once and clicks when a short
    // timer ends, so the count has to be waited for.
    QTRY_COMPARE(clicks.n, 1);
    button->setEnabled(false);
    QTest::keyClick(f.widget(), Qt::Key_O, Qt::AltModifier);
    // The down state shows at once whether the key was taken. The click count alone could still be
    // 1 here merely because an animated click had not finished.
    EXPECT_FALSE(qt->isDown()) << "a disabled button takes no access key";
    EXPECT_EQ(clicks.n, 1);

    // The shortcut follows each caption change: the "&&" must not be taken for a mark, so Alt+X
    // comes from the later single one, and a caption without a mark clears the shortcut.
    button->setCaption("Save && E&xit");
    EXPECT_EQ(qt->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    EXPECT_EQ(button->shownLines(), QStringList({"Save & Exit"}));
    button->setCaption("Save && Exit");
    EXPECT_TRUE(qt->shortcut().isEmpty());
}

// The label cannot take the focus itself, so its key is passed to a buddy, the control that
// follows it in the design.
TEST_F(UiTest, LabelAccessKeyOfTheDesignFocusesTheNextControl) {
    ProbeForm f(forms, {spec(Kind::Label, "lblAddress").caption("&Address: ").at(45, 180, 900, 255),
                        spec(Kind::TextBox, "txtAddress").at(1000, 120, 3000, 315),
                        spec(Kind::TextBox, "txtOther").at(1000, 600, 3000, 315)});
    f.showModeless();
    QApplication::setActiveWindow(f.widget());
    auto* label = f.ctl<ui::Label>("lblAddress");
    auto* shown = static_cast<QLabel*>(label->widget());
    EXPECT_EQ(label->shownText(), "Address: ");
    EXPECT_EQ(shown->buddy(), f.ctl<ui::TextBox>("txtAddress")->widget());
    // Focus starts on the other text box, so finding it on txtAddress afterwards can be put down
    // to the key.
    f.ctl<ui::TextBox>("txtOther")->widget()->setFocus();
    QTest::keyClick(f.widget(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(f.ctl<ui::TextBox>("txtAddress")->widget()->hasFocus());

    // A caption set from code names files: its "&" stays as it stands, and no key is taken.
    label->setCaption("Tom & Jerry.jpg");
    EXPECT_EQ(shown->text(), "Tom & Jerry.jpg");
    // Dropping the buddy matters as much as the text: a leftover one would still tie the label to
    // the text box.
    EXPECT_EQ(shown->buddy(), nullptr);
}

// Covers both ways of wrapping: "Select Source" breaks at its blank, while "Thumbnails" on a
// 30-pixel button has to break inside the word.
TEST_F(UiTest, WrappedButtonLinesAreDrawnCentred) {
    ProbeForm f(
        forms,
        {spec(Kind::CommandButton, "cmdSource").caption("Select Source").at(120, 120, 875, 375),
         spec(Kind::CommandButton, "cmdWide").caption("Thumbnails").at(120, 600, 450, 375)});
    f.showModeless();
    for (const char* name : {"cmdSource", "cmdWide"}) {
        SCOPED_TRACE(name);
        QWidget* w = f.ctl<ui::CommandButton>(name)->widget();
        const QImage img = w->grab().toImage();
        const QRect inside = img.rect().adjusted(3, 3, -3, -3);
        const auto [first, last] = inkColumns(img, inside);
        // Has to come before the centring check, where the -1 for no ink would be used as a
        // column.
        ASSERT_GE(first, 0) << "the caption is drawn";
        // Compares the blank columns on the left, which equal first, with those on the right. Two
        // pixels of difference are allowed, as letters carry uneven space at their sides and an
        // odd remainder cannot be halved.
        EXPECT_LE(std::abs((first - 0) - (img.width() - 1 - last)), 2)
            << "centred: ink from " << first << " to " << last << " of " << img.width();
    }
    const QImage two = f.ctl<ui::CommandButton>("cmdSource")->widget()->grab().toImage();
    const auto bands = inkRowBands(two, two.rect().adjusted(3, 3, -3, -3));
    ASSERT_EQ(bands.size(), 2u) << "two lines of text";
    const int above = bands.front().first;
    const int below = two.height() - 1 - bands.back().second;
    EXPECT_LE(std::abs(above - below), 3) << "the lines are centred from top to bottom";
    // The loop above measured the block as a whole, where the widest line sets both ends.
    // Measuring each band alone also catches a shorter line that is set to one side.
    for (const auto& [top, bottom] : bands) {
        // Bands are inclusive at both ends, hence the + 1 for the height; a band from 5 to 12 is 8
        // rows.
        const auto [first, last] =
            inkColumns(two, QRect(3, top, two.width() - 6, bottom - top + 1));
        EXPECT_LE(std::abs(first - (two.width() - 1 - last)), 2)
            << "each line centred: " << first << ".." << last;
    }
}

// The last field tells whether the caption needs a narrowed font to fit in the given width.
struct ChoiceCase {
    Kind kind;
    const char* caption;
    double width;  // twips
    double height; // twips
    bool condensed;
};

class ChoiceCaption : public UiTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceCaption, FitsBesideTheMarkInsteadOfBeingCut) {
    const ChoiceCase cc = GetParam();
    ProbeForm f(forms,
                {spec(cc.kind, "chkChoice").caption(cc.caption).at(120, 120, cc.width, cc.height)});
    f.setBackColor(Qt::white);
    f.showModeless();
    QWidget* w = f.control("chkChoice")->widget();
    const QFont shown = w->font();
    // QFont uses 0 for no stretch asked for and 100 for the normal width, so both count as not
    // condensed.
    EXPECT_EQ(shown.stretch() != 0 && shown.stretch() != 100, cc.condensed) << shown.stretch();
    // For the width of 2535 twips the control is 169 pixels wide, which leaves 169 - 17 = 152 for
    // the caption.
    EXPECT_LE(QFontMetrics(shown).horizontalAdvance(cc.caption), w->width() - 17)
        << "the caption starts 17 pixels in (13-pixel mark, 4-pixel gap) and fits";
    const QImage img = w->grab().toImage();
    // The 13-pixel mark is ink of its own; the caption's ink starts after the gap.
    const auto [first, last] = inkColumns(img, img.rect().adjusted(13, 0, 0, 0));
    // Text starts at column 17; the range from 16 to 18 allows for the first letter's own side
    // space.
    EXPECT_GE(first, 16) << "no caption ink beside the mark";
    EXPECT_LE(first, 18);
    EXPECT_LT(last, img.width() - 1) << "the caption is not cut at the right edge";
}

INSTANTIATE_TEST_SUITE_P(
    Captions, ChoiceCaption,
    ::testing::Values(ChoiceCase{Kind::CheckBox, "Always Save", 1215, 195, false},
                      ChoiceCase{Kind::CheckBox, "Save on Exit", 1215, 195, false},
                      ChoiceCase{Kind::CheckBox, "All Upper Case", 1400, 255, false},
                      ChoiceCase{Kind::CheckBox, "Turn Lumo Dexel Useful Tips On", 2535, 255, true},
                      ChoiceCase{Kind::OptionButton, "Lumo Dexel - Original", 2175, 375, false},
                      ChoiceCase{Kind::OptionButton, "Three Leading Zeros  (000n)", 2300, 255,
                                 true}));

// Pins the fitting from both sides: the stretch is the largest that fits, and it stops at 90 even
// when the caption is still too wide.
TEST_F(UiTest, ChoiceCaptionIsCondensedNoMoreThanNeededAndAtMostATenth) {
    ProbeForm f(forms, {spec(Kind::CheckBox, "chkSetToolTips")
                            .caption("Turn Lumo Dexel Useful Tips On")
                            .at(120, 120, 2535, 255)});
    f.showModeless();
    auto* chk = f.ctl<ui::CheckBox>("chkSetToolTips");
    QWidget* w = chk->widget();
    const int condensed = w->font().stretch();
    ASSERT_LT(condensed, 100);
    // A copy, so trying the next wider stretch does not alter the control's own font.
    QFont wider = w->font();
    wider.setStretch(condensed + 1);
    EXPECT_GT(QFontMetrics(wider).horizontalAdvance(chk->caption()), w->width() - 17)
        << "one step wider would not fit";

    // Each setter below has to fit the font again. Returning to 2535 must give the same stretch as
    // before, so a fit may not build on the result of an earlier one.
    chk->setWidth(4000);
    EXPECT_TRUE(w->font().stretch() == 0 || w->font().stretch() == 100) << "room again";
    chk->setWidth(2535);
    EXPECT_EQ(w->font().stretch(), condensed);
    chk->setCaption("Tips");
    EXPECT_TRUE(w->font().stretch() == 0 || w->font().stretch() == 100);
    chk->setCaption("A caption far too long for the room this check box has");
    EXPECT_EQ(w->font().stretch(), 90) << "never narrower than nine tenths";
    chk->setCaption("Turn Lumo Dexel Useful Tips On");
    // Bold letters are wider, so the fit made for the regular weight no longer holds, and the new
    // font must not come back at full width.
    chk->setFontBold(true);
    EXPECT_TRUE(w->font().bold());
    EXPECT_LT(w->font().stretch(), 100) << "a new font is fitted too";
}

TEST_F(UiTest, PictureBoxChildrenSitInsideItsEdge) {
    ProbeForm f(forms,
                {spec(Kind::PictureBox, "picType").at(120, 120, 4575, 550).back(224, 224, 224),
                 spec(Kind::OptionButton, "optFileType", 3)
                     .caption("PNG")
                     .at(3720, 120, 1095, 255)
                     .in("picType")
                     .back(224, 224, 224),
                 spec(Kind::PictureBox, "picPlain").at(120, 1200, 3000, 600).border(0),
                 spec(Kind::Label, "lblIn").caption("in").at(60, 60, 600, 255).in("picPlain")});
    f.showModeless();
    auto* box = f.ctl<ui::PictureBox>("picType");
    QWidget* option = f.control("optFileType", 3)->widget();
    // The button's position of 3720 by 120 twips is 248 by 8 pixels, counted from inside the
    // 2-pixel edge.
    EXPECT_EQ(option->mapTo(box->widget(), QPoint(0, 0)), QPoint(2 + 248, 2 + 8));
    EXPECT_EQ(f.control("lblIn")->widget()->mapTo(f.control("picPlain")->widget(), QPoint(0, 0)),
              QPoint(4, 4))
        << "no edge, no inset";

    // The option button runs past the box's right side: the edge stays drawn over its rows.
    const QImage img = box->widget()->grab().toImage();
    // The centre is bare background: the box is 305 pixels wide, so its middle lies well to the
    // left of the option button at 250.
    const QColor inside = img.pixelColor(img.width() / 2, img.height() / 2);
    // The option button spans 250 to 250 + 73 = 323, past the box's 305 pixels. Its middle row is
    // therefore where a child could paint over the right edge.
    const int y = option->mapTo(box->widget(), QPoint(0, option->height() / 2)).y();
    EXPECT_NE(img.pixelColor(img.width() - 1, y), inside);
    EXPECT_NE(img.pixelColor(0, y), inside);
    EXPECT_NE(img.pixelColor(img.width() / 2, 0), inside);
    EXPECT_NE(img.pixelColor(img.width() / 2, img.height() - 1), inside);

    // Removing the border at run time has to move the children too: the 2-pixel inset goes and
    // 250, 10 becomes 248, 8.
    box->setBorderStyle(0);
    EXPECT_EQ(option->mapTo(box->widget(), QPoint(0, 0)), QPoint(248, 8));

    // A click inside the edge but beside the children is still the box's.
    Counter clicks;
    box->Click = clicks.fn();
    box->setBorderStyle(1);
    // The press goes to the widget on top at this point, as a real one would, and not straight to
    // the box. The same spot is 18, 18 in that widget because it starts 2 pixels in.
    QWidget* at = box->widget()->childAt(QPoint(20, 20));
    ASSERT_NE(at, nullptr) << "the client area lies over the box";
    QTest::mouseClick(at, Qt::LeftButton, {}, QPoint(18, 18));
    EXPECT_EQ(clicks.n, 1);
}

} // namespace
} // namespace ld::test
