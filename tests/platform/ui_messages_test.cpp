// The scripted message service: every box recorded, answered in turn, unscripted ones fail.
#include "tests/support/ScriptedMessages.h"

#include "platform/Program.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace ld::test {
namespace {

TEST(ScriptedMessagesTest, AnswersInTurnAndRecordsEveryBox) {
    ScriptedMessages m;
    m.expectOk("Invalid Folder Name: x").answerNo().answerYes("Delete?");
    MessageService& s = m;
    s.ok("Invalid Folder Name: x", "Lumo Dexel");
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
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessages m;
            m.expectOk("never shown");
        },
        "never shown");
}

TEST(ScriptedMessagesTest, UnscriptedOkBoxesCanBeAllowed) {
    ScriptedMessages m;
    m.allowUnscriptedOk(true);
    m.ok("note", "");
    EXPECT_EQ(m.count(), 1);
}

TEST(ScriptedMessagesTest, ABoxAfterTheProgramEndedFails) {
    Program::setEndAction([] {});
    Program::end();
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessages m;
            m.allowUnscriptedOk(true);
            m.ok("late", "");
        },
        "after the program ended");
    Program::reset();
    Program::setEndAction(nullptr);
}

} // namespace
} // namespace ld::test
