// The numbering dialog: the start value read from its box, the number pattern of its options,
// the caption it writes on the main window, the refused text, "Clear", and its return through
// the main window's short activation.

#include "folders/NumberingDialog.h"

#include "tests/mainwindow/load_fixture.h"
#include "tests/support/FormChecks.h"
#include "tests/support/ModalHook.h"

#include <QTest>
#include <cstring>

namespace ld::test {
namespace {

const QString Refused = QStringLiteral("Must Enter Numeric Value");

// Ties go to the even neighbour, so 7.5 gives 8 while 6.5 gives 6, and the range check applies to
// the rounded result, not to the text as typed.
TEST(ReadStartValue, NumbersAreRoundedHalfToEvenWithinSixteenBits) {
    struct Case {
        const char* text;
        // An empty optional, written as {} in the table, means that the text is refused.
        std::optional<int> value;
    };
    // The two limits differ because of the rounding: -32768.5 ties to the even -32768 and still
    // fits, while 32767.5 ties to 32768 and is refused. An empty text counts as 1, but blanks
    // alone are refused.
    const Case cases[] = {
        {"", 1},      {"12", 12},    {"  42 ", 42},    {"+3", 3},          {"-5", -5},
        {"7.5", 8},   {"6.5", 6},    {"2.5", 2},       {"3.5", 4},         {"-2.5", -2},
        {"1e2", 100}, {"1.5E1", 15}, {"32767", 32767}, {"-32768", -32768}, {"-32768.5", -32768},
        {"0.4", 0},   {"abc", {}},   {"40000", {}},    {"-40000", {}},     {"32767.5", {}},
        {"   ", {}},  {"1,000", {}}, {"12abc", {}},    {"inf", {}},        {"nan", {}},
        {"0x10", {}}, {"1e", {}},    {"-", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readStartValue(c.text), c.value) << '"' << c.text << '"';
}

// Drives the dialog through the main window's own button, so each test also covers the way in and
// the way back.
class NumberingDialogTest : public MainWindowFixture {
protected:
    // The state is filled in before loadAndActivate, so the window's first activation already
    // finds a source folder and a file type.
    NumberingDialogTest() {
        SharedState& s = context.state;
        s.SourceFolder = QStringLiteral("/");
        s.FileTypeExt = QStringLiteral("jpg");
        loadAndActivate(Newer);
    }

    // Opens the dialog through the main window's "Options" and runs action inside it.
    void withDialog(const std::function<void(NumberingDialog&)>& action) {
        // The script has to be in place before the click below, because the action runs while the
        // dialog is open.
        ModalScript modal(forms);
        modal.then(NumberingDialog::FormName, [&](ui::Form& f) {
            // The cast to a reference throws if another kind of form opens under this name.
            auto& dialog = dynamic_cast<NumberingDialog&>(f);
            action(dialog);
            // An action may have closed the dialog itself; otherwise OK ends it here, so a test
            // that only types a value still gets it stored.
            if (dialog.isLoaded())
                dialog.cmdOK->click();
        });
        window->cmdAutoOptions->click();
        forms.settle();
        // A dialog that never opened would leave its step pending, and the action's checks would
        // have been skipped unnoticed.
        EXPECT_EQ(modal.pending(), 0);
    }

    // Return in the box has the text read at once, while the dialog stays open.
    static void enter(NumberingDialog& d) {
        QTest::keyClick(d.txtStartWith->widget(), Qt::Key_Return);
    }
};

TEST_F(NumberingDialogTest, OkAtOnceSetsTheStartBackToOne) {
    SharedState& s = context.state;
    // Any value other than 1 would do: it shows that opening the dialog leaves the start alone and
    // that OK with an empty box resets it.
    s.SequenceStart = 40;
    withDialog([&](NumberingDialog& d) {
        EXPECT_EQ(d.caption(), "Automatic Name Assignment Options");
        EXPECT_EQ(d.txtStartWith->text(), "");
        EXPECT_FALSE(d.cmdClear->enabled());
        EXPECT_TRUE(d.optFormat[2]->value());
        EXPECT_EQ(s.SequenceStart, 40);
        d.cmdOK->click();
        EXPECT_FALSE(d.isLoaded());
    });
    EXPECT_EQ(s.SequenceStart, 1);
    EXPECT_EQ(s.SequenceFormat, "000");
    EXPECT_EQ(window->lblStartAt->caption(), "Auto Sequence Start:  001");
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(NumberingDialogTest, TheValueAndThePatternMakeTheCaption) {
    struct Case {
        const char* text;
        int option;
        int start;
        const char* pattern;
        const char* caption;
    };
    // The pattern sets a least number of digits, not a limit: 7 under "00" becomes 07, but 123
    // stays 123. The minus sign is not counted, so -5 under "000" becomes -005.
    const Case cases[] = {
        {"12", 3, 12, "0000", "Auto Sequence Start:  0012"},
        {"7", 0, 7, "0", "Auto Sequence Start:  7"},
        {"7", 1, 7, "00", "Auto Sequence Start:  07"},
        {"123", 1, 123, "00", "Auto Sequence Start:  123"},
        {"7.5", 2, 8, "000", "Auto Sequence Start:  008"},
        {"6.5", 2, 6, "000", "Auto Sequence Start:  006"},
        {"-5", 2, -5, "000", "Auto Sequence Start:  -005"},
        {"32767", 0, 32767, "0", "Auto Sequence Start:  32767"},
        {"-32768", 0, -32768, "0", "Auto Sequence Start:  -32768"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        withDialog([&](NumberingDialog& d) {
            d.txtStartWith->setText(c.text);
            EXPECT_TRUE(d.cmdClear->enabled());
            ui::OptionButton* option = d.optFormat[static_cast<size_t>(c.option)];
            // Read before the option is set, since the pattern carries over from case to case:
            // "123" finds option 1 already on from the "7" before it.
            const bool wasOn = option->value();
            // Puts the caret at the end with nothing selected, so a selection seen afterwards can
            // only come from the option's click. Setting an option that is already on leaves the
            // length at 0.
            d.txtStartWith->setSelStart(static_cast<int>(strlen(c.text)));
            option->setValue(true);
            // The pattern takes effect at once, and a click selects the start text again.
            EXPECT_EQ(context.state.SequenceFormat, c.pattern);
            EXPECT_EQ(d.txtStartWith->selLength(), wasOn ? 0 : static_cast<int>(strlen(c.text)));
        });
        EXPECT_EQ(context.state.SequenceStart, c.start);
        EXPECT_EQ(window->lblStartAt->caption(), c.caption);
    }
}

TEST_F(NumberingDialogTest, ActivationTicksTheOptionOfTheCurrentPattern) {
    // The last pattern belongs to no option; -1 equals no index, so all four must be off.
    const std::vector<std::pair<QString, int>> cases = {
        {"0", 0}, {"00", 1}, {"000", 2}, {"0000", 3}, {"00000", -1}};
    for (const auto& [pattern, ticked] : cases) {
        SCOPED_TRACE(pattern.toStdString());
        context.state.SequenceFormat = pattern;
        withDialog([&](NumberingDialog& d) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(d.optFormat[static_cast<size_t>(i)]->value(), i == ticked) << i;
            // Ticking the matching option during activation must not overwrite the pattern, not
            // even one that no option offers.
            EXPECT_EQ(context.state.SequenceFormat, pattern);
        });
    }
}

TEST_F(NumberingDialogTest, AnUnusableTextIsRefusedAndTheDialogStaysOpen) {
    SharedState& s = context.state;
    // A start value that none of the texts could produce, so any write by a refused text would
    // show.
    s.SequenceStart = 9;
    for (const char* text : {"abc", "40000", "-40000", "   "}) {
        SCOPED_TRACE(text);
        // Queued before the dialog opens, because the refusals come up while the action is
        // running.
        messages.expectOk(Refused).expectOk(Refused);
        withDialog([&](NumberingDialog& d) {
            d.txtStartWith->setText(text);
            enter(d);
            EXPECT_TRUE(d.StartValueRejected);
            // The refused text stays in the box, selected from end to end, so the next key typed
            // replaces it.
            EXPECT_EQ(d.txtStartWith->selStart(), 0);
            EXPECT_EQ(d.txtStartWith->selLength(), static_cast<int>(strlen(text)));
            EXPECT_EQ(s.SequenceStart, 9);
            d.cmdOK->click();
            EXPECT_TRUE(d.isLoaded());
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(s.SequenceStart, 9);
            // The close box does not close it either.
            d.widget()->close();
            EXPECT_TRUE(d.isVisible());
            // A usable text is the way out: Return clears the rejection and stores 5 before OK is
            // clicked, and OK then closes the dialog.
            d.txtStartWith->setText("5");
            enter(d);
            EXPECT_FALSE(d.StartValueRejected);
            EXPECT_EQ(s.SequenceStart, 5);
            d.cmdOK->click();
            EXPECT_FALSE(d.isLoaded());
        });
        EXPECT_EQ(window->lblStartAt->caption(), "Auto Sequence Start:  005");
        // The accepted 5 was stored, so the marker is put back for the next text.
        s.SequenceStart = 9;
    }
}

TEST_F(NumberingDialogTest, ClearEmptiesTheBoxUntilItChangesAgain) {
    withDialog([&](NumberingDialog& d) {
        d.txtStartWith->setText("77");
        ASSERT_TRUE(d.cmdClear->enabled());
        d.cmdClear->click();
        EXPECT_EQ(d.txtStartWith->text(), "");
        EXPECT_FALSE(d.cmdClear->enabled());
        // Real key presses go into the emptied box, which then holds just "3"; the OK in
        // withDialog stores it as the start.
        QTest::keyClicks(d.txtStartWith->widget(), "3");
        EXPECT_TRUE(d.cmdClear->enabled());
    });
    EXPECT_EQ(context.state.SequenceStart, 3);
}

TEST_F(NumberingDialogTest, TheMainWindowGetsOnlyTheFocusBackOnReturn) {
    SharedState& s = context.state;
    // A slot whose folder is gone: only the full activation would drop it.
    s.AlbumFolders[4] = QStringLiteral("/no/such/album/");
    s.AlbumNames[4] = QStringLiteral("album");
    withDialog([&](NumberingDialog& d) {
        // Set while the dialog is still open, this flag makes the activation that follows the
        // short one; it is down again once the main window is back.
        EXPECT_TRUE(window->ReturningFromChild);
        EXPECT_EQ(window->mousePointer(), ui::Pointer::Hourglass);
        d.cmdOK->click();
    });
    EXPECT_FALSE(window->ReturningFromChild);
    EXPECT_EQ(s.AlbumFolders[4], "/no/such/album/");
    EXPECT_EQ(window->mousePointer(), s.SavedMousePointer);
}

TEST_F(NumberingDialogTest, TheDialogIsCentredAndNotScaled) {
    // With this factor a scaled dialog would be 11430 wide instead of 7620, so the sizes below
    // would give it away.
    context.state.ScreenFactor = 1.5;
    withDialog([&](NumberingDialog& d) {
        // The design size is the client area: the buttons along the bottom are not cut.
        EXPECT_EQ(d.scaleWidth(), 7620);
        EXPECT_EQ(d.scaleHeight(), 4005);
        EXPECT_EQ(cutControls(d), QStringList());
        const ScreenInfo& screen = forms.screen();
        // Centred means half of the space left over on each axis, give or take 15 twips.
        EXPECT_NEAR(d.left(), (screen.widthTwips() - d.width()) / 2, 15);
        EXPECT_NEAR(d.top(), (screen.heightTwips() - d.height()) / 2, 15);
    });
}

} // namespace
} // namespace ld::test
