#pragma once
// The EXIF reader as a window calls it: the lines go into the window's list box, the reader's
// message boxes go through the message service, and the capture date reaches the main
// window's lblDateTime as its two date boxes ask. The core and its shared-state adapter are
// in common/exif.

#include "common/exif/ReadExif.h"

#include <QString>

namespace ld {

struct Context;

namespace ui {
class ListBox;
}

// Reads the EXIF block of the photo at `photoPath` into `list` (emptied first; one line per
// tag, the tag number as the line's item data). With `setSlot` the camera-settings slots are
// worked out and handed over too. When the photo has a capture date, the main window's
// lblDateTime (state.MainForm, when there is one) gets the date, or the date and time, or an
// empty caption, as "Display Date" and "Date && Time" are ticked; its visibility is left
// alone. Does nothing and gives false during a bulk run (state.BatchRunning). True once the
// TIFF header was read.
bool ReadExif(Context& context, const QString& photoPath, ui::ListBox& list,
              const ExifSlotSink& setSlot = {});

} // namespace ld
