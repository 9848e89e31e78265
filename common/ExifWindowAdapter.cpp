/*
 * Connects the EXIF reader to a window by passing it callbacks that add list lines, show messages
 * and empty the list box.
 */
#include "common/ExifWindowAdapter.h"

#include "common/Context.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"

namespace ld {

bool ReadExif(Context& context, const QString& photoPath, ui::ListBox& list,
              const ExifSlotSink& setSlot, const std::function<void()>& dateRead) {
    SharedState& state = context.state;
    if (state.BatchRunning)
        return false;
    const bool ok = ReadExif(
        state, photoPath,
        [&list](const QString& line, int tag) {
            // The line must be added first, since newIndex() then names the row that receives the
            // tag.
            list.addItem(line);
            list.setItemData(list.newIndex(), tag);
        },
        setSlot, [&context](const QString& text) { context.services.messages->ok(text); },
        [&list] { list.clear(); });
    // Depends on the date text, not on ok.
    if (dateRead && !state.CapturedDateText.isEmpty())
        dateRead();
    return ok;
}

} // namespace ld
