#pragma once
// The EXIF reader as a window calls it: the lines go into the window's list box and the
// reader's message boxes go through the message service. What a window does with the capture
// date (the main window's lblDateTime) is the window's own business: it passes `dateRead`.
// The core and its shared-state adapter are in common/exif.

#include "common/exif/ReadExif.h"

#include <QString>
#include <functional>

namespace ld {

struct Context;

namespace ui {
class ListBox;
}

// Reads the EXIF block of the photo at `photoPath` into `list` (emptied first; one line per
// tag, the tag number as the line's item data). With `setSlot` the camera-settings slots are
// worked out and handed over too. When the photo has a capture date
// (state.CapturedDateText), `dateRead` runs after the lines are in. Does nothing and gives
// false during a bulk run (state.BatchRunning). True once the TIFF header was read.
bool ReadExif(Context& context, const QString& photoPath, ui::ListBox& list,
              const ExifSlotSink& setSlot = {}, const std::function<void()>& dateRead = {});

} // namespace ld
