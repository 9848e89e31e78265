/*
 * Starts Qt's event loop unless start-up has already ended the program.
 */
#include "platform/ui/EventLoop.h"

#include "platform/Program.h"

#include <QApplication>

namespace ld::ui {

int runEventLoop() {
    if (Program::ended())
        return 0;
    return QApplication::exec();
}

} // namespace ld::ui
