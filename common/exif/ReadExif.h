#pragma once
// The EXIF reader as the windows call it, and the picture-size probe: on the shared state,
// with the window's own list box, labels and message boxes passed in as functions. A window
// fits a photo into its picture box through common/PhotoPlace.

#include "common/SharedState.h"

#include <QString>
#include <functional>

namespace ld {

using ExifLineSink = std::function<void(const QString& line, int tag)>;
using ExifSlotSink = std::function<void(int slot, const QString& text)>;
using MessageSink = std::function<void(const QString& text)>;

// Reads the EXIF block of the photo at `photoPath`. Does nothing and gives false while
// `state.BatchRunning` is set. Otherwise `clearList` runs first, then `showMessage` for each
// message box the reading asks for, `addLine` for each line (the tag number as its item data)
// and, when `setSlot` is given, `setSlot` for each camera-settings slot 1..23 the photo has
// (the label `lblValue`(slot - 1) is shown with that caption). Sets `CapturedDateText` and
// `CapturedDateTimeText` (empty when the photo has no capture date). True once a valid TIFF
// header was read.
bool ReadExif(SharedState& state, const QString& photoPath, const ExifLineSink& addLine,
              const ExifSlotSink& setSlot, const MessageSink& showMessage = {},
              const std::function<void()>& clearList = {});

// The main window's `lblDateTime` caption after a reading that was not skipped, when
// `state.CapturedDateText` is not empty (the label is left alone otherwise): the date when
// "Display Date" is ticked, else the date and time when that box is ticked, else empty.
QString ExifDateCaption(const SharedState& state, bool showDateTicked, bool showDateTimeTicked);

// Reads the picture's size from the header of a file of the type `state.FileTypeIndex` and
// fits it into the box (twips). False, leaving the outputs unchanged, while
// `state.BatchRunning` is set, for an empty file and for a header it does not accept;
// `showMessage` gets "PNG", "Inconsisent Bitmap Header Size" or the numbered message LD010.
bool GetPictureFitSize(SharedState& state, const QString& photoPath, int boxHeight, int boxWidth,
                       int& fitHeight, int& fitWidth, const MessageSink& showMessage = {});

} // namespace ld
