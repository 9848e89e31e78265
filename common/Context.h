#pragma once
// What every window is built with: the shared state, the platform services and the program's
// source-folder listing.

#include "common/SharedState.h"
#include "common/SourceListing.h"
#include "platform/Services.h"

namespace ld {

struct Context {
    SharedState state;
    Services services;
    // Filled by the start-up window; read and kept in step by the main window and the viewers.
    // It reads through services.files, so the services may be filled in after it is made.
    SourceListing listing{services};
};

} // namespace ld
