#pragma once
// A MessageService for tests. Every box is recorded (kind, text, title, default, answer).
// Boxes are answered from a script, in turn: expectOk(), answerYes(), answerNo(). A box the
// script does not hold, or of the wrong kind, or (when the script gives a text) with another
// text, fails the test. So does a box shown after the program ended, and, when the object is
// destroyed, a scripted box that never came.

#include "platform/ui/MessageService.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace ld::test {

class ScriptedMessages : public MessageService {
public:
    enum class Kind { Ok, YesNo };

    struct Box {
        Kind kind;
        QString text;
        QString title;
        bool defaultYes; // Yes/No only
        bool answer;     // Yes/No only: what the script answered
    };

    ScriptedMessages() = default;
    ~ScriptedMessages() override;

    // Script the next boxes. An empty text accepts any text.
    ScriptedMessages& expectOk(const QString& text = QString());
    ScriptedMessages& answerYes(const QString& text = QString());
    ScriptedMessages& answerNo(const QString& text = QString());
    // Accept OK boxes nobody scripted (they are still recorded).
    void allowUnscriptedOk(bool on) { allowOk_ = on; }
    void checkUnusedOnDestroy(bool on) { checkUnused_ = on; }

    const std::vector<Box>& boxes() const { return boxes_; }
    QStringList texts() const;
    int count() const { return static_cast<int>(boxes_.size()); }
    int pending() const { return static_cast<int>(script_.size()); }
    void clear();

    void ok(const QString& text, const QString& title = QString()) override;
    bool yesNo(const QString& text, const QString& title, bool defaultYes) override;

private:
    struct Step {
        Kind kind;
        QString text;
        bool answer;
    };
    bool take(Kind kind, const QString& text, bool& answer);

    std::deque<Step> script_;
    std::vector<Box> boxes_;
    bool allowOk_ = false;
    bool checkUnused_ = true;
};

} // namespace ld::test
