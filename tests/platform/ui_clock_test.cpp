// Clock, Wait, the fake clock and the version numbers.
#include "tests/support/FakeClock.h"

#include "platform/AppInfo.h"
#include "platform/Clock.h"
#include "platform/Program.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace ld::test {
namespace {

// Checks that Wait() ends at its time limit, on its abort flag or when the program ends, and that
// the version numbers agree with the build. With FakeClock a wait only moves the clock's own time
// forward, running the scheduled actions it passes, so a minute costs nothing. With SystemClock
// time is real and the wait pumps Qt events, which is how a timer can set the flag.
TEST(FakeClockWait, ASixtySecondWaitEndsOnTime) {
    FakeClock clock(100.0);
    const bool abort = false;
    Wait(clock, 60, abort);
    EXPECT_DOUBLE_EQ(clock.seconds(), 160.0);
    ASSERT_EQ(clock.waitCount(), 1);
    EXPECT_DOUBLE_EQ(clock.waitsLasted()[0], 60.0);
}

TEST(FakeClockWait, EndsWhenAScheduledActionSetsTheAbortFlag) {
    FakeClock clock;
    bool abort = false;
    std::vector<double> seen;
    clock.at(2.0, [&] { seen.push_back(clock.seconds()); });
    clock.at(5.0, [&] { abort = true; });
    // This lies beyond the abort at 5 seconds; had the wait run on, its -1 would show up in the
    // list.
    clock.at(30.0, [&] { seen.push_back(-1); });
    Wait(clock, 60, abort);
    EXPECT_DOUBLE_EQ(clock.seconds(), 5.0);
    EXPECT_EQ(seen, std::vector<double>({2.0}));
    EXPECT_DOUBLE_EQ(clock.waitsLasted()[0], 5.0);
}

TEST(FakeClockWait, ASetFlagEndsTheWaitAtOnce) {
    FakeClock clock;
    const bool abort = true;
    Wait(clock, 10, abort);
    EXPECT_DOUBLE_EQ(clock.seconds(), 0.0);
}

TEST(FakeClockWait, TimeOfDayWrapsAtMidnight) {
    FakeClock clock(0.0, 86399.0);
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 86399.0);
    // 86399 + 2 = 86401, which is one second past the 86400 of a full day.
    clock.advance(2.0);
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 1.0);
    EXPECT_EQ(clock.timeOfDay(), QTime(0, 0, 1));
}

TEST(SystemClockWait, EndsWhenTheAbortFlagIsSetByAnEvent) {
    SystemClock clock;
    bool abort = false;
    QTimer::singleShot(20, [&] { abort = true; });
    Wait(clock, 600, abort); // would outlast the test's timeout if the flag were not seen
    EXPECT_TRUE(abort);
}

TEST(SystemClockWait, WaitsAtLeastTheTimeAsked) {
    SystemClock clock;
    const bool abort = false;
    int ticks = 0;
    QTimer timer;
    // The timer can tick only if events are processed, so the counter shows whether the wait pumps
    // them.
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    const double start = clock.seconds();
    Wait(clock, 0.05, abort);
    EXPECT_GE(clock.seconds() - start, 0.05);
    EXPECT_GT(ticks, 0) << "events are pumped during the wait";
}

TEST(SystemClockWait, ReturnsAtOnceAfterTheProgramEnded) {
    // end() runs the action that is set, so an empty one is installed first.
    Program::setEndAction([] {});
    Program::end();
    SystemClock clock;
    bool abort = false;
    // Should the wait not see the end, this ends it after two seconds instead of ten minutes.
    QTimer::singleShot(2000, [&] { abort = true; });
    const double start = clock.seconds();
    Wait(clock, 600, abort);
    const double took = clock.seconds() - start;
    // The ended state is shared by the whole process; left set, it would cut short waits in later
    // tests.
    Program::reset();
    Program::setEndAction(nullptr);
    EXPECT_FALSE(abort);
    EXPECT_LT(took, 1.0);
}

TEST(AppInfo, VersionComesFromTheBuild) {
    EXPECT_EQ(AppInfo::versionMajor(), LD_VERSION_MAJOR);
    EXPECT_EQ(AppInfo::versionMinor(), LD_VERSION_MINOR);
    EXPECT_EQ(AppInfo::versionRevision(), LD_VERSION_PATCH);
    // Joins the three numbers and compares them with the separate version string, so the two
    // definitions cannot drift apart.
    EXPECT_EQ(QStringLiteral("%1.%2.%3")
                  .arg(AppInfo::versionMajor())
                  .arg(AppInfo::versionMinor())
                  .arg(AppInfo::versionRevision()),
              QStringLiteral(LD_VERSION_STRING));
}

} // namespace
} // namespace ld::test
