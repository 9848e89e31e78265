/*
 * Hands out pointers to this object's own members, so it must outlive their use.
 */
#include "TestServices.h"

namespace ld::test {

void TestServices::fill(Services& services) {
    services.files = &files;
    services.registry = &registry;
    services.settings = &settings;
    services.shell = &shell;
    services.printer = &printer;
}

} // namespace ld::test
