#pragma once
// A small tmpfs mounted on a temporary folder (tests/support/MountedVolume.h), so a test can
// move files to another filesystem and fill a disk for real; tests skip where it is refused.

#include "tests/support/MountedVolume.h"

#define LD_REQUIRE_TMPFS(fs) LD_REQUIRE_MOUNTED(fs)
