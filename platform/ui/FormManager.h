#pragma once
// Knows the program's forms, the active one and the modal stack, and fires activation.
//
// Activation: when the program's active form changes (a form is shown, or the form above it
// is hidden or unloaded), the manager posts ONE queued check; the check runs the active
// form's onActivate() when it differs from the last form that got one. So activation runs
// after the handler that caused it has finished, once: on first showing and on return from
// another of the program's windows; never after a message box (message boxes are not forms)
// and never on switching to another program (Qt's window activation is not used).
//
// Tests: a modal hook runs inside each modal loop once the modal form is shown (after its
// activation), so a test can click the form's buttons and close it; a watchdog ends a modal
// form the test forgot: it reports it (onTimeout) and unloads the form, so no test hangs.

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

class QEventLoop;

namespace ld::ui {
class Form;
}

namespace ld {

class ScreenInfo;

class FormManager : public QObject {
public:
    explicit FormManager(ScreenInfo& screen);
    ~FormManager() override;

    ScreenInfo& screen() const { return screen_; }

    ui::Form* activeForm() const { return active_; }
    ui::Form* lastActivated() const { return lastActivated_; }
    const std::vector<ui::Form*>& modalStack() const { return modal_; }
    const std::vector<ui::Form*>& forms() const { return forms_; }
    ui::Form* find(const QString& formName) const;

    // Runs posted events until no activation check is pending (tests).
    void settle();

    using ModalHook = std::function<void(ui::Form& form)>;
    void setModalHook(ModalHook hook) { hook_ = std::move(hook); }
    // ms <= 0 turns the watchdog off. Armed when a modal form's hook has returned (or when
    // the form is shown, without a hook); counts real time.
    void setWatchdog(int ms, std::function<void(ui::Form& form)> onTimeout);

    // For every manager that sets no hook or watchdog of its own: the test programs install
    // one that fails and unloads a modal form no test scripted, so no test can hang.
    static void setFallback(ModalHook hook, int watchdogMs,
                            std::function<void(ui::Form& form)> onTimeout);

    // Ends every modal loop and hides every form without running their handlers.
    void endAll();

private:
    friend class ui::Form;

    void add(ui::Form* form);
    void remove(ui::Form* form);
    void shown(ui::Form* form);
    void hidden(ui::Form* form);
    void runModal(ui::Form* form);
    void setActive(ui::Form* form);
    void pickActive();
    void checkActivation();
    void postForTop(ui::Form* form, std::function<void()> step);

    ScreenInfo& screen_;
    std::vector<ui::Form*> forms_;
    std::vector<ui::Form*> modal_;
    std::vector<ui::Form*> zorder_; // visible forms, most recently shown last
    std::vector<QEventLoop*> loops_;
    ui::Form* active_ = nullptr;
    ui::Form* lastActivated_ = nullptr;
    bool checkPosted_ = false;
    ModalHook hook_;
    int watchdogMs_ = 0;
    std::function<void(ui::Form&)> onTimeout_;
    std::vector<std::pair<ui::Form*, std::function<void()>>> waiting_;
};

} // namespace ld
