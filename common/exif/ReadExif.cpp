/*
 * Connects the EXIF reader and the picture-size probe to the windows. Both calls stop at once
 * during a batch run; otherwise they do the reading in full first and then pass the results to the
 * caller's functions. The captured date texts stay in the shared state, where ExifDateCaption
 * picks them up.
 */
#include "common/exif/ReadExif.h"

#include "common/exif/ExifReader.h"
#include "common/exif/PictureFitSize.h"

namespace ld {

bool ReadExif(SharedState& state, const QString& photoPath, const ExifLineSink& addLine,
              const ExifSlotSink& setSlot, const MessageSink& showMessage,
              const std::function<void()>& clearList) {
    if (state.BatchRunning)
        return false;
    exif::ExifReader reader;
    const exif::ExifResult result = reader.readFile(photoPath, static_cast<bool>(setSlot));
    // Stored before any callback runs, and also when the reading failed, so no date of an earlier
    // photo is left behind.
    state.CapturedDateText = result.capturedDateText;
    state.CapturedDateTimeText = result.capturedDateTimeText;
    if (clearList)
        clearList();
    if (showMessage) {
        for (const QString& message : result.messages)
            showMessage(message);
    }
    if (addLine) {
        for (const exif::ExifLine& line : result.lines)
            addLine(line.text, line.tag);
    }
    if (setSlot) {
        for (int slot = 1; slot <= exif::kSlotCount; ++slot) {
            // Slots count from 1 and the array from 0: slot 1 is slotTexts[0]. A slot without a
            // text is not reported.
            const auto& text = result.slotTexts[static_cast<std::size_t>(slot - 1)];
            if (text)
                setSlot(slot, *text);
        }
    }
    return result.ok;
}

QString ExifDateCaption(const SharedState& state, bool showDateTicked, bool showDateTimeTicked) {
    if (showDateTicked)
        return state.CapturedDateText;
    if (showDateTimeTicked)
        return state.CapturedDateTimeText;
    return {};
}

bool GetPictureFitSize(SharedState& state, const QString& photoPath, int boxHeight, int boxWidth,
                       int& fitHeight, int& fitWidth, const MessageSink& showMessage) {
    if (state.BatchRunning)
        return false;
    const exif::PictureFit fit =
        exif::PictureFitSize(photoPath, state.FileTypeIndex, boxHeight, boxWidth);
    // Messages go out before the result is tested, because a refused picture may have one too.
    if (showMessage) {
        for (const QString& message : fit.messages)
            showMessage(message);
    }
    if (!fit.ok)
        return false;
    fitHeight = fit.fitHeight;
    fitWidth = fit.fitWidth;
    return true;
}

} // namespace ld
