#include "mainwindow/BatchRun.h"

#include "common/Context.h"
#include "mainwindow/MainWindow.h"
#include "platform/ui/Controls.h"

namespace ld {

void showRunProgress(MainWindow& w) {
    const SharedState& s = w.context().state;
    w.lblEstSizeMessage->setVisible(false);
    w.imgMain->setVisible(false);
    w.lblDateTime->setVisible(false);
    w.lblProgress->setTop(w.pbProgress->top() - w.lblProgress->height() - 50);
    w.lblProgress->setVisible(true);
    w.pbProgress->setVisible(true);
    w.lblProgress->setCaption(s.KeepOriginalOn ? QStringLiteral("Bulk Copy in Progress")
                                               : QStringLiteral("Bulk Move in Progress"));
    w.pbProgress->setMin(0);
    w.pbProgress->setMax(s.MetricsSelectedCount);
    w.pbProgress->setValue(0);
}

void hideRunProgress(MainWindow& w) {
    w.lblProgress->setVisible(false);
    w.pbProgress->setVisible(false);
    w.lblDateTime->setVisible(true);
}

} // namespace ld
