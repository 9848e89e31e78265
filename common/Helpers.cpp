#include "common/Helpers.h"

#include "common/Context.h"
#include "platform/Clock.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/Runs.h"

namespace ld {

bool FileExists(Context& context, const QString& path) {
    const FileSystem& fs = *context.services.files;
    if (path.isEmpty())
        return false;
    if (path.endsWith(Paths::separator())) {
        std::vector<DirEntry> entries;
        if (!fs.list(path, entries).ok())
            return false;
        for (const DirEntry& entry : entries) {
            if (!entry.isFolder)
                return true;
        }
        return false;
    }
    QString folder = Paths::parentFolder(path);
    if (folder.isEmpty())
        folder = fs.currentFolder();
    return fs.existsIgnoringCase(folder, Paths::lastComponent(path));
}

void Wait(Context& context, double seconds) {
    Wait(*context.services.clock, seconds, context.state.AbortWait);
}

bool OpenDocument(Context& context, const QString& file, const QString& operation,
                  const QString& /*parameters*/, const QString& /*directory*/,
                  int /*showCommand*/) {
    if (!operation.isEmpty() && operation.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return false;
    if (file.isEmpty())
        return false;
    // The desktop's answer is awaited while events are taken: the window that asked keeps
    // still meanwhile, so it can neither ask twice nor close under its own handler.
    const ui::Form* asking =
        context.services.forms ? context.services.forms->activeForm() : nullptr;
    const ui::InputBlock keepStill(asking ? asking->widget() : nullptr);
    return context.services.shell->openDocument(file);
}

} // namespace ld
