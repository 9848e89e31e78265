#pragma once
// Ending the program. end() ends every running modal loop, hides every window without
// running its handlers and ends the application's event loop. After it nothing of the
// program runs: forms do not load, show or activate, close boxes and timers do nothing,
// message boxes are not shown and waits return at once. A handler that called end() returns.

#include <functional>

namespace ld {

class FormManager;

class Program {
public:
    static void end();
    static bool ended();

    // What end() finally does (default: QCoreApplication::exit(0)). Tests record instead.
    static void setEndAction(std::function<void()> action);
    // Forget an end (tests).
    static void reset();

private:
    friend class FormManager;
    static void attach(FormManager* manager);
    static void detach(FormManager* manager);
};

} // namespace ld
