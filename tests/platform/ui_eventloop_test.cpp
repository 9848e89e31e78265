// The application's event loop is not entered once the program has ended.
#include "platform/ui/EventLoop.h"
#include "ui_fixture.h"

#include <QTimer>

namespace ld::test {
namespace {

TEST_F(UiTest, EventLoopRunsWhileTheProgramRuns) {
    QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(ui::runEventLoop(), 7);
}

TEST_F(UiTest, EventLoopIsSkippedWhenTheProgramEndedDuringStartUp) {
    ProbeForm startup(forms, {}, "frmStartup");
    startup.loadAction = [] { Program::end(); };
    startup.showModeless();
    ASSERT_TRUE(Program::ended());
    bool loopRan = false;
    // Would end a loop that was entered; stopped before it can fire outside one (an exit
    // outside a loop would end the next modal loop at once).
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&loopRan] {
        loopRan = true;
        QCoreApplication::exit(1);
    });
    guard.start(0);
    EXPECT_EQ(ui::runEventLoop(), 0);
    EXPECT_FALSE(loopRan);
}

} // namespace
} // namespace ld::test
