/*
 * Tracks which form is active and runs modal forms in nested event loops. shown() and hidden()
 * keep the show order and choose the active form; setActive() records it and posts a check, and
 * checkActivation() later runs the form's activation from the event loop. runModal() waits in a
 * loop of its own until hidden() or endAll() quits it, then hands activity back. Test steps go
 * through the same event queue, behind the activation check posted before them.
 */
#include "platform/ui/FormManager.h"

#include "platform/Program.h"
#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace ld {

namespace {
// Brings a window to the front where the platform can (offscreen cannot).
void raiseWindow(QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        w->raise();
}

template <class T> void erase(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
template <class T> bool contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
struct Fallback {
    FormManager::ModalHook hook;
    int watchdogMs = 0;
    std::function<void(ui::Form&)> onTimeout;
};

Fallback& fallback() {
    static Fallback f;
    return f;
}
} // namespace

void FormManager::setFallback(ModalHook hook, int watchdogMs,
                              std::function<void(ui::Form&)> onTimeout) {
    fallback() = Fallback{std::move(hook), watchdogMs, std::move(onTimeout)};
}

FormManager::FormManager(ScreenInfo& screen) : screen_(screen) {
    Program::attach(this);
}

FormManager::~FormManager() {
    Program::detach(this);
}

void FormManager::add(ui::Form* form) {
    forms_.push_back(form);
}

void FormManager::remove(ui::Form* form) {
    erase(forms_, form);
    erase(zorder_, form);
    erase(modal_, form);
    if (active_ == form)
        active_ = nullptr;
    if (lastActivated_ == form)
        lastActivated_ = nullptr;
}

ui::Form* FormManager::find(const QString& formName) const {
    for (ui::Form* f : forms_)
        if (f->formName() == formName)
            return f;
    return nullptr;
}

void FormManager::setWatchdog(int ms, std::function<void(ui::Form&)> onTimeout) {
    watchdogMs_ = ms;
    onTimeout_ = std::move(onTimeout);
}

void FormManager::shown(ui::Form* form) {
    // Erasing first moves a form that is shown again to the end instead of listing it twice.
    erase(zorder_, form);
    zorder_.push_back(form);
    // While a modal form is up, another window does not take the program's activity from it.
    if (!modal_.empty() && modal_.back() != form)
        return;
    setActive(form);
}

void FormManager::hidden(ui::Form* form) {
    erase(zorder_, form);
    // Forgotten so that the form is activated again the next time it is shown.
    if (lastActivated_ == form)
        lastActivated_ = nullptr;
    for (size_t i = 0; i < modal_.size(); ++i)
        if (modal_[i] == form && loops_[i])
            loops_[i]->quit();
    if (active_ == form || !active_)
        pickActive();
}

// Modal forms come first, from the topmost down, then the rest by most recent showing. Invisible
// ones are passed over, since a form being hidden can still be on modal_ here.
void FormManager::pickActive() {
    ui::Form* next = nullptr;
    for (auto it = modal_.rbegin(); it != modal_.rend() && !next; ++it)
        if ((*it)->isVisible())
            next = *it;
    for (auto it = zorder_.rbegin(); it != zorder_.rend() && !next; ++it)
        if ((*it)->isVisible())
            next = *it;
    if (next)
        setActive(next);
    else
        active_ = nullptr;
}

void FormManager::setActive(ui::Form* form) {
    if (active_ == form)
        return;
    active_ = form;
    // One pending check covers several changes: if active_ goes from A to B and back to A before
    // it runs, A is still lastActivated_ and gets no second activation.
    if (checkPosted_)
        return;
    checkPosted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { checkActivation(); }, Qt::QueuedConnection);
}

void FormManager::checkActivation() {
    // Cleared before runActivate(), so a change the handler makes can post a check of its own.
    checkPosted_ = false;
    if (Program::ended())
        return;
    ui::Form* f = active_;
    if (!f || f == lastActivated_ || !f->isLoaded() || !f->isVisible())
        return;
    // Recorded before the call: the handler may process events, and a nested check must not
    // activate the same form again.
    lastActivated_ = f;
    f->runActivate();
}

void FormManager::settle() {
    // The bound stops forms that keep activating each other from looping here forever.
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (!checkPosted_)
            break;
    }
}

void FormManager::runModal(ui::Form* form) {
    QEventLoop loop;
    // Shared with the posted step and the timer, which can outlive this call: it tells them
    // whether the modal run is still on before they touch the form.
    auto alive = std::make_shared<bool>(true);
    modal_.push_back(form);
    loops_.push_back(&loop);
    ++form->modalDepth_;
    form->widget()->show();
    raiseWindow(form->widget());
    shown(form);

    // A hook or a watchdog set here shuts out the whole fallback: with a 500 ms watchdog and no
    // hook, the fallback's hook does not run.
    const bool own = hook_ || watchdogMs_ > 0;
    const ModalHook hook = own ? hook_ : fallback().hook;
    const int watchdogMs = own ? watchdogMs_ : fallback().watchdogMs;
    const auto onTimeout = own ? onTimeout_ : fallback().onTimeout;
    auto arm = [this, form, alive, watchdogMs, onTimeout] {
        if (watchdogMs <= 0 || !*alive)
            return;
        QTimer::singleShot(watchdogMs, this, [form, alive, onTimeout] {
            if (!*alive || Program::ended())
                return;
            if (onTimeout)
                onTimeout(*form);
            if (*alive)
                form->unload();
        });
    };
    // Runs inside the loop, after the activation check posted by shown().
    postForTop(form, [form, alive, arm, hook] {
        if (!*alive)
            return;
        if (hook)
            hook(*form);
        arm();
    });

    // A quit() sent before exec() has no effect, so for a form already closed while it was being
    // shown the loop would wait for a close that has passed.
    if (form->isLoaded() && form->isVisible() && !Program::ended())
        loop.exec();

    *alive = false;
    auto it = std::find(loops_.begin(), loops_.end(), &loop);
    if (it != loops_.end()) {
        modal_.erase(modal_.begin() + (it - loops_.begin()));
        loops_.erase(it);
    }
    --form->modalDepth_;
    if (form->isVisible() && !Program::ended())
        form->widget()->hide();
    if (active_ == form || !active_)
        pickActive();
    // Steps that waited for a modal form above theirs go on now.
    std::vector<std::pair<ui::Form*, std::function<void()>>> waiting;
    // Swapped out because the loop may put steps back on waiting_. When C closes above B and A,
    // B's step is posted, A's waits on, and one left for C is dropped.
    waiting.swap(waiting_);
    for (auto& [f, step] : waiting) {
        if (!modal_.empty() && modal_.back() == f)
            postForTop(f, std::move(step));
        else if (std::find(modal_.begin(), modal_.end(), f) != modal_.end())
            waiting_.emplace_back(f, std::move(step));
    }
}

void FormManager::postForTop(ui::Form* form, std::function<void()> step) {
    // A modal form's test step runs while it is the topmost modal form: when its activation
    // opened another modal form first, the step waits until that one has closed.
    QMetaObject::invokeMethod(
        this,
        [this, form, step = std::move(step)]() mutable {
            if (!modal_.empty() && modal_.back() != form &&
                std::find(modal_.begin(), modal_.end(), form) != modal_.end()) {
                waiting_.emplace_back(form, std::move(step));
                return;
            }
            step();
        },
        Qt::QueuedConnection);
}

// quit() only asks the loops to end; modal_ and loops_ are left for the runModal() calls to
// unwind, the innermost first.
void FormManager::endAll() {
    for (QEventLoop* loop : loops_)
        if (loop)
            loop->quit();
    for (ui::Form* f : forms_)
        f->widget()->hide();
    zorder_.clear();
    active_ = nullptr;
    lastActivated_ = nullptr;
}

} // namespace ld
