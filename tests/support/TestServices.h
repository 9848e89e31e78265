#pragma once
// The non-user-interface services for a window test in one object: the real file system
// (with its seams for disk faults, behind the fault-injecting FaultyFileSystem, so a test may
// add faults or read the calls), in-memory registry and settings stores, a recording shell
// and a printer double.
//
//     ld::test::TestServices doubles;
//     ld::Context context;
//     doubles.fill(context.services); // forms, messages, clock, screen: the UI helpers' part

#include "FaultyFileSystem.h"
#include "RecordingShell.h"
#include "StoreDoubles.h"

#include "platform/Services.h"

namespace ld::test {

struct TestServices {
    DiskFaultFileSystem disk;
    FaultyFileSystem files{disk};
    FakeRegistryStore registry;
    FakeSettingsStore settings;
    RecordingShell shell;
    FakePrinterService printer;

    TestServices() = default;
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    // Sets files, registry, settings, shell and printer; leaves the other fields alone.
    void fill(Services& services);
};

} // namespace ld::test
