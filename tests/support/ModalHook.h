#pragma once
// Acting inside modal windows in tests. While a ModalScript lives it is the form manager's
// modal hook: each modal form that opens takes the next scripted action, which must name that
// form; the action clicks its buttons (through the controls) and usually closes it. A modal
// form nobody scripted fails the test and is unloaded. A watchdog (real time) fails the test
// and unloads a modal form still open after its action returned, so no test can hang.
// A form's action runs once the form is shown and activated; when its activation opened
// another modal form (a notice), the action waits until that one has closed.
//
//   test::ModalScript modal(forms);
//   modal.then("frmAutoOptions", [](ui::Form& f) {
//       f.ctl<ui::TextBox>("txtStartAt")->setText("5");
//       f.ctl<ui::CommandButton>("cmdOK")->click();
//   });
//   main.ctl<ui::CommandButton>("cmdAutoOptions")->click();
//   EXPECT_EQ(modal.pending(), 0);

#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace ld::test {

class ModalScript {
public:
    using Action = std::function<void(ui::Form& form)>;

    explicit ModalScript(FormManager& forms, int watchdogMs = 3000);
    ~ModalScript(); // uninstalls; fails the test when scripted forms never opened

    // The next modal form must be formName; the action runs inside its modal loop.
    ModalScript& then(const QString& formName, Action action);
    // Every opening of formName (when no `then` step is waiting for it) runs this action.
    ModalScript& always(const QString& formName, Action action);
    void checkUnusedOnDestroy(bool on) { checkUnused_ = on; }

    int pending() const { return static_cast<int>(steps_.size()); }
    int opened() const { return opened_; }          // modal forms shown
    int unexpected() const { return unexpected_; }  // modal forms nobody scripted
    int watchdogFired() const { return watchdog_; } // forms the watchdog unloaded
    QStringList openedNames() const { return names_; }

    // For the watchdog's own test: report through the counters only, not as failures.
    void setReportFailures(bool on) { reportFailures_ = on; }

private:
    void run(ui::Form& form);
    void timedOut(ui::Form& form);

    FormManager& forms_;
    struct Step {
        QString name;
        Action action;
    };
    std::deque<Step> steps_;
    std::vector<Step> always_;
    int opened_ = 0;
    int unexpected_ = 0;
    int watchdog_ = 0;
    QStringList names_;
    bool reportFailures_ = true;
    bool checkUnused_ = true;
};

// Installs the process-wide guard: a modal form shown while no ModalScript is active fails
// the test and is unloaded at once. The test programs' main() calls it.
void guardModalForms();

// Closes a form the way a test means it: unload.
inline void closeForm(ui::Form& form) {
    form.unload();
}

} // namespace ld::test
