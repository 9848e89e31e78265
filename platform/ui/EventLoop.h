#pragma once
// The application's event loop, entered only while the program runs: a start-up that ended
// the program before the loop began (Program::end() cannot stop a loop not yet running)
// returns at once instead of waiting forever.

namespace ld::ui {

// QApplication::exec(), or 0 at once when the program has already ended.
int runEventLoop();

} // namespace ld::ui
