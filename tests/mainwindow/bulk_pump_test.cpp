// The runs' event pump: events are taken at the first photo and then once a frame's time has
// passed on the clock, not after every photo.

#include "mainwindow/BatchRun.h"
#include "tests/support/FakeClock.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace ld::test {
namespace {

TEST(EventPump, TakesEventsAtTheFirstCallAndThenOncePerFrame) {
    FakeClock clock;
    EventPump pump(clock, 0.04);
    int fired = 0;
    const auto post = [&] { QTimer::singleShot(0, [&] { ++fired; }); };

    post();
    pump();
    EXPECT_EQ(fired, 1);

    post();
    pump();
    clock.advance(0.02);
    pump();
    EXPECT_EQ(fired, 1) << "within the frame nothing is taken";

    clock.advance(0.02);
    pump();
    EXPECT_EQ(fired, 2);
    pump();
    EXPECT_EQ(fired, 2);
}

} // namespace
} // namespace ld::test
