// The newer layout's options pull-down: fraOptions shows only its caption until the pointer
// moves over it, then drops down over the photo list; moving over the list, its captions, the
// view commands or the window's background folds it up again. Nothing else opens or closes it.

#include "common/Context.h"
#include "common/ScreenFit.h"
#include "mainwindow/MainWindow.h"
#include "platform/ui/Controls.h"

namespace ld {

namespace {
constexpr double CollapsedHeight = 345;
constexpr double ExpandedHeight = 4905;
} // namespace

void MainWindow::openOptionsPanel() {
    if (!revised_)
        return;
    fraOptions->setHeight(ExpandedHeight * fittedScreenFactor(state_));
    lblWIP->setVisible(false);
}

void MainWindow::closeOptionsPanel() {
    if (!revised_)
        return;
    fraOptions->setHeight(CollapsedHeight * fittedScreenFactor(state_));
    lblWIP->setVisible(true);
}

bool MainWindow::optionsPanelOpen() const {
    return revised_ && fraOptions->height() > CollapsedHeight * fittedScreenFactor(state_);
}

void MainWindow::onMouseMove(int, int, double, double) {
    closeOptionsPanel();
}

void MainWindow::wireOptionsPanel() {
    const auto open = [this](int, int, double, double) { openOptionsPanel(); };
    const auto close = [this](int, int, double, double) { closeOptionsPanel(); };
    fraOptions->MouseMove = open;
    lblOptionsMessage->MouseMove = open;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             fraViewButtons, lblDestination, lblFolder, lblSteps[0], lblSteps[1], lblWIP, List1,
             optViewAll, optViewSelected})
        c->MouseMove = close;
}

} // namespace ld
