#pragma once
// A context for the common services' tests: the doubles of tests/support, an 800 x 800 screen,
// a form manager, scripted message boxes and a fake clock.

#include "common/Context.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/ScreenInfo.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestServices.h"

#include <gtest/gtest.h>

namespace ld::test {

class CommonFixture : public ::testing::Test {
protected:
    CommonFixture() {
        screen.setOverride(800, 800);
        doubles.fill(context.services);
        context.services.screen = &screen;
        context.services.forms = &forms;
        context.services.messages = &messages;
        context.services.clock = &clock;
    }

    ScreenInfo screen;
    FormManager forms{screen};
    ScriptedMessages messages;
    FakeClock clock;
    TestServices doubles;
    Context context;
};

} // namespace ld::test
