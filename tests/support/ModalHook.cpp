/*
 * Decides what happens to each modal form a FormManager shows during a test. A ModalScript
 * installs its hook and watchdog when constructed and removes both when destroyed; the fallback
 * set by guardModalForms is for forms shown without one. run() tries the front of the ordered
 * steps, then the standing actions, and unloads a form that matches neither.
 */
#include "ModalHook.h"

#include <gtest/gtest.h>

namespace ld::test {

void guardModalForms() {
    FormManager::setFallback(
        [](ui::Form& form) {
            ADD_FAILURE() << "modal form " << form.formName().toStdString()
                          << " shown with no ModalScript to close it";
            form.unload();
        },
        3000,
        [](ui::Form& form) {
            ADD_FAILURE() << "modal form left open: " << form.formName().toStdString();
        });
}

// Both callbacks hold this object's address, and the destructor uses forms_ again, so the manager
// must outlive the script.
ModalScript::ModalScript(FormManager& forms, int watchdogMs) : forms_(forms) {
    forms_.setModalHook([this](ui::Form& f) { run(f); });
    forms_.setWatchdog(watchdogMs, [this](ui::Form& f) { timedOut(f); });
}

ModalScript::~ModalScript() {
    forms_.setModalHook(nullptr);
    forms_.setWatchdog(0, nullptr);
    if (checkUnused_ && !steps_.empty())
        ADD_FAILURE() << steps_.size() << " scripted modal form(s) never opened; the first: "
                      << steps_.front().name.toStdString();
}

ModalScript& ModalScript::then(const QString& formName, Action action) {
    steps_.push_back({formName, std::move(action)});
    return *this;
}

ModalScript& ModalScript::always(const QString& formName, Action action) {
    always_.push_back({formName, std::move(action)});
    return *this;
}

void ModalScript::run(ui::Form& form) {
    ++opened_;
    names_ << form.formName();
    // Only the front step counts: with A then B scripted, opening B first does not match and
    // leaves A waiting.
    if (!steps_.empty() && steps_.front().name == form.formName()) {
        // Taken off the queue before it runs, because the action may open another modal form,
        // which comes back into run() and must find the next step.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step.action)
            step.action(form);
        return;
    }
    // The first entry with the name wins.
    for (const Step& s : always_) {
        if (s.name == form.formName()) {
            if (s.action)
                s.action(form);
            return;
        }
    }
    ++unexpected_;
    if (reportFailures_) {
        if (steps_.empty())
            ADD_FAILURE() << "modal form nobody scripted: " << form.formName().toStdString();
        else
            ADD_FAILURE() << "modal form " << form.formName().toStdString()
                          << " opened; the script expected " << steps_.front().name.toStdString();
    }
    // Unloaded even when failures are not reported, since no action will close it.
    form.unload();
}

void ModalScript::timedOut(ui::Form& form) {
    ++watchdog_;
    if (reportFailures_)
        ADD_FAILURE() << "modal form left open by the test: " << form.formName().toStdString()
                      << " (the watchdog unloaded it)";
}

} // namespace ld::test
