/*
 * Keeps the program's end as one process-wide flag, beside the attached form managers and the
 * action that end() runs last.
 */
#include "platform/Program.h"

#include "platform/ui/FormManager.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace ld {

namespace {
struct ProgramState {
    bool ended = false;
    std::function<void()> action;
    std::vector<FormManager*> managers;
};

ProgramState& state() {
    static ProgramState s;
    return s;
}
} // namespace

void Program::end() {
    ProgramState& s = state();
    if (s.ended)
        return;
    // Set before the managers are told, so that a nested end() returns at once and ended() is
    // already true.
    s.ended = true;
    // A copy, because a manager detached during endAll would otherwise change the list under the
    // loop.
    const std::vector<FormManager*> managers = s.managers;
    for (FormManager* m : managers)
        m->endAll();
    if (s.action)
        s.action();
    else
        QCoreApplication::exit(0);
}

bool Program::ended() {
    return state().ended;
}

void Program::setEndAction(std::function<void()> action) {
    state().action = std::move(action);
}

// Clears the flag alone; the end action and the attached managers stay.
void Program::reset() {
    state().ended = false;
}

void Program::attach(FormManager* manager) {
    state().managers.push_back(manager);
}

void Program::detach(FormManager* manager) {
    auto& v = state().managers;
    v.erase(std::remove(v.begin(), v.end(), manager), v.end());
}

} // namespace ld
