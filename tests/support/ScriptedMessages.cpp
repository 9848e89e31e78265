/*
 * Both box calls go through take(), which matches the box against the front of the script, reports
 * mismatches through ADD_FAILURE and tells whether a scripted answer applies. The calls then
 * record the box whatever take() found, so boxes_ holds rejected boxes too. A reported failure
 * does not end the running function, so the program under test carries on after it.
 */
#include "ScriptedMessages.h"

#include "platform/Program.h"

#include <gtest/gtest.h>

namespace ld::test {

namespace {
const char* kindName(ScriptedMessages::Kind k) {
    return k == ScriptedMessages::Kind::Ok ? "OK" : "Yes/No";
}
} // namespace

ScriptedMessages::~ScriptedMessages() {
    // One failure stands for the whole rest of the script; only its first step is described.
    if (checkUnused_ && !script_.empty()) {
        ADD_FAILURE() << script_.size() << " scripted message box(es) never shown; the first: "
                      << kindName(script_.front().kind) << " \""
                      << script_.front().text.toStdString() << "\"";
    }
}

ScriptedMessages& ScriptedMessages::expectOk(const QString& text) {
    script_.push_back({Kind::Ok, text, false});
    return *this;
}

ScriptedMessages& ScriptedMessages::answerYes(const QString& text) {
    script_.push_back({Kind::YesNo, text, true});
    return *this;
}

ScriptedMessages& ScriptedMessages::answerNo(const QString& text) {
    script_.push_back({Kind::YesNo, text, false});
    return *this;
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const Box& b : boxes_)
        out << b.text;
    return out;
}

// Dropping the script also drops the steps the destructor would report. The two switches keep
// their values.
void ScriptedMessages::clear() {
    boxes_.clear();
    script_.clear();
}

bool ScriptedMessages::take(Kind kind, const QString& text, bool& answer) {
    // Tested before the script is touched, so a late box uses up no step.
    if (Program::ended()) {
        ADD_FAILURE() << kindName(kind) << " box shown after the program ended: \""
                      << text.toStdString() << "\"";
        return false;
    }
    if (script_.empty()) {
        if (kind == Kind::Ok && allowOk_)
            return true;
        ADD_FAILURE() << "unscripted " << kindName(kind) << " box: \"" << text.toStdString()
                      << "\"";
        return false;
    }
    const Step step = script_.front();
    // The step is used up even if its kind proves wrong. With OK then Yes/No scripted, a Yes/No
    // box coming first fails against the OK step, and the next box meets the Yes/No step.
    script_.pop_front();
    if (step.kind != kind) {
        ADD_FAILURE() << "expected a " << kindName(step.kind) << " box, got " << kindName(kind)
                      << ": \"" << text.toStdString() << "\"";
        return false;
    }
    // A wrong text fails the test but keeps the scripted answer, so the program still takes the
    // planned branch.
    if (!step.text.isEmpty() && step.text != text) {
        ADD_FAILURE() << "message box text differs.\n  expected: \"" << step.text.toStdString()
                      << "\"\n  actual:   \"" << text.toStdString() << "\"";
    }
    answer = step.answer;
    return true;
}

void ScriptedMessages::ok(const QString& text, const QString& title) {
    bool unused = false;
    take(Kind::Ok, text, unused);
    boxes_.push_back({Kind::Ok, text, title, false, false});
}

bool ScriptedMessages::yesNo(const QString& text, const QString& title, bool defaultYes) {
    bool answer = false;
    // An unscripted question is answered No: the safe answer for every question of the program.
    if (!take(Kind::YesNo, text, answer))
        answer = false;
    boxes_.push_back({Kind::YesNo, text, title, defaultYes, answer});
    return answer;
}

} // namespace ld::test
