#pragma once
// The program's context as every window and service test needs it: the doubles of
// tests/support (real disk behind FaultyFileSystem, in-memory registry and settings, shell,
// printer), an 800 x 800 screen, a form manager, scripted message boxes, a fake clock, and
// Program::end() counted instead of ending the test program. Area fixtures derive from it.

#include "common/Context.h"
#include "platform/Program.h"
#include "platform/store/RegistryStore.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/ScreenInfo.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestServices.h"

#include <gtest/gtest.h>

namespace ld::test {

// The program's own registry key.
inline const QString ProgramKey = QStringLiteral("HKEY_LOCAL_MACHINE/Software/Corvane/Lumo Dexel");

class ContextFixture : public ::testing::Test {
protected:
    ContextFixture() {
        Program::reset();
        Program::setEndAction([this] { ++ends; });
        screen.setOverride(800, 800);
        doubles.fill(context.services);
        context.services.screen = &screen;
        context.services.forms = &forms;
        context.services.messages = &messages;
        context.services.clock = &clock;
        context.state.AppId = QStringLiteral("LD");
    }
    ~ContextFixture() override {
        Program::reset();
        Program::setEndAction({});
    }

    // A registry value as the program's key holds it ("" when absent).
    QString registryValue(const QString& name) const {
        RegValue value;
        if (!doubles.registry.contents().readValue(ProgramKey, name, value).ok())
            return QString();
        return value.data;
    }
    void putRegistryValue(const QString& name, const QString& data) {
        doubles.registry.contents().createKey(ProgramKey);
        doubles.registry.contents().writeValue(ProgramKey, name, data);
    }
    // A value of the settings store under the program's group.
    QString stored(const QString& name) const { return doubles.settings.get("LD", name); }

    int ends = 0; // calls of Program::end()
    ScreenInfo screen;
    FormManager forms{screen};
    ScriptedMessages messages;
    FakeClock clock;
    TestServices doubles;
    Context context;
};

} // namespace ld::test
