#pragma once
// What every window is built with: the shared state and the platform services.

#include "common/SharedState.h"
#include "platform/Services.h"

namespace ld {

struct Context {
    SharedState state;
    Services services;
};

} // namespace ld
