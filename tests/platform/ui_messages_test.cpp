// The message services. Scripted: every box recorded, answered in turn, unscripted ones fail.
// Real: the program's carriage returns show as line breaks.
#include "tests/support/ScriptedMessages.h"

#include "platform/Program.h"
#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace ld::test {
namespace {

TEST(ScriptedMessagesTest, AnswersInTurnAndRecordsEveryBox) {
    ScriptedMessages m;
    m.expectOk("Invalid Folder Name: x").answerNo().answerYes("Delete?");
    // The calls go through the interface, as the program makes them; the script and the record are
    // reached through m.
    MessageService& s = m;
    s.ok("Invalid Folder Name: x", "Lumo Dexel");
    // An answer scripted without a text fits a question of any wording, while answerYes("Delete?")
    // also checks the text.
    EXPECT_FALSE(s.yesNo("Are you sure?", "Confirm", false));
    EXPECT_TRUE(s.yesNo("Delete?", "", true));
    ASSERT_EQ(m.count(), 3);
    EXPECT_EQ(m.boxes()[0].kind, ScriptedMessages::Kind::Ok);
    EXPECT_EQ(m.boxes()[0].title, "Lumo Dexel");
    EXPECT_EQ(m.boxes()[1].kind, ScriptedMessages::Kind::YesNo);
    EXPECT_FALSE(m.boxes()[1].defaultYes);
    EXPECT_FALSE(m.boxes()[1].answer);
    EXPECT_TRUE(m.boxes()[2].defaultYes);
    EXPECT_EQ(m.texts(), QStringList({"Invalid Folder Name: x", "Are you sure?", "Delete?"}));
    EXPECT_EQ(m.pending(), 0);
}

TEST(ScriptedMessagesTest, AnUnscriptedBoxFailsTheTest) {
    // This macro passes only if the block raises exactly one non-fatal failure that contains the
    // given text. Each block makes its own ScriptedMessages, so failures raised when that object
    // is destroyed count too.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessages m;
            m.ok("Surprise", "");
        },
        "unscripted OK box: \"Surprise\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessages m;
            EXPECT_FALSE(m.yesNo("Delete all?", "", true)) << "unscripted questions answer No";
        },
        "unscripted Yes/No box");
}

TEST(ScriptedMessagesTest, WrongKindOrTextFails) {
    // The next scripted answer is for a Yes/No box, so an OK box fails even though something was
    // scripted.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessages m;
            m.answerYes();
            m.ok("x", "");
        },
        "expected a Yes/No box, got OK");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessages m;
            m.expectOk("one text");
            m.ok("another text", "");
        },
        "message box text differs");
}

TEST(ScriptedMessagesTest, ABoxThatNeverCameFails) {
    // Nothing is called after expectOk, so the failure comes when m is destroyed with a box still
    // pending.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessages m;
            m.expectOk("never shown");
        },
        "never shown");
}

TEST(ScriptedMessagesTest, UnscriptedOkBoxesCanBeAllowed) {
    ScriptedMessages m;
    // Lets OK boxes pass without a script; they are still recorded.
    m.allowUnscriptedOk(true);
    m.ok("note", "");
    EXPECT_EQ(m.count(), 1);
}

TEST(ScriptedMessagesTest, ABoxAfterTheProgramEndedFails) {
    // Replaces the end action with one that does nothing, so end only marks the program as ended.
    Program::setEndAction([] {});
    Program::end();
    // Unscripted OK boxes are allowed in the block, which leaves the ended program as the only
    // reason to fail.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessages m;
            m.allowUnscriptedOk(true);
            m.ok("late", "");
        },
        "after the program ended");
    // The program state is shared by the tests of this process, so the end must be undone before
    // the next one.
    Program::reset();
    Program::setEndAction(nullptr);
}

TEST(ScriptedMessagesTest, RecordsCarriageReturnsAsGiven) {
    ScriptedMessages m;
    m.expectOk("Line one\rLine two").answerYes("a\r\nb");
    m.ok("Line one\rLine two", "");
    EXPECT_TRUE(m.yesNo("a\r\nb", "", false));
    // The script keeps the text as the program gave it; turning carriage returns into line breaks
    // belongs to the real service.
    EXPECT_EQ(m.texts(), QStringList({"Line one\rLine two", "a\r\nb"}));
}

struct BreakCase {
    const char* given;
    const char* shown;
};

// A real box blocks its caller until it is answered. The answer must therefore be queued with
// answerNextBox before the message call, and shown and format are read after the call returns.
class RealMessageBreaks : public ::testing::TestWithParam<BreakCase> {
protected:
    // After an end the real boxes show nothing.
    RealMessageBreaks() { Program::reset(); }
    // Answers the next real box from inside its own loop and notes what it shows.
    void answerNextBox(QMessageBox::StandardButton button) {
        // The timer can fire only when an event loop runs, and the next one to run is the box's
        // own.
        QTimer::singleShot(0, [this, button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                format = box->textFormat();
                // A click on the button closes the box and gives the waiting call its answer.
                box->button(button)->click();
            }
        });
        // A box that was never answered must not hang the test.
        QTimer::singleShot(5000, [] {
            // If the first timer found no box, shown stays empty and the comparison fails, so the
            // test ends with an error instead of waiting.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
    }
    QtMessageService messages;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
};

TEST_P(RealMessageBreaks, CarriageReturnsShowAsLineBreaks) {
    const BreakCase bc = GetParam();
    answerNextBox(QMessageBox::Ok);
    messages.ok(bc.given, "Lumo Dexel");
    EXPECT_EQ(shown, bc.shown);
    // Plain text keeps Qt from reading tags in a message: the case with <b> must show the tag as
    // typed.
    EXPECT_EQ(format, Qt::PlainText);
    // Cleared so that the second check cannot pass on the first box's text.
    shown.clear();
    answerNextBox(QMessageBox::Yes);
    EXPECT_TRUE(messages.yesNo(bc.given, "Lumo Dexel", false));
    EXPECT_EQ(shown, bc.shown);
}

// A carriage return with a line feed is one break, two carriage returns are two, one at the end is
// kept, and a plain line feed stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Texts, RealMessageBreaks,
    ::testing::Values(BreakCase{"Source folder not found.\rUsing current folder.",
                                "Source folder not found.\nUsing current folder."},
                      BreakCase{"One\r\nTwo", "One\nTwo"}, BreakCase{"One\r\rTwo", "One\n\nTwo"},
                      BreakCase{"One\nTwo\r", "One\nTwo\n"},
                      BreakCase{"No break <b>here</b>", "No break <b>here</b>"}));

// The rename confirmation names a short path under a long title: the box is wide enough for
// the title in bold beside the title bar's icon and three buttons.
TEST(RealMessageTitles, ABoxIsWideEnoughForItsTitle) {
    Program::reset();
    QtMessageService messages;
    const QString title = QStringLiteral("New Picture Name Assigned - Acceptable?    ");
    int boxWidth = 0;
    int titleWidth = 0;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The box lays itself out again after it is shown (the window system's first
            // configure does it).
            QEvent relayout(QEvent::LayoutRequest);
            // sendEvent delivers the event before it returns, so the width read next is the one
            // after the new layout.
            QApplication::sendEvent(box, &relayout);
            boxWidth = box->width();
            QFont bold = box->font();
            bold.setBold(true);
            // The spaces at the end of the title are not measured. Four times the height of the
            // bold font is added as room for the icon and the buttons.
            titleWidth = QFontMetrics(bold).horizontalAdvance(title.trimmed()) +
                         4 * QFontMetrics(bold).height();
            box->button(QMessageBox::Yes)->click();
        }
    });
    QTimer::singleShot(5000, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    // The message is only a few letters long, so the text alone would not make the box wide
    // enough.
    EXPECT_TRUE(messages.yesNo(QStringLiteral("/p/a.jpg"), title, true));
    // If the box was never reached both widths stay 0, and the comparison below would pass without
    // having tested anything.
    ASSERT_GT(titleWidth, 0) << "the box was shown";
    EXPECT_GE(boxWidth, titleWidth);
}

} // namespace
} // namespace ld::test
