#pragma once
// What every window is built with: the shared state, the platform services, the program's
// source-folder listing and the maker of the main window.

#include "common/MainWindowFace.h"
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
    // "Use Folder" makes the main window through this on the first visit; the composition root
    // (app/main.cpp) sets it and owns what it makes. Unset, no main window can be made.
    MainWindowMaker makeMainWindow;
};

} // namespace ld
