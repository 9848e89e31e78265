#include "common/ExifWindowAdapter.h"

#include "common/Context.h"
#include "mainwindow/MainWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"

namespace ld {

bool ReadExif(Context& context, const QString& photoPath, ui::ListBox& list,
              const ExifSlotSink& setSlot) {
    SharedState& state = context.state;
    if (state.BatchRunning)
        return false;
    const bool ok = ReadExif(
        state, photoPath,
        [&list](const QString& line, int tag) {
            list.addItem(line);
            list.setItemData(list.newIndex(), tag);
        },
        setSlot, [&context](const QString& text) { context.services.messages->ok(text); },
        [&list] { list.clear(); });
    // Only a photo with a capture date writes the caption; the callers empty it beforehand.
    MainWindow* main = state.MainForm;
    if (main && !state.CapturedDateText.isEmpty())
        main->lblDateTime->setCaption(ExifDateCaption(state, main->chkShowDate->value() == 1,
                                                      main->chkShowDateTime->value() == 1));
    return ok;
}

} // namespace ld
