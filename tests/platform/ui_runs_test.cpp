// Runs that pump events and guard flags: every flag a run set is put back on every way out
// (a return, an exception, the program's end meanwhile, a stop flag),
// the window's input is kept away only while the run lives, and events are taken once a
// frame, during waits and until work done elsewhere arrives.

#include "ui_fixture.h"

#include "platform/ui/Runs.h"
#include "tests/support/FakeClock.h"

#include <QPushButton>
#include <QTimer>
#include <stdexcept>

namespace ld::test {
namespace {

using ui::GuardFlag;

// The four cases cross a flag that starts clear or set with both kinds of guard. Both kinds set
// the flag inside the scope; they differ only at the end: setForScope gives back the earlier
// value, setThenClear leaves false whatever was there before.
TEST(GuardFlag, SetForScopePutsBackTheValueItHadAndSetThenClearClears) {
    struct Case {
        bool before;
        bool restoring;
        bool during;
        bool after;
    };
    // The cases that start with true tell the two kinds apart: {true, true, true, true} keeps a
    // flag an outer run had already set, while {true, false, true, false} ends with it cleared.
    for (const Case c : {Case{false, true, true, false}, Case{true, true, true, true},
                         Case{false, false, true, false}, Case{true, false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "before " << c.before << " restoring " << c.restoring);
        bool flag = c.before;
        // Declared outside the try block because the value seen under the guard is checked after
        // the exception has been caught.
        bool seen = false;
        try {
            const auto guard =
                c.restoring ? GuardFlag::setForScope(flag) : GuardFlag::setThenClear(flag);
            seen = flag;
            // Unwinding destroys the guard before the handler is entered, so the checks below read
            // the flag as the guard left it.
            throw std::runtime_error("out by an exception");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(seen, c.during);
        EXPECT_EQ(flag, c.after);
    }
}

TEST(GuardFlag, SetForScopeCanClearAFlagForTheScope) {
    bool flag = true;
    {
        // The second argument is the value held during the scope. The inner block ends the guard
        // before the last check reads the flag.
        const auto guard = GuardFlag::setForScope(flag, false);
        EXPECT_FALSE(flag);
    }
    EXPECT_TRUE(flag);
}

TEST(EventPump, TakesEventsAtTheFirstCallAndThenOncePerFrame) {
    FakeClock clock;
    ui::EventPump pump(clock, 0.04);
    int fired = 0;
    // A zero timer fires only when events are processed, so `fired` grows only when a pump really
    // took events, not merely because it was called.
    const auto post = [&] { QTimer::singleShot(0, [&] { ++fired; }); };

    post();
    pump();
    EXPECT_EQ(fired, 1);

    post();
    pump();
    clock.advance(0.02);
    pump();
    EXPECT_EQ(fired, 1) << "within the frame nothing is taken";

    // Now 0.02 + 0.02 = 0.04 has passed since events were last taken, a whole frame, and the timer
    // left waiting by the two calls before is delivered.
    clock.advance(0.02);
    pump();
    EXPECT_EQ(fired, 2);
    pump();
    EXPECT_EQ(fired, 2);
}

// A run's flags as a program holds them, and the order its closing steps ran in.
struct RunFlags {
    // The starting values matter: wasSet and cleared start true and must end false, while
    // restoredSet starts true, is false during the run and must end true. A guard of the wrong
    // kind would show in at least one of them.
    bool underWay = false;
    bool wasClear = false;
    bool wasSet = true;
    bool restoredClear = false;
    bool restoredSet = true;
    bool cleared = true;
    std::vector<int> closing;
};

// End and Exception leave the body right after its first pump; ProgramEnded and Stopped stay in
// the loop until the run itself reports that it must stop.
enum class WayOut { End, Exception, ProgramEnded, Stopped };

class RunWaysOut : public UiTest, public ::testing::WithParamInterface<WayOut> {
protected:
    // A run that sets every kind of flag, then pumps events until it is told to leave.
    void runBody(RunFlags& f, QWidget* window, bool& stop) {
        // The run lives exactly as long as this function, so its flags are put back before the
        // caller checks them. The flags, the window and `stop` belong to the caller and outlive
        // it.
        ui::Run run(clock, f.underWay, window);
        run.setThenClear(f.wasClear);
        run.setThenClear(f.wasSet);
        run.setForRun(f.restoredClear);
        run.setForRun(f.restoredSet, false);
        run.atEnd([&f] { f.closing.push_back(1); });
        run.atEnd([&f] { f.closing.push_back(2); });
        // A guard beside the run, not registered with it. Declared later, it is destroyed first,
        // so its flag is cleared while the run is still alive.
        const auto inner = GuardFlag::setThenClear(f.cleared);
        // `stop` is still false here and changes only later, so the run has to watch the variable
        // itself, not the value it has at this call.
        run.stopWhen(stop);

        EXPECT_TRUE(f.underWay);
        EXPECT_TRUE(f.wasClear && f.wasSet && f.restoredClear && f.cleared);
        EXPECT_FALSE(f.restoredSet);
        EXPECT_TRUE(run.pump()); // takes the user's click
        switch (GetParam()) {
        case WayOut::End:
            return;
        case WayOut::Exception:
            throw std::runtime_error("the body failed");
        case WayOut::ProgramEnded:
            // Queued, not called directly, so the program's end arrives from within one of the
            // run's own pumps or waits.
            QTimer::singleShot(0, [] { Program::end(); });
            break;
        case WayOut::Stopped:
            // 30 on the fake clock is three waits of 10, far below the limit of 100 turns.
            clock.after(30, [&stop] { stop = true; });
            break;
        }
        // Goes on until the run says stop: by the program's end or its stop flag.
        int turns = 0;
        // The limit of 100 turns keeps a run that never stops from hanging the test; reaching it
        // fails the check on `turns` below.
        while (run.pump() && run.wait(10) && ++turns < 100) {
        }
        EXPECT_TRUE(run.stopped());
        EXPECT_LT(turns, 100);
        // Once stopped, a run stays stopped: every later pump or wait answers false, so a caller's
        // nested loops end as well.
        EXPECT_FALSE(run.pump());
        EXPECT_FALSE(run.pumpNow());
        EXPECT_FALSE(run.wait(10));
    }

    FakeClock clock;
};

TEST_P(RunWaysOut, EveryFlagIsPutBackAndTheWindowTakesInputAgain) {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();

    RunFlags f;
    bool stop = false;
    // Queued before the run begins, so the click is made during the run's first pump, when the
    // window's input is already kept away.
    QTimer::singleShot(0, [&] { QTest::mouseClick(button, Qt::LeftButton); });
    try {
        runBody(f, &window, stop);
    } catch (const std::runtime_error&) {
        EXPECT_EQ(GetParam(), WayOut::Exception);
    }

    EXPECT_FALSE(f.underWay);
    EXPECT_FALSE(f.wasClear);
    EXPECT_FALSE(f.wasSet);
    EXPECT_FALSE(f.restoredClear);
    EXPECT_TRUE(f.restoredSet);
    EXPECT_FALSE(f.cleared);
    // Closing steps run in reverse order of registration: step 2 was added last and runs first.
    EXPECT_EQ(f.closing, (std::vector<int>{2, 1}));
    EXPECT_EQ(Program::ended(), GetParam() == WayOut::ProgramEnded);

    // A click that had only been held back would arrive now. The count staying 0 shows it was
    // dropped, and the next click shows that input is open again.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0) << "the click made while the run pumped events never arrived";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunWaysOut,
                         ::testing::Values(WayOut::End, WayOut::Exception, WayOut::ProgramEnded,
                                           WayOut::Stopped),
                         [](const auto& info) {
                             // gtest needs a distinct name for each value. Stopped breaks out to
                             // the return below, which gives the lambda a result on every path.
                             switch (info.param) {
                             case WayOut::End:
                                 return "End";
                             case WayOut::Exception:
                                 return "Exception";
                             case WayOut::ProgramEnded:
                                 return "ProgramEnded";
                             case WayOut::Stopped:
                                 break;
                             }
                             return "Stopped";
                         });

using RunWaits = UiTest;

TEST_F(RunWaits, AStopFlagSetDuringAWaitEndsItAtOnceAndTheRunStops) {
    FakeClock clock;
    bool underWay = false;
    bool abortWait = false;
    ui::Run run(clock, underWay);
    run.stopWhen(abortWait);
    // The flag is set at 5 during a wait of 60, so the clock must read 5, not 60, when the wait
    // returns false.
    clock.at(5, [&] { abortWait = true; });
    EXPECT_FALSE(run.wait(60));
    EXPECT_DOUBLE_EQ(clock.seconds(), 5.0);
    EXPECT_TRUE(run.stopped());
}

TEST_F(RunWaits, WaitingForWorkDoneElsewhereEndsWhenItArrivesOrTheProgramEnds) {
    // Qt's timers run on real time, hence the system clock here.
    SystemClock clock;
    bool underWay = false;
    ui::Run run(clock, underWay);
    int arrived = 0;
    for (int i = 1; i <= 3; ++i)
        QTimer::singleShot(i * 5, [&] { ++arrived; });
    // The timers fire after 5, 10 and 15 ms, and only if waitUntil processes events while it
    // waits; otherwise the count would never reach 3.
    EXPECT_TRUE(run.waitUntil([&] { return arrived == 3; }));
    EXPECT_EQ(arrived, 3);

    QTimer::singleShot(5, [] { Program::end(); });
    // This condition never holds, so the program's end is the only way out, and the false result
    // tells it apart from work that arrived.
    EXPECT_FALSE(run.waitUntil([] { return false; }));
    EXPECT_TRUE(run.stopped());
}

} // namespace
} // namespace ld::test
