/*
 * Drives the new-feature notice through a scripted modal dialog and checks which notices open,
 * which flags they leave and how the dialog is laid out. A ModalScript holds a handler under the
 * form's name, which must be queued before the call. ShowNewFeatureNotice opens the dialog, the
 * handler reads or ticks its controls and presses Continue, and the test then looks at
 * context.state. NoticeShown stops a second notice in the same run, while NoticeDoNotShow holds
 * the flags that the two check boxes set.
 */
#include "common/NewFeatureNotice.h"

#include "common/NoticeTexts.h"
#include "platform/ui/Controls.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/ModalHook.h"

namespace {

using ld::test::ModalScript;

class NoticeTest : public ld::test::ContextFixture {
protected:
    static void tick(ld::ui::Form& f, const char* box) {
        f.ctl<ld::ui::CheckBox>(QString::fromUtf8(box))->setValue(1);
    }
    static void pressContinue(ld::ui::Form& f) {
        f.ctl<ld::ui::CommandButton>(QStringLiteral("cmdContinue"))->click();
    }
};

TEST_F(NoticeTest, ShownOncePerRunWithTheScreensText) {
    ModalScript modal(forms);
    QString shownCaption;
    // The caption is copied out while the dialog is open and compared once the call has returned.
    modal.then("frmNewFeatureNotice", [&](ld::ui::Form& f) {
        shownCaption = f.ctl<ld::ui::Label>(QStringLiteral("lblNewFeature"))->caption();
        EXPECT_EQ(f.caption(), QStringLiteral("New Feature Notice"));
        pressContinue(f);
    });
    context.state.NoticeScreen = 0;
    ld::ShowNewFeatureNotice(context, context.state.NoticeScreen);
    EXPECT_EQ(modal.opened(), 1);
    EXPECT_EQ(context.state.NoticeText, ld::newFeatureNoticeText(0));
    EXPECT_TRUE(
        context.state.NoticeText.startsWith(QStringLiteral("Effective with release 1.1.5 \r\r")));
    EXPECT_EQ(shownCaption, ld::NewFeatureNoticeForm::displayText(context.state.NoticeText));
    EXPECT_FALSE(shownCaption.contains(QLatin1Char('\r')));
    EXPECT_TRUE(context.state.NoticeShown[0]);
    EXPECT_EQ(context.state.NoticeDoNotShow[0], 0);

    // The start-up window activated again in the same run: no second notice.
    ld::ShowNewFeatureNotice(context, 0);
    // NoticeDoNotShow[0] is still 0, so it is NoticeShown[0] that keeps the count at 1.
    EXPECT_EQ(modal.opened(), 1);
    EXPECT_EQ(modal.pending(), 0);
}

TEST_F(NoticeTest, NotShownWhileItsFlagIsSet) {
    ModalScript modal(forms);
    context.state.NoticeDoNotShow[2] = 1;
    ld::ShowNewFeatureNotice(context, 2);
    EXPECT_EQ(modal.opened(), 0);
    // A notice held back by its flag does not count as shown.
    EXPECT_FALSE(context.state.NoticeShown[2]);
}

TEST_F(NoticeTest, ScreensWithoutANoticeShowNothing) {
    ModalScript modal(forms);
    // The flags have six entries, so 6, -1 and 100 lie outside the range 0 to 5 and must be turned
    // away, just like 1, 3 and 5, which have no notice.
    for (int screen : {1, 3, 5, 6, -1, 100})
        ld::ShowNewFeatureNotice(context, screen);
    EXPECT_EQ(modal.opened(), 0);
    EXPECT_TRUE(context.state.NoticeText.isEmpty());
}

// One row: which boxes are ticked, and the six NoticeDoNotShow flags before and after the dialog,
// indexed by screen number.
struct BoxCase {
    bool doNotShow;
    bool doNotShowAll;
    std::array<int, 6> before;
    std::array<int, 6> after;
};

class NoticeBoxesTest : public NoticeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(NoticeBoxesTest, TheBoxesSetTheFlags) {
    const BoxCase& c = GetParam();
    context.state.NoticeDoNotShow = c.before;
    context.state.NoticeDoNotShow[4] = 0; // the caller asks only while its own flag is clear
    ModalScript modal(forms);
    modal.then("frmNewFeatureNotice", [&](ld::ui::Form& f) {
        if (c.doNotShow)
            tick(f, "chkDoNotShow");
        if (c.doNotShowAll)
            tick(f, "chkDoNotShowAll");
        pressContinue(f);
    });
    context.state.NoticeScreen = 4;
    ld::ShowNewFeatureNotice(context, 4);
    EXPECT_EQ(modal.opened(), 1);
    EXPECT_EQ(context.state.NoticeDoNotShow, c.after);
}

// The dialog is shown for screen 4. The first box alone changes only entry 4, the second sets all
// six to 1 whether or not the first is ticked, and with neither ticked flags such as {1, 0, 1, 0,
// 0, 1} stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Table, NoticeBoxesTest,
    ::testing::Values(BoxCase{false, false, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
                      BoxCase{true, false, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0}},
                      BoxCase{false, true, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}},
                      BoxCase{true, true, {0, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}},
                      BoxCase{false, false, {1, 0, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 1}}));

TEST_F(NoticeTest, TheDialogFitsItsHeightToTheTextAndKeepsItsGaps) {
    struct Layout {
        double labelTop, labelHeight, buttonTop, buttonHeight, box1Top, box1Height, box2Top,
            box2Height, formHeight, formLeft, formTop, formWidth;
    };
    auto measure = [&](const QString& text) {
        Layout l{};
        ld::NewFeatureNoticeForm dialog(context, 0);
        // The text has to be in place before load(), because the sizes read right after it are
        // expected to fit this text. The dialog is not run modally, so no handler is needed.
        context.state.NoticeText = text;
        dialog.load();
        auto* label = dialog.control(QStringLiteral("lblNewFeature"));
        auto* button = dialog.control(QStringLiteral("cmdContinue"));
        auto* box1 = dialog.control(QStringLiteral("chkDoNotShow"));
        auto* box2 = dialog.control(QStringLiteral("chkDoNotShowAll"));
        l = {label->top(),    label->height(), button->top(), button->height(),
             box1->top(),     box1->height(),  box2->top(),   box2->height(),
             dialog.height(), dialog.left(),   dialog.top(),  dialog.width()};
        dialog.unload();
        return l;
    };
    const Layout shortText = measure(QStringLiteral("One line."));
    const Layout longText = measure(ld::newFeatureNoticeText(0));
    EXPECT_GT(longText.labelHeight, shortText.labelHeight);
    EXPECT_GT(longText.formHeight, shortText.formHeight);
    for (const Layout& l : {shortText, longText}) {
        EXPECT_DOUBLE_EQ(l.buttonTop, l.labelTop + l.labelHeight + 300);
        EXPECT_DOUBLE_EQ(l.box1Top, l.buttonTop + l.buttonHeight + 150);
        EXPECT_DOUBLE_EQ(l.box2Top, l.box1Top + l.box1Height);
        // This sum is the bottom edge of the second box plus 700. The gaps of 300 above the button
        // and 150 above the first box are already part of the positions checked before it.
        EXPECT_DOUBLE_EQ(l.formHeight, l.labelTop + 700 + l.labelHeight + 300 + l.buttonHeight +
                                           150 + l.box1Height + l.box2Height);
        EXPECT_DOUBLE_EQ(l.formWidth, 6060);
        // Centred across the screen, and 250 twips above the centre vertically. On a screen 12000
        // twips wide the left edge would be (12000 - 6060) / 2 = 2970.
        EXPECT_DOUBLE_EQ(l.formLeft, (screen.widthTwips() - l.formWidth) / 2);
        EXPECT_DOUBLE_EQ(l.formTop, (screen.heightTwips() - l.formHeight) / 2 - 250);
    }
}

} // namespace
